"""Bitmap fonts (BMFont text format + page PNG) rendered from freely licensed TrueType fonts."""
import os

import cairo

from . import gfx

FIRST, LAST = 32, 126


def _font_ctx(surf, family, size):
    ctx = gfx.context(surf)
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)
    return ctx


def build(fnt_path, face, family, size, top, bottom, outline, outline_w, shadow_dy, shadow_colour,
          advance_extra=0.0):
    """Renders glyphs 32..126 with a vertical gradient fill, a round outline and a hard shadow."""
    probe = _font_ctx(gfx.surface(8, 8), family, size)
    ascent, descent, _, _, _ = probe.font_extents()
    pad = int(outline_w + 2)
    glyphs = []
    for code in range(FIRST, LAST + 1):
        ch = chr(code)
        xb, yb, w, h, xa, _ = probe.text_extents(ch)
        gw = int(w + 2 * pad + 2) if w > 0 else 0
        gh = int(h + 2 * pad + shadow_dy + 2) if h > 0 else 0
        glyphs.append((code, ch, xb, yb, gw, gh, xa))
    # shelf layout on one power-of-two page, the width that wastes least
    def layout(width):
        x = y = row_h = 0
        placed = []
        for g in glyphs:
            gw, gh = g[4], g[5]
            if x + gw + 1 > width:
                x, y, row_h = 0, y + row_h + 1, 0
            placed.append((g, x, y))
            x += gw + 1
            row_h = max(row_h, gh)
        height = 64
        while height < y + row_h + 1:
            height *= 2
        return width * height, width, height, placed
    _, page_w, page_h, placed = min((layout(w) for w in (256, 512, 1024)), key=lambda r: (r[0], abs(r[1] - r[2])))
    page = gfx.surface(page_w, page_h)
    ctx = _font_ctx(page, family, size)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    base = ascent + pad
    line_h = int(ascent + descent + 2 * pad + shadow_dy + 0.5)
    lines = []
    for (code, ch, xb, yb, gw, gh, xa), gx, gy in placed:
        if gw == 0:
            lines.append((code, 0, 0, 0, 0, 0, 0, int(round(xa))))
            continue
        ox = gx + pad + 1 - xb
        oy = gy + pad + 1 - yb
        for dy, colour, fill in ((shadow_dy, shadow_colour, False), (0, outline, False)):
            ctx.move_to(ox, oy + dy)
            ctx.text_path(ch)
            ctx.set_line_width(outline_w * 2)
            ctx.set_source_rgba(*colour)
            ctx.stroke_preserve()
            ctx.fill()
        ctx.move_to(ox, oy)
        ctx.text_path(ch)
        ctx.set_source(gfx.linear(0, oy + yb, 0, oy + yb + (gh - 2 * pad), [(0, top), (1, bottom)]))
        ctx.fill()
        # xoffset/yoffset place the glyph box relative to the pen and the line top
        xoff = int(round(xb - pad - 1))
        yoff = int(round(base + yb - pad - 1))
        lines.append((code, gx, gy, gw, gh, xoff, yoff, int(round(xa + advance_extra))))
    image = os.path.splitext(os.path.basename(fnt_path))[0] + '.png'
    page.write_to_png(os.path.join(os.path.dirname(fnt_path), image))
    out = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=%d'
           % (face, size, int(outline_w)),
           'common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0' % (line_h, int(round(base)), page_w, page_h),
           'page id=0 file="%s"' % image,
           'chars count=%d' % len(lines)]
    for code, gx, gy, gw, gh, xoff, yoff, xadv in lines:
        out.append('char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d page=0  chnl=15'
                   % (code, gx, gy, gw, gh, xoff, yoff, xadv))
    out.append('kernings count=0')
    with open(fnt_path, 'w') as f:
        f.write('\n'.join(out) + '\n')
    return page_w, page_h
