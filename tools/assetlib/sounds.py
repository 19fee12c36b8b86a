"""A small synthesiser: effects and the looping music, mono at 44100 Hz, kept as Ogg Vorbis."""
import os
import subprocess
import tempfile
import wave
import zlib

import numpy as np

RATE = 44100
PEAK = 10 ** (-1.0 / 20)      # -1 dBFS


def t_axis(dur):
    return np.arange(int(round(dur * RATE))) / RATE


def env(n, attack=0.004, release=0.05, decay=None):
    """Attack/release ramps (no clicks) with an optional exponential decay in between."""
    e = np.ones(n)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    e[:a] *= np.linspace(0, 1, a)
    e[-r:] *= np.linspace(1, 0, r)
    if decay:
        e *= np.exp(-np.arange(n) / RATE / decay)
    return e


def tone(freq, dur, shape='sine', vib=0.0, bend=None):
    t = t_axis(dur)
    f = np.full_like(t, float(freq))
    if bend is not None:
        f = freq * (bend ** (t / max(dur, 1e-6)))
    if vib:
        f = f * (1 + vib * np.sin(2 * np.pi * 6 * t))
    ph = 2 * np.pi * np.cumsum(f) / RATE
    if shape == 'sine':
        return np.sin(ph)
    if shape == 'tri':
        return 2 / np.pi * np.arcsin(np.sin(ph))
    if shape == 'square':
        return np.tanh(4 * np.sin(ph))
    if shape == 'bell':
        return np.sin(ph) + 0.35 * np.sin(2.76 * ph) * np.exp(-t * 8) + 0.2 * np.sin(5.4 * ph) * np.exp(-t * 14)
    raise ValueError(shape)


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, len(t_axis(dur)))


def lowpass(x, alpha):
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc += alpha * (v - acc)
        y[i] = acc
    return y


def place(total, parts):
    """Mixes (start seconds, signal) parts into a buffer of total seconds."""
    out = np.zeros(len(t_axis(total)))
    for start, sig in parts:
        i = int(round(start * RATE))
        n = min(len(sig), len(out) - i)
        out[i:i + n] += sig[:n]
    return out


def note(freq, dur, shape='sine', decay=0.25, vol=1.0, release=0.03, **kw):
    s = tone(freq, dur, shape, **kw)
    return s * env(len(s), release=release, decay=decay) * vol


def normalise(x, fade=0.004):
    x = x - np.mean(x)
    n = max(1, int(fade * RATE))
    x[:n] *= np.linspace(0, 1, n)
    x[-n:] *= np.linspace(1, 0, n)
    peak = np.max(np.abs(x))
    return x * (PEAK / peak) if peak > 0 else x


# Vorbis quality (oggenc's -q): 3 keeps the bells and the hats clean at a tenth of the PCM size.
QUALITY = 3


def write(path, x):
    """Encodes 16-bit PCM to Ogg Vorbis with Debian's oggenc (vorbis-tools). The stream's serial
    number comes from the file name, so a rerun writes the same bytes."""
    data = np.clip(np.round(x * 32767), -32767, 32767).astype('<i2')
    with tempfile.TemporaryDirectory() as tmp:
        pcm = os.path.join(tmp, 'sound.wav')
        with wave.open(pcm, 'wb') as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(data.tobytes())
        serial = zlib.crc32(os.path.basename(path).encode()) & 0x7fffffff
        subprocess.run(['oggenc', '-Q', '-q', str(QUALITY), '-s', str(serial), '-o', path, pcm], check=True)


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


# ---------------------------------------------------------------- effects

def match3():
    return place(0.22, [(0, note(880, 0.12, 'bell', 0.06)), (0.05, note(1318.5, 0.16, 'bell', 0.07, 0.8))])


def match5():
    parts = [(i * 0.05, note(midi(72 + k), 0.3, 'bell', 0.12, 0.7)) for i, k in enumerate((0, 4, 7, 12, 16, 19))]
    parts.append((0, note(300, 0.7, 'sine', 0.4, 0.5, bend=4.0)))
    return place(0.75, parts)


def no_match():
    return place(0.3, [(0, note(330, 0.12, 'tri', 0.1)), (0.11, note(247, 0.18, 'tri', 0.12))])


def srowcol():
    s = noise(0.45, 3)
    sweep = np.linspace(0.02, 0.6, len(s)) ** 2
    y = np.empty_like(s)
    acc = 0.0
    for i, v in enumerate(s):
        acc += sweep[i] * (v - acc)
        y[i] = acc
    y = y * env(len(y), 0.01, 0.15)
    z = note(600, 0.45, 'sine', 0.3, 0.5, bend=3.0)
    return place(0.45, [(0, y * 2.5), (0, z)])


def bombexplode(dur=0.8, seed=5):
    s = noise(dur, seed)
    y = lowpass(s, 0.08) * env(len(s), 0.002, 0.2, decay=0.18)
    boom = note(70, dur, 'sine', 0.25, 1.2, bend=0.5)
    return place(dur, [(0, y * 3), (0, boom)])


def icebreak():
    parts = []
    rng = np.random.default_rng(11)
    for i in range(7):
        f = rng.uniform(2200, 4200)
        parts.append((i * 0.03 + rng.uniform(0, 0.01), note(f, 0.12, 'bell', 0.03, rng.uniform(0.4, 0.9))))
    crack = noise(0.08, 12) * env(len(t_axis(0.08)), 0.001, 0.05, decay=0.02)
    parts.append((0, crack * 1.2))
    return place(0.4, parts)


def chainbreak():
    parts = []
    for i, f in enumerate((1500, 1900, 1250)):
        parts.append((i * 0.07, note(f, 0.2, 'square', 0.04, 0.5)))
        parts.append((i * 0.07, note(f * 2.7, 0.12, 'sine', 0.03, 0.3)))
    return place(0.38, parts)


def objectcollect():
    return place(0.4, [(0, note(midi(79), 0.14, 'bell', 0.08)), (0.08, note(midi(84), 0.3, 'bell', 0.12))])


def specialgenrate():
    return place(0.5, [(0, note(400, 0.45, 'tri', 0.3, 0.6, bend=3.0, vib=0.02)),
                       (0.12, note(midi(88), 0.3, 'bell', 0.1, 0.6))])


def star(k):
    root = 76 + 2 * k
    parts = [(i * 0.07, note(midi(root + d), 0.35, 'bell', 0.15, 0.8)) for i, d in enumerate((0, 4, 7)[:k + 1])]
    return place(0.6, parts)


def level_won():
    seq = [(0.0, 72), (0.12, 76), (0.24, 79), (0.36, 84), (0.6, 83), (0.72, 84)]
    parts = [(t, note(midi(n), 0.4 if i < 5 else 0.9, 'tri', 0.3 if i < 5 else 0.6, 0.7)) for i, (t, n) in enumerate(seq)]
    parts += [(0.6, note(midi(60), 1.0, 'sine', 0.5, 0.5)), (0.6, note(midi(64), 1.0, 'sine', 0.5, 0.4)),
              (0.6, note(midi(67), 1.0, 'sine', 0.5, 0.4))]
    return place(1.7, parts)


def lose():
    seq = [(0.0, 67), (0.25, 66), (0.5, 65), (0.75, 64)]
    parts = [(t, note(midi(n), 0.3 if i < 3 else 0.9, 'tri', 0.4, 0.8, vib=0.01 if i == 3 else 0.0)) for i, (t, n) in enumerate(seq)]
    return place(1.8, parts)


# ---------------------------------------------------------------- music

BPM = 120
STEP = 60.0 / BPM / 2          # eighth notes
BARS = 8
STEPS_PER_BAR = 8


def gameplay():
    """Eight bars at 120 bpm (16 s). Every note ends inside the loop, so the end meets the start cleanly."""
    total_steps = BARS * STEPS_PER_BAR
    step_n = int(round(STEP * RATE))
    total = total_steps * step_n
    out = np.zeros(total)
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)] * 2   # C Am F G
    melody = [
        [76, None, 79, 76, 74, None, 72, None], [72, None, 74, 76, 74, 72, 69, None],
        [69, None, 72, 74, 76, None, 74, 72], [74, None, 71, None, 67, None, None, None],
        [76, 77, 79, None, 79, 77, 76, 74], [72, None, 76, 74, 72, None, 69, 72],
        [74, None, 77, 76, 74, 72, 69, 72], [71, None, 74, 72, 71, None, 67, None],
    ]

    def add(i0, sig):
        n = min(len(sig), total - i0)
        out[i0:i0 + n] += sig[:n]
    for bar in range(BARS):
        b0 = bar * STEPS_PER_BAR * step_n
        root = chords[bar][0]
        # bass on beats, fifth on off-beats
        for k in range(4):
            f = midi(root - 24 + (7 if k % 2 else 0))
            add(b0 + 2 * k * step_n, note(f, STEP * 1.8, 'tri', 0.25, 0.55, release=0.04))
        # soft chord pad stabs on 2 and 4
        for k in (1, 3):
            for n in chords[bar]:
                add(b0 + 2 * k * step_n, note(midi(n), STEP * 1.5, 'sine', 0.18, 0.16, release=0.05))
        # melody
        for s, n in enumerate(melody[bar]):
            if n is not None:
                add(b0 + s * step_n, note(midi(n), STEP * 1.6, 'bell', 0.22, 0.42, release=0.04))
        # light percussion: closed hat on eighths, a thump on 1 and 3
        for s in range(STEPS_PER_BAR):
            h = noise(0.04, bar * 8 + s) * env(int(0.04 * RATE), 0.001, 0.03, decay=0.01)
            h = h - lowpass(h, 0.3)
            add(b0 + s * step_n, h * (0.18 if s % 2 else 0.1))
        for k in (0, 4):
            add(b0 + k * step_n, note(90, 0.18, 'sine', 0.06, 0.6, bend=0.5))
    # every note above is shorter than the time left in the loop, so nothing spills over the end
    peak = np.max(np.abs(out))
    return out * (PEAK / peak)


SOUNDS = {
    'match3': match3, 'match5': match5, 'no_match': no_match, 'srowcol': srowcol, 'bombexplode': bombexplode,
    'icebreak': icebreak, 'chainbreak': chainbreak, 'objectcollect': objectcollect, 'specialgenrate': specialgenrate,
    'star_1': lambda: star(0), 'star_2': lambda: star(1), 'star_3': lambda: star(2),
    'level_won': level_won, 'lose': lose,
}


def build_all(folder):
    """Writes NAME.ogg for every sound; returns the game's names of them (res/sound/NAME.wav,
    which the engine finds as the .ogg beside)."""
    names = []
    for name, fn in sorted(SOUNDS.items()):
        write('%s/%s.ogg' % (folder, name), normalise(fn()))
        names.append('res/sound/%s.wav' % name)
    write('%s/gameplay.ogg' % folder, gameplay())
    names.append('res/sound/gameplay.wav')
    return sorted(names)
