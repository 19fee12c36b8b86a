"""Frames of the effects sheet (match): bursts, beams, glows, ice shards, flashes, explosions."""
import math
import random

import cairo

from . import gfx, pieces as P
from .gfx import rgb, with_alpha, lighter


def soft_dot(size, colour, core=0.25):
    s = gfx.surface(size, size)
    ctx = gfx.context(s)
    c = size / 2.0
    ctx.set_source(gfx.radial(c, c, 0, c, c, c, [(0, colour), (core, with_alpha(colour, colour[3] * 0.8)),
                                                 (1, with_alpha(colour, 0))]))
    ctx.paint()
    return s


def colour_flash(colour):
    """Soft star-shaped flash, grown to twice its size by the removal burst."""
    size = 44
    s = gfx.surface(size, size)
    ctx = gfx.context(s)
    c = size / 2.0
    ctx.set_source(gfx.radial(c, c, 0, c, c, c, [(0, lighter(colour, 0.7)), (0.35, with_alpha(colour, 0.85)),
                                                 (1, with_alpha(colour, 0))]))
    ctx.paint()
    gfx.star(ctx, c, c, 20, 6, n=8, rounding=0.15, rot=0)
    ctx.set_source(gfx.radial(c, c, 0, c, c, 20, [(0, (1, 1, 1, 0.9)), (1, with_alpha(colour, 0))]))
    ctx.fill()
    return s


def burst_frames(n=8):
    """'default' removal burst: a ring of sugar sparkles that opens and fades."""
    out = []
    rnd = random.Random(42)
    bits = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.7, 1.15), rnd.uniform(2.0, 3.6)) for _ in range(12)]
    for i in range(n):
        t = (i + 1) / float(n)

        def draw(ctx, w, h, t=t):
            c = w / 2.0
            a = (1 - t) ** 0.8
            r = 10 + 26 * t
            ctx.set_source(gfx.radial(c, c, 0, c, c, r, [(0, (1, 1, 1, 0.0)), (0.75, (1, 1, 1, 0.0)),
                                                         (0.9, (1, 1, 1, 0.8 * a)), (1, (1, 1, 1, 0))]))
            gfx.circle(ctx, c, c, r)
            ctx.fill()
            for k, (ang, f, sz) in enumerate(bits):
                rr = r * f
                x, y = c + rr * math.cos(ang), c + rr * math.sin(ang)
                col = rgb(P.SPRINKLES[k % len(P.SPRINKLES)], a)
                if k % 3 == 0:
                    gfx.star(ctx, x, y, sz * 1.5 * (1 - 0.4 * t), sz * 0.45, n=4, rounding=0.1, rot=ang)
                    ctx.set_source_rgba(1, 1, 1, a)
                else:
                    gfx.circle(ctx, x, y, sz * (1 - 0.5 * t))
                    ctx.set_source_rgba(*col)
                ctx.fill()
            if t < 0.4:
                ctx.set_source(gfx.radial(c, c, 0, c, c, 18, [(0, (1, 1, 1, 0.9 * (1 - t / 0.4))), (1, (1, 1, 1, 0))]))
                ctx.paint()
        out.append(gfx.supersample(draw, 80, 80, 2))
    return out


def beam_frames(n=6):
    """'match5' colour-bomb beam, 408 px long: the game stretches it to the target's distance."""
    out = []
    W, H = 408, 40
    for i in range(n):
        rnd = random.Random(500 + i)

        def draw(ctx, w, h, rnd=rnd, i=i):
            cy = h / 2.0
            a = 1.0 if i < n - 2 else (0.6 if i == n - 2 else 0.3)
            # soft halo
            ctx.set_source(gfx.linear(0, 0, 0, h, [(0, (0.6, 0.4, 1, 0)), (0.5, (0.75, 0.5, 1, 0.55 * a)), (1, (0.6, 0.4, 1, 0))]))
            ctx.rectangle(0, 0, w, h)
            ctx.fill()
            # jagged rainbow bolt
            pts = [(0, cy)]
            x = 0
            while x < w:
                x = min(w, x + rnd.uniform(18, 34))
                pts.append((x, cy + (rnd.uniform(-9, 9) if x < w else 0)))
            grad = gfx.linear(0, 0, w, 0, [(0, rgb('#ff3350', a)), (0.25, rgb('#ffd11a', a)), (0.5, rgb('#33c94a', a)),
                                           (0.75, rgb('#3a9cff', a)), (1, rgb('#a34dff', a))])
            for lw, src in ((7.0, grad), (2.6, (1, 1, 1, a))):
                ctx.new_path()
                ctx.move_to(*pts[0])
                for p in pts[1:]:
                    ctx.line_to(*p)
                ctx.set_line_width(lw)
                ctx.set_line_join(cairo.LINE_JOIN_ROUND)
                ctx.set_line_cap(cairo.LINE_CAP_ROUND)
                if isinstance(src, tuple):
                    ctx.set_source_rgba(*src)
                else:
                    ctx.set_source(src)
                ctx.stroke()
            # bright head at the target end
            ctx.set_source(gfx.radial(8, cy, 0, 8, cy, 20, [(0, (1, 1, 1, a)), (1, (1, 1, 1, 0))]))
            ctx.rectangle(0, 0, 40, h)
            ctx.fill()
        out.append(gfx.supersample(draw, W, H, 2))
    return out


def glow_frames(n=8):
    """'match5glow': a pulsing rainbow glow on the colour bomb and on each of its targets."""
    out = []
    for i in range(n):
        t = i / float(n - 1)

        def draw(ctx, w, h, t=t):
            c = w / 2.0
            pulse = math.sin(t * math.pi)
            r = 16 + 26 * pulse
            ctx.set_source(gfx.radial(c, c, 0, c, c, r, [(0, (1, 1, 1, 0.95 * pulse)), (0.4, (1, 0.85, 0.4, 0.75 * pulse)),
                                                         (0.75, (1, 0.3, 0.8, 0.4 * pulse)), (1, (0.5, 0.3, 1, 0))]))
            ctx.paint()
            ctx.save()
            ctx.translate(c, c)
            ctx.rotate(t * math.pi / 2)
            gfx.star(ctx, 0, 0, r * 1.05, r * 0.2, n=4, rounding=0.08, rot=0)
            ctx.set_source_rgba(1, 1, 1, 0.8 * pulse)
            ctx.fill()
            ctx.restore()
        out.append(gfx.supersample(draw, 90, 90, 2))
    return out


def ice_frames(n=8):
    """'icebreak': the ice block splits into shards that fly out and melt away."""
    out = []
    rnd = random.Random(7)
    shards = []
    for k in range(11):
        ang = k * 2 * math.pi / 11 + rnd.uniform(-0.2, 0.2)
        shards.append((ang, rnd.uniform(0.7, 1.2), rnd.uniform(5, 9), rnd.uniform(-2, 2)))
    for i in range(n):
        t = (i + 1) / float(n)

        def draw(ctx, w, h, t=t):
            c = w / 2.0
            a = 1 - t ** 1.5
            if t < 0.3:
                ctx.set_source(gfx.radial(c, c, 0, c, c, 30, [(0, (0.9, 0.98, 1, 0.9 * (1 - t / 0.3))), (1, (0.6, 0.85, 1, 0))]))
                ctx.paint()
            for ang, f, sz, spin in shards:
                d = 8 + 32 * t * f
                x, y = c + d * math.cos(ang), c + d * math.sin(ang) + 10 * t * t
                ctx.save()
                ctx.translate(x, y)
                ctx.rotate(ang + spin * t)
                ctx.move_to(-sz, 0)
                ctx.line_to(0, -sz * 0.55)
                ctx.line_to(sz * 0.9, 0.2)
                ctx.line_to(0, sz * 0.5)
                ctx.close_path()
                ctx.set_source(gfx.linear(-sz, -sz, sz, sz, [(0, (1, 1, 1, a)), (1, (0.55, 0.82, 1, a * 0.85))]))
                ctx.fill_preserve()
                ctx.set_line_width(0.8)
                ctx.set_source_rgba(1, 1, 1, a)
                ctx.stroke()
                ctx.restore()
        out.append(gfx.supersample(draw, 90, 90, 2))
    return out


def explosion(k):
    """Three flashes of the area blast, about the size of its 3 x 3 square."""
    def draw(ctx, w, h):
        c = w / 2.0
        if k == 0:   # shock ring
            ctx.set_source(gfx.radial(c, c, 0, c, c, c, [(0, (1, 1, 0.9, 0.0)), (0.6, (1, 0.95, 0.7, 0.15)),
                                                         (0.82, (1, 1, 1, 0.95)), (0.9, (1, 0.8, 0.3, 0.6)), (1, (1, 0.6, 0.2, 0))]))
            ctx.paint()
        elif k == 1:  # fiery star
            ctx.set_source(gfx.radial(c, c, 0, c, c, c, [(0, (1, 1, 0.85, 1)), (0.35, (1, 0.8, 0.2, 0.9)),
                                                         (0.7, (1, 0.35, 0.2, 0.5)), (1, (1, 0.2, 0.4, 0))]))
            gfx.star(ctx, c, c, c * 0.98, c * 0.42, n=10, rounding=0.12, rot=0.1)
            ctx.fill()
            ctx.set_source(gfx.radial(c, c, 0, c, c, c * 0.5, [(0, (1, 1, 1, 1)), (1, (1, 1, 1, 0))]))
            ctx.paint()
        else:        # candy confetti puff
            rnd = random.Random(99)
            ctx.set_source(gfx.radial(c, c, 0, c, c, c, [(0, (1, 0.7, 0.95, 0.55)), (1, (1, 0.7, 0.95, 0))]))
            ctx.paint()
            for i in range(40):
                ang = rnd.uniform(0, 2 * math.pi)
                d = math.sqrt(rnd.uniform(0.1, 1)) * c * 0.85
                gfx.circle(ctx, c + d * math.cos(ang), c + d * math.sin(ang), rnd.uniform(2.5, 5.5))
                ctx.set_source_rgba(*rgb(P.SPRINKLES[i % len(P.SPRINKLES)], 0.95))
                ctx.fill()
    return gfx.supersample(draw, 170, 170, 2)


def stripe_streak():
    """'row_column_single.png': one half of an eliminator's stripe, flying to the screen edge."""
    def draw(ctx, w, h):
        cy = h / 2.0
        ctx.set_source(gfx.linear(0, 0, 0, h, [(0, (1, 0.8, 1, 0)), (0.5, (1, 0.85, 1, 0.8)), (1, (1, 0.8, 1, 0))]))
        gfx.rounded_rect(ctx, 0, 0, w, h, h / 2)
        ctx.fill()
        ctx.set_source(gfx.linear(0, 0, w, 0, [(0, (1, 1, 1, 0.2)), (0.5, (1, 1, 1, 1)), (1, (1, 1, 1, 0.2))]))
        gfx.rounded_rect(ctx, 6, cy - 4, w - 12, 8, 4)
        ctx.fill()
        for x in (w * 0.5,):
            P.sparkle(ctx, x, cy, 12)
    return gfx.supersample(draw, 140, 36, 2)


def frames():
    out = [('defaultsprite.png', soft_dot(55, (1, 1, 1, 0.9)), None)]
    for k in range(3):
        out.append(('explosion%d.png' % k, explosion(k), None))
    for c, (name, col) in sorted(P.COLOURS.items()):
        out.append(('%s.png' % name, colour_flash(col), None))
    out.append(('blue.png', colour_flash(P.FLASH_BLUE), None))
    out.append(('row_column_single.png', stripe_streak(), None))
    for i, s in enumerate(burst_frames()):
        out.append(('fx_burst%d.png' % i, s, None))
    for i, s in enumerate(beam_frames()):
        out.append(('fx_beam%d.png' % i, s, None))
    for i, s in enumerate(glow_frames()):
        out.append(('fx_glow%d.png' % i, s, None))
    for i, s in enumerate(ice_frames()):
        out.append(('fx_ice%d.png' % i, s, None))
    return out


# name -> (frame names, delay, loops, restore)
ANIMATIONS = {
    'default': (['fx_burst%d.png' % i for i in range(8)], 0.045, 1, False),
    'match5': (['fx_beam%d.png' % i for i in range(6)], 0.06, 1, False),
    'match5glow': (['fx_glow%d.png' % i for i in range(8)], 0.05, 1, False),
    'icebreak': (['fx_ice%d.png' % i for i in range(8)], 0.05, 1, False),
}
