"""Sprite-sheet packer and the XML writers for sheets, animations and particle systems."""
import os
from xml.sax.saxutils import quoteattr

import numpy as np

from . import gfx

PAD = 2          # pixels of each frame's edge copied outwards, so filtering never reads a neighbour
GAP = 2 * PAD
MAX_PAGE = 2048


def _pow2(n):
    p = 64
    while p < n:
        p *= 2
    return p


def _shelf(sizes, width):
    """Shelf packing, tallest first; returns positions (in input order) and the used height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = [None] * len(sizes)
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i][0] + GAP, sizes[i][1] + GAP
        if x + w > width:
            x, y, shelf_h = 0, y + shelf_h, 0
        pos[i] = (x + PAD, y + PAD)
        x += w
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def pack(frames):
    """frames: [(name, surface, anchor)]. Returns (page surface, [(name, x, y, w, h, anchor)])."""
    sizes = [(s.get_width(), s.get_height()) for _, s, _ in frames]
    total = sum((w + GAP) * (h + GAP) for w, h in sizes)
    widest = max(w for w, _ in sizes) + GAP
    best = None
    for width in (64, 128, 256, 512, 1024, 2048):
        if width < widest:
            continue
        pos, used = _shelf(sizes, width)
        height = _pow2(used)
        if height > MAX_PAGE:
            continue
        area = width * height
        if best is None or area < best[0] or (area == best[0] and abs(width - height) < abs(best[1] - best[2])):
            best = (area, width, height, pos)
    if best is None:
        raise ValueError('frames do not fit one %d page (%d px^2)' % (MAX_PAGE, total))
    _, width, height, pos = best
    page = np.zeros((height, width, 4), dtype=np.float32)
    rects = []
    for (name, surf, anchor), (x, y), (w, h) in zip(frames, pos, sizes):
        arr = gfx.to_array(surf)
        ext = np.pad(arr, ((PAD, PAD), (PAD, PAD), (0, 0)), mode='edge')
        page[y - PAD:y + h + PAD, x - PAD:x + w + PAD] = ext
        rects.append((name, x, y, w, h, anchor))
    return gfx.from_array(page), rects


def write_sheet(plist_path, frames):
    page, rects = pack(frames)
    image = os.path.splitext(os.path.basename(plist_path))[0] + '.png'
    page.write_to_png(os.path.join(os.path.dirname(plist_path), image))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- made by tools/build_assets.py; do not edit -->',
             '<sheet image=%s width="%d" height="%d">' % (quoteattr(image), page.get_width(), page.get_height())]
    for name, x, y, w, h, anchor in sorted(rects, key=lambda r: r[0]):
        extra = ''
        if anchor is not None:
            extra = ' ax="%g" ay="%g"' % anchor
        lines.append('  <frame name=%s x="%d" y="%d" w="%d" h="%d"%s/>' % (quoteattr(name), x, y, w, h, extra))
    lines.append('</sheet>')
    with open(plist_path, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    return page.get_width(), page.get_height(), rects


def write_animations(path, animations):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- made by tools/build_assets.py; do not edit -->',
             '<animations>']
    for name in sorted(animations):
        frames, delay, loops, restore = animations[name]
        lines.append('  <animation name=%s delay="%g" loops="%d" restore="%s">'
                     % (quoteattr(name), delay, loops, 'true' if restore else 'false'))
        for fr in frames:
            lines.append('    <frame name=%s/>' % quoteattr(fr))
        lines.append('  </animation>')
    lines.append('</animations>')
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_particles(path, params):
    order = ['texture', 'maxParticles', 'duration', 'emissionRate', 'life', 'lifeVariance', 'speed', 'speedVariance',
             'angle', 'angleVariance', 'gravityX', 'gravityY', 'startSize', 'startSizeVariance', 'endSize',
             'endSizeVariance', 'startColor', 'startColorVariance', 'endColor', 'endColorVariance', 'startSpin',
             'startSpinVariance', 'endSpin', 'endSpinVariance', 'sourceVarianceX', 'sourceVarianceY',
             'positionType', 'blend']
    attrs = []
    for k in order:
        v = params[k]
        if isinstance(v, tuple):
            v = ' '.join('%g' % c for c in v)
        elif isinstance(v, float):
            v = '%g' % v
        attrs.append('%s=%s' % (k, quoteattr(str(v))))
    with open(path, 'w') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<!-- made by tools/build_assets.py; do not edit -->\n')
        f.write('<particles\n    ' + '\n    '.join(attrs) + '/>\n')
