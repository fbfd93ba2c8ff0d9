#!/usr/bin/python3
"""Real FTPS, FTP and SFTP servers for the publishing tests: Debian's vsftpd and OpenSSH's sshd.

The script binds 127.0.0.1 on a port the system picks and keeps it bound for its whole life;
each connection it accepts is handed to a fresh server process in inetd mode (vsftpd with
listen=NO, sshd -i), so no port is ever given up between choosing and listening.

Both servers log in system users: a user of its own is made for the run (its home is --root)
and removed again on SIGTERM or SIGINT. Runs as root only.
When the server listens, "PORT" is written to --ready-file (written whole, then renamed), and
the files a client needs (the certificate, the host key's known_hosts line, the user's
private key) lie in --work.
"""

import argparse
import os
import random
import signal
import socket
import subprocess
import sys

VSFTPD = "/usr/sbin/vsftpd"
SSHD = "/usr/sbin/sshd"


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kind", choices=["ftps", "ftp", "sftp"], required=True)
    parser.add_argument("--root", required=True, help="the user's home and login folder")
    parser.add_argument("--work", required=True, help="folder for configuration and keys")
    parser.add_argument("--password", required=True)
    parser.add_argument("--ready-file", required=True)
    return parser.parse_args()


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_searchable(path):
    # Every folder on the way to the home must be searchable by the user.
    path = os.path.realpath(path)
    while path != "/":
        mode = os.stat(path).st_mode
        os.chmod(path, mode | 0o055)
        path = os.path.dirname(path)


def vsftpd_config(args, work, root, tls):
    lines = [
        "listen=NO", "listen_ipv6=NO", "background=NO",
        "local_enable=YES", "write_enable=YES", "local_umask=022",
        "anonymous_enable=NO", "pam_service_name=vsftpd", "seccomp_sandbox=NO",
        "secure_chroot_dir=/var/run/vsftpd/empty", "local_root=" + root,
        "pasv_enable=YES", "pasv_address=127.0.0.1", "port_enable=YES",
        "xferlog_enable=YES", "vsftpd_log_file=" + os.path.join(work, "vsftpd.log"),
        "dual_log_enable=YES", "log_ftp_protocol=YES",
    ]
    if tls:
        cert = os.path.join(work, "cert.pem")
        key = os.path.join(work, "cert.key")
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3650",
            "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
            "-keyout", key, "-out", cert)
        lines += [
            "ssl_enable=YES", "rsa_cert_file=" + cert, "rsa_private_key_file=" + key,
            "force_local_logins_ssl=YES", "force_local_data_ssl=YES",
            "ssl_tlsv1=YES", "ssl_sslv2=NO", "ssl_sslv3=NO",
        ]
    path = os.path.join(work, "vsftpd.conf")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.makedirs("/var/run/vsftpd/empty", exist_ok=True)
    return [VSFTPD, path]


def sshd_config(args, work, root, user):
    host_key = os.path.join(work, "host_key")
    run("ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", host_key)
    user_key = os.path.join(work, "user_key")
    run("ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", user_key)
    authorized = os.path.join(work, "authorized_keys")
    with open(user_key + ".pub") as src, open(authorized, "w") as dst:
        dst.write(src.read())
    os.chmod(authorized, 0o644)
    lines = [
        "HostKey " + host_key, "PidFile none", "PasswordAuthentication yes",
        "KbdInteractiveAuthentication no", "PubkeyAuthentication yes",
        "AuthorizedKeysFile " + authorized, "UsePAM yes", "StrictModes no",
        "Subsystem sftp internal-sftp", "AllowUsers " + user, "LogLevel VERBOSE",
    ]
    path = os.path.join(work, "sshd_config")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.makedirs("/run/sshd", exist_ok=True)
    return [SSHD, "-i", "-e", "-f", path], host_key + ".pub"


def main():
    args = parse_args()
    if os.geteuid() != 0:
        print("secure_server.py: needs root to make a system user", file=sys.stderr)
        return 2
    root = os.path.realpath(args.root)
    work = os.path.realpath(args.work)
    os.makedirs(root, exist_ok=True)
    os.makedirs(work, exist_ok=True)

    user = "qct%06d" % random.randrange(1000000)
    children = []
    made_user = False

    def stop(*_):
        for child in children:
            if child.poll() is None:
                child.kill()
        if made_user:
            # A session's process running as the user would make a plain userdel refuse.
            for command in (["pkill", "-KILL", "-u", user], ["userdel", "-f", user]):
                try:
                    subprocess.run(command, stderr=subprocess.DEVNULL)
                except OSError as error:
                    print("secure_server.py: %s: %s" % (command[0], error), file=sys.stderr)
        os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    try:
        run("useradd", "-M", "-d", root, "-s", "/bin/sh", user)
        made_user = True
        subprocess.run(["chpasswd"], input=(user + ":" + args.password).encode(), check=True)
        run("chown", "-R", user, root)
        make_searchable(root)
        make_searchable(work)
        if args.kind == "sftp":
            command, host_pub = sshd_config(args, work, root, user)
        else:
            command = vsftpd_config(args, work, root, args.kind == "ftps")
            host_pub = None

        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        port = listener.getsockname()[1]
        if host_pub:
            with open(host_pub) as f:
                key_type, key = f.read().split()[:2]
            with open(os.path.join(work, "known_hosts"), "w") as f:
                f.write("[127.0.0.1]:%d %s %s\n" % (port, key_type, key))
        with open(os.path.join(work, "user"), "w") as f:
            f.write(user)
        log = open(os.path.join(work, "server.log"), "ab")
        ready = args.ready_file + ".tmp"
        with open(ready, "w") as f:
            f.write(str(port))
        os.rename(ready, args.ready_file)

        while True:
            connection, _ = listener.accept()
            children[:] = [c for c in children if c.poll() is None]
            children.append(subprocess.Popen(command, stdin=connection, stdout=connection,
                                             stderr=log, close_fds=True))
            connection.close()
    except Exception as error:  # the user must not outlive a failed start
        print("secure_server.py: %s" % error, file=sys.stderr)
        stop()


if __name__ == "__main__":
    sys.exit(main())
