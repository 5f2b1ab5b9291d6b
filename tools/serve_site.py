#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Serves a folder of static files on 127.0.0.1, gzip-compressed for browsers
# that take it, as a web server in front of the pages would. Port 0 picks a
# free one; the first line says which.
#   serve_site.py FOLDER [PORT]
import functools
import gzip
import http.server
import os
import sys

# What is worth compressing; the icons are compressed already.
COMPRESSED = {".html", ".js", ".wasm", ".css", ".webmanifest", ".json", ".txt"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wants_gzip or os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path):
            return super().send_head()
        body = _compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        sys.stderr.write("%s\n" % (format % args))


@functools.lru_cache(maxsize=64)
def _compressed_version(path, stamp):
    with open(path, "rb") as file:
        return gzip.compress(file.read(), 9)


def _compressed(path):
    """Compressed once for each version of the file, as a server that keeps
    compressed files does: the page's program takes 50 ms to compress."""
    path = os.path.abspath(path)
    status = os.stat(path)
    return _compressed_version(path, (status.st_mtime_ns, status.st_size))


class _Body:
    """The compressed bytes, read as a file would be."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = (self.data, b"") if size < 0 else (self.data[:size], self.data[size:])
        return data

    def close(self):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(SiteHandler, directory=folder)
    # Compressed before the first request, as they would be kept on a server.
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.splitext(name)[1] in COMPRESSED and os.path.isfile(path):
            _compressed(path)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Serving {folder} on http://127.0.0.1:{server.server_address[1]}/ port {server.server_address[1]}",
              flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
