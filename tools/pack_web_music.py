#!/usr/bin/env python3
"""Packs the rendered music for the web page: every WAV_DIR/<track>.wav as Ogg Opus in OUT_DIR, and
OUT_DIR/tracks.json, which tells the page each track's file, its length in samples as rendered and the
encoder's lead-in. A track whose render has not changed is not encoded again.

Usage: pack_web_music.py WAV_DIR OUT_DIR
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import wave

# Plenty for music heard through a laptop's or a phone's speakers; about a twelfth of the WAV.
BITRATE_KBPS = 80
OPUS_RATE = 48000


def write_atomic(path, data):
    tmp = path + '.new'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


def pre_skip(opus_path):
    """The samples (at 48 kHz) a decoder drops at the start, from the stream's OpusHead."""
    with open(opus_path, 'rb') as f:
        head = f.read(4096)
    at = head.find(b'OpusHead')
    if at < 0 or at + 12 > len(head):
        raise ValueError(f'{opus_path}: no Opus header')
    return int.from_bytes(head[at + 10:at + 12], 'little')


def stamp_of(wav_path):
    """What the render says about itself (render_music's key beside the WAV), and how it is encoded."""
    key_path = wav_path[:-len('.wav')] + '.key'
    try:
        with open(key_path, encoding='utf-8') as f:
            key = f.read().strip()
    except OSError:
        st = os.stat(wav_path)
        key = f'{st.st_size} {st.st_mtime_ns}'
    return f'{key} opus {BITRATE_KBPS}'


def pack(name, wav_dir, out_dir, old):
    wav_path = os.path.join(wav_dir, name + '.wav')
    opus_name = name + '.opus'
    opus_path = os.path.join(out_dir, opus_name)
    with wave.open(wav_path, 'rb') as w:
        frames, rate = w.getnframes(), w.getframerate()
    stamp = stamp_of(wav_path)
    if not (old.get('stamp') == stamp and os.path.exists(opus_path)):
        tmp = opus_path + '.new'
        subprocess.run(['opusenc', '--quiet', '--bitrate', str(BITRATE_KBPS), wav_path, tmp], check=True)
        os.replace(tmp, opus_path)
    return name, {'file': opus_name, 'frames': frames, 'rate': rate,
                  'priming': pre_skip(opus_path) / OPUS_RATE, 'stamp': stamp}


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    wav_dir, out_dir = sys.argv[1], sys.argv[2]
    if not shutil.which('opusenc'):
        print('pack_web_music: no opusenc (scripts/install-deps web installs opus-tools)', file=sys.stderr)
        return 1
    names = sorted(f[:-len('.wav')] for f in os.listdir(wav_dir) if f.endswith('.wav')) \
        if os.path.isdir(wav_dir) else []
    if not names:
        print(f'pack_web_music: no rendered music in {wav_dir} (make web renders it)', file=sys.stderr)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    list_path = os.path.join(out_dir, 'tracks.json')
    try:
        with open(list_path, encoding='utf-8') as f:
            old = json.load(f)
    except (OSError, ValueError):
        old = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, len(names))) as pool:
        tracks = dict(pool.map(lambda n: pack(n, wav_dir, out_dir, old.get(n, {})), names))
    for f in os.listdir(out_dir):
        if f.endswith('.opus') and f[:-len('.opus')] not in tracks:
            os.remove(os.path.join(out_dir, f))
    write_atomic(list_path, (json.dumps(tracks, indent=1, sort_keys=True) + '\n').encode())
    return 0


if __name__ == '__main__':
    sys.exit(main())
