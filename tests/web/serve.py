#!/usr/bin/env python3
"""Serves the web page's site folder (build-web/site/) on this machine only (127.0.0.1).

A file is sent as its Brotli or gzip sibling (FILE.br, FILE.gz, made at build time) with the matching
Content-Encoding when the browser accepts that encoding and the sibling is the smaller; `--plain` sends every
file as it is.

Usage: serve.py FOLDER [PORT] [--plain] [--log FILE]
  PORT 0 picks a free one; the URL is printed on the first line. --log appends a line for every response:
  the time it was sent (seconds since 1970), the bytes of its body, the status and the path.
"""
import email.utils
import functools
import http.server
import os
import sys
import threading
import time

# Best first.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one; '*' stands for any other)."""
    allowed, refused, star = set(), set(), False
    for part in (header or '').split(','):
        fields = [f.strip() for f in part.split(';')]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith('q='):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name == '*':
            star = q > 0
        elif q > 0:
            allowed.add(name)
        else:
            refused.add(name)
    if star:
        allowed |= {n for n, _ in ENCODINGS} - refused
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
                      '.data': 'application/octet-stream', '.ttf': 'font/ttf',
                      '.woff2': 'font/woff2', '.opus': 'audio/ogg', '.json': 'application/json'}
    plain = False

    def send_head(self):
        # Nothing outside the folder, not even through a link inside it.
        root = os.path.realpath(self.directory)
        found = os.path.realpath(self.translate_path(self.path))
        if found != root and not found.startswith(root + os.sep):
            self.send_error(404)
            return None
        if os.path.isdir(found) and self.path.split('?', 1)[0].endswith('/'):
            found = os.path.join(found, 'index.html')
        if not os.path.isfile(found) or self.plain:
            return super().send_head()
        return self.send_file(found)

    def send_file(self, path):
        size = os.path.getsize(path)
        sent, encoding = path, None
        allowed = accepted(self.headers.get('Accept-Encoding'))
        for name, ext in ENCODINGS:
            if name in allowed and os.path.isfile(path + ext) and os.path.getsize(path + ext) < size:
                sent, encoding = path + ext, name
                break
        try:
            f = open(sent, 'rb')
        except OSError:
            self.send_error(404)
            return None
        try:
            st = os.fstat(f.fileno())
            if self.not_modified(st):
                f.close()
                self.send_response(304)
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            if encoding:
                self.send_header('Content-Encoding', encoding)
            self.send_header('Vary', 'Accept-Encoding')
            self.send_header('Content-Length', str(st.st_size))
            self.send_header('Last-Modified', email.utils.formatdate(st.st_mtime, usegmt=True))
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def not_modified(self, st):
        since = self.headers.get('If-Modified-Since')
        if not since or self.headers.get('If-None-Match'):
            return False
        try:
            when = email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return int(st.st_mtime) <= when

    # The bytes of each body sent, for --log.
    log_file = None
    log_lock = threading.Lock()

    def do_GET(self):
        f = self.send_head()
        sent = 0
        if f:
            try:
                while chunk := f.read(64 * 1024):
                    self.wfile.write(chunk)
                    sent += len(chunk)
            except ConnectionError:
                self.close_connection = True  # the browser went away (a page closed mid-download)
            finally:
                f.close()
        if self.log_file:
            with self.log_lock, open(self.log_file, 'a', encoding='utf-8') as log:
                log.write(f'{time.time():.3f} {sent} {self._status} {self.path}\n')

    def send_response(self, code, message=None):
        self._status = code
        super().send_response(code, message)

    def end_headers(self):
        # A fresh build is seen at once; the service worker keeps the offline copy.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


def main():
    args = []
    rest = iter(sys.argv[1:])
    for a in rest:
        if a == '--plain':
            Handler.plain = True
        elif a == '--log':
            Handler.log_file = next(rest, None)
        else:
            args.append(a)
    if not args or (Handler.log_file is None and '--log' in sys.argv):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    port = int(args[1]) if len(args) > 1 else 8020
    handler = functools.partial(Handler, directory=args[0])
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
