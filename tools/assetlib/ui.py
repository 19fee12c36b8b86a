"""Panels, buttons, banners, stars, level buttons, islands, plain pictures and backgrounds."""
import math
import random

import cairo
import numpy as np

from . import gfx, pieces as P
from .gfx import rgb, lighter, darker, with_alpha, mix

TITLE = 'Comfortaa'
SANS = 'DejaVu Sans'

PINK = rgb('#ff5fa8')
BERRY = rgb('#a0207a')
CREAM = rgb('#fff5e6')
PLUM = rgb('#4a1760')
GOLD = rgb('#ffc21a')


def title_text(ctx, s, cx, cy, size, top=rgb('#ffffff'), bottom=rgb('#ffd6ec'), outline=BERRY, ow=None):
    ow = ow if ow is not None else size * 0.11
    gfx.text(ctx, s, cx, cy, size, family=TITLE, outline=outline, outline_w=ow,
             gradient=[(0, top), (1, bottom)], shadow_off=(0, size * 0.08, with_alpha(darker(outline, 0.5), 0.6)))


def caption(ctx, s, cx, cy, size, fill=rgb('#ffffff'), outline=PLUM):
    gfx.text(ctx, s, cx, cy, size, family=SANS, fill=fill, outline=outline, outline_w=size * 0.16)


def _canvas(w, h, draw, shadow=True, dy=3, radius=4):
    if shadow:
        return gfx.with_shadow(lambda ctx: draw(ctx, w, h), w, h, dy=dy, radius=radius,
                               color=(0.2, 0.0, 0.25, 0.45))
    s = gfx.surface(w, h)
    draw(gfx.context(s), w, h)
    return s


def candy_panel(ctx, x, y, w, h, r, body=rgb('#fff3fa'), rim=PINK, rim_w=6):
    gfx.rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(gfx.linear(0, y, 0, y + h, [(0, lighter(rim, 0.3)), (1, darker(rim, 0.15))]))
    ctx.fill()
    gfx.rounded_rect(ctx, x + rim_w, y + rim_w, w - 2 * rim_w, h - 2 * rim_w, max(2, r - rim_w))
    ctx.set_source(gfx.linear(0, y, 0, y + h, [(0, body), (1, darker(body, 0.08))]))
    ctx.fill()
    # glossy top edge
    gfx.rounded_rect(ctx, x + r * 0.8, y + 1.5, w - r * 1.6, rim_w * 0.55, rim_w * 0.27)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()


def round_button(size, colour, icon, ring=rgb('#ffffff')):
    def draw(ctx, w, h):
        c = w / 2.0
        r = c - 4
        gfx.circle(ctx, c, c - 1, r)
        ctx.set_source_rgba(*ring)
        ctx.fill()
        path = lambda cc: gfx.circle(cc, c, c - 1, r - 4)
        gfx.glossy_fill(ctx, path, colour, (c - r + 4, c - r + 3, 2 * r - 8, 2 * r - 8), outline=1.5, gloss=False)
        icon(ctx, c, c - 1, r - 4)
        gfx.glossy_fill(ctx, path, (0, 0, 0, 0), (c - r + 4, c - r + 3, 2 * r - 8, 2 * r - 8), outline=0, gloss=True, rim=False)
    return _canvas(size, size, draw)


def _icon_ink(ctx, fill=(1, 1, 1, 1), outline=None, w=2.5):
    ctx.set_source_rgba(*fill)
    ctx.fill_preserve()
    ctx.set_line_width(w)
    ctx.set_source_rgba(*(outline or (0, 0, 0, 0.25)))
    ctx.stroke()


def icon_speaker(muted):
    def icon(ctx, cx, cy, r):
        s = r / 30.0
        ctx.save()
        ctx.translate(cx - 6 * s, cy)
        ctx.scale(s, s)
        ctx.move_to(-14, -7)
        ctx.line_to(-5, -7)
        ctx.line_to(6, -17)
        ctx.line_to(6, 17)
        ctx.line_to(-5, 7)
        ctx.line_to(-14, 7)
        ctx.close_path()
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        _icon_ink(ctx, outline=(0.1, 0.2, 0.4, 0.5))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        if muted:
            ctx.set_line_width(5)
            ctx.set_source_rgba(*rgb('#ff3350'))
            ctx.move_to(12, -9)
            ctx.line_to(28, 9)
            ctx.move_to(28, -9)
            ctx.line_to(12, 9)
            ctx.stroke()
        else:
            ctx.set_line_width(4)
            ctx.set_source_rgba(1, 1, 1, 1)
            for rr in (10, 19):
                ctx.new_sub_path()
                ctx.arc(6, 0, rr, -0.8, 0.8)
            ctx.stroke()
        ctx.restore()
    return icon


def icon_star(ctx, cx, cy, r):
    gfx.star(ctx, cx, cy + r * 0.05, r * 0.68, r * 0.32, rounding=0.18)
    ctx.set_source(gfx.linear(0, cy - r, 0, cy + r, [(0, rgb('#fff6b0')), (1, rgb('#ffb300'))]))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*rgb('#a35a00'))
    ctx.stroke()


def icon_more(ctx, cx, cy, r):
    for i in range(4):
        x = cx + (i % 2 - 0.5) * r * 0.62
        y = cy + (i // 2 - 0.5) * r * 0.62
        gfx.rounded_rect(ctx, x - r * 0.24, y - r * 0.24, r * 0.48, r * 0.48, r * 0.12)
        _icon_ink(ctx, outline=(0.1, 0.3, 0.1, 0.4), w=1.5)


def icon_shield(ctx, cx, cy, r):
    s = r / 30.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.move_to(0, -22)
    ctx.curve_to(8, -16, 14, -16, 19, -16)
    ctx.curve_to(19, 2, 14, 14, 0, 22)
    ctx.curve_to(-14, 14, -19, 2, -19, -16)
    ctx.curve_to(-14, -16, -8, -16, 0, -22)
    ctx.close_path()
    _icon_ink(ctx, outline=(0.2, 0.1, 0.3, 0.5))
    gfx.circle(ctx, 0, -3, 4.5)
    ctx.move_to(-2.5, -1)
    ctx.line_to(2.5, -1)
    ctx.line_to(4, 10)
    ctx.line_to(-4, 10)
    ctx.close_path()
    ctx.set_source_rgba(*rgb('#6a3aa8'))
    ctx.fill()
    ctx.restore()


def icon_home(ctx, cx, cy, r):
    s = r / 30.0
    ctx.save()
    ctx.translate(cx, cy + 1 * s)
    ctx.scale(s, s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(0, -20)
    ctx.line_to(21, -1)
    ctx.line_to(15, -1)
    ctx.line_to(15, 17)
    ctx.line_to(4, 17)
    ctx.line_to(4, 6)
    ctx.line_to(-4, 6)
    ctx.line_to(-4, 17)
    ctx.line_to(-15, 17)
    ctx.line_to(-15, -1)
    ctx.line_to(-21, -1)
    ctx.close_path()
    _icon_ink(ctx, outline=(0.1, 0.15, 0.4, 0.5))
    ctx.restore()


def _arrow(ctx, cx, cy, r, facing, outline):
    """A block arrow pointing right (facing 1) or left (facing -1)."""
    s = r / 30.0
    ctx.save()
    ctx.translate(cx + facing * 2 * s, cy)
    ctx.scale(facing * s, s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(-16, -7)
    ctx.line_to(0, -7)
    ctx.line_to(0, -17)
    ctx.line_to(18, 0)
    ctx.line_to(0, 17)
    ctx.line_to(0, 7)
    ctx.line_to(-16, 7)
    ctx.close_path()
    _icon_ink(ctx, outline=outline)
    ctx.restore()


def icon_next(ctx, cx, cy, r):
    _arrow(ctx, cx, cy, r, 1, (0.05, 0.3, 0.1, 0.5))


def icon_retry(ctx, cx, cy, r):
    s = r / 30.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.new_path()
    ctx.arc(0, 0, 14, -math.pi * 0.2, math.pi * 1.45)
    ctx.set_line_width(10)
    ctx.set_source_rgba(0.4, 0.15, 0, 0.35)
    ctx.stroke_preserve()
    ctx.set_line_width(6.5)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.stroke()
    a = -math.pi * 0.2
    x, y = 14 * math.cos(a), 14 * math.sin(a)
    ctx.move_to(x + 10, y - 2)
    ctx.line_to(x - 3, y - 11)
    ctx.line_to(x - 2, y + 6)
    ctx.close_path()
    _icon_ink(ctx, outline=(0.4, 0.15, 0, 0.35), w=2)
    ctx.restore()


def icon_play(ctx, cx, cy, r):
    ctx.move_to(cx - r * 0.32, cy - r * 0.45)
    ctx.line_to(cx + r * 0.5, cy)
    ctx.line_to(cx - r * 0.32, cy + r * 0.45)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    _icon_ink(ctx, outline=(0.1, 0.3, 0.05, 0.45), w=r * 0.08)


def star_frame(size, lit, tilt=0.0):
    def draw(ctx, w, h):
        c = w / 2.0
        ctx.translate(c, c)
        ctx.rotate(tilt)
        r = c - 4
        gfx.star(ctx, 0, r * 0.06, r, r * 0.5, rounding=0.2)
        if lit:
            ctx.set_source(gfx.radial(-r * 0.25, -r * 0.35, 1, 0, 0, r, [(0, rgb('#fffbd0')), (0.5, rgb('#ffd21a')), (1, rgb('#f08c00'))]))
        else:
            ctx.set_source(gfx.radial(0, -r * 0.3, 1, 0, 0, r, [(0, rgb('#c9b6d9')), (1, rgb('#7b6394'))]))
        ctx.fill_preserve()
        ctx.set_line_width(max(1.5, r * 0.08))
        ctx.set_source_rgba(*(rgb('#a34f00') if lit else rgb('#4a3560')))
        ctx.stroke()
        if lit:
            gfx.star(ctx, 0, r * 0.06, r * 0.55, r * 0.27, rounding=0.2)
            ctx.set_source_rgba(1, 1, 1, 0.35)
            ctx.fill()
            ctx.save()
            ctx.translate(-r * 0.22, -r * 0.3)
            ctx.scale(r * 0.22, r * 0.12)
            gfx.circle(ctx, 0, 0, 1)
            ctx.restore()
            ctx.set_source_rgba(1, 1, 1, 0.85)
            ctx.fill()
    return _canvas(size, size, draw, dy=2, radius=3)


def _ink_centre(surf):
    """Centre of the pixels at least half covered, in pixels from the top-left corner."""
    alpha = gfx.to_array(surf)[:, :, 3] >= 0.5
    rows, cols = np.nonzero(alpha.any(axis=1))[0], np.nonzero(alpha.any(axis=0))[0]
    return (cols[0] + cols[-1] + 1) / 2.0, (rows[0] + rows[-1] + 1) / 2.0


def banner_text(w, h, s, size, top, bottom, outline, sparkles=True):
    def draw(ctx, w, h, dx=0.0, dy=0.0):
        ctx.translate(dx, dy)
        if sparkles:
            for (x, y, r) in ((0.06, 0.25, 8), (0.95, 0.3, 10), (0.9, 0.85, 6), (0.1, 0.8, 6)):
                P.sparkle(ctx, w * x, h * y, r)
        title_text(ctx, s, w / 2, h / 2, size, top=top, bottom=bottom, outline=outline)
    # The game centres a pop-up by its frame; the text's drop shadow and the sparkles would
    # leave the picture itself low and to one side, so the drawing is moved to the middle.
    cx, cy = _ink_centre(_canvas(w, h, draw, dy=3, radius=4))
    return _canvas(w, h, lambda ctx, w, h: draw(ctx, w, h, w / 2 - cx, h / 2 - cy), dy=3, radius=4)


def ribbon(w, h, s, size, colour):
    def draw(ctx, w, h):
        tail = 26
        for side in (-1, 1):
            x0 = w / 2 + side * (w / 2 - tail - 6)
            ctx.move_to(x0, h * 0.3)
            ctx.line_to(w / 2 + side * (w / 2 - 2), h * 0.3)
            ctx.line_to(w / 2 + side * (w / 2 - 16), h * 0.62)
            ctx.line_to(w / 2 + side * (w / 2 - 2), h * 0.95)
            ctx.line_to(x0, h * 0.95)
            ctx.close_path()
            ctx.set_source_rgba(*darker(colour, 0.3))
            ctx.fill()
        gfx.rounded_rect(ctx, tail, 4, w - 2 * tail, h * 0.8, 10)
        ctx.set_source(gfx.linear(0, 4, 0, h * 0.8, [(0, lighter(colour, 0.3)), (1, darker(colour, 0.1))]))
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(*darker(colour, 0.45))
        ctx.stroke()
        gfx.rounded_rect(ctx, tail + 4, 7, w - 2 * tail - 8, h * 0.22, 6)
        ctx.set_source_rgba(1, 1, 1, 0.3)
        ctx.fill()
        title_text(ctx, s, w / 2, 4 + h * 0.4, size, outline=darker(colour, 0.5))
    return _canvas(w, h, draw, dy=3, radius=3)


# ---------------------------------------------------------------- head-up display

HUD_W, HUD_H = 480, 160
HUD_TOP = 808.0     # screen y of the panel's top edge (centre 728 = 0.91 x 800)


def hud_y(screen_y):
    return HUD_TOP - screen_y


BAR_X, BAR_Y, BAR_W, BAR_H = 105.6, 690.4, 250, 18
SCORE_X = 182.4             # the score label's centre, 0.38 x 480
TARGET_CAPTION_X = 324.4    # between the targets' centre (274.4) and a score-only target (374.4)


def upper_panel():
    def draw(ctx, w, h):
        # frosting slab with drips along its lower edge
        ctx.move_to(0, 0)
        ctx.line_to(w, 0)
        ctx.line_to(w, 128)
        rnd = random.Random(3)
        x = w
        while x > 0:
            nx = max(0, x - rnd.uniform(28, 48))
            mid = (x + nx) / 2
            dl = rnd.uniform(132, 150)
            ctx.curve_to(x - 2, 134, mid + 8, dl, mid, dl)
            ctx.curve_to(mid - 8, dl, nx + 2, 134, nx, 128)
            x = nx
        ctx.close_path()
        ctx.set_source(gfx.linear(0, 0, 0, h, [(0, rgb('#ff8cc6')), (0.6, rgb('#ff5fa8')), (1, rgb('#e0358a'))]))
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(*BERRY)
        ctx.stroke()
        # sprinkles
        rnd = random.Random(11)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(3)
        for i in range(40):
            x, y = rnd.uniform(8, w - 8), rnd.uniform(12, 122)
            a = rnd.uniform(0, math.pi)
            ctx.move_to(x - 3 * math.cos(a), y - 3 * math.sin(a))
            ctx.line_to(x + 3 * math.cos(a), y + 3 * math.sin(a))
            ctx.set_source_rgba(*rgb(['#ffffff', '#fff176', '#8fe3ff', '#b9f27c'][i % 4], 0.7))
            ctx.stroke()
        # moves badge
        mx, my = 57.6, hud_y(712)
        gfx.circle(ctx, mx, my, 33)
        ctx.set_source_rgba(*CREAM)
        ctx.fill()
        gfx.circle(ctx, mx, my, 28)
        ctx.set_source(gfx.radial(mx, my - 10, 2, mx, my, 30, [(0, rgb('#8a3bd1')), (1, rgb('#4a1760'))]))
        ctx.fill()
        caption(ctx, 'MOVES', mx, my - 40, 11)
        # One tray holds the score and the targets. The score label is centred at x = SCORE_X, so
        # its left part is the score's well, wide enough for six digits; the targets' first icon
        # starts at x 206 with three targets, hence no wall between the two.
        tx0, tx1 = SCORE_X - 64, 468
        ty = hud_y(744)
        gfx.rounded_rect(ctx, tx0, ty - 34, tx1 - tx0, 68, 16)
        well = with_alpha(PLUM, 0.85)
        ctx.set_source(gfx.linear(tx0, 0, tx1, 0, [(0, well), ((SCORE_X + 10 - tx0) / (tx1 - tx0), well),
                                                   ((SCORE_X + 70 - tx0) / (tx1 - tx0), with_alpha(rgb('#fff3fa'), 0.92)),
                                                   (1, with_alpha(rgb('#fff3fa'), 0.92))]))
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(*BERRY)
        ctx.stroke()
        gfx.rounded_rect(ctx, tx0 + 2.5, ty - 31.5, tx1 - tx0 - 5, 63, 14)
        ctx.set_line_width(1.5)
        ctx.set_source_rgba(*with_alpha(CREAM, 0.6))
        ctx.stroke()
        caption(ctx, 'SCORE', SCORE_X, ty - 42, 11)
        caption(ctx, 'TARGET', TARGET_CAPTION_X, ty - 42, 11)
        # score bar trough
        bx, by = BAR_X - 4, hud_y(BAR_Y) - BAR_H / 2 - 4
        gfx.rounded_rect(ctx, bx, by, BAR_W + 8, BAR_H + 8, (BAR_H + 8) / 2)
        ctx.set_source_rgba(*CREAM)
        ctx.fill()
        gfx.rounded_rect(ctx, bx + 3, by + 3, BAR_W + 2, BAR_H + 2, (BAR_H + 2) / 2)
        ctx.set_source(gfx.linear(0, by, 0, by + BAR_H + 8, [(0, rgb('#2c0f3a')), (1, rgb('#5a2470'))]))
        ctx.fill()
    return _canvas(HUD_W, HUD_H, draw, dy=3, radius=4)


def score_bar_fill():
    def draw(ctx, w, h):
        gfx.rounded_rect(ctx, 0, 0, w, h, h / 2)
        ctx.set_source(gfx.linear(0, 0, 0, h, [(0, rgb('#d8ff7a')), (0.5, rgb('#63d93a')), (1, rgb('#2f9a1f'))]))
        ctx.fill()
        ctx.save()
        gfx.rounded_rect(ctx, 0, 0, w, h, h / 2)
        ctx.clip()
        for x in range(-20, int(w) + 20, 16):
            ctx.move_to(x, h)
            ctx.line_to(x + 8, h)
            ctx.line_to(x + 8 + h, 0)
            ctx.line_to(x + h, 0)
            ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.fill()
        gfx.rounded_rect(ctx, 3, 2, w - 6, h * 0.35, h * 0.2)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
        ctx.restore()
    return _canvas(BAR_W, BAR_H, draw, shadow=False)


def _arrow_right(ctx, x, y):
    ctx.move_to(x - 7, y - 4)
    ctx.line_to(x, y - 4)
    ctx.line_to(x, y - 9)
    ctx.line_to(x + 9, y)
    ctx.line_to(x, y + 9)
    ctx.line_to(x, y + 4)
    ctx.line_to(x - 7, y + 4)
    ctx.close_path()
    ctx.set_source_rgba(*BERRY)
    ctx.fill()


def hint_picture(text1, text2, cells, result=None):
    """Guide picture: a tiny board example on the left, the rule on the right.

    cells: [(surface, column, row)] on a small grid of 24 px steps."""
    def draw(ctx, w, h):
        candy_panel(ctx, 4, 4, w - 8, h - 10, 22, body=rgb('#fff7fb'), rim=rgb('#b34be0'))
        cols = max(c for _, c, _ in cells) + 1
        rows = max(r for _, _, r in cells) + 1
        step, sc = (24, 0.5) if rows == 1 else (21, 0.42)
        x0 = 22
        y0 = (h - 6) / 2 - rows * step / 2
        for surf, c, r in cells:
            gfx.paint(ctx, gfx.scaled_copy(surf, sc), x0 + c * step - (55 * sc - step) / 2, y0 + r * step - (55 * sc - step) / 2)
        right = x0 + cols * step
        if result is not None:
            _arrow_right(ctx, right + 10, (h - 6) / 2)
            gfx.paint(ctx, gfx.scaled_copy(result, 0.75), right + 22, (h - 6) / 2 - 21)
            right += 68
        tx = (right + w - 10) / 2
        gfx.text(ctx, text1, tx, 36, 17, family=TITLE, fill=PLUM)
        gfx.text(ctx, text2, tx, 62, 14, family=TITLE, fill=rgb('#c2186b'))
    return _canvas(380, 100, draw)


def hud_frames():
    out = []
    out.append(('newtarget.png', upper_panel()))
    out.append(('star.png', star_frame(40, False)))
    out.append(('comstar.png', star_frame(40, True)))
    out.append(('movebonus.png', ribbon(340, 96, 'MOVE BONUS!', 34, rgb('#33b8ff'))))
    out.append(('nice.png', banner_text(300, 120, 'NICE!', 72, rgb('#ffffff'), rgb('#fff08a'), rgb('#e0358a'))))
    out.append(('whoops.png', banner_text(300, 100, 'WHOOPS!', 54, rgb('#ffffff'), rgb('#ffd0d8'), rgb('#b3122e'))))

    def nomore(ctx, w, h):
        candy_panel(ctx, 6, 6, w - 12, h - 14, 26, body=rgb('#fff7fb'), rim=rgb('#ff8619'))
        gfx.text(ctx, 'No more matches!', w / 2, 40, 24, family=TITLE, fill=PLUM)
        gfx.text(ctx, 'Shuffling...', w / 2, 72, 17, family=TITLE, fill=rgb('#c2186b'))
    out.append(('nomorematch.png', _canvas(320, 100, nomore)))
    c = {k: P.candy(k) for k in range(1, 6)}
    out.append(('hint_3.png', hint_picture('Swap two candies', 'to match 3 in a row!',
                                           [(c[3], i, 0) for i in range(3)])))
    out.append(('hint_4.png', hint_picture('Match 4 in a row', 'for a striped candy!',
                                           [(c[5], i, 0) for i in range(4)], P.candy(5, stripes='v'))))
    out.append(('hint_5.png', hint_picture('Match 5 in a row', 'for a colour bomb!',
                                           [(c[1], i, 0) for i in range(5)], P.colour_bomb())))
    out.append(('hint_tl.png', hint_picture('Match a T or an L', 'for a wrapped candy!',
                                            [(c[2], i, 0) for i in range(3)] + [(c[2], 1, 1), (c[2], 1, 2)],
                                            P.wrapped(2))))
    return [(n, s, None) for n, s in out]


# ---------------------------------------------------------------- result panels

WIN_W, WIN_H = 380, 440


def win_panel():
    def draw(ctx, w, h):
        candy_panel(ctx, 8, 40, w - 16, h - 48, 34, body=rgb('#fff3fa'), rim=PINK, rim_w=9)
        # candy crest on top
        gfx.circle(ctx, w / 2, 40, 34)
        ctx.set_source_rgba(*PINK)
        ctx.fill()
        gfx.paint(ctx, gfx.scaled_copy(P.candy(2), 1.05), w / 2 - 29, 11)
        # empty star sockets where the result stars land (fractions of the panel, from its bottom)
        for (fx, fy, size) in ((0.245, 0.63, 74), (0.5, 0.695, 88), (0.76, 0.64, 74)):
            x, y = w * fx, h * (1 - fy)
            gfx.star(ctx, x, y + size * 0.03, size * 0.46, size * 0.23, rounding=0.2)
            ctx.set_source_rgba(*with_alpha(rgb('#8a5fa8'), 0.35))
            ctx.fill()
        # score well
        gfx.rounded_rect(ctx, w * 0.2, h * (1 - 0.3) - 24, w * 0.6, 48, 24)
        ctx.set_source_rgba(*with_alpha(PLUM, 0.9))
        ctx.fill()
    return _canvas(WIN_W, WIN_H, draw, dy=4, radius=6)


def result_frames():
    out = [('win_panel.png', win_panel())]

    def score_tag(ctx, w, h):
        gfx.rounded_rect(ctx, 4, 4, w - 8, h - 10, (h - 10) / 2)
        ctx.set_source(gfx.linear(0, 0, 0, h, [(0, rgb('#ffb347')), (1, rgb('#ff7a00'))]))
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(*rgb('#8a3a00'))
        ctx.stroke()
        title_text(ctx, 'SCORE', w / 2, h / 2 - 2, 24, outline=rgb('#8a3a00'))
    out.append(('score.png', _canvas(170, 48, score_tag)))
    out.append(('target_home.png', round_button(96, rgb('#3a9cff'), icon_home)))
    out.append(('target_next.png', round_button(96, rgb('#33c94a'), icon_next)))
    out.append(('target_retry.png', round_button(96, rgb('#ff8619'), icon_retry)))
    out.append(('levelfail.png', ribbon(360, 92, 'LEVEL FAILED', 30, rgb('#e23a5a'))))
    out.append(('clstar.png', star_frame(78, True, -0.22)))
    out.append(('midstar.png', star_frame(92, True, 0.0)))
    out.append(('leftstar.png', star_frame(78, True, 0.22)))
    return [(n, s, None) for n, s in out]


def menu_frames():
    out = [('volume.png', round_button(84, rgb('#33b8ff'), icon_speaker(False))),
           ('mute.png', round_button(84, rgb('#8a94a8'), icon_speaker(True))),
           ('rate.png', round_button(84, rgb('#ff5fa8'), icon_star)),
           ('morebtn.png', round_button(84, rgb('#33c94a'), icon_more)),
           ('focus_ring.png', focus_ring())]
    return [(n, s, None) for n, s in out]


# ---------------------------------------------------------------- level grid

def level_button(stars, locked=False):
    """Level grid button; the game writes the number in yellow just below the centre."""
    def draw(ctx, w, h):
        c = w / 2.0
        cy = 44
        r = 39
        gfx.circle(ctx, c, cy, r)
        ctx.set_source_rgba(*CREAM)
        ctx.fill()
        body = rgb('#8a94a8') if locked else rgb('#9c1a86')
        path = lambda cc: gfx.circle(cc, c, cy, r - 4)
        bb = (c - r + 4, cy - r + 4, 2 * r - 8, 2 * r - 8)
        gfx.glossy_fill(ctx, path, body, bb, outline=1.5, gloss=False)
        gfx.glossy_fill(ctx, path, (0, 0, 0, 0), bb, outline=0, gloss=True, rim=False)
        if locked:
            P.draw_padlock(ctx, c, cy - 2, 1.6)
            return
        for i, dx in enumerate((-20, 0, 20)):
            dy = 82 if i != 1 else 85
            gfx.star(ctx, c + dx, dy, 10.5, 5.2, rounding=0.2)
            if i < stars:
                ctx.set_source(gfx.linear(0, dy - 10, 0, dy + 10, [(0, rgb('#fff6b0')), (1, rgb('#ffae00'))]))
            else:
                ctx.set_source_rgba(*rgb('#e6d8f0'))
            ctx.fill_preserve()
            ctx.set_line_width(1.8)
            ctx.set_source_rgba(*(rgb('#8a4200') if i < stars else rgb('#6a3d80')))
            ctx.stroke()
    return _canvas(96, 96, draw)


def sparkle_frames(n=6):
    out = []
    for i in range(n):
        t = math.sin((i + 0.5) / n * math.pi)

        def draw(ctx, w, h, t=t, i=i):
            ctx.translate(w / 2, h / 2)
            ctx.rotate(i * 0.25)
            P.sparkle(ctx, 0, 0, 4 + 14 * t, (1, 1, 0.85, max(0.2, t)))
        out.append(gfx.supersample(draw, 40, 40, 2))
    return out


def levelpage_frames():
    out = [('lockbtn.png', level_button(0, locked=True))]
    for s in range(4):
        out.append(('levelpage_%d.png' % s, level_button(s)))
    for i, f in enumerate(sparkle_frames()):
        out.append(('lp_sparkle%d.png' % i, f))
    return [(n, s, None) for n, s in out]


LEVELPAGE_ANIMATIONS = {
    'levelpagesparkle': (['lp_sparkle%d.png' % i for i in range(6)], 0.08, 1, False),
}


# ---------------------------------------------------------------- islands

ISLANDS = [
    ('Candy Cove', rgb('#ffd9a8'), rgb('#ffb0d0')),
    ('Gumdrop Hills', rgb('#9be36a'), rgb('#5bbf3a')),
    ('Choco Peaks', rgb('#c48a5a'), rgb('#7a4a2a')),
    ('Frosty Fjord', rgb('#e8f6ff'), rgb('#9fd2f2')),
]


def _lollipop_palm(ctx, x, y, s, colour):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(x, y)
    ctx.curve_to(x + 4 * s, y - 20 * s, x - 2 * s, y - 40 * s, x + 2 * s, y - 56 * s)
    ctx.set_line_width(5 * s)
    ctx.set_source_rgba(*rgb('#fff5e6'))
    ctx.stroke_preserve()
    ctx.set_line_width(2 * s)
    ctx.set_source_rgba(*rgb('#c98a52'))
    ctx.stroke()
    P.draw_candy(ctx, 2 if colour == 2 else colour, scale=0.75 * s, cx=x + 2 * s, cy=y - 66 * s)


def _gumdrop(ctx, x, y, r, colour):
    ctx.new_path()
    ctx.move_to(x - r, y)
    ctx.curve_to(x - r, y - r * 1.6, x + r, y - r * 1.6, x + r, y)
    ctx.close_path()
    ctx.set_source(gfx.radial(x - r * 0.3, y - r, 1, x, y - r * 0.5, r * 1.3, [(0, lighter(colour, 0.5)), (1, darker(colour, 0.2))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(*darker(colour, 0.5))
    ctx.stroke()
    rnd = random.Random(int(x * 7 + y))
    for _ in range(5):
        gfx.circle(ctx, x + rnd.uniform(-r * 0.6, r * 0.6), y - rnd.uniform(r * 0.2, r * 0.9), 1.3)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()


def _mountain(ctx, x, y, w, hgt, body, cap):
    ctx.new_path()
    ctx.move_to(x - w / 2, y)
    ctx.line_to(x - w * 0.1, y - hgt * 0.9)
    ctx.curve_to(x - w * 0.04, y - hgt, x + w * 0.04, y - hgt, x + w * 0.1, y - hgt * 0.9)
    ctx.line_to(x + w / 2, y)
    ctx.close_path()
    ctx.set_source(gfx.linear(x - w / 2, 0, x + w / 2, 0, [(0, lighter(body, 0.2)), (1, darker(body, 0.3))]))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*darker(body, 0.5))
    ctx.stroke()
    # icing cap with drips
    ctx.new_path()
    ctx.move_to(x - w * 0.22, y - hgt * 0.55)
    ctx.line_to(x - w * 0.1, y - hgt * 0.9)
    ctx.curve_to(x - w * 0.04, y - hgt, x + w * 0.04, y - hgt, x + w * 0.1, y - hgt * 0.9)
    ctx.line_to(x + w * 0.22, y - hgt * 0.55)
    for k in range(4):
        xx = x + w * 0.22 - (k + 1) * w * 0.11
        ctx.curve_to(xx + w * 0.05, y - hgt * 0.45, xx + w * 0.02, y - hgt * (0.38 + 0.08 * (k % 2)), xx, y - hgt * 0.55)
    ctx.close_path()
    ctx.set_source_rgba(*cap)
    ctx.fill()


def _name_plate(ctx, w, h, index, name):
    y = h - 46
    gfx.rounded_rect(ctx, w / 2 - 130, y, 260, 40, 20)
    ctx.set_source(gfx.linear(0, y, 0, y + 40, [(0, rgb('#ff8cc6')), (1, rgb('#e0358a'))]))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(*CREAM)
    ctx.stroke()
    gfx.circle(ctx, w / 2 - 118, y + 20, 22)
    ctx.set_source_rgba(*PLUM)
    ctx.fill_preserve()
    ctx.set_source_rgba(*CREAM)
    ctx.stroke()
    gfx.text(ctx, str(index), w / 2 - 118, y + 20, 24, family=TITLE, fill=rgb('#ffe14d'))
    title_text(ctx, name, w / 2 + 12, y + 20, 22)


def _isle_outline(cx, cy, rx, ry, seed, n=16):
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = i * 2 * math.pi / n
        rr = rnd.uniform(0.92, 1.04)
        pts.append((cx + rx * rr * math.cos(a), cy + ry * rr * math.sin(a)))
    return pts


def _isle_base(ctx, w, h, seed, top, cliff, stripe, ink, depth=30):
    """Sea with a foam ring, a layered cake-like cliff and a glossy top; returns (centre, outline points).

    top = (light, mid, edge) colours of the ground, cliff = (upper, lower), stripe = icing band or None."""
    cx, cy = w / 2, h * 0.58
    rx, ry = 162, 80
    rnd = random.Random(seed)
    # shallow water and its foam
    ctx.save()
    ctx.translate(cx, cy + 26)
    ctx.scale(1.0, 0.5)
    gfx.circle(ctx, 0, 0, 188)
    ctx.restore()
    ctx.set_source(gfx.radial(cx, cy + 26, 60, cx, cy + 26, 188, [(0, rgb('#8ff6ff', 0.95)), (0.75, rgb('#3cc8f2', 0.8)),
                                                                   (1, rgb('#3cc8f2', 0))]))
    ctx.fill()
    pts = _isle_outline(cx, cy, rx, ry, seed)
    ctx.save()
    ctx.translate(0, depth + 6)
    ctx.translate(cx, cy)
    ctx.scale(1.06, 1.1)
    ctx.translate(-cx, -cy)
    gfx.smooth_polygon(ctx, pts, 0.45)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(2.5)
    for _ in range(9):
        a = rnd.uniform(0.15, math.pi - 0.15)
        x, y = cx + 178 * math.cos(a), cy + 26 + 88 * math.sin(a) * 0.98
        ctx.move_to(x - 9, y)
        ctx.curve_to(x - 4, y - 4, x + 4, y - 4, x + 9, y)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.stroke()
    # cliff: the outline stacked downwards, shading from upper to lower colour
    for d in range(depth, -1, -1):
        ctx.save()
        ctx.translate(0, d)
        gfx.smooth_polygon(ctx, pts, 0.45)
        ctx.restore()
        if d == depth:
            ctx.set_source_rgba(*ink)
            ctx.set_line_width(5)
            ctx.stroke_preserve()
        t = d / float(depth)
        col = mix(cliff[0], cliff[1], t)
        if stripe is not None and abs(t - 0.45) < 0.12:
            col = stripe
        ctx.set_source_rgba(*col)
        ctx.fill()
    # top
    gfx.smooth_polygon(ctx, pts, 0.45)
    ctx.set_source(gfx.radial(cx - 50, cy - 40, 10, cx, cy, 175, [(0, top[0]), (0.6, top[1]), (1, top[2])]))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(*ink)
    ctx.stroke()
    # glossy rim light along the back edge
    ctx.save()
    gfx.smooth_polygon(ctx, pts, 0.45)
    ctx.clip()
    ctx.save()
    ctx.translate(0, 7)
    gfx.smooth_polygon(ctx, pts, 0.45)
    ctx.restore()
    ctx.rectangle(w, 0, -w, h)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(gfx.linear(0, cy - ry, 0, cy + 10, [(0, (1, 1, 1, 0.75)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    ctx.restore()
    return cx, cy, pts


def _glossy(ctx, path_fn, base, bbox, outline=1.8):
    gfx.glossy_fill(ctx, path_fn, base, bbox, outline=outline)


def _ball(ctx, x, y, r, base, outline=1.6):
    _glossy(ctx, lambda c: gfx.circle(c, x, y, r), base, (x - r, y - r, 2 * r, 2 * r), outline)


def _ground_shadow(ctx, x, y, rx, ry=None, a=0.28):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry or rx * 0.32)
    gfx.circle(ctx, 0, 0, 1)
    ctx.restore()
    ctx.set_source_rgba(0.15, 0.05, 0.2, a)
    ctx.fill()


def _stick(ctx, x0, y0, x1, y1, width, body, ink, stripes=None, bend=0.0):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2
    ctx.move_to(x0, y0)
    ctx.curve_to(mx, my, mx, my, x1, y1)
    ctx.set_line_width(width + 3)
    ctx.set_source_rgba(*ink)
    ctx.stroke_preserve()
    ctx.set_line_width(width)
    ctx.set_source(gfx.linear(x0 - width, 0, x0 + width, 0, [(0, lighter(body, 0.35)), (1, darker(body, 0.2))]))
    ctx.stroke_preserve()
    if stripes:
        ctx.set_dash([width * 0.9, width * 0.9])
        ctx.set_line_width(width * 0.8)
        ctx.set_source_rgba(*stripes)
        ctx.stroke_preserve()
        ctx.set_dash([])
    ctx.new_path()


def _sparkles(ctx, spots):
    for x, y, r in spots:
        P.sparkle(ctx, x, y, r, rgb('#fffbe0'))


# ---- Candy Cove: a beach of sugar sand

def _candy_palm(ctx, x, y, s, lean, leaf):
    top_x, top_y = x + lean * s, y - 92 * s
    _ground_shadow(ctx, x + 6, y + 2, 22 * s)
    _stick(ctx, x, y, top_x, top_y, 8 * s, rgb('#fff3f6'), rgb('#8a2a4a'), stripes=rgb('#ff3d6e'), bend=-lean * 0.6 * s)
    for k, a in enumerate((-2.7, -2.0, -1.2, -0.45, 0.25, 0.95)):
        ln = (44 - 6 * (k % 2)) * s
        ex, ey = top_x + ln * math.cos(a), top_y + ln * math.sin(a) * 0.7 + 16 * s
        nx, ny = -math.sin(a), math.cos(a)
        mx, my = top_x + ln * 0.5 * math.cos(a), top_y + ln * 0.5 * math.sin(a) * 0.7 - 10 * s
        ctx.new_path()
        ctx.move_to(top_x, top_y)
        ctx.curve_to(mx + nx * 11 * s, my + ny * 11 * s, ex, ey - 4 * s, ex, ey)
        ctx.curve_to(ex, ey + 2 * s, mx - nx * 8 * s, my - ny * 8 * s + 8 * s, top_x, top_y)
        ctx.close_path()
        ctx.set_source(gfx.linear(top_x, top_y, ex, ey, [(0, lighter(leaf, 0.35)), (1, darker(leaf, 0.15))]))
        ctx.fill_preserve()
        ctx.set_line_width(1.8)
        ctx.set_source_rgba(*darker(leaf, 0.55))
        ctx.stroke()
        ctx.move_to(top_x, top_y)
        ctx.curve_to(mx, my + 2 * s, ex - 4 * s, ey, ex, ey)
        ctx.set_line_width(1.2)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.stroke()
    for dx, dy in ((-5, 5), (5, 6), (0, 10)):
        _ball(ctx, top_x + dx * s, top_y + dy * s, 5.5 * s, rgb('#7a3d1a'), 1.2)


def _umbrella(ctx, x, y):
    _ground_shadow(ctx, x + 4, y + 2, 34)
    _stick(ctx, x, y, x - 4, y - 62, 3.5, rgb('#ffffff'), rgb('#6b3a20'))
    cx, cy, r = x - 4, y - 60, 38
    cols = [rgb('#ff4f9a'), rgb('#ffffff'), rgb('#ffd11a'), rgb('#ffffff'), rgb('#3ab8ff'), rgb('#ffffff')]
    for i, c in enumerate(cols):
        a0, a1 = math.pi + i * math.pi / 6, math.pi + (i + 1) * math.pi / 6
        ctx.move_to(cx, cy - 6)
        ctx.line_to(cx + r * math.cos(a0), cy + r * math.sin(a0) * 0.55 + 6)
        ctx.line_to(cx + r * math.cos(a1), cy + r * math.sin(a1) * 0.55 + 6)
        ctx.close_path()
        ctx.set_source_rgba(*c)
        ctx.fill_preserve()
        ctx.set_line_width(1.4)
        ctx.set_source_rgba(*BERRY)
        ctx.stroke()
    gfx.circle(ctx, cx, cy - 7, 3.5)
    ctx.set_source_rgba(*rgb('#ffd11a'))
    ctx.fill()


def _sandcastle(ctx, x, y):
    _ground_shadow(ctx, x + 4, y + 2, 42)
    sand = rgb('#f7c98a')
    ink = rgb('#9a5a2a')
    for (tx, tw, th) in ((x - 28, 20, 44), (x + 28, 20, 44), (x, 26, 64)):
        _glossy(ctx, lambda c, tx=tx, tw=tw, th=th: gfx.rounded_rect(c, tx - tw / 2, y - th, tw, th, 4), sand,
                (tx - tw / 2, y - th, tw, th), 1.8)
        # pink icing crown
        ctx.move_to(tx - tw / 2 - 2, y - th + 2)
        for k in range(4):
            xx = tx - tw / 2 + (k + 0.5) * tw / 4
            ctx.curve_to(xx - 3, y - th + 10, xx + 3, y - th + 10, xx + tw / 8 + 2, y - th + 2)
        ctx.line_to(tx + tw / 2 + 2, y - th - 3)
        ctx.line_to(tx - tw / 2 - 2, y - th - 3)
        ctx.close_path()
        ctx.set_source_rgba(*rgb('#ff8cc6'))
        ctx.fill()
        ctx.move_to(tx, y - th - 3)
        ctx.line_to(tx, y - th - 20)
        ctx.set_line_width(1.6)
        ctx.set_source_rgba(*ink)
        ctx.stroke()
        ctx.move_to(tx, y - th - 20)
        ctx.line_to(tx + 11, y - th - 16)
        ctx.line_to(tx, y - th - 12)
        ctx.close_path()
        ctx.set_source_rgba(*rgb('#ff3d6e'))
        ctx.fill()
    _glossy(ctx, lambda c: gfx.rounded_rect(c, x - 40, y - 24, 80, 24, 5), sand, (x - 40, y - 24, 80, 24), 1.8)
    gfx.rounded_rect(ctx, x - 7, y - 18, 14, 18, 7)
    ctx.set_source_rgba(*rgb('#8a4a20'))
    ctx.fill()
    for k in range(5):
        gfx.circle(ctx, x - 32 + k * 16, y - 12, 3)
        ctx.set_source_rgba(*[rgb('#ff4f9a'), rgb('#3ab8ff'), rgb('#ffd11a'), rgb('#7be35a'), rgb('#a34dff')][k])
        ctx.fill()


def _beach_ball(ctx, x, y, r):
    _ground_shadow(ctx, x + 3, y + r * 0.9, r * 1.1)
    cols = [rgb('#ff3350'), rgb('#ffffff'), rgb('#3a9cff'), rgb('#ffffff'), rgb('#ffd11a'), rgb('#ffffff')]
    for i, c in enumerate(cols):
        ctx.move_to(x, y)
        ctx.arc(x, y, r, i * math.pi / 3 - 0.4, (i + 1) * math.pi / 3 - 0.4)
        ctx.close_path()
        ctx.set_source_rgba(*c)
        ctx.fill()
    gfx.glossy_fill(ctx, lambda c: gfx.circle(c, x, y, r), (0, 0, 0, 0), (x - r, y - r, 2 * r, 2 * r), outline=0, rim=False)
    gfx.circle(ctx, x, y, r)
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(*PLUM)
    ctx.stroke()


def _starfish(ctx, x, y, r, base):
    _glossy(ctx, lambda c: gfx.star(c, x, y, r, r * 0.45, rounding=0.3, rot=-math.pi / 2 + 0.3), base,
            (x - r, y - r, 2 * r, 2 * r), 1.5)
    for k in range(5):
        a = -math.pi / 2 + 0.3 + k * 2 * math.pi / 5
        gfx.circle(ctx, x + r * 0.45 * math.cos(a), y + r * 0.45 * math.sin(a), 1.2)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()


def _scene_cove(ctx, cx, cy):
    # turquoise lagoon in the sand
    ctx.save()
    ctx.translate(cx + 70, cy + 34)
    ctx.scale(52, 20)
    gfx.circle(ctx, 0, 0, 1)
    ctx.restore()
    ctx.set_source(gfx.radial(cx + 60, cy + 30, 2, cx + 70, cy + 34, 52, [(0, rgb('#b8ffff')), (0.7, rgb('#38d0f0')),
                                                                           (1, rgb('#1f9fd8'))]))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.stroke()
    _candy_palm(ctx, cx - 112, cy + 8, 1.0, -14, rgb('#5fd64a'))
    _candy_palm(ctx, cx - 70, cy - 22, 1.15, 10, rgb('#48c83a'))
    _candy_palm(ctx, cx + 120, cy - 2, 0.95, 16, rgb('#6ee05a'))
    _sandcastle(ctx, cx + 20, cy - 12)
    _umbrella(ctx, cx - 40, cy + 34)
    _beach_ball(ctx, cx + 6, cy + 44, 11)
    _starfish(ctx, cx - 128, cy + 38, 10, rgb('#ff8a3a'))
    _starfish(ctx, cx + 132, cy + 34, 8, rgb('#ff5fa8'))
    for (c, x, y, s) in ((4, cx - 86, cy + 44, 0.42), (5, cx + 92, cy - 28, 0.36), (1, cx - 4, cy + 14, 0.34),
                         (3, cx + 118, cy + 52, 0.32)):
        P.draw_candy(ctx, c, scale=s, cx=x, cy=y)
    _sparkles(ctx, ((cx + 52, cy + 26, 6), (cx - 150, cy - 40, 5), (cx + 150, cy - 70, 6), (cx - 10, cy - 110, 5)))


# ---- Gumdrop Hills: a candy forest

def _hill(ctx, x, y, rx, ry, base):
    def p(c):
        c.new_sub_path()
        c.move_to(x - rx, y)
        c.curve_to(x - rx, y - ry * 1.35, x + rx, y - ry * 1.35, x + rx, y)
        c.close_path()
    _glossy(ctx, p, base, (x - rx, y - ry, 2 * rx, ry), 2.2)


def _gum_tree(ctx, x, y, s, crown):
    _ground_shadow(ctx, x + 5, y + 1, 20 * s)
    _stick(ctx, x, y, x, y - 34 * s, 8 * s, rgb('#b8743a'), rgb('#5a2e12'))
    for (dx, dy, r) in ((-12, -40, 15), (12, -40, 15), (0, -56, 18)):
        _ball(ctx, x + dx * s, y + dy * s, r * s, crown, 1.8)
    rnd = random.Random(int(x * 13 + y))
    for _ in range(6):
        gfx.circle(ctx, x + rnd.uniform(-18, 18) * s, y + rnd.uniform(-66, -34) * s, 1.5 * s)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()


def _swirl_tree(ctx, x, y, s, colour):
    _ground_shadow(ctx, x + 4, y + 1, 14 * s)
    _stick(ctx, x, y, x, y - 40 * s, 4 * s, rgb('#ffffff'), rgb('#7a5a6a'))
    P.draw_candy(ctx, colour, scale=0.62 * s, cx=x, cy=y - 52 * s)


def _pine(ctx, x, y, s, body, snow=None):
    _ground_shadow(ctx, x + 5, y + 1, 18 * s)
    ctx.rectangle(x - 3 * s, y - 12 * s, 6 * s, 12 * s)
    ctx.set_source_rgba(*rgb('#7a4a22'))
    ctx.fill()
    for k in range(3):
        by = y - 8 * s - k * 18 * s
        hw = (24 - k * 6) * s
        def p(c, by=by, hw=hw):
            c.new_sub_path()
            c.move_to(x - hw, by)
            c.curve_to(x - hw * 0.4, by - 6 * s, x - 4 * s, by - 28 * s, x, by - 32 * s)
            c.curve_to(x + 4 * s, by - 28 * s, x + hw * 0.4, by - 6 * s, x + hw, by)
            c.curve_to(x + hw * 0.4, by + 4 * s, x - hw * 0.4, by + 4 * s, x - hw, by)
            c.close_path()
        _glossy(ctx, p, body, (x - hw, by - 32 * s, 2 * hw, 34 * s), 1.8)
        if snow:
            ctx.save()
            p(ctx)
            ctx.clip()
            ctx.new_path()
            ctx.move_to(x - hw, by - 36 * s)
            ctx.line_to(x + hw, by - 36 * s)
            ctx.line_to(x + hw, by - 22 * s)
            for j in range(4):
                xx = x + hw - (j + 1) * hw / 2
                ctx.curve_to(xx + hw * 0.3, by - 14 * s, xx + hw * 0.15, by - 12 * s, xx, by - 20 * s)
            ctx.close_path()
            ctx.set_source_rgba(*snow)
            ctx.fill()
            ctx.restore()


def _mushroom(ctx, x, y, s, cap):
    _ground_shadow(ctx, x + 3, y + 1, 12 * s)
    _glossy(ctx, lambda c: gfx.rounded_rect(c, x - 5 * s, y - 14 * s, 10 * s, 14 * s, 4 * s), rgb('#fff3dc'),
            (x - 5 * s, y - 14 * s, 10 * s, 14 * s), 1.4)

    def p(c):
        c.new_sub_path()
        c.move_to(x - 15 * s, y - 12 * s)
        c.curve_to(x - 15 * s, y - 32 * s, x + 15 * s, y - 32 * s, x + 15 * s, y - 12 * s)
        c.close_path()
    _glossy(ctx, p, cap, (x - 15 * s, y - 27 * s, 30 * s, 15 * s), 1.6)
    for dx, dy, r in ((-7, -18, 2.6), (4, -22, 3.0), (9, -15, 2.0), (-1, -14, 1.8)):
        gfx.circle(ctx, x + dx * s, y + dy * s, r * s)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()


def _scene_hills(ctx, cx, cy, pts):
    _hill(ctx, cx - 60, cy - 18, 90, 62, rgb('#4fc24a'))
    _hill(ctx, cx + 70, cy - 14, 80, 50, rgb('#6fd84c'))
    # a blue stream winding to the front
    ctx.save()
    gfx.smooth_polygon(ctx, pts, 0.45)
    ctx.clip()
    ctx.new_path()
    ctx.move_to(cx + 30, cy - 22)
    ctx.curve_to(cx + 70, cy + 5, cx - 10, cy + 30, cx + 30, cy + 82)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(16)
    ctx.set_source_rgba(*rgb('#ffffff', 0.9))
    ctx.stroke_preserve()
    ctx.set_line_width(11)
    ctx.set_source(gfx.linear(0, cy - 20, 0, cy + 80, [(0, rgb('#7fe6ff')), (1, rgb('#2fa8f0'))]))
    ctx.stroke()
    ctx.restore()
    _gum_tree(ctx, cx - 100, cy - 22, 0.9, rgb('#3fbf5a'))
    _gum_tree(ctx, cx - 20, cy - 34, 1.0, rgb('#8ee04a'))
    _gum_tree(ctx, cx + 100, cy - 20, 0.85, rgb('#ff7ab8'))
    _swirl_tree(ctx, cx - 60, cy - 6, 1.0, 1)
    _swirl_tree(ctx, cx + 130, cy + 8, 0.9, 2)
    _gum_tree(ctx, cx - 132, cy + 20, 0.75, rgb('#5fd64a'))
    _gum_tree(ctx, cx + 70, cy + 16, 0.95, rgb('#49c84a'))
    _gum_tree(ctx, cx - 30, cy + 30, 0.8, rgb('#7be35a'))
    _mushroom(ctx, cx - 78, cy + 44, 1.0, rgb('#ff3350'))
    _mushroom(ctx, cx + 112, cy + 46, 0.85, rgb('#a34dff'))
    for (x, y, r, c) in ((cx - 120, cy + 52, 11, rgb('#ffd11a')), (cx + 8, cy + 58, 12, rgb('#ff3350')),
                         (cx + 62, cy + 62, 10, rgb('#a34dff')), (cx - 40, cy + 66, 9, rgb('#ff8619'))):
        _gumdrop(ctx, x, y, r, c)
    _sparkles(ctx, ((cx - 150, cy - 80, 6), (cx + 140, cy - 80, 5), (cx + 10, cy - 120, 6)))


# ---- Choco Peaks: a chocolate volcano running with strawberry-caramel lava

def _lava_path(ctx, pts, width, hot):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(*pts[0])
    for i in range(1, len(pts) - 2, 3):
        ctx.curve_to(*pts[i], *pts[i + 1], *pts[i + 2])
    ctx.set_line_width(width + 4)
    ctx.set_source_rgba(*rgb('#8a1a20'))
    ctx.stroke_preserve()
    ctx.set_line_width(width)
    ctx.set_source_rgba(*hot)
    ctx.stroke_preserve()
    ctx.set_line_width(width * 0.35)
    ctx.set_source_rgba(*rgb('#fff0a0', 0.9))
    ctx.stroke()


def _scene_volcano(ctx, cx, cy):
    # back hills of chocolate with white-chocolate caps
    _mountain(ctx, cx - 110, cy + 6, 100, 70, rgb('#9a5a30'), rgb('#fff5e6'))
    _mountain(ctx, cx + 115, cy + 10, 96, 62, rgb('#86492a'), rgb('#ffd6ec'))
    # glow of the crater behind the smoke
    ctx.set_source(gfx.radial(cx, cy - 134, 4, cx, cy - 134, 90, [(0, rgb('#ffb040', 0.7)), (1, rgb('#ff4060', 0))]))
    ctx.paint()
    # the cone
    top_y, base_y = cy - 126, cy + 34
    def cone(c):
        c.new_sub_path()
        c.move_to(cx - 118, base_y)
        c.curve_to(cx - 70, base_y - 30, cx - 40, top_y + 40, cx - 30, top_y)
        c.curve_to(cx - 10, top_y - 6, cx + 10, top_y - 6, cx + 30, top_y)
        c.curve_to(cx + 40, top_y + 40, cx + 70, base_y - 30, cx + 118, base_y)
        c.curve_to(cx + 40, base_y + 14, cx - 40, base_y + 14, cx - 118, base_y)
        c.close_path()
    cone(ctx)
    ctx.set_source(gfx.linear(cx - 118, 0, cx + 118, 0, [(0, rgb('#b8743e')), (0.45, rgb('#7a4220')), (1, rgb('#4a2410'))]))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(*rgb('#2e1408'))
    ctx.stroke()
    # chocolate ridges and a gloss streak
    ctx.save()
    cone(ctx)
    ctx.clip()
    ctx.set_line_width(2)
    for k in range(5):
        x0 = cx - 24 + k * 12
        ctx.move_to(x0, top_y + 6)
        ctx.curve_to(x0 + (k - 2) * 10, top_y + 60, x0 + (k - 2) * 26, base_y - 40, x0 + (k - 2) * 40, base_y + 10)
        ctx.set_source_rgba(0.2, 0.08, 0.02, 0.35)
        ctx.stroke()
    ctx.move_to(cx - 26, top_y + 16)
    ctx.curve_to(cx - 40, top_y + 60, cx - 62, base_y - 50, cx - 90, base_y - 6)
    ctx.set_line_width(7)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.stroke()
    ctx.restore()
    # crater
    ctx.save()
    ctx.translate(cx, top_y)
    ctx.scale(30, 8)
    gfx.circle(ctx, 0, 0, 1)
    ctx.restore()
    ctx.set_source(gfx.radial(cx, top_y, 1, cx, top_y, 30, [(0, rgb('#fff3a0')), (0.5, rgb('#ff9a2a')), (1, rgb('#ff3d5e'))]))
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgba(*rgb('#8a1a20'))
    ctx.stroke()
    hot = rgb('#ff5a3a')
    _lava_path(ctx, [(cx - 12, top_y + 4), (cx - 22, top_y + 50), (cx + 8, top_y + 80), (cx - 14, top_y + 120),
                     (cx - 30, top_y + 150), (cx - 46, base_y - 10), (cx - 58, base_y + 14)], 10, hot)
    _lava_path(ctx, [(cx + 14, top_y + 4), (cx + 24, top_y + 40), (cx + 44, top_y + 70), (cx + 50, top_y + 110),
                     (cx + 56, top_y + 140), (cx + 76, base_y - 6), (cx + 80, base_y + 12)], 8, rgb('#ff3d6e'))
    # lava pool at the foot
    ctx.save()
    ctx.translate(cx - 50, cy + 52)
    ctx.scale(34, 11)
    gfx.circle(ctx, 0, 0, 1)
    ctx.restore()
    ctx.set_source(gfx.radial(cx - 56, cy + 48, 1, cx - 50, cy + 52, 34, [(0, rgb('#fff3a0')), (0.5, rgb('#ff8a2a')), (1, rgb('#ff3d5e'))]))
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgba(*rgb('#8a1a20'))
    ctx.stroke()
    # cotton-candy smoke and flying lava drops
    for (x, y, r) in ((cx - 6, top_y - 18, 16), (cx + 18, top_y - 36, 20), (cx - 14, top_y - 54, 15), (cx + 32, top_y - 58, 12)):
        gfx.circle(ctx, x, y, r)
        ctx.set_source(gfx.radial(x - r * 0.3, y - r * 0.4, 1, x, y, r, [(0, rgb('#ffffff')), (1, rgb('#ffb8dc'))]))
        ctx.fill_preserve()
        ctx.set_line_width(1.6)
        ctx.set_source_rgba(*rgb('#d86aa8'))
        ctx.stroke()
    for (x, y, s) in ((cx - 54, top_y - 24, 0.34), (cx + 62, top_y - 10, 0.3), (cx - 40, top_y + 20, 0.26)):
        P.draw_candy(ctx, 1 if x < cx - 45 else 5, scale=s, cx=x, cy=y)
    # chocolate rocks and sweets at the foot
    for (x, y, r) in ((cx + 30, cy + 58, 10), (cx + 46, cy + 52, 7), (cx - 118, cy + 44, 9), (cx + 128, cy + 40, 11)):
        _ball(ctx, x, y, r, rgb('#6a3418'), 1.6)
    for (c, x, y, s) in ((5, cx - 100, cy + 62, 0.38), (4, cx + 96, cy + 60, 0.36), (2, cx + 6, cy + 66, 0.3)):
        P.draw_candy(ctx, c, scale=s, cx=x, cy=y)
    _sparkles(ctx, ((cx - 150, cy - 60, 5), (cx + 150, cy - 90, 6)))


# ---- Frosty Fjord: snow, ice and a sugar-cube igloo

def _igloo(ctx, x, y, r):
    _ground_shadow(ctx, x + 5, y + 2, r * 1.1)

    def dome(c):
        c.new_sub_path()
        c.arc(x, y, r, math.pi, 2 * math.pi)
        c.close_path()
    _glossy(ctx, dome, rgb('#eaf6ff'), (x - r, y - r, 2 * r, r), 2.0)
    ctx.save()
    dome(ctx)
    ctx.clip()
    ctx.set_line_width(1.3)
    ctx.set_source_rgba(*rgb('#7ab0d8'))
    for k in range(1, 4):
        yy = y - r * k / 4.0
        ctx.move_to(x - r, yy)
        ctx.line_to(x + r, yy)
        ctx.stroke()
        hw = math.sqrt(max(0, r * r - (yy - y) ** 2))
        for j in range(-3, 4):
            xx = x + (j + 0.5 * (k % 2)) * r / 3.0
            if abs(xx - x) < hw:
                ctx.move_to(xx, yy)
                ctx.line_to(xx, yy + r / 4.0)
                ctx.stroke()
    ctx.restore()
    ctx.new_sub_path()
    ctx.arc(x + r * 0.35, y, r * 0.32, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.set_source(gfx.linear(0, y - r * 0.3, 0, y, [(0, rgb('#2a5a8a')), (1, rgb('#123a60'))]))
    ctx.fill()


def _crystal(ctx, x, y, s, base):
    pts = [(x, y - 30 * s), (x + 9 * s, y - 20 * s), (x + 7 * s, y), (x - 7 * s, y), (x - 9 * s, y - 20 * s)]

    def p(c):
        c.new_sub_path()
        c.move_to(*pts[0])
        for q in pts[1:]:
            c.line_to(*q)
        c.close_path()
    _glossy(ctx, p, base, (x - 9 * s, y - 30 * s, 18 * s, 30 * s), 1.6)
    ctx.move_to(x, y - 30 * s)
    ctx.line_to(x, y)
    ctx.set_line_width(1)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.stroke()


def _snowman(ctx, x, y, s):
    _ground_shadow(ctx, x + 4, y + 1, 16 * s)
    _ball(ctx, x, y - 13 * s, 14 * s, rgb('#ffffff'), 1.6)
    _ball(ctx, x, y - 34 * s, 10 * s, rgb('#ffffff'), 1.6)
    for dy in (-8, -15):
        gfx.circle(ctx, x, y + dy * s, 1.8 * s)
        ctx.set_source_rgba(*rgb('#ff3350'))
        ctx.fill()
    for dx in (-3.5, 3.5):
        gfx.circle(ctx, x + dx * s, y - 37 * s, 1.4 * s)
        ctx.set_source_rgba(*PLUM)
        ctx.fill()
    ctx.move_to(x, y - 33 * s)
    ctx.line_to(x + 9 * s, y - 31 * s)
    ctx.line_to(x, y - 30 * s)
    ctx.close_path()
    ctx.set_source_rgba(*rgb('#ff8619'))
    ctx.fill()
    # candy-stripe scarf
    gfx.rounded_rect(ctx, x - 10 * s, y - 27 * s, 20 * s, 4.5 * s, 2 * s)
    ctx.set_source_rgba(*rgb('#ff4f9a'))
    ctx.fill()
    gfx.rounded_rect(ctx, x + 3 * s, y - 26 * s, 4.5 * s, 11 * s, 2 * s)
    ctx.fill()


def _scene_fjord(ctx, cx, cy, pts):
    _mountain(ctx, cx - 50, cy - 4, 170, 150, rgb('#7ab8f0'), rgb('#ffffff'))
    _mountain(ctx, cx + 70, cy + 2, 140, 110, rgb('#5aa0e8'), rgb('#ffffff'))
    _mountain(ctx, cx - 128, cy + 8, 80, 64, rgb('#8ec8f4'), rgb('#ffffff'))
    # the fjord: a narrow inlet of dark water cutting in from the front
    ctx.save()
    gfx.smooth_polygon(ctx, pts, 0.45)
    ctx.clip()
    ctx.new_path()
    ctx.move_to(cx - 36, cy + 96)
    ctx.curve_to(cx - 44, cy + 62, cx + 8, cy + 52, cx - 6, cy + 24)
    ctx.curve_to(cx - 12, cy + 10, cx + 12, cy + 6, cx + 18, cy + 20)
    ctx.curve_to(cx + 34, cy + 48, cx + 16, cy + 64, cx + 52, cy + 96)
    ctx.close_path()
    ctx.set_source(gfx.linear(0, cy, 0, cy + 90, [(0, rgb('#5ad8ff')), (1, rgb('#1f7fd8'))]))
    ctx.fill_preserve()
    ctx.set_line_width(3.5)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.stroke()
    for (x, y, fw) in ((cx + 6, cy + 34, 10), (cx + 18, cy + 66, 16), (cx - 10, cy + 78, 10)):
        gfx.rounded_rect(ctx, x - fw / 2, y - 3, fw, 6, 3)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
    ctx.restore()
    for (x, y, s) in ((cx - 138, cy - 4, 0.8), (cx - 110, cy + 14, 0.95), (cx + 126, cy - 6, 0.9), (cx + 142, cy + 22, 0.7)):
        _pine(ctx, x, y, s, rgb('#2fb88a'), snow=rgb('#ffffff'))
    _igloo(ctx, cx - 62, cy + 32, 30)
    _snowman(ctx, cx + 86, cy + 44, 1.0)
    for (x, y, s, c) in ((cx - 12, cy + 8, 0.9, rgb('#7fe8ff')), (cx - 2, cy + 14, 0.6, rgb('#c9a6ff')),
                         (cx - 128, cy + 58, 0.7, rgb('#7fe8ff')), (cx + 124, cy + 62, 0.55, rgb('#ffb3d9'))):
        _crystal(ctx, x, y, s, c)
    # an ice-cream cone stuck in the snow
    x, y = cx + 50, cy + 22
    ctx.move_to(x - 9, y - 20)
    ctx.line_to(x, y + 6)
    ctx.line_to(x + 9, y - 20)
    ctx.close_path()
    ctx.set_source(gfx.linear(x - 9, 0, x + 9, 0, [(0, rgb('#f3c27a')), (1, rgb('#c98a3a'))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(*rgb('#7a4a1a'))
    ctx.stroke()
    _ball(ctx, x, y - 24, 10, rgb('#ffb3d9'), 1.5)
    _ball(ctx, x, y - 38, 8, rgb('#b9f27c'), 1.5)
    # falling snow
    rnd = random.Random(44)
    for _ in range(16):
        gfx.circle(ctx, cx + rnd.uniform(-170, 170), cy + rnd.uniform(-175, -50), rnd.uniform(1.6, 3.2))
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
    _sparkles(ctx, ((cx - 48, cy - 150, 6), (cx + 70, cy - 110, 5), (cx - 150, cy - 50, 5)))


ISLAND_LOOKS = {
    # top (light, mid, edge), cliff (upper, lower), icing band, outline ink
    1: ((rgb('#fff4d6'), rgb('#ffd9a0'), rgb('#f5b878')), (rgb('#f0b070'), rgb('#b8743e')), rgb('#ff8cc6'), rgb('#8a4a2a')),
    2: ((rgb('#d8ff9a'), rgb('#8ee04a'), rgb('#4fb83a')), (rgb('#c98a52'), rgb('#8a5228')), rgb('#ffe0a0'), rgb('#2e6a1e')),
    3: ((rgb('#d8a070'), rgb('#a8683a'), rgb('#7a4220')), (rgb('#6a3418'), rgb('#3a1a08')), rgb('#ff5fa8'), rgb('#2e1408')),
    4: ((rgb('#ffffff'), rgb('#e8f6ff'), rgb('#b8e0ff')), (rgb('#9fd8ff'), rgb('#3a8ad8')), rgb('#ffffff'), rgb('#2a5a9a')),
}
SCENES = {1: _scene_cove, 2: _scene_hills, 3: _scene_volcano, 4: _scene_fjord}


def island(index):
    name = ISLANDS[index - 1][0]
    top, cliff, stripe, ink = ISLAND_LOOKS[index]

    def draw(ctx, w, h):
        cx, cy, pts = _isle_base(ctx, w, h, index * 17, top, cliff, stripe, ink)
        if index in (2, 4):
            SCENES[index](ctx, cx, cy, pts)
        else:
            SCENES[index](ctx, cx, cy)
        _name_plate(ctx, w, h, index, name)
    return _canvas(380, 380, draw, dy=5, radius=6)


def cloud():
    """Covers a locked island: the island's own frame size, so at the map's scale it stays on its
    page (380 x 1.2 = 456 of 480 units), and puffs only above the name plate (frame y 334 down),
    so the island's name stays readable under it."""
    def draw(ctx, w, h):
        rnd = random.Random(5)
        cx, cy = w * 0.5, 162
        puffs = [(cx, cy, 108)]
        for i in range(13):
            a = i * 2 * math.pi / 13
            puffs.append((cx + 122 * math.cos(a) * rnd.uniform(0.92, 1.0), cy + 96 * math.sin(a) * rnd.uniform(0.92, 1.0),
                          rnd.uniform(46, 56)))
        for x, y, r in puffs:
            gfx.circle(ctx, x, y + 6, r)
        ctx.set_source_rgba(*rgb('#b8a8d8'))
        ctx.fill()
        for x, y, r in puffs:
            gfx.circle(ctx, x, y, r)
        ctx.set_source(gfx.linear(0, 0, 0, h, [(0, rgb('#ffffff')), (0.85, rgb('#e4dcf5'))]))
        ctx.fill()
        P.draw_padlock(ctx, cx, cy, 3.6)
    return _canvas(380, 380, draw, dy=6, radius=8)


def world_frames():
    out = [('world%d.png' % i, island(i)) for i in range(1, 5)]
    out.append(('island_cloud1.png', cloud()))
    return [(n, s, None) for n, s in out]


# ---------------------------------------------------------------- plain pictures (image files)

def sky(w, h, top, bottom, seed, swirls=True):
    s = gfx.surface(w, h)
    ctx = gfx.context(s)
    ctx.set_source(gfx.linear(0, 0, 0, h, [(0, top), (1, bottom)]))
    ctx.paint()
    rnd = random.Random(seed)
    if swirls:
        for i in range(7):
            x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(60, 160)
            ctx.set_source(gfx.radial(x, y, 0, x, y, r, [(0, (1, 1, 1, 0.22)), (1, (1, 1, 1, 0))]))
            ctx.paint()
    return s, ctx


def loading_page():
    s, ctx = sky(480, 800, rgb('#ff9ccc'), rgb('#9b6bff'), 1)
    rnd = random.Random(8)
    # candy-stripe rays from the logo
    ctx.save()
    ctx.translate(240, 320)
    for i in range(16):
        ctx.rotate(math.pi / 8)
        ctx.move_to(0, 0)
        ctx.line_to(700, -60)
        ctx.line_to(700, 60)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.06)
        ctx.fill()
    ctx.restore()
    # clouds at the bottom
    for i in range(12):
        x = i * 46 + rnd.uniform(-10, 10)
        gfx.circle(ctx, x, 800 + rnd.uniform(-10, 20), rnd.uniform(50, 80))
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(4)
    for i in range(60):
        x, y = rnd.uniform(0, 480), rnd.uniform(0, 760)
        a = rnd.uniform(0, math.pi)
        ctx.move_to(x - 4 * math.cos(a), y - 4 * math.sin(a))
        ctx.line_to(x + 4 * math.cos(a), y + 4 * math.sin(a))
        ctx.set_source_rgba(*rgb(P.SPRINKLES[i % len(P.SPRINKLES)], 0.55))
        ctx.stroke()
    return s


def logo():
    def draw(ctx, w, h):
        for (k, x, y, sc) in ((1, 70, 70, 1.5), (5, 330, 60, 1.4), (4, 360, 205, 1.2), (3, 50, 210, 1.2), (2, 200, 40, 1.1)):
            gfx.paint(ctx, gfx.scaled_copy(P.candy(k), sc), x - 27.5 * sc, y - 27.5 * sc)
        title_text(ctx, 'Sugar', w / 2, 118, 78, top=rgb('#ffffff'), bottom=rgb('#ffd6ec'), outline=rgb('#b0187a'))
        title_text(ctx, 'Isles', w / 2, 196, 78, top=rgb('#fff8b0'), bottom=rgb('#ffb300'), outline=rgb('#b0187a'))
    return _canvas(420, 260, draw, dy=5, radius=6)


def loading_bar_frame():
    def draw(ctx, w, h):
        gfx.rounded_rect(ctx, 3, 3, w - 6, h - 8, (h - 8) / 2)
        ctx.set_source_rgba(*CREAM)
        ctx.fill()
        gfx.rounded_rect(ctx, 11, 11, w - 22, h - 24, (h - 24) / 2)
        ctx.set_source(gfx.linear(0, 11, 0, h - 13, [(0, rgb('#3a1050')), (1, rgb('#6a2a80'))]))
        ctx.fill()
    return _canvas(420, 56, draw, dy=3, radius=3)


def loading_bar_fill():
    def draw(ctx, w, h):
        gfx.rounded_rect(ctx, 0, 0, w, h, h / 2)
        ctx.set_source(gfx.linear(0, 0, 0, h, [(0, rgb('#ffc0e0')), (0.5, rgb('#ff5fa8')), (1, rgb('#d42a8c'))]))
        ctx.fill()
        ctx.save()
        gfx.rounded_rect(ctx, 0, 0, w, h, h / 2)
        ctx.clip()
        for x in range(-40, w + 40, 26):
            ctx.move_to(x, h)
            ctx.line_to(x + 13, h)
            ctx.line_to(x + 13 + h, 0)
            ctx.line_to(x + h, 0)
            ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
        gfx.rounded_rect(ctx, 6, 3, w - 12, h * 0.3, h * 0.15)
        ctx.set_source_rgba(1, 1, 1, 0.5)
        ctx.fill()
        ctx.restore()
    return _canvas(398, 34, draw, shadow=False)


def icon_back(ctx, cx, cy, r):
    _arrow(ctx, cx, cy, r, -1, (0.4, 0.15, 0, 0.5))


def icon_pause(ctx, cx, cy, r):
    for dx in (-0.42, 0.12):
        gfx.rounded_rect(ctx, cx + dx * r, cy - 0.45 * r, 0.3 * r, 0.9 * r, 0.08 * r)
        _icon_ink(ctx, outline=(0.05, 0.15, 0.4, 0.5), w=r * 0.06)


def pause_panel():
    """The pause panel: a small candy panel; its two buttons sit on it, side by side."""
    def draw(ctx, w, h):
        candy_panel(ctx, 6, 6, w - 12, h - 14, 26, body=rgb('#fff3fa'), rim=PINK, rim_w=7)
        title_text(ctx, 'Paused', w / 2, 46, 34)
        gfx.rounded_rect(ctx, 26, 92, w - 52, 120, 18)
        ctx.set_source_rgba(*with_alpha(rgb('#ffd6ec'), 0.8))
        ctx.fill()
    return _canvas(320, 240, draw)


def target_panel():
    def draw(ctx, w, h):
        candy_panel(ctx, 6, 6, w - 12, h - 14, 26, body=rgb('#fff3fa'), rim=PINK, rim_w=7)
        title_text(ctx, 'Targets', w / 2, 42, 30)
        gfx.rounded_rect(ctx, 26, 94, w - 52, 82, 18)
        ctx.set_source_rgba(*with_alpha(rgb('#ffd6ec'), 0.8))
        ctx.fill()
    return _canvas(300, 200, draw)


def black():
    s = gfx.surface(480, 800)
    ctx = gfx.context(s)
    ctx.set_source_rgba(0.05, 0.0, 0.1, 0.62)
    ctx.paint()
    return s


def arrow():
    def draw(ctx, w, h):
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.move_to(4, h / 2 - 7)
        ctx.line_to(w - 26, h / 2 - 7)
        ctx.line_to(w - 26, 5)
        ctx.line_to(w - 4, h / 2)
        ctx.line_to(w - 26, h - 5)
        ctx.line_to(w - 26, h / 2 + 7)
        ctx.line_to(4, h / 2 + 7)
        ctx.close_path()
        ctx.set_source(gfx.linear(0, 0, 0, h, [(0, rgb('#ffffff')), (1, rgb('#ffe08a'))]))
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgba(*BERRY)
        ctx.stroke()
    return _canvas(60, 42, draw, dy=2, radius=2.5)


def play_button():
    def draw(ctx, w, h):
        c = w / 2.0
        r = c - 10
        gfx.circle(ctx, c, c, r + 8)
        ctx.set_source_rgba(*CREAM)
        ctx.fill()
        path = lambda cc: gfx.circle(cc, c, c, r)
        gfx.glossy_fill(ctx, path, rgb('#33c94a'), (c - r, c - r, 2 * r, 2 * r), outline=3, gloss=False)
        ctx.save()
        path(ctx)
        ctx.clip()
        ctx.set_line_width(14)
        ctx.set_source_rgba(1, 1, 1, 0.18)
        for k in range(-4, 5):
            ctx.move_to(c + k * 34 - 120, c + 120)
            ctx.line_to(c + k * 34 + 120, c - 120)
        ctx.stroke()
        ctx.restore()
        icon_play(ctx, c - 4, c - 16, r * 0.8)
        title_text(ctx, 'PLAY', c, c + r * 0.5, 40, outline=rgb('#1d6b12'))
        gfx.glossy_fill(ctx, path, (0, 0, 0, 0), (c - r, c - r, 2 * r, 2 * r), outline=0, gloss=True, rim=False)
    return _canvas(240, 240, draw, dy=5, radius=6)


def privacy_button():
    return round_button(84, rgb('#a34dff'), icon_shield)


def picture_files():
    """Plain image files (not sheet frames), by the name the game opens them with."""
    return {
        'res/loading_page.png': loading_page(),
        'res/loading_page_icon.png': logo(),
        'res/loading_page_bar.png': loading_bar_frame(),
        'loading_page_barfill.png': loading_bar_fill(),
        'res/gameplay_loading_barfill.png': score_bar_fill(),
        'res/targetpanel.png': target_panel(),
        'black.png': black(),
        'arrw.png': arrow(),
        'play_btn.png': play_button(),
        'pr.png': privacy_button(),
        'back_btn.png': round_button(64, rgb('#ff8a3d'), icon_back),
        'pause_btn.png': round_button(64, rgb('#3d9bff'), icon_pause),
        'pause_panel.png': pause_panel(),
        'resume_btn.png': round_button(96, rgb('#33c94a'), icon_play),
        'leave_btn.png': round_button(96, rgb('#ff8a3d'), icon_back),
    }


def app_icon(size):
    """The web app's icon and favicon: a candy heart on a rounded tile of the menu's sky, drawn
    at its own size so it stays sharp from 32 to 512 px."""
    s = gfx.surface(size, size)
    ctx = gfx.context(s)
    k = size / 192.0
    gfx.rounded_rect(ctx, 0, 0, size, size, 40 * k)
    ctx.set_source(gfx.linear(0, 0, 0, size, [(0, rgb('#ffa8d4')), (1, rgb('#7fd8ff'))]))
    ctx.fill()
    ctx.save()
    ctx.translate(size / 2.0, size / 2.0 + 4 * k)
    ctx.scale(2.6 * k, 2.6 * k)
    P.draw_candy(ctx, 5, cx=0, cy=0)
    ctx.restore()
    return s


def web_icons():
    """The page's icons (kept in res/web/, shipped beside the page and not in the game's data)."""
    return {'res/web/icon-192.png': app_icon(192), 'res/web/icon-512.png': app_icon(512),
            'res/web/favicon.png': app_icon(32)}


# ---------------------------------------------------------------- backgrounds (JPEG)

def game_background():
    s, ctx = sky(480, 800, rgb('#7fd8ff'), rgb('#c9a6ff'), 21)
    rnd = random.Random(21)
    # distant islands on the horizon, behind the board
    for (x, y, r, c) in ((70, 640, 90, rgb('#9be36a')), (400, 655, 110, rgb('#ffb0d0')), (250, 630, 60, rgb('#ffd9a8'))):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1, 0.35)
        gfx.circle(ctx, 0, 0, r)
        ctx.restore()
        ctx.set_source_rgba(*with_alpha(c, 0.8))
        ctx.fill()
    # sea band under the horizon
    ctx.rectangle(0, 650, 480, 150)
    ctx.set_source(gfx.linear(0, 650, 0, 800, [(0, rgb('#5ad0f0', 0.0)), (0.2, rgb('#5ad0f0', 0.8)), (1, rgb('#2f8fd8', 0.95))]))
    ctx.fill()
    for i in range(10):
        x, y, r = rnd.uniform(0, 480), rnd.uniform(20, 600), rnd.uniform(30, 60)
        # A cloud cut by a side edge shows only in the narrow gutter beside the board, where it
        # reads as a pale stripe: every cloud stays clear of both gutters.
        x = min(max(x, 16 + r), 464 - 2.8 * r)
        for k in range(4):
            gfx.circle(ctx, x + k * r * 0.6, y + (k % 2) * 8, r * (0.8 if k % 3 else 1.0))
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(3)
    for i in range(40):
        x, y = rnd.uniform(0, 480), rnd.uniform(0, 800)
        a = rnd.uniform(0, math.pi)
        ctx.move_to(x - 3 * math.cos(a), y - 3 * math.sin(a))
        ctx.line_to(x + 3 * math.cos(a), y + 3 * math.sin(a))
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.stroke()
    return s


def menu_background():
    s, ctx = sky(480, 800, rgb('#ffa8d4'), rgb('#7fd8ff'), 33)
    rnd = random.Random(33)
    # sea and a big island under the play button
    ctx.rectangle(0, 520, 480, 280)
    ctx.set_source(gfx.linear(0, 520, 0, 800, [(0, rgb('#5ad0f0')), (1, rgb('#2f6fd8'))]))
    ctx.fill()
    for k in range(6):
        y = 540 + k * 40
        ctx.move_to(0, y)
        for x in range(0, 481, 40):
            ctx.curve_to(x + 10, y - 6, x + 30, y - 6, x + 40, y)
        ctx.set_line_width(2)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.stroke()
    sand, shade = rgb('#ffd9a8'), rgb('#ffb0d0')
    ctx.save()
    ctx.translate(240, 560)
    ctx.scale(1.0, 0.32)
    gfx.circle(ctx, 0, 0, 230)
    ctx.restore()
    ctx.set_source(gfx.radial(200, 540, 10, 240, 560, 230, [(0, lighter(sand, 0.3)), (0.8, sand), (1, shade)]))
    ctx.fill()
    for (x, y, s_, c) in ((70, 560, 1.3, 5), (420, 565, 1.4, 1), (120, 540, 1.0, 2), (370, 545, 1.1, 4)):
        _lollipop_palm(ctx, x, y, s_, c)
    for i in range(8):
        x, y, r = rnd.uniform(0, 480), rnd.uniform(20, 420), rnd.uniform(30, 60)
        for k in range(4):
            gfx.circle(ctx, x + k * r * 0.6, y + (k % 2) * 8, r * (0.8 if k % 3 else 1.0))
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    # title
    gfx.paint(ctx, logo(), 30, 60)
    return s


def backgrounds():
    return {'bgs/portrait/12.jpg': game_background(), 'bgs/portrait/main.jpg': menu_background()}


def focus_ring():
    """focus_ring.png: the keyboard's focus on a menu button; the game scales it around the
    button, so it is a plain round loop of sugar gold with a soft glow either side."""
    size = 128

    def draw(ctx, w, h):
        c, r = w / 2.0, w / 2.0 - 12
        src = gfx.surface(w, h)
        g = gfx.context(src)
        gfx.circle(g, c, c, r)
        g.set_line_width(6)
        g.set_source_rgba(1, 1, 1, 1)
        g.stroke()
        gfx.paint(ctx, gfx.glow(src, 6.0, rgb('#fff2a0', 0.9), 1.8))
        gfx.circle(ctx, c, c, r)
        ctx.set_line_width(7)
        ctx.set_source_rgba(*rgb('#8a2a00'))
        ctx.stroke_preserve()
        ctx.set_line_width(4.5)
        ctx.set_source(gfx.linear(0, 12, 0, h - 12, [(0, rgb('#fffbe0')), (0.45, GOLD), (1, rgb('#ff9a00'))]))
        ctx.stroke()
        P.sparkle(ctx, c + r * 0.72, c - r * 0.72, 9.0, rgb('#fffbe0'))
    return _canvas(size, size, draw, shadow=False)
