#!/usr/bin/python3
"""A real FTP server for the publishing tests (pyftpdlib), listening on 127.0.0.1.

Every user shares the server root as its file system; --user names the folder a user
finds itself in after login, so PWD can answer "/home/alice" as a hosting account would.
Options make the server misbehave on purpose: refuse every login, never answer one
command, die on a command, carry out a command but never answer it, answer one command line
with a reply of the test's choosing, or answer LIST with recorded lines.
When the server listens, its port is written to --ready-file (written whole, then renamed).
"""

import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

READ_WRITE = "elradfmwMT"
READ_ONLY = "elr"


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, help="folder served as '/'")
    parser.add_argument("--user", action="append", default=[],
                        help="NAME:PASSWORD:LOGINDIR[:ro] (LOGINDIR relative to the root)")
    parser.add_argument("--readonly", action="append", default=[],
                        help="folder (relative to the root) no user may change")
    parser.add_argument("--ready-file", required=True)
    parser.add_argument("--log", help="file that receives the server's log")
    parser.add_argument("--perm", action="append", default=[],
                        help="FOLDER:PERMS, pyftpdlib permissions of a folder for every user")
    parser.add_argument("--refuse-logins", action="store_true",
                        help="answer every login with 530")
    parser.add_argument("--stall", help="command that never gets an answer")
    parser.add_argument("--die-on", help="COMMAND[:N]: exit at once on the N-th COMMAND")
    parser.add_argument("--withhold-answer",
                        help="COMMAND:N: carry out the N-th COMMAND, then never answer it")
    parser.add_argument("--listing", help="file whose bytes answer every LIST")
    parser.add_argument("--reply", action="append", default=[],
                        help="COMMAND LINE=REPLY: answer that exact command line with REPLY "
                             "instead of carrying it out")
    parser.add_argument("--hang-up-after",
                        help="command after whose answer the server closes the session")
    return parser.parse_args()


def main():
    args = parse_args()
    root = os.path.realpath(args.root)

    authorizer = DummyAuthorizer()
    login_dirs = {}
    for spec in args.user:
        parts = spec.split(":")
        name, password, login_dir = parts[0], parts[1], parts[2]
        perm = READ_ONLY if len(parts) > 3 and parts[3] == "ro" else READ_WRITE
        authorizer.add_user(name, password, root, perm=perm)
        login_dirs[name] = "/" + login_dir.strip("/")
        os.makedirs(os.path.join(root, login_dir.strip("/")), exist_ok=True)
    for folder in args.readonly:
        path = os.path.join(root, folder.strip("/"))
        os.makedirs(path, exist_ok=True)
        for name in login_dirs:
            authorizer.override_perm(name, path, perm=READ_ONLY, recursive=True)

    for spec in args.perm:
        folder, _, perm = spec.rpartition(":")
        path = os.path.join(root, folder.strip("/"))
        os.makedirs(path, exist_ok=True)
        for name in login_dirs:
            authorizer.override_perm(name, path, perm=perm, recursive=True)

    die_command, die_after = None, 1
    if args.die_on:
        die_command, _, count = args.die_on.partition(":")
        die_command = die_command.upper()
        die_after = int(count) if count else 1
    withhold_command, withhold_after = None, 1
    if args.withhold_answer:
        withhold_command, _, count = args.withhold_answer.partition(":")
        withhold_command = withhold_command.upper()
        withhold_after = int(count) if count else 1
    listing = None
    if args.listing:
        with open(args.listing, "rb") as f:
            listing = f.read()
    seen = {"die": 0, "withhold": 0}
    replies = dict(spec.split("=", 1) for spec in args.reply)

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            if line in replies:
                self.respond(replies[line])
                return
            if args.stall and cmd == args.stall.upper():
                self.log("stalling on %s" % cmd)
                return
            if die_command and cmd == die_command:
                seen["die"] += 1
                if seen["die"] >= die_after:
                    self.log("dying on %s" % cmd)
                    logging.shutdown()
                    os._exit(3)
            if withhold_command and cmd == withhold_command:
                seen["withhold"] += 1
                if seen["withhold"] >= withhold_after:
                    self.respond = lambda *unused, **unused_too: None
                    super().pre_process_command(line, cmd, arg)
                    self.log("carried out %s %s, answer withheld" % (cmd, arg))
                    return
            result = super().pre_process_command(line, cmd, arg)
            if args.hang_up_after and cmd == args.hang_up_after.upper():
                self.log("hanging up after %s" % cmd)
                self.close_when_done()
            return result

        def ftp_PASS(self, line):
            if args.refuse_logins:
                self.respond("530 Login refused by this test server.")
                self.username = ""
                return
            return super().ftp_PASS(line)

        def on_login(self, username):
            self.fs.cwd = login_dirs.get(username, "/")

        def ftp_LIST(self, path):
            if listing is None:
                return super().ftp_LIST(path)
            self.push_dtp_data(listing, cmd="LIST")
            return path

    Handler.authorizer = authorizer
    Handler.banner = "quillion test server ready."
    Handler.passive_ports = None
    Handler.auth_failed_timeout = 0  # refused logins answer at once

    log_kwargs = {"level": logging.INFO, "format": "%(message)s"}
    if args.log:
        log_kwargs["filename"] = args.log
    else:
        log_kwargs["stream"] = sys.stderr
    logging.basicConfig(**log_kwargs)

    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.address[1]
    temp = args.ready_file + ".tmp"
    with open(temp, "w") as f:
        f.write("%d\n" % port)
    os.replace(temp, args.ready_file)
    try:
        server.serve_forever(handle_exit=True)
    finally:
        server.close_all()


if __name__ == "__main__":
    main()
