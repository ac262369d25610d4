#!/usr/bin/env python3
"""Serves the web page's site folder (build-web/site/) on this machine only (127.0.0.1).

Usage: serve.py FOLDER [PORT]   (PORT 0 picks a free one; the URL is printed on the first line)
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
                      '.data': 'application/octet-stream', '.ttf': 'font/ttf',
                      '.woff2': 'font/woff2', '.opus': 'audio/ogg', '.json': 'application/json'}

    def send_head(self):
        # Nothing outside the folder, not even through a link inside it.
        root = os.path.realpath(self.directory)
        found = os.path.realpath(self.translate_path(self.path))
        if found != root and not found.startswith(root + os.sep):
            self.send_error(404)
            return None
        return super().send_head()

    def end_headers(self):
        # A fresh build is seen at once; the service worker keeps the offline copy.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8020
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
