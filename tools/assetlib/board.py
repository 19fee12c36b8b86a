"""Frames of the board sheet (gameplayimages): pieces, target icons, locks, layers, cells, outline."""
import math

import cairo

from . import gfx, pieces as P
from .gfx import rgb

STONE_STRENGTHS = range(1, 21)
LOCK_VALUES = range(-1, -7, -1)      # ice-1 .. ice-6
LAYER_VALUES = range(2, 6)           # ice_2 .. ice_5


def _icon(draw):
    return gfx.with_shadow(draw, P.CELL, P.CELL, dy=2.0, radius=2.0)


def _plus(ctx, x, y, r):
    P.sparkle(ctx, x, y, r, rgb('#fff6b0'))


def _pair_backing(ctx):
    """A round blue plate with a gold rim: the head-up display shows the icon about 36 units wide on
    a pale tray, where white specials alone fade into it; the mid blue sets off the white specials
    and the dark colour bombs alike, and stays blue in red-green colour blindness."""
    r = 26.0
    gfx.circle(ctx, P.CX, P.CY, r)
    ctx.set_source(gfx.radial(P.CX - 6, P.CY - 8, 2, P.CX, P.CY, r,
                              [(0, rgb('#7cc4ff')), (0.6, rgb('#2f86e0')), (1, rgb('#1a55a8'))]))
    ctx.fill_preserve()
    ctx.set_line_width(2.4)
    ctx.set_source_rgba(*rgb('#ffc94a'))
    ctx.stroke()
    gfx.circle(ctx, P.CX, P.CY, r + 1.3)
    ctx.set_line_width(0.9)
    ctx.set_source_rgba(*rgb('#5a2d00'))
    ctx.stroke()


def _pair(left, right):
    """Combination icon: two specials overlapping on a diagonal over a plate that sets them off the
    pale tray, with sparks in the two free corners."""
    def draw(ctx):
        _pair_backing(ctx)
        for fn, dx, dy, rot in ((left, -7.0, -6.0, -0.16), (right, 7.0, 6.0, 0.16)):
            ctx.save()
            ctx.translate(P.CX + dx, P.CY + dy)
            ctx.rotate(rot)
            ctx.translate(-P.CX, -P.CY)
            fn(ctx, 0.7)
            ctx.restore()
        _plus(ctx, P.CX + 15, P.CY - 14, 7.0)
        _plus(ctx, P.CX - 16, P.CY + 15, 5.0)
    return _icon(draw)


def _neutral_striped(direction):
    return lambda ctx, s: P.draw_candy(ctx, 0, scale=s, stripes=direction)


def _neutral_wrapped(ctx, s):
    P.draw_wrapped(ctx, 0, scale=s)


def _bomb12(ctx, s):
    P.draw_colour_bomb(ctx, scale=s)


def _arrows(ctx, direction):
    ctx.save()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(1.4)
    for side in (-1, 1):
        if direction == 'h':
            x, y = P.CX + side * 24, P.CY
            pts = [(x + side * 3, y), (x - side * 3, y - 5), (x - side * 3, y + 5)]
        else:
            x, y = P.CX, P.CY + side * 24
            pts = [(x, y + side * 3), (x - 5, y - side * 3), (x + 5, y - side * 3)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_source_rgba(*rgb('#ffffff'))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb('#5a2d7a'))
        ctx.stroke()
    ctx.restore()


def target_icons():
    """simple9.png .. simple22.png: icons of target kinds 9 to 22."""
    icons = {}

    def striped(direction):
        def d(ctx):
            P.draw_candy(ctx, 0, scale=0.92, stripes=direction)
            _arrows(ctx, direction)
        return _icon(d)
    icons[9] = striped('h')
    icons[10] = striped('v')
    icons[11] = _icon(lambda ctx: P.draw_wrapped(ctx, 0))
    icons[12] = P.colour_bomb()

    def collect_icon(ctx):
        P.draw_candy(ctx, 0, scale=0.82, cx=P.CX - 3, cy=P.CY - 2)
        P.draw_collect_badge(ctx, 39, 38, 12)
    icons[13] = _icon(collect_icon)
    icons[14] = _icon(lambda ctx: P.draw_stone(ctx, 9, scale=0.95, digit=False))

    def ice_icon(ctx):
        # the same clear glaze as ice-1 over a full-size candy, shrunk as a whole so the rim keeps
        # its proportions and the icon fills the cell like its neighbours
        ctx.save()
        ctx.translate(P.CX, P.CY)
        ctx.scale(0.92, 0.92)
        ctx.translate(-P.CX, -P.CY)
        P.draw_candy(ctx, 0)
        P.draw_glaze(ctx)
        ctx.restore()
    icons[15] = _icon(ice_icon)
    icons[16] = _icon(lambda ctx: P.draw_layer(ctx, 3, scale=0.88))
    h = _neutral_striped('h')
    v = _neutral_striped('v')
    icons[17] = _pair(h, v)
    icons[18] = _pair(_neutral_wrapped, h)
    icons[19] = _pair(_bomb12, h)
    icons[20] = _pair(_neutral_wrapped, _neutral_wrapped)
    icons[21] = _pair(_bomb12, _neutral_wrapped)
    icons[22] = _pair(_bomb12, _bomb12)
    return icons


def frames():
    """Ordered list of (frame name, surface, anchor or None)."""
    out = []
    for c in range(1, 6):
        out.append(('simple%d.png' % c, P.candy(c)))
    for k in (6, 7, 8):
        out.append(('simple%d.png' % k, P.collectible(k)))
    for k, surf in sorted(target_icons().items()):
        out.append(('simple%d.png' % k, surf))
    for c in range(1, 6):
        out.append(('row%d.png' % c, P.candy(c, stripes='h')))
        out.append(('column%d.png' % c, P.candy(c, stripes='v')))
        out.append(('tandl_%d.png' % c, P.wrapped(c)))
        out.append(('bomb%d.png' % c, P.bomb(c)))
    out.append(('12.png', P.colour_bomb()))
    for n in STONE_STRENGTHS:
        out.append(('stone_%d.png' % n, P.stone(n)))
    out.append(('ice-1.png', P.ice_overlay()))
    for v in LOCK_VALUES:
        if v <= -2:
            out.append(('ice%d.png' % v, P.lock_overlay(v)))
    for v in LAYER_VALUES:
        out.append(('ice_%d.png' % v, P.layer_tile(v)))
    out.append(('collect.png', P.collect_marker()))
    out.append(('tile.png', P.cell_tile(False)))
    out.append(('tile2.png', P.cell_tile(True)))
    for m in range(1, 15):
        out.append(('tile_%d.png' % m, P.border_piece(m)))
    out.extend(mark_frames())
    return [(n, s, None) for n, s in out]


# ---------------------------------------------------------------- selection marks
# Drawn over the pieces: the tapped or picked-up candy, and the keyboard's cell.

def _ring_path(ctx, inset):
    gfx.rounded_rect(ctx, inset, inset, P.CELL - 2 * inset, P.CELL - 2 * inset, 13)


def selection_ring():
    """select_ring.png: a sugar-gold loop just inside the cell, glowing inwards, with two sparks."""
    def draw(ctx, w, h):
        glow_src = gfx.surface(w, h)
        g = gfx.context(glow_src)
        _ring_path(g, 5.5)
        g.set_line_width(5)
        g.set_source_rgba(1, 1, 1, 1)
        g.stroke()
        gfx.paint(ctx, gfx.glow(glow_src, 2.5, rgb('#fff6c0', 0.7), 1.3))
        _ring_path(ctx, 5.5)
        ctx.set_line_width(5.5)
        ctx.set_source_rgba(*rgb('#8a2a00'))
        ctx.stroke_preserve()
        ctx.set_line_width(3.5)
        ctx.set_source(gfx.linear(0, 4, 0, P.CELL - 4, [(0, rgb('#fffbe0')), (0.45, rgb('#ffd23a')),
                                                        (1, rgb('#ff9a00'))]))
        ctx.stroke()
        P.sparkle(ctx, 47.5, 8.5, 6.0, rgb('#fffbe0'))
        P.sparkle(ctx, 8.0, 46.5, 4.0, rgb('#fffbe0'))
    out = gfx.surface(P.CELL, P.CELL)
    draw(gfx.context(out), P.CELL, P.CELL)
    return out


def keyboard_cursor():
    """key_cursor.png: four white corner brackets with a plum rim, at the cell's corners, so the
    ring of a picked-up candy still shows inside them."""
    def draw(ctx, w, h):
        inset, arm = 2.5, 13.0
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            x = inset if sx == 0 else w - inset
            y = inset if sy == 0 else h - inset
            dx = 1 if sx == 0 else -1
            dy = 1 if sy == 0 else -1
            ctx.move_to(x + dx * arm, y)
            ctx.line_to(x + dx * 3, y)
            ctx.curve_to(x, y, x, y, x, y + dy * 3)
            ctx.line_to(x, y + dy * arm)
        ctx.set_line_width(5.5)
        ctx.set_source_rgba(*rgb('#4a1760'))
        ctx.stroke_preserve()
        ctx.set_line_width(3.0)
        ctx.set_source_rgba(*rgb('#ffffff'))
        ctx.stroke()
    out = gfx.surface(P.CELL, P.CELL)
    draw(gfx.context(out), P.CELL, P.CELL)
    return out


def mark_frames():
    return [('select_ring.png', selection_ring()), ('key_cursor.png', keyboard_cursor())]
