#!/usr/bin/python3
"""Builds every resource of the game under res/ (except the level files) and a contact sheet.

Run from anywhere:  /usr/bin/python3 tools/build_assets.py [--only pictures|sounds|fonts]
Everything is drawn, synthesised or rendered here with fixed seeds, so a rerun gives the same files.
"""
import argparse
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetlib import board, effects, fonts, gfx, pack, sounds, ui  # noqa: E402
from assetlib.gfx import rgb  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, 'res')
CONTACT_DIR = os.path.join(ROOT, 'build-assets')

# Sheets in the order the loading screen reads them; each frame sits in the sheet of its use.
SHEETS = [
    ('res/assests/gameplayimages.plist', board.frames),
    ('res/assests/levelpageElements.plist', ui.levelpage_frames),
    ('res/assests/match.plist', effects.frames),
    ('res/assests/panelplist.plist', ui.hud_frames),
    ('res/assests/panels.plist', ui.result_frames),
    ('res/assests/panelsnew.plist', ui.menu_frames),
    ('res/assests/worlds.plist', ui.world_frames),
]
ANIMATION_FILES = [
    ('res/assests/myanimatio.plist', effects.ANIMATIONS),
    ('res/assests/levelpageanimation.plist', ui.LEVELPAGE_ANIMATIONS),
]

# Freely licensed TrueType fonts from Debian packages: (package folder, file, licence files).
TTF_SOURCES = {
    'comfortaa': ('/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf', '/usr/share/doc/fonts-comfortaa',
                  ['copyright', 'OFL.txt.gz', 'FONTLOG.txt']),
}
FONT_FILES = {
    # bomb countdowns: white with a heavy ink outline so they read on any candy
    'res/fonts-export.fnt': dict(face='DejaVu Sans Bold', family='DejaVu Sans', size=36, top=rgb('#ffffff'),
                                 bottom=rgb('#ffe9a8'), outline=rgb('#1c1030'), outline_w=3.5, shadow_dy=2,
                                 shadow_colour=(0, 0, 0, 0.55)),
    # head-up display and result numbers: golden candy digits
    'res/assests/map_num2.fnt': dict(face='Comfortaa Bold', family='Comfortaa', size=52, top=rgb('#fffbe0'),
                                     bottom=rgb('#ffb300'), outline=rgb('#6b1a52'), outline_w=4.5, shadow_dy=3, advance_extra=-1.5,
                                     shadow_colour=(0.2, 0, 0.15, 0.6)),
}


def particles():
    """Particle files by the game's names -> parameters in the engine's <particles> schema."""
    base = dict(maxParticles=40, duration=-1.0, emissionRate=10.0, life=1.0, lifeVariance=0.3, speed=30.0,
                speedVariance=10.0, angle=90.0, angleVariance=180.0, gravityX=0.0, gravityY=0.0, startSize=14.0,
                startSizeVariance=4.0, endSize=2.0, endSizeVariance=0.0, startColor=(1, 1, 1, 1),
                startColorVariance=(0, 0, 0, 0), endColor=(1, 1, 1, 0), endColorVariance=(0, 0, 0, 0),
                startSpin=0.0, startSpinVariance=0.0, endSpin=180.0, endSpinVariance=90.0, sourceVarianceX=0.0,
                sourceVarianceY=0.0, positionType='free', blend='additive')
    out = {}
    out['res/particle/bomb.plist'] = dict(base, texture='fire.png', maxParticles=120, duration=0.35, emissionRate=340.0,
                                          life=0.9, lifeVariance=0.3, speed=170.0, speedVariance=70.0, angleVariance=180.0,
                                          gravityY=-120.0, startSize=46.0, startSizeVariance=14.0, endSize=10.0,
                                          startColor=(1, 0.85, 0.3, 1), startColorVariance=(0, 0.1, 0.1, 0),
                                          endColor=(1, 0.2, 0.1, 0), sourceVarianceX=8.0, sourceVarianceY=8.0)
    out['res/particle/special2.plist'] = dict(base, texture='star.png', maxParticles=14, emissionRate=9.0, life=1.0,
                                              speed=18.0, speedVariance=8.0, startSize=12.0, startSizeVariance=4.0,
                                              endSize=2.0, startColor=(1, 1, 0.85, 1), endColor=(1, 0.6, 0.9, 0),
                                              sourceVarianceX=16.0, sourceVarianceY=16.0)
    out['defaultParticle.plist'] = dict(base, texture='particle/spark.png', maxParticles=10, emissionRate=6.0,
                                            life=0.8, speed=10.0, startSize=22.0, endSize=4.0,
                                            startColor=(1, 0.95, 0.7, 1), endColor=(1, 0.5, 0.8, 0),
                                            sourceVarianceX=10.0, sourceVarianceY=10.0, positionType='relative')
    out['particleMain.plist'] = dict(base, texture='particle/bubble.png', maxParticles=60, emissionRate=6.0,
                                         life=7.0, lifeVariance=2.0, speed=40.0, speedVariance=15.0, angleVariance=12.0,
                                         startSize=26.0, startSizeVariance=12.0, endSize=14.0, endSizeVariance=6.0,
                                         startColor=(1, 1, 1, 0.7), startColorVariance=(0, 0.1, 0.1, 0.2),
                                         endColor=(1, 0.8, 0.95, 0), endSpin=0.0, endSpinVariance=0.0,
                                         sourceVarianceX=240.0, sourceVarianceY=400.0, blend='normal')
    return out


def particle_textures():
    from assetlib import effects as fx, pieces as P

    def star_tex():
        s = gfx.surface(32, 32)
        ctx = gfx.context(s)
        P.sparkle(ctx, 16, 16, 14)
        return s

    def bubble():
        s = gfx.surface(32, 32)
        ctx = gfx.context(s)
        gfx.circle(ctx, 16, 16, 14)
        ctx.set_source(gfx.radial(11, 10, 1, 16, 16, 15, [(0, (1, 1, 1, 0.95)), (0.5, (1, 1, 1, 0.25)), (0.9, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0))]))
        ctx.fill()
        return s
    return {
        'res/particle/fire.png': fx.soft_dot(64, (1, 1, 1, 1), 0.15),
        'res/particle/star.png': star_tex(),
        'res/particle/spark.png': fx.soft_dot(32, (1, 1, 1, 1), 0.3),
        'res/particle/bubble.png': bubble(),
    }


def write_jpeg(surf, path, quality=85):
    from PIL import Image
    arr = gfx.to_array(surf)
    rgbv = (arr[:, :, :3] * 255 + 0.5).clip(0, 255).astype('uint8')
    Image.fromarray(rgbv, 'RGB').save(path, 'JPEG', quality=quality, optimize=True)


def game_path(name):
    """Where a file of the game's name lives: names with res/ from the root, others in res/."""
    return os.path.join(ROOT, name) if name.startswith('res/') else os.path.join(RES, name)


def ensure_dir(path):
    d = os.path.dirname(path)
    if d:
        os.makedirs(d, exist_ok=True)


def build_pictures(manifest, contact):
    for rel, make in SHEETS:
        frames = make()
        path = os.path.join(ROOT, rel)
        ensure_dir(path)
        w, h, rects = pack.write_sheet(path, frames)
        manifest.append(('sheet', rel))
        for name, *_ in sorted(rects):
            manifest.append(('frame', name))
        contact.append((rel, frames))
        print('%-42s %4d x %-4d %3d frames' % (rel, w, h, len(frames)))
    for rel, anims in ANIMATION_FILES:
        path = os.path.join(ROOT, rel)
        pack.write_animations(path, anims)
        manifest.append(('animations', rel))
        for name in sorted(anims):
            manifest.append(('animation', name))
    for name, surf in sorted(ui.picture_files().items()):
        path = game_path(name)
        ensure_dir(path)
        surf.write_to_png(path)
        manifest.append(('file', name))
        contact.append((name, [(name, surf, None)]))
    for rel, surf in sorted(ui.web_icons().items()):
        path = os.path.join(ROOT, rel)
        ensure_dir(path)
        surf.write_to_png(path)
        contact.append((rel, [(rel, surf, None)]))
    for name, surf in sorted(ui.backgrounds().items()):
        path = game_path(name)
        ensure_dir(path)
        write_jpeg(surf, path)
        manifest.append(('file', name))
    for rel, surf in sorted(particle_textures().items()):
        path = os.path.join(ROOT, rel)
        ensure_dir(path)
        surf.write_to_png(path)
        manifest.append(('file', rel))
    for rel, params in sorted(particles().items()):
        path = game_path(rel)
        ensure_dir(path)
        pack.write_particles(path, params)
        manifest.append(('particles', rel))


def build_fonts(manifest):
    for rel, params in sorted(FONT_FILES.items()):
        path = os.path.join(ROOT, rel)
        ensure_dir(path)
        fonts.build(path, **params)
        manifest.append(('font', rel))
    # the level grid's TrueType font keeps its game name; its content is Comfortaa Bold (OFL)
    src, doc, licences = TTF_SOURCES['comfortaa']
    dst_dir = os.path.join(RES, 'fonts')
    os.makedirs(dst_dir, exist_ok=True)
    shutil.copyfile(src, os.path.join(dst_dir, 'Marker Felt.ttf'))
    import gzip
    for lic in licences:
        p = os.path.join(doc, lic)
        if lic.endswith('.gz'):
            with gzip.open(p, 'rb') as f, open(os.path.join(dst_dir, 'Marker Felt.' + lic[:-3]), 'wb') as g:
                g.write(f.read())
        else:
            shutil.copyfile(p, os.path.join(dst_dir, 'Marker Felt.' + lic))
    manifest.append(('file', 'fonts/Marker Felt.ttf'))


def build_sounds(manifest):
    folder = os.path.join(RES, 'sound')
    os.makedirs(folder, exist_ok=True)
    for rel in sounds.build_all(folder):
        manifest.append(('sound', rel))


MANIFEST_HEADER = """\
# Every resource name the game uses, one per line: KIND NAME.
# Made by tools/build_assets.py from the tables it draws from; do not edit.
#   sheet NAME       sprite sheet (.plist + page PNG), loaded by the loading screen in this order
#   frame NAME       sprite-frame name, found in the sprite-frame cache once every sheet is loaded
#   animations NAME  animation file, loaded after the sheets
#   animation NAME   named animation in the animation cache
#   file NAME        picture or other file, resolved against the repository root, then res/ and res/panelccs/
#   particles NAME   particle system file
#   font NAME        bitmap font (.fnt + page PNG)
#   sound NAME       sound by the game's name (.wav), kept as Ogg Vorbis in NAME.ogg beside it
#                    (res/sound/gameplay.wav is the looping music)
# Lines starting with # and blank lines are ignored.
"""


def write_manifest(entries):
    order = ['sheet', 'frame', 'animations', 'animation', 'file', 'particles', 'font', 'sound']
    seen = set()
    lines = [MANIFEST_HEADER]
    for kind in order:
        for k, name in entries:
            if k == kind and (k, name) not in seen:
                seen.add((k, name))
                lines.append('%s %s\n' % (k, name))
    with open(os.path.join(RES, 'manifest.txt'), 'w') as f:
        f.write(''.join(lines))


def contact_sheet(groups):
    """One big labelled picture of every frame, on a checker so transparency shows."""
    import cairo
    cell_w, label_h, pad = 150, 16, 8
    items = []
    for group, frames in groups:
        for name, surf, _ in frames:
            items.append((group, name, surf))
    cols = 10
    # rows of variable height: each frame scaled to fit cell_w wide and at most 150 high
    layout = []
    x = y = row_h = 0
    for group, name, surf in items:
        w, h = surf.get_width(), surf.get_height()
        s = min(1.0 if max(w, h) > 110 else 2.0, (cell_w - 2 * pad) / w, 150.0 / h)
        dw, dh = w * s, h * s
        if x + cell_w > cols * cell_w:
            x, y, row_h = 0, y + row_h, 0
        layout.append((x, y, s, dw, dh, name, surf))
        row_h = max(row_h, dh + label_h + 2 * pad)
        x += cell_w
    total_h = int(y + row_h + 1)
    out = gfx.surface(cols * cell_w, total_h)
    ctx = gfx.context(out)
    ctx.set_source_rgb(0.78, 0.74, 0.82)
    ctx.paint()
    for yy in range(0, total_h, 10):
        for xx in range(0, cols * cell_w, 10):
            if (xx // 10 + yy // 10) % 2:
                ctx.rectangle(xx, yy, 10, 10)
    ctx.set_source_rgb(0.86, 0.83, 0.9)
    ctx.fill()
    for x, y, s, dw, dh, name, surf in layout:
        ctx.save()
        ctx.translate(x + (cell_w - dw) / 2, y + pad)
        ctx.scale(s, s)
        ctx.set_source_surface(surf, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(11)
        ctx.set_source_rgb(0.1, 0.05, 0.15)
        ctx.move_to(x + 4, y + pad + dh + 13)
        ctx.show_text(name[:24])
    os.makedirs(CONTACT_DIR, exist_ok=True)
    path = os.path.join(CONTACT_DIR, 'contact.png')
    out.write_to_png(path)
    return path


# Pictures kept as 256-colour PNGs (pngquant, dithered): a quarter of the bytes, and at a phone's
# size the dither does not show. The board's pieces stay full colour: their edges and gradients
# are looked at all game long.
FULL_COLOUR = {'res/assests/gameplayimages.png'}


def quantise_pictures():
    import glob
    import subprocess
    for pattern in ('res/*.png', 'res/assests/*.png', 'res/particle/*.png'):
        for path in sorted(glob.glob(os.path.join(ROOT, pattern))):
            if os.path.relpath(path, ROOT) in FULL_COLOUR:
                continue
            # 99: already at its smallest (--skip-if-larger); pngquant leaves the file alone.
            r = subprocess.run(['pngquant', '--speed', '1', '--strip', '--skip-if-larger', '--force',
                                '--output', path, path])
            if r.returncode not in (0, 98, 99):
                sys.exit('pngquant failed on %s' % path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--no-contact', action='store_true', help='skip the contact sheet')
    args = ap.parse_args()
    manifest, contact = [], []
    build_pictures(manifest, contact)
    build_fonts(manifest)
    build_sounds(manifest)
    quantise_pictures()
    write_manifest(manifest)
    names = [n for k, n in manifest if k == 'frame']
    dupes = sorted(set(n for n in names if names.count(n) > 1))
    if dupes:
        sys.exit('frame names used twice: %s' % ', '.join(dupes))
    if not args.no_contact:
        print('contact sheet:', contact_sheet(contact))


if __name__ == '__main__':
    main()
