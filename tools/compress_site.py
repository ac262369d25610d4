#!/usr/bin/env python3
"""Gives every file of the web page's site folder its compressed siblings, FILE.br (Brotli) and FILE.gz (gzip),
so that a server can send them to a browser that accepts them without compressing anything itself. A sibling
newer than its file is kept; a sibling whose file is gone is removed.

Usage: compress_site.py SITE_DIR
"""
import concurrent.futures
import gzip
import os
import sys

import brotli

SIBLINGS = ('.br', '.gz')


def write_atomic(path, data):
    tmp = path + '.new'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


def fresh(sibling, original):
    try:
        return os.stat(sibling).st_mtime_ns >= os.stat(original).st_mtime_ns
    except OSError:
        return False


def compress(path):
    made = 0
    data = None
    for ext, squeeze in (('.br', lambda d: brotli.compress(d, quality=11)),
                         ('.gz', lambda d: gzip.compress(d, compresslevel=9, mtime=0))):
        if fresh(path + ext, path):
            continue
        if data is None:
            with open(path, 'rb') as f:
                data = f.read()
        write_atomic(path + ext, squeeze(data))
        made += 1
    return made


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site = sys.argv[1]
    originals = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith('.new'):
                os.remove(path)  # left by a build that was stopped
            elif name.endswith(SIBLINGS):
                if not os.path.exists(path[:-3]):
                    os.remove(path)
            else:
                originals.append(path)
    with concurrent.futures.ThreadPoolExecutor() as pool:
        made = sum(pool.map(compress, originals))
    if made:
        print(f'compressed {made} files of {site}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
