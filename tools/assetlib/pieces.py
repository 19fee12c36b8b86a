"""Board pieces: candies, specials, bombs, objects, stones, locks, layers, cells and the board outline.

Every piece frame is one 55 x 55 cell; the shapes stay within about 50 px so neighbours never touch.
"""
import math
import random

import cairo
import numpy as np

from . import gfx
from .gfx import rgb, lighter, darker, with_alpha

CELL = 55

# Colour index (the game's candy type) -> (name used by the colour flash frames, base colour).
COLOURS = {
    1: ('purple', rgb('#a34dff')),
    2: ('orange', rgb('#ff8619')),
    3: ('green', rgb('#33c94a')),
    4: ('yellow', rgb('#ffd11a')),
    5: ('red', rgb('#ff3350')),
}
FLASH_BLUE = rgb('#3a9cff')
CX, CY = 27.5, 26.5


# ---------------------------------------------------------------- candy shapes
# Each colour has its own silhouette so the board reads without hue.

def shape_path(colour, scale=1.0, cx=CX, cy=CY):
    def path(ctx):
        s = scale
        if colour == 1:        # drop
            gfx.teardrop(ctx, cx, cy + 0.5 * s, 23.5 * s)
        elif colour == 2:      # round lozenge
            gfx.circle(ctx, cx, cy, 22.0 * s)
        elif colour == 3:      # jelly cube
            gfx.rounded_rect(ctx, cx - 20.5 * s, cy - 20.5 * s, 41 * s, 41 * s, 10 * s)
        elif colour == 4:      # star
            gfx.star(ctx, cx, cy + 1.5 * s, 26.5 * s, 13.5 * s, rounding=0.2)
        elif colour == 5:      # heart
            gfx.heart(ctx, cx, cy + 1.0 * s, 23.5 * s)
        else:                  # neutral sugar ball for target icons
            gfx.circle(ctx, cx, cy, 21.5 * s)
    return path


def shape_bbox(colour, scale=1.0, cx=CX, cy=CY):
    half = {1: 23.5, 2: 22.0, 3: 20.5, 4: 25.5, 5: 23.5}.get(colour, 21.5) * scale
    return (cx - half, cy - half, 2 * half, 2 * half)


def base_colour(colour):
    if colour in COLOURS:
        return COLOURS[colour][1]
    return rgb('#f2e6ff')


def _candy_decor(ctx, colour, scale, cx, cy, base):
    """Small per-colour details that strengthen the silhouette."""
    s = scale
    if colour == 2:
        # lollipop swirl
        ctx.save()
        shape_path(2, s, cx, cy)(ctx)
        ctx.clip()
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(4.2 * s)
        ctx.set_source_rgba(*with_alpha(lighter(base, 0.75), 0.85))
        ctx.new_path()
        for i in range(80):
            t = i / 79.0
            a = t * math.pi * 3.2
            r = (3 + 16 * t) * s
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            if i == 0:
                ctx.move_to(x, y)
            else:
                ctx.line_to(x, y)
        ctx.stroke()
        ctx.restore()
    elif colour == 3:
        ctx.save()
        gfx.rounded_rect(ctx, cx - 12 * s, cy - 12 * s, 24 * s, 24 * s, 6 * s)
        ctx.set_line_width(2.0 * s)
        ctx.set_source_rgba(*with_alpha(lighter(base, 0.55), 0.7))
        ctx.stroke()
        ctx.restore()
    elif colour == 4:
        ctx.save()
        gfx.star(ctx, cx, cy + 2.5 * s, 12 * s, 6.2 * s, rounding=0.2)
        ctx.set_source_rgba(*with_alpha(lighter(base, 0.6), 0.75))
        ctx.fill()
        ctx.restore()
    elif colour == 1:
        ctx.save()
        gfx.circle(ctx, cx + 6 * s, cy + 9 * s, 3.0 * s)
        ctx.set_source_rgba(*with_alpha(lighter(base, 0.6), 0.6))
        ctx.fill()
        ctx.restore()


def draw_candy(ctx, colour, scale=1.0, cx=CX, cy=CY, stripes=None):
    base = base_colour(colour)
    path = shape_path(colour, scale, cx, cy)
    bbox = shape_bbox(colour, scale, cx, cy)
    gfx.glossy_fill(ctx, path, base, bbox, outline=1.6 * scale, gloss=False)
    _candy_decor(ctx, colour, scale, cx, cy, base)
    if stripes:
        _stripes(ctx, path, bbox, stripes, colour, base)
    gfx.glossy_fill(ctx, path, (0, 0, 0, 0), bbox, outline=0, gloss=True, rim=False)


def _stripes(ctx, path, bbox, direction, colour, base):
    x, y, w, h = bbox
    ctx.save()
    path(ctx)
    ctx.clip()
    n = 3
    band = (h if direction == 'h' else w) / (2 * n + 1)
    for i in range(n):
        off = band * (2 * i + 1)
        if direction == 'h':
            gfx.rounded_rect(ctx, x - 4, y + off, w + 8, band, band * 0.3)
        else:
            gfx.rounded_rect(ctx, x + off, y - 4, band, h + 8, band * 0.3)
    multi = colour not in COLOURS
    if multi:
        ctx.set_source(gfx.linear(x, y, x + w, y + h, [(0, rgb('#ff3350')), (0.5, rgb('#ffd11a')),
                                                        (1, rgb('#3a9cff'))]))
    else:
        ctx.set_source_rgba(1, 1, 1, 0.92)
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(*with_alpha(darker(base, 0.45), 0.6))
    ctx.stroke()
    ctx.restore()


def candy(colour, stripes=None):
    return gfx.with_shadow(lambda ctx: draw_candy(ctx, colour, stripes=stripes), CELL, CELL,
                           dy=2.0, radius=2.2)


def draw_wrapped(ctx, colour, scale=1.0, cx=CX, cy=CY):
    base = base_colour(colour)
    wrap = lighter(base, 0.35) if colour in COLOURS else rgb('#ffb3e6')
    s = scale
    # twisted wrapper ends, left and right
    for side in (-1, 1):
        ctx.save()
        ctx.new_path()
        ctx.move_to(cx + side * 12 * s, cy - 5 * s)
        ctx.curve_to(cx + side * 18 * s, cy - 7 * s, cx + side * 22 * s, cy - 16 * s, cx + side * 26.5 * s, cy - 14 * s)
        ctx.curve_to(cx + side * 24 * s, cy - 5 * s, cx + side * 24 * s, cy + 5 * s, cx + side * 26.5 * s, cy + 14 * s)
        ctx.curve_to(cx + side * 22 * s, cy + 16 * s, cx + side * 18 * s, cy + 7 * s, cx + side * 12 * s, cy + 5 * s)
        ctx.close_path()
        ctx.set_source(gfx.linear(0, cy - 15 * s, 0, cy + 15 * s,
                                  [(0, lighter(wrap, 0.5)), (0.5, wrap), (1, darker(wrap, 0.25))]))
        ctx.fill_preserve()
        ctx.set_line_width(1.4 * s)
        ctx.set_source_rgba(*darker(base, 0.45))
        ctx.stroke()
        # pleats
        ctx.set_line_width(1.0 * s)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        for k in (-6, 0, 6):
            ctx.move_to(cx + side * 15 * s, cy + k * 0.4 * s)
            ctx.line_to(cx + side * 24 * s, cy + k * 1.5 * s)
        ctx.stroke()
        ctx.restore()
    inner = 0.72
    path = shape_path(colour, scale * inner, cx, cy)
    bbox = shape_bbox(colour, scale * inner, cx, cy)
    gfx.glossy_fill(ctx, path, base, bbox, outline=1.5 * s, gloss=False)
    _candy_decor(ctx, colour, scale * inner, cx, cy, base)
    # cellophane band around the middle
    ctx.save()
    path(ctx)
    ctx.clip()
    x, y, w, h = bbox
    ctx.rectangle(x, cy - 3.5 * s, w, 7 * s)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    ctx.restore()
    gfx.glossy_fill(ctx, path, (0, 0, 0, 0), bbox, outline=0, gloss=True, rim=False)


def wrapped(colour):
    return gfx.with_shadow(lambda ctx: draw_wrapped(ctx, colour), CELL, CELL, dy=2.0, radius=2.2)


SPRINKLES = ['#ff3350', '#ffd11a', '#33c94a', '#3a9cff', '#a34dff', '#ff8619', '#ffffff']


def draw_colour_bomb(ctx, scale=1.0, cx=CX, cy=CY):
    s = scale
    r = 21.5 * s
    path = lambda c: gfx.circle(c, cx, cy, r)
    gfx.glossy_fill(ctx, path, rgb('#5a2d1a'), (cx - r, cy - r, 2 * r, 2 * r), outline=1.6 * s, gloss=False)
    rnd = random.Random(1212)
    ctx.save()
    path(ctx)
    ctx.clip()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(2.6 * s)
    for i in range(30):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.uniform(0.02, 1.0)) * r * 0.88
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        t = rnd.uniform(0, math.pi)
        ln = 2.6 * s
        ctx.move_to(x - ln * math.cos(t), y - ln * math.sin(t))
        ctx.line_to(x + ln * math.cos(t), y + ln * math.sin(t))
        ctx.set_source_rgba(*rgb(SPRINKLES[i % len(SPRINKLES)]))
        ctx.stroke()
    ctx.restore()
    gfx.glossy_fill(ctx, path, (0, 0, 0, 0), (cx - r, cy - r, 2 * r, 2 * r), outline=0, gloss=True, rim=False)
    # sparkles around it
    for (dx, dy, rr) in ((17, -17, 6.5), (-19, 14, 4.5), (19, 12, 3.5)):
        sparkle(ctx, cx + dx * s, cy + dy * s, rr * s)


def sparkle(ctx, x, y, r, colour=(1, 1, 1, 1)):
    ctx.save()
    ctx.set_source(gfx.radial(x, y, 0, x, y, r * 1.6, [(0, with_alpha(colour, 0.8)), (1, with_alpha(colour, 0))]))
    gfx.circle(ctx, x, y, r * 1.6)
    ctx.fill()
    gfx.star(ctx, x, y, r, r * 0.22, n=4, rounding=0.1, rot=0)
    ctx.set_source_rgba(*colour)
    ctx.fill()
    ctx.restore()


def colour_bomb():
    return gfx.with_shadow(lambda ctx: draw_colour_bomb(ctx), CELL, CELL, dy=2.0, radius=2.2)


def bomb(colour):
    """The colour's own candy turned into a bomb: a fuse and a large dark dial at (27, 16.5) from the
    top left, where the game puts the countdown label, ringed in white and in red and yellow
    warning stripes, so a losing countdown stands out on a full board."""
    def draw(ctx):
        draw_candy(ctx, colour, scale=0.92, cx=CX, cy=CY + 4.0)
        dx, dy, dr = 27.0, 16.5, 11.5
        # fuse, from the dial's right towards the corner
        ctx.save()
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for width, ink in ((3.4, '#2a1608'), (1.6, '#e0b070')):
            ctx.set_line_width(width)
            ctx.set_source_rgba(*rgb(ink))
            ctx.move_to(dx + 14, dy - 4)
            ctx.curve_to(dx + 18, dy - 9, dx + 21, dy - 8, dx + 23.5, dy - 12)
            ctx.stroke()
        ctx.restore()
        sparkle(ctx, dx + 24, dy - 12.5, 5.0, rgb('#fff2a8'))
        # alarm ring: dark outline, red and yellow band, white inner line, dark dial
        gfx.circle(ctx, dx, dy, dr + 4.6)
        ctx.set_source_rgba(*rgb('#1a0508'))
        ctx.fill()
        # twelve segments, red and yellow by turns: a warning band that stays striped in any vision
        for k in range(12):
            a0, a1 = k * math.pi / 6, (k + 1) * math.pi / 6
            ctx.move_to(dx, dy)
            ctx.arc(dx, dy, dr + 3.8, a0, a1)
            ctx.close_path()
            ctx.set_source_rgba(*rgb('#e01224' if k % 2 == 0 else '#ffd21a'))
            ctx.fill()
        gfx.circle(ctx, dx, dy, dr + 1.2)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
        gfx.circle(ctx, dx, dy, dr)
        ctx.set_source(gfx.radial(dx, dy - 4, 1, dx, dy, dr, [(0, rgb('#3a2a52')), (1, rgb('#0e0618'))]))
        ctx.fill()
    return gfx.with_shadow(draw, CELL, CELL, dy=2.0, radius=2.2)


# ---------------------------------------------------------------- collectible objects
# Matte, with a dark brown outline and no gloss blob: they must never read as candies.

INK = rgb('#3b2412')


def draw_chest(ctx, scale=1.0, cx=CX, cy=CY):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    wood = gfx.linear(0, -20, 0, 20, [(0, rgb('#c7833f')), (1, rgb('#7a4419'))])
    # lid
    ctx.new_path()
    ctx.move_to(-21, -2)
    ctx.line_to(-21, -9)
    ctx.curve_to(-21, -22, 21, -22, 21, -9)
    ctx.line_to(21, -2)
    ctx.close_path()
    ctx.set_source(gfx.linear(0, -20, 0, -2, [(0, rgb('#d9964c')), (1, rgb('#96551f'))]))
    ctx.fill_preserve()
    ctx.set_line_width(2.2)
    ctx.set_source_rgba(*INK)
    ctx.stroke()
    # box
    gfx.rounded_rect(ctx, -21, -2, 42, 22, 3)
    ctx.set_source(wood)
    ctx.fill_preserve()
    ctx.set_source_rgba(*INK)
    ctx.stroke()
    # planks
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(*with_alpha(INK, 0.5))
    for yy in (6, 13):
        ctx.move_to(-20, yy)
        ctx.line_to(20, yy)
    ctx.stroke()
    # gold bands
    gold = gfx.linear(0, -20, 0, 20, [(0, rgb('#fff1a0')), (0.5, rgb('#f5c02e')), (1, rgb('#b9801a'))])
    for bx in (-14, 10):
        ctx.rectangle(bx, -17, 4, 37)
    ctx.set_source(gold)
    ctx.fill_preserve()
    ctx.set_line_width(1.2)
    ctx.set_source_rgba(*INK)
    ctx.stroke()
    # lock plate
    gfx.rounded_rect(ctx, -5, -6, 10, 12, 2)
    ctx.set_source(gold)
    ctx.fill_preserve()
    ctx.set_source_rgba(*INK)
    ctx.stroke()
    gfx.circle(ctx, 0, -1.5, 1.6)
    ctx.move_to(0, -1)
    ctx.line_to(0, 3)
    ctx.set_line_width(1.6)
    ctx.stroke()
    # coins peeking out
    for (x, y) in ((-8, -3.5), (6, -3.8)):
        gfx.circle(ctx, x, y, 2.3)
        ctx.set_source(gold)
        ctx.fill()
    ctx.restore()


def draw_anchor(ctx, scale=1.0, cx=CX, cy=CY):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)

    def anchor_path():
        ctx.new_path()
        ctx.arc(0, -16, 5, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.move_to(0, -11)
        ctx.line_to(0, 19)
        ctx.new_sub_path()
        ctx.move_to(-11, -5)
        ctx.line_to(11, -5)
        ctx.new_sub_path()
        ctx.arc_negative(0, 3, 17, math.pi * 0.92, math.pi * 0.08)
    # ink outline first, then metal on top
    anchor_path()
    ctx.set_line_width(8.5)
    ctx.set_source_rgba(*INK)
    ctx.stroke()
    anchor_path()
    ctx.set_line_width(5.0)
    ctx.set_source(gfx.linear(-18, -20, 18, 20, [(0, rgb('#e3f0ff')), (0.5, rgb('#8fa8c4')), (1, rgb('#4d6482'))]))
    ctx.stroke()
    # flukes
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(side * 17.5, 4)
        ctx.line_to(side * 21.5, -2)
        ctx.line_to(side * 12.5, 0)
        ctx.close_path()
        ctx.set_source(gfx.linear(-18, -20, 18, 20, [(0, rgb('#e3f0ff')), (1, rgb('#5d7694'))]))
        ctx.fill_preserve()
        ctx.set_line_width(1.8)
        ctx.set_source_rgba(*INK)
        ctx.stroke()
    # rope
    ctx.new_path()
    ctx.move_to(4, -16)
    ctx.curve_to(14, -14, 10, -2, 16, 2)
    ctx.set_line_width(2.6)
    ctx.set_source_rgba(*rgb('#e2c07e'))
    ctx.stroke()
    ctx.restore()


def draw_shell(ctx, scale=1.0, cx=CX, cy=CY):
    ctx.save()
    ctx.translate(cx, cy + 1)
    ctx.scale(scale, scale)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # scallop fan
    ctx.new_path()
    ctx.move_to(-5, 16)
    n = 7
    for i in range(n):
        a0 = math.pi + i * math.pi / n
        a1 = math.pi + (i + 1) * math.pi / n
        x1, y1 = 21 * math.cos(a1), 21 * math.sin(a1) + 4
        xm, ym = 24 * math.cos((a0 + a1) / 2), 24 * math.sin((a0 + a1) / 2) + 4
        ctx.curve_to(xm, ym, xm, ym, x1, y1)
    ctx.line_to(5, 16)
    ctx.close_path()
    ctx.set_source(gfx.radial(0, 16, 2, 0, 10, 26, [(0, rgb('#fff4e0')), (0.6, rgb('#f1c694')), (1, rgb('#c98a52'))]))
    ctx.fill_preserve()
    ctx.set_line_width(2.2)
    ctx.set_source_rgba(*INK)
    ctx.stroke()
    # ribs
    ctx.set_line_width(1.1)
    ctx.set_source_rgba(*with_alpha(INK, 0.55))
    for i in range(1, n):
        a = math.pi + i * math.pi / n
        ctx.move_to(0, 15)
        ctx.line_to(20 * math.cos(a), 20 * math.sin(a) + 4)
    ctx.stroke()
    # hinge
    gfx.rounded_rect(ctx, -8, 14, 16, 6, 2)
    ctx.set_source_rgba(*rgb('#c98a52'))
    ctx.fill_preserve()
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(*INK)
    ctx.stroke()
    # pearl
    gfx.circle(ctx, 0, 7, 5.2)
    ctx.set_source(gfx.radial(-1.8, 5, 0.5, 0, 7, 5.5, [(0, (1, 1, 1, 1)), (1, rgb('#c9c4e8'))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.2)
    ctx.set_source_rgba(*with_alpha(INK, 0.8))
    ctx.stroke()
    ctx.restore()


OBJECTS = {6: draw_chest, 7: draw_anchor, 8: draw_shell}


def collectible(kind):
    def draw(ctx):
        # sandy disc behind the object marks it as "bring me down"
        gfx.circle(ctx, CX, CY + 1, 24.5)
        ctx.set_source(gfx.radial(CX, CY - 6, 2, CX, CY + 1, 25, [(0, rgb('#fff6d8', 0.95)), (1, rgb('#e9c98a', 0.95))]))
        ctx.fill_preserve()
        ctx.set_line_width(1.5)
        ctx.set_source_rgba(*with_alpha(INK, 0.6))
        ctx.set_dash([3.0, 2.5])
        ctx.stroke()
        ctx.set_dash([])
        OBJECTS[kind](ctx, 0.92)
    return gfx.with_shadow(draw, CELL, CELL, dy=2.0, radius=2.0)


# ---------------------------------------------------------------- stones

def _rock_points(seed, cx, cy, r):
    rnd = random.Random(seed)
    pts = []
    n = 9
    for i in range(n):
        a = -math.pi / 2 + i * 2 * math.pi / n + rnd.uniform(-0.12, 0.12)
        rr = r * rnd.uniform(0.9, 1.04)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.95))
    return pts


def draw_stone(ctx, strength, scale=1.0, cx=CX, cy=CY, digit=True):
    pts = _rock_points(77, cx, cy, 24.5 * scale)
    path = lambda c: gfx.smooth_polygon(c, pts, 0.28)
    path(ctx)
    ctx.set_source(gfx.radial(cx - 7 * scale, cy - 9 * scale, 2, cx, cy, 27 * scale,
                              [(0, rgb('#d3d8e2')), (0.55, rgb('#959eb0')), (1, rgb('#5d6577'))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.8 * scale)
    ctx.set_source_rgba(*rgb('#353b48'))
    ctx.stroke()
    ctx.save()
    path(ctx)
    ctx.clip()
    # bevel facets
    rnd = random.Random(strength * 31 + 5)
    ctx.set_line_width(1.0 * scale)
    for i in range(0, len(pts), 2):
        ctx.move_to(cx + (pts[i][0] - cx) * 0.55, cy + (pts[i][1] - cy) * 0.55)
        ctx.line_to(*pts[i])
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.stroke()
    # cracks grow as the stone weakens
    cracks = max(0, 5 - strength)
    ctx.set_line_width(1.5 * scale)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(cracks):
        a = rnd.uniform(0, 2 * math.pi)
        x, y = cx + 22 * scale * math.cos(a), cy + 22 * scale * math.sin(a)
        ctx.move_to(x, y)
        for _ in range(3):
            a2 = a + math.pi + rnd.uniform(-0.7, 0.7)
            x += 6 * scale * math.cos(a2)
            y += 6 * scale * math.sin(a2)
            ctx.line_to(x, y)
        ctx.set_source_rgba(*rgb('#2a2f3a', 0.85))
        ctx.stroke()
    ctx.restore()
    gfx.glossy_fill(ctx, path, (0, 0, 0, 0), (cx - 24 * scale, cy - 24 * scale, 48 * scale, 48 * scale),
                    outline=0, gloss=False, rim=False)
    if digit:
        gfx.text(ctx, str(strength), cx, cy + 1, 24 * scale, fill=rgb('#fff7e0'), outline=rgb('#2a2f3a'),
                 outline_w=2.4 * scale, shadow_off=(0, 1.5 * scale, (0, 0, 0, 0.5)))


def stone(strength):
    return gfx.with_shadow(lambda ctx: draw_stone(ctx, strength), CELL, CELL, dy=2.0, radius=2.2)


# ---------------------------------------------------------------- locks and layers

def draw_glaze(ctx, cx=CX, cy=CY):
    """The thinnest ice: nearly clear in the middle so the candy keeps its colour, frost gathering at
    the edges and a bright rim so the cell still reads as frozen."""
    x, y, w, h = cx - 25.5, cy - 24.5, 51, 51

    def shape(c):
        gfx.rounded_rect(c, x, y, w, h, 8)
    ctx.save()
    shape(ctx)
    ctx.clip()
    ctx.set_source(gfx.radial(cx, cy, 8, cx, cy, 36, [(0, (0.92, 0.98, 1, 0.04)), (0.55, (0.86, 0.96, 1, 0.10)),
                                                      (1, (0.80, 0.93, 1, 0.55))]))
    ctx.paint()
    # soft frost band just inside the rim
    shape(ctx)
    ctx.set_line_width(7)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.stroke()
    # frosted corners, outside the round candy
    for (fx, fy, r) in ((x, y, 14), (x + w, y + h, 13), (x + w, y, 7), (x, y + h, 7)):
        ctx.set_source(gfx.radial(fx, fy, 0, fx, fy, r, [(0, (1, 1, 1, 0.85)), (1, (1, 1, 1, 0))]))
        ctx.paint()
    # glints across the upper left, thin so the candy's own shine still shows
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(2.4)
    ctx.move_to(x + 6, y + 17)
    ctx.line_to(x + 17, y + 6)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.set_line_width(1.2)
    ctx.move_to(x + 7, y + 25)
    ctx.line_to(x + 25, y + 7)
    ctx.stroke()
    # a hairline crack in the lower right corner
    ctx.set_line_width(0.8)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.move_to(x + w, y + h * 0.7)
    ctx.line_to(x + w * 0.86, y + h * 0.8)
    ctx.line_to(x + w * 0.8, y + h)
    ctx.move_to(x + w * 0.86, y + h * 0.8)
    ctx.line_to(x + w * 0.74, y + h * 0.88)
    ctx.stroke()
    ctx.restore()
    # bright rim with a cool edge so it also shows on pale candies
    shape(ctx)
    ctx.set_line_width(3.2)
    ctx.set_source_rgba(0.45, 0.78, 1, 0.9)
    ctx.stroke()
    shape(ctx)
    ctx.set_line_width(1.8)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.stroke()
    # frost sparkles on the rim
    for (sx, sy, r) in ((x + w * 0.72, y + 0.5, 3.4), (x + 0.5, y + h * 0.62, 2.8), (x + w - 0.5, y + h * 0.3, 2.4)):
        sparkle(ctx, sx, sy, r)


def ice_overlay():
    return gfx.with_shadow(draw_glaze, CELL, CELL, dy=0, radius=1.5, color=(0.1, 0.3, 0.6, 0.3))


def _chain_line(ctx, x0, y0, x1, y1, links=6, s=1.0):
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    ang = math.atan2(dy, dx)
    step = ln / links
    steel = gfx.linear(-6, -6, 6, 6, [(0, rgb('#ffffff')), (0.45, rgb('#b8c2d1')), (1, rgb('#5c6678'))])
    for i in range(links):
        t = (i + 0.5) / links
        px, py = x0 + dx * t, y0 + dy * t
        ctx.save()
        ctx.translate(px, py)
        ctx.rotate(ang)
        flat = i % 2 == 1
        rw, rh = step * 0.72, (3.4 if flat else 6.4) * s
        ctx.save()
        ctx.scale(rw, rh)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_line_width((4.6 if not flat else 4.0) * s)
        ctx.set_source_rgba(*rgb('#2b3140'))
        ctx.stroke_preserve()
        ctx.set_line_width((2.6 if not flat else 2.2) * s)
        ctx.set_source(steel)
        ctx.stroke()
        ctx.restore()


def draw_padlock(ctx, cx, cy, s, number=None):
    # shackle
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.new_path()
    ctx.arc(cx, cy - 4 * s, 6.5 * s, math.pi, 2 * math.pi)
    ctx.set_line_width(5.0 * s)
    ctx.set_source_rgba(*rgb('#2b3140'))
    ctx.stroke_preserve()
    ctx.set_line_width(2.8 * s)
    ctx.set_source(gfx.linear(cx - 7 * s, 0, cx + 7 * s, 0, [(0, rgb('#eef2f8')), (1, rgb('#7d889b'))]))
    ctx.stroke()
    # body
    gfx.rounded_rect(ctx, cx - 10 * s, cy - 4 * s, 20 * s, 16 * s, 3.5 * s)
    ctx.set_source(gfx.linear(0, cy - 4 * s, 0, cy + 12 * s, [(0, rgb('#ffe27a')), (0.5, rgb('#f2b120')), (1, rgb('#b8740d'))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.8 * s)
    ctx.set_source_rgba(*rgb('#4a2c05'))
    ctx.stroke()
    if number is None:
        gfx.circle(ctx, cx, cy + 2.5 * s, 2.2 * s)
        ctx.set_source_rgba(*rgb('#4a2c05'))
        ctx.fill()
        ctx.rectangle(cx - 1 * s, cy + 3 * s, 2 * s, 5 * s)
        ctx.fill()
    else:
        gfx.text(ctx, str(number), cx, cy + 4.3 * s, 13 * s, fill=rgb('#4a2c05'))
    ctx.restore()


def draw_chains(ctx, scale=1.0, cx=CX, cy=CY, heavy=0):
    s = scale
    d = 21 * s
    _chain_line(ctx, cx - d, cy - d, cx + d, cy + d, 6, s)
    _chain_line(ctx, cx + d, cy - d, cx - d, cy + d, 6, s)
    if heavy:
        draw_padlock(ctx, cx, cy + 1 * s, 1.05 * s, number=heavy)


def lock_overlay(value):
    """Frames for tile values -2 (chain) and below: a chain cross, with a padlock counting extra hits."""
    heavy = -value - 2
    return gfx.with_shadow(lambda ctx: draw_chains(ctx, heavy=heavy), CELL, CELL, dy=1.5, radius=1.8)


def draw_layer(ctx, layers, scale=1.0, cx=CX, cy=CY):
    """Sugar-frosting tile under a candy, value - 1 layers. Three cues tell the count apart, the last
    two without colour: the pink deepens, the dark border thickens (1.2 to 4.2 px, in the margin a
    candy leaves), and one white stud per layer sits in the corners, clockwise from the top left."""
    s = scale
    base = gfx.mix(rgb('#ffc2e0'), rgb('#b01872'), min(1.0, (layers - 1) / 3.0))
    x, y, w, h = cx - 27 * s, cy - 26 * s, 54 * s, 54 * s
    gfx.rounded_rect(ctx, x, y, w, h, 9 * s)
    ctx.set_source(gfx.linear(x, y, x, y + h, [(0, with_alpha(lighter(base, 0.35), 0.92)), (1, with_alpha(base, 0.92))]))
    ctx.fill()
    # sugar crystals
    rnd = random.Random(layers * 13)
    for _ in range(10):
        gfx.circle(ctx, x + rnd.uniform(5, w - 5), y + rnd.uniform(5, h - 5), 0.9 * s)
        ctx.set_source_rgba(1, 1, 1, 0.65)
        ctx.fill()
    border = (0.2 + 1.0 * min(layers, 4)) * s
    gfx.rounded_rect(ctx, x + border / 2, y + border / 2, w - border, h - border, 9 * s - border / 2)
    ctx.set_line_width(border)
    ctx.set_source_rgba(*with_alpha(rgb('#4a0630'), 0.95))
    ctx.stroke()
    inset = 5.8 * s
    corners = [(x + inset, y + inset), (x + w - inset, y + inset), (x + w - inset, y + h - inset), (x + inset, y + h - inset)]
    for px, py in corners[:min(layers, 4)]:
        gfx.circle(ctx, px, py, 4.3 * s)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill_preserve()
        ctx.set_line_width(1.4 * s)
        ctx.set_source_rgba(*rgb('#4a0630'))
        ctx.stroke()


def layer_tile(value):
    return gfx.with_shadow(lambda ctx: draw_layer(ctx, value - 1), CELL, CELL, dy=1.0, radius=1.2)


def draw_collect_badge(ctx, cx, cy, r):
    gfx.circle(ctx, cx, cy, r)
    ctx.set_source(gfx.radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r, [(0, rgb('#fff6b0')), (0.6, rgb('#ffc21a')), (1, rgb('#d07a00'))]))
    ctx.fill_preserve()
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(*rgb('#6b3a00'))
    ctx.stroke()
    # basket tick
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(cx - r * 0.45, cy + r * 0.02)
    ctx.line_to(cx - r * 0.1, cy + r * 0.38)
    ctx.line_to(cx + r * 0.5, cy - r * 0.35)
    ctx.set_line_width(r * 0.32)
    ctx.set_source_rgba(*rgb('#6b3a00'))
    ctx.stroke_preserve()
    ctx.set_line_width(r * 0.16)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.stroke()


def collect_marker():
    """Transparent cell-sized frame with a gold badge in its lower-right corner.

    The game puts it at the candy's centre, 5 units to the right, at scale 0.8, so the badge
    lands on the candy's lower-right edge.
    """
    def draw(ctx):
        draw_collect_badge(ctx, 40.5, 40.5, 12.5)
    return gfx.with_shadow(draw, CELL, CELL, dy=1.5, radius=1.5)


# ---------------------------------------------------------------- board cells and outline

def cell_tile(dark):
    """Board cell. Opaque enough everywhere (alpha > 0.3) that the inverted stencil hides nothing inside."""
    s = gfx.surface(CELL, CELL)
    ctx = gfx.context(s)
    base = rgb('#2c1f66', 0.74) if not dark else rgb('#3a2a80', 0.74)
    ctx.rectangle(0, 0, CELL, CELL)
    ctx.set_source(gfx.linear(0, 0, CELL, CELL, [(0, lighter(base, 0.08)), (1, darker(base, 0.1))]))
    ctx.fill()
    ctx.set_source(gfx.radial(CX, CY, 4, CX, CY, 40, [(0, (1, 1, 1, 0.05)), (1, (0, 0, 0, 0.0))]))
    ctx.paint()
    return s


def border_piece(mask):
    """Corner piece of the board outline, centred on a cell corner.

    Quadrant bits: 1 upper-left cell, 2 upper-right, 4 lower-left, 8 lower-right. The frame is
    drawn only outside the existing cells, so it can be clipped to the outside of the board.
    """
    f = 4
    n = CELL * f
    half = CELL / 2.0
    ys, xs = np.mgrid[0:n, 0:n]
    px = (xs + 0.5) / f
    py = (ys + 0.5) / f
    inf = 1e6
    quads = {1: (-inf, half, -inf, half), 2: (half, inf, -inf, half),
             4: (-inf, half, half, inf), 8: (half, inf, half, inf)}
    d = np.full((n, n), inf, dtype=np.float64)
    for bit, (x0, x1, y0, y1) in quads.items():
        if mask & bit:
            dx = np.maximum(np.maximum(x0 - px, 0), px - x1)
            dy = np.maximum(np.maximum(y0 - py, 0), py - y1)
            d = np.minimum(d, np.hypot(dx, dy))
    inner, band, edge, soft = 0.0, 6.5, 8.5, 14.0

    def smooth(a, b, v):
        t = np.clip((v - a) / (b - a), 0, 1)
        return t * t * (3 - 2 * t)
    out = np.zeros((n, n, 4), dtype=np.float64)
    # frosting band: cream in, pink rim out
    t = np.clip(d / band, 0, 1)
    cream = np.array([1.0, 0.97, 0.93])
    pink = np.array([1.0, 0.62, 0.82])
    col = cream[None, None, :] * (1 - t[..., None] ** 2) + pink[None, None, :] * (t[..., None] ** 2)
    a_band = (d > inner) * (1 - smooth(band, band + 0.6, d))
    rim = smooth(band - 0.3, band + 0.3, d) * (1 - smooth(edge, edge + 0.7, d))
    rim_col = np.array([0.72, 0.2, 0.55])
    a_shadow = (1 - smooth(edge, soft, d)) * 0.35 * (d > edge - 0.5)
    shadow_col = np.array([0.2, 0.05, 0.25])
    # compose: shadow under rim under band (non-overlapping regions mostly)
    a = np.clip(a_band + rim + a_shadow * (1 - rim) * (1 - a_band), 0, 1)
    rgbv = (col * a_band[..., None] + rim_col * rim[..., None] + shadow_col * (a_shadow * (1 - rim) * (1 - a_band))[..., None])
    # bevel highlight near the cells
    hl = (1 - smooth(0.5, 2.5, d)) * (d > 0)
    rgbv = rgbv + (np.array([1, 1, 1]) * hl[..., None] * 0.0)
    out[..., :3] = rgbv
    out[..., 3] = a
    out[d <= 0] = 0
    small = out.reshape(CELL, f, CELL, f, 4).mean(axis=(1, 3)).astype(np.float32)
    return gfx.from_array(small)
