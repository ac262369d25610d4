"""serve.py: which copy of a file goes to which browser, and what it is labelled."""
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import serve  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


class Accepted(unittest.TestCase):
    def test_headers(self):
        cases = [
            (None, set()),
            ('', set()),
            ('gzip', {'gzip'}),
            ('gzip, deflate, br, zstd', {'gzip', 'deflate', 'br', 'zstd'}),
            ('BR;q=0.5, GZip', {'br', 'gzip'}),
            ('br;q=0, gzip', {'gzip'}),
            ('br;q=0.0, gzip;q=0', set()),
            ('*', {'br', 'gzip'}),
            ('*;q=1, br;q=0', {'gzip'}),
            ('*;q=0', set()),
            ('gzip;q=junk, br', {'br'}),
            (' , ;q=1, br', {'br'}),
        ]
        for header, want in cases:
            with self.subTest(header=header):
                self.assertEqual(serve.accepted(header), want)


class Served(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        site = os.path.join(cls.dir.name, 'site')
        os.makedirs(os.path.join(site, 'sub'))
        cls.text = b'the game ' * 500
        cls.files = {
            'page.js': cls.text,
            # Any bytes smaller than the file do: the server only passes them on.
            'page.js.br': b'brotli of the game',
            'page.js.gz': gzip.compress(cls.text),
            # Compressing made it larger: the file goes as it is.
            'sub/tune.opus': b'\x01\x02\x03',
            'sub/tune.opus.br': b'\x0b\x01\x80\x01\x02\x03\x03',
            'sub/tune.opus.gz': gzip.compress(b'\x01\x02\x03'),
            # No siblings at all.
            'index.html': b'<!doctype html><title>t</title>',
        }
        for name, data in cls.files.items():
            with open(os.path.join(site, name), 'wb') as f:
                f.write(data)
        with open(os.path.join(cls.dir.name, 'secret.txt'), 'wb') as f:
            f.write(b'outside')
        os.symlink(os.path.join(cls.dir.name, 'secret.txt'), os.path.join(site, 'link.txt'))
        cls.log = os.path.join(cls.dir.name, 'served.log')
        cls.servers = []
        cls.port = cls.start(site, '--log', cls.log)
        cls.plain_port = cls.start(site, '--plain')

    @classmethod
    def start(cls, *args):
        p = subprocess.Popen([sys.executable, os.path.join(HERE, 'serve.py'), args[0], '0', *args[1:]],
                             stdout=subprocess.PIPE, text=True)
        cls.servers.append(p)
        return int(p.stdout.readline().strip().rsplit(':', 1)[1].rstrip('/'))

    @classmethod
    def tearDownClass(cls):
        for p in cls.servers:
            p.terminate()
            p.wait()
        cls.dir.cleanup()

    def get(self, path, headers=None, port=None):
        c = http.client.HTTPConnection('127.0.0.1', port or self.port, timeout=10)
        c.request('GET', path, headers=headers or {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_copies(self):
        js = self.files['page.js']
        cases = [
            # path, Accept-Encoding, encoding sent, body
            ('/page.js', None, None, js),
            ('/page.js', 'gzip, deflate, br', 'br', self.files['page.js.br']),
            ('/page.js', 'gzip', 'gzip', self.files['page.js.gz']),
            ('/page.js', 'br;q=0, gzip', 'gzip', self.files['page.js.gz']),
            ('/page.js', 'identity', None, js),
            ('/sub/tune.opus', 'gzip, br', None, self.files['sub/tune.opus']),
            ('/', 'gzip, br', None, self.files['index.html']),
            ('/index.html?v=2', 'br', None, self.files['index.html']),
        ]
        for path, accept, encoding, body in cases:
            with self.subTest(path=path, accept=accept):
                r, got = self.get(path, {'Accept-Encoding': accept} if accept else {})
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader('Content-Encoding'), encoding)
                self.assertEqual(got, body)
                self.assertEqual(int(r.getheader('Content-Length')), len(body))
                self.assertEqual(r.getheader('Vary'), 'Accept-Encoding')
        r, _ = self.get('/page.js', {'Accept-Encoding': 'br'})
        self.assertEqual(r.getheader('Content-Type'), 'text/javascript')
        r, _ = self.get('/sub/tune.opus', {'Accept-Encoding': 'br'})
        self.assertEqual(r.getheader('Content-Type'), 'audio/ogg')

    def test_plain_sends_files_as_they_are(self):
        r, got = self.get('/page.js', {'Accept-Encoding': 'br, gzip'}, port=self.plain_port)
        self.assertEqual((r.status, r.getheader('Content-Encoding'), got), (200, None, self.files['page.js']))

    def test_nothing_outside_the_folder(self):
        for path in ['/../secret.txt', '/link.txt', '/%2e%2e/secret.txt', '/missing.js']:
            with self.subTest(path=path):
                r, body = self.get(path, {'Accept-Encoding': 'br'})
                self.assertEqual(r.status, 404)
                self.assertNotIn(b'outside', body)

    def test_unchanged_file_is_not_sent_again(self):
        r, _ = self.get('/page.js', {'Accept-Encoding': 'br'})
        stamp = r.getheader('Last-Modified')
        r, body = self.get('/page.js', {'Accept-Encoding': 'br', 'If-Modified-Since': stamp})
        self.assertEqual((r.status, body), (304, b''))
        r, body = self.get('/page.js', {'Accept-Encoding': 'br', 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT'})
        self.assertEqual(r.status, 200)
        r, body = self.get('/page.js', {'If-Modified-Since': 'not a date'})
        self.assertEqual((r.status, body), (200, self.files['page.js']))

    def test_log_counts_bodies_sent(self):
        before = time.time() - 1
        self.get('/page.js', {'Accept-Encoding': 'gzip'})
        for _ in range(50):
            with open(self.log, encoding='utf-8') as f:
                lines = [l.split() for l in f if l.strip()]
            found = [l for l in lines if l[3] == '/page.js' and float(l[0]) >= before and l[1] == str(len(self.files['page.js.gz']))]
            if found:
                break
            time.sleep(0.1)
        self.assertTrue(found, lines)
        self.assertEqual(found[-1][2], '200')


if __name__ == '__main__':
    unittest.main()
