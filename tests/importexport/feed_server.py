#!/usr/bin/python3
"""A real web server for the subscription tests (http.server), listening on 127.0.0.1.

Serves the files of --root as http.server does (answering If-Modified-Since with 304),
with --cert and --key over TLS. A few paths misbehave on purpose: /status/N answers N,
/loop redirects to itself, /to-ftp redirects to an ftp:// address, /redirect?to=ADDRESS
redirects to ADDRESS, /slow (and /slow?anything) sends a byte a second and never ends,
/huge sends text without end and without a length. Every request
is logged to --log as "PATH IF-MODIFIED-SINCE|IF-NONE-MATCH STATUS". When the server
listens, its port is written to --ready-file (written whole, then renamed).
"""

import argparse
import functools
import http.server
import os
import ssl
import time
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    log_path = None

    def log_request(self, code="-", size="-"):
        code = getattr(code, "value", code)
        with open(self.log_path, "a") as log:
            log.write("%s %s|%s %s\n" % (self.path, self.headers.get("If-Modified-Since", ""),
                                         self.headers.get("If-None-Match", ""), code))

    def log_message(self, *args):
        pass

    def redirect(self, to):
        self.send_response(302)
        self.send_header("Location", to)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def stream(self, chunk, pause):
        self.send_response(200)
        self.send_header("Content-Type", "text/calendar")
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(b"BEGIN:VCALENDAR\r\n")
        try:
            while True:
                self.wfile.write(chunk)
                self.wfile.flush()
                if pause:
                    time.sleep(pause)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def do_GET(self):
        if self.path.startswith("/status/"):
            self.send_error(int(self.path[len("/status/"):]))
        elif self.path == "/loop":
            self.redirect("/loop")
        elif self.path == "/to-ftp":
            self.redirect("ftp://127.0.0.1/club.ics")
        elif self.path.startswith("/redirect?to="):
            self.redirect(urllib.parse.unquote(self.path[len("/redirect?to="):]))
        elif self.path == "/slow" or self.path.startswith("/slow?"):
            self.stream(b"X", 1.0)
        elif self.path == "/huge":
            self.stream(b"X-FILLER:" + b"x" * 1000 + b"\r\n", 0)
        else:
            super().do_GET()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--ready-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    Handler.log_path = args.log
    handler = functools.partial(Handler, directory=args.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    temp = args.ready_file + ".tmp"
    with open(temp, "w") as ready:
        ready.write(str(server.server_address[1]))
    os.rename(temp, args.ready_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
