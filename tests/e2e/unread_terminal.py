# SPDX-License-Identifier: GPL-2.0-or-later
# Runs PROGRAM on a pty that nobody reads, lets it fill the pty with redraws
# (the window size changes) until it blocks writing, then ends it with
# SIGTERM: it must be gone within a second, ended by that signal.
#   unread_terminal.py PROGRAM WORKDIR
import fcntl
import os
import pty
import signal
import struct
import sys
import termios
import time

program, workdir = sys.argv[1], sys.argv[2]
master, slave = pty.openpty()


def resize(rows):
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))


WRITE = {"x86_64": "1", "aarch64": "64", "i686": "4"}.get(os.uname().machine)
if WRITE is None:
    print(f"skipped: no number of write(2) known for {os.uname().machine}")
    sys.exit(77)


def in_write(pid):
    with open(f"/proc/{pid}/syscall") as syscall:
        return syscall.read().split()[0] == WRITE


resize(25)
pid = os.fork()
if pid == 0:
    os.setsid()
    fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
    for fd in (0, 1, 2):
        os.dup2(slave, fd)
    os.chdir(workdir)
    os.execve(program, [program], dict(os.environ, TERM="xterm-256color"))
os.close(slave)

# Each size change makes the program draw its whole screen again.
deadline = time.monotonic() + 10
stuck_since = None
while time.monotonic() < deadline:
    resize(25 + int(time.monotonic() * 20) % 2)
    time.sleep(0.05)
    if not in_write(pid):
        stuck_since = None
    elif stuck_since is None:
        stuck_since = time.monotonic()
    elif time.monotonic() - stuck_since > 0.5:
        break
else:
    os.kill(pid, signal.SIGKILL)
    sys.exit(f"FAIL: {program} never blocked writing to the full terminal")

os.kill(pid, signal.SIGTERM)
sent = time.monotonic()
while time.monotonic() - sent < 5:
    ended, status = os.waitpid(pid, os.WNOHANG)
    if ended:
        break
    time.sleep(0.01)
else:
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    sys.exit(f"FAIL: {program} still running 5 s after SIGTERM on a terminal nobody reads")
took = time.monotonic() - sent
failures = []
if took >= 1:
    failures.append(f"ended {took:.2f} s after SIGTERM, not within a second")
if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signal.SIGTERM:
    failures.append(f"ended with status {status:#x}, not by SIGTERM")
for failure in failures:
    print(f"FAIL: {os.path.basename(program)}: {failure}")
sys.exit(1 if failures else 0)
