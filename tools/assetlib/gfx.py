"""Drawing helpers shared by every picture: cairo surfaces, numpy blur and glow, shapes."""
import math

import cairo
import numpy as np


def surface(w, h):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))


def context(surf):
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return ctx


def rgb(hexstr, a=1.0):
    """'#rrggbb' to an (r, g, b, a) tuple of floats."""
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))


def lighter(c, t):
    return mix(c, (1, 1, 1, c[3]), t)


def darker(c, t):
    return mix(c, (0, 0, 0, c[3]), t)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


# ---------------------------------------------------------------- numpy bridge
# cairo keeps premultiplied BGRA in native byte order; we work on premultiplied RGBA floats.

def to_array(surf):
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    buf = np.ndarray((h, stride // 4, 4), dtype=np.uint8, buffer=surf.get_data())[:, :w, :]
    arr = buf[:, :, [2, 1, 0, 3]].astype(np.float32) / 255.0
    return arr


def from_array(arr):
    h, w = arr.shape[:2]
    surf = surface(w, h)
    stride = surf.get_stride()
    buf = np.ndarray((h, stride // 4, 4), dtype=np.uint8, buffer=surf.get_data())
    a = np.clip(arr, 0.0, 1.0)
    # keep colour <= alpha so the premultiplied data stays valid
    a[:, :, :3] = np.minimum(a[:, :, :3], a[:, :, 3:4])
    buf[:, :w, :] = (a[:, :, [2, 1, 0, 3]] * 255.0 + 0.5).astype(np.uint8)
    surf.mark_dirty()
    return surf


def blur_array(arr, radius):
    """Approximate gaussian blur: three box passes per axis, edges padded with transparency."""
    if radius <= 0:
        return arr.copy()
    r = max(1, int(round(radius / 1.7)))
    out = arr.astype(np.float32)
    for axis in (0, 1):
        for _ in range(3):
            pad = [(0, 0)] * out.ndim
            pad[axis] = (r + 1, r)
            p = np.pad(out, pad)
            c = np.cumsum(p, axis=axis)
            n = out.shape[axis]
            hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
            lo = np.take(c, np.arange(0, n), axis=axis)
            out = (hi - lo) / (2 * r + 1)
    return out


def shadow(surf, radius, color=(0, 0, 0, 0.45)):
    """A blurred single-colour copy of a surface's alpha."""
    arr = to_array(surf)
    a = blur_array(arr[:, :, 3], radius) * color[3]
    out = np.zeros_like(arr)
    for i in range(3):
        out[:, :, i] = a * color[i]
    out[:, :, 3] = a
    return from_array(out)


def glow(surf, radius, color, strength=1.0):
    arr = to_array(surf)
    a = np.clip(blur_array(arr[:, :, 3], radius) * strength, 0, 1) * color[3]
    out = np.zeros_like(arr)
    for i in range(3):
        out[:, :, i] = a * color[i]
    out[:, :, 3] = a
    return from_array(out)


def paint(dst_ctx, src, x=0.0, y=0.0, alpha=1.0):
    dst_ctx.save()
    dst_ctx.set_source_surface(src, x, y)
    if alpha >= 1.0:
        dst_ctx.paint()
    else:
        dst_ctx.paint_with_alpha(alpha)
    dst_ctx.restore()


def scaled_copy(src, s, w=None, h=None):
    """src scaled by s, centred on a canvas of w x h (default: scaled size)."""
    sw, sh = src.get_width(), src.get_height()
    w = w or int(math.ceil(sw * s))
    h = h or int(math.ceil(sh * s))
    out = surface(w, h)
    ctx = context(out)
    ctx.translate(w / 2.0, h / 2.0)
    ctx.scale(s, s)
    ctx.translate(-sw / 2.0, -sh / 2.0)
    ctx.set_source_surface(src, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return out


def with_shadow(draw, w, h, dx=0.0, dy=2.0, radius=2.5, color=(0.1, 0.0, 0.15, 0.45)):
    """Runs draw(ctx) on a w x h canvas and puts a soft drop shadow under it."""
    body = surface(w, h)
    draw(context(body))
    out = surface(w, h)
    ctx = context(out)
    paint(ctx, shadow(body, radius, color), dx, dy)
    paint(ctx, body)
    return out


# ---------------------------------------------------------------- shapes (path only)

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def smooth_polygon(ctx, pts, rounding):
    """Closed polygon whose corners are rounded by quadratic-like curves (0..0.5 of each edge)."""
    n = len(pts)
    mids = []
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        mids.append((p, q))
    def lerp(a, b, t):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    start = lerp(pts[0], pts[1], rounding)
    ctx.new_sub_path()
    ctx.move_to(*start)
    for i in range(n):
        p1 = pts[(i + 1) % n]
        p0 = pts[i]
        p2 = pts[(i + 2) % n]
        a = lerp(p0, p1, 1 - rounding)
        b = lerp(p1, p2, rounding)
        ctx.line_to(*a)
        # cubic through the corner, control points two thirds towards it
        c1 = lerp(a, p1, 0.66)
        c2 = lerp(b, p1, 0.66)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], b[0], b[1])
    ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(ctx, cx, cy, r_out, r_in=None, n=5, rounding=0.18, rot=-math.pi / 2):
    smooth_polygon(ctx, star_points(cx, cy, r_out, r_in or r_out * 0.5, n, rot), rounding)


def heart(ctx, cx, cy, s):
    """Heart of about 2s wide, centred near (cx, cy)."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.35, cy + s * 0.62, cx - s * 1.02, cy + s * 0.25, cx - s * 1.0, cy - s * 0.32)
    ctx.curve_to(cx - s * 0.98, cy - s * 0.82, cx - s * 0.40, cy - s * 1.02, cx, cy - s * 0.58)
    ctx.curve_to(cx + s * 0.40, cy - s * 1.02, cx + s * 0.98, cy - s * 0.82, cx + s * 1.0, cy - s * 0.32)
    ctx.curve_to(cx + s * 1.02, cy + s * 0.25, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.95)
    ctx.close_path()


def teardrop(ctx, cx, cy, s):
    """Drop with its point up, about 2s tall."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy - s * 1.0)
    ctx.curve_to(cx + s * 0.25, cy - s * 0.62, cx + s * 0.80, cy - s * 0.20, cx + s * 0.80, cy + s * 0.28)
    ctx.curve_to(cx + s * 0.80, cy + s * 0.75, cx + s * 0.42, cy + s * 1.0, cx, cy + s * 1.0)
    ctx.curve_to(cx - s * 0.42, cy + s * 1.0, cx - s * 0.80, cy + s * 0.75, cx - s * 0.80, cy + s * 0.28)
    ctx.curve_to(cx - s * 0.80, cy - s * 0.20, cx - s * 0.25, cy - s * 0.62, cx, cy - s * 1.0)
    ctx.close_path()


def hexagon(ctx, cx, cy, r, rounding=0.2):
    pts = [(cx + r * math.cos(math.pi / 6 + i * math.pi / 3), cy + r * math.sin(math.pi / 6 + i * math.pi / 3))
           for i in range(6)]
    smooth_polygon(ctx, pts, rounding)


# ---------------------------------------------------------------- fills

def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def radial(cx0, cy0, r0, cx1, cy1, r1, stops):
    g = cairo.RadialGradient(cx0, cy0, r0, cx1, cy1, r1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def glossy_fill(ctx, path_fn, base, bbox, outline=1.6, gloss=True, rim=True):
    """Candy look: radial body gradient, darker rim, inner shade and a specular highlight.

    path_fn(ctx) adds the shape's path; bbox = (x, y, w, h) of the shape.
    """
    x, y, w, h = bbox
    cx, cy = x + w / 2.0, y + h / 2.0
    r = max(w, h) / 2.0
    ctx.save()
    path_fn(ctx)
    ctx.set_source(radial(cx - w * 0.18, cy - h * 0.22, r * 0.05, cx, cy, r * 1.05,
                          [(0, lighter(base, 0.45)), (0.55, base), (1.0, darker(base, 0.35))]))
    ctx.fill_preserve()
    if rim:
        ctx.set_line_width(outline)
        ctx.set_source_rgba(*darker(base, 0.5))
        ctx.stroke_preserve()
    ctx.clip()
    # bottom inner shade gives the body volume
    ctx.set_source(linear(0, y, 0, y + h, [(0.55, (0, 0, 0, 0)), (1.0, with_alpha(darker(base, 0.6), 0.45))]))
    ctx.paint()
    # soft reflected light along the lower edge
    ctx.set_source(radial(cx, y + h * 1.25, r * 0.2, cx, y + h * 1.05, r * 0.9,
                          [(0, (1, 1, 1, 0.0)), (0.7, (1, 1, 1, 0.12)), (1.0, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()
    if gloss:
        ctx.save()
        path_fn(ctx)
        ctx.clip()
        ctx.new_path()
        ctx.save()
        ctx.translate(x + w * 0.36, y + h * 0.27)
        ctx.scale(w * 0.25, h * 0.14)
        circle(ctx, 0, 0, 1)
        ctx.restore()
        ctx.set_source(radial(x + w * 0.36, y + h * 0.22, 0, x + w * 0.36, y + h * 0.27, w * 0.26,
                              [(0, (1, 1, 1, 0.9)), (0.6, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0))]))
        ctx.fill()
        # tiny sharp glint
        circle(ctx, x + w * 0.28, y + h * 0.25, max(1.2, w * 0.04))
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
        ctx.restore()


def text(ctx, s, cx, cy, size, family='DejaVu Sans', bold=True, fill=(1, 1, 1, 1), outline=None,
         outline_w=0.0, shadow_off=None, gradient=None, anchor='center'):
    """Draws a text centred at (cx, cy) with optional outline, gradient and hard drop shadow."""
    ctx.save()
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)
    xb, yb, tw, th, xa, ya = ctx.text_extents(s)
    if anchor == 'center':
        x0 = cx - (xb + tw / 2.0)
    elif anchor == 'left':
        x0 = cx - xb
    else:
        x0 = cx - (xb + tw)
    y0 = cy - (yb + th / 2.0)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if shadow_off:
        ctx.move_to(x0 + shadow_off[0], y0 + shadow_off[1])
        ctx.text_path(s)
        ctx.set_source_rgba(*(shadow_off[2] if len(shadow_off) > 2 else (0, 0, 0, 0.45)))
        if outline_w:
            ctx.set_line_width(outline_w * 2)
            ctx.stroke_preserve()
        ctx.fill()
    ctx.move_to(x0, y0)
    ctx.text_path(s)
    if outline is not None and outline_w:
        ctx.set_line_width(outline_w * 2)
        ctx.set_source_rgba(*outline)
        ctx.stroke_preserve()
    if gradient:
        ctx.set_source(linear(0, cy + yb / 2 - th / 2, 0, cy + th / 2, gradient))
    else:
        ctx.set_source_rgba(*fill)
    ctx.fill()
    ctx.restore()
    return tw, th


def supersample(draw, w, h, factor=4):
    """Renders draw(ctx, w, h) at factor x size and reduces it by box filtering (for numpy work)."""
    big = surface(w * factor, h * factor)
    ctx = context(big)
    ctx.scale(factor, factor)
    draw(ctx, w, h)
    arr = to_array(big)
    arr = arr.reshape(h, factor, w, factor, 4).mean(axis=(1, 3))
    return from_array(arr)
