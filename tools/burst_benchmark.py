#!/usr/bin/env python3
"""Measures Sarvinel.exe recording a burst: a loopback station sends its headers, waits while the
program settles, then sends megabytes of MP3 audio with titles as fast as the program reads them
and stays silent with the connection open. The program records into one file with a megabyte
limit that the burst does not reach.

    ./dev build && python3 tools/burst_benchmark.py [--megabytes 100]

Prints the program's memory (VmRSS) when idle and its peak during the burst, the time until the
last audio byte was in the file, and whether the file is byte-exact. Uses the build's Wine prefix
(made by ./dev test) and a virtual display of its own unless DISPLAY is set.
"""
import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
META_INTERVAL = 8192
PERIODS_PER_TITLE = 100
WINE = "/usr/lib/wine/wine64"


def broadcast(megabytes):
    """The bytes after the headers, and the audio they carry. The last block names a title, which
    makes one-file recording write everything out."""
    with open(os.path.join(ROOT, "tests", "fixtures", "tone.mp3"), "rb") as f:
        tone = f.read()
    periods = megabytes * 1024 * 1024 // META_INTERVAL
    loop = tone * (META_INTERVAL // len(tone) + 2)
    wire, audio = bytearray(), bytearray()
    for p in range(periods + 1):
        at = (p * META_INTERVAL) % len(tone)
        period = loop[at:at + META_INTERVAL]
        audio += period
        wire += period
        if p % PERIODS_PER_TITLE == 0 or p == periods:
            text = ("StreamTitle='Burst %d';" % p).encode()
            blocks = (len(text) + 15) // 16
            wire += bytes([blocks]) + text + b"\0" * (blocks * 16 - len(text))
        else:
            wire += b"\0"
    return bytes(wire), bytes(audio)


def memory(pid):
    """VmRSS and VmHWM of a process in kB."""
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values.get("VmRSS", 0), values.get("VmHWM", 0)


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    return xvfb, ":" + number


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--megabytes", type=int, default=100)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    # The program shows its start window for about 12 seconds before it connects.
    parser.add_argument("--idle-seconds", type=float, default=18)
    parser.add_argument("--deadline-seconds", type=float, default=600)
    args = parser.parse_args()

    wire, audio = broadcast(args.megabytes)
    env = dict(os.environ, WINEPREFIX=os.path.join(args.build, "wineprefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    xvfb = None
    if not env.get("DISPLAY"):
        xvfb, env["DISPLAY"] = start_display()

    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    port = listener.getsockname()[1]
    settled = threading.Event()
    burst_started = []
    stop = threading.Event()

    def station():
        client, _ = listener.accept()
        request = b""
        while b"\r\n\r\n" not in request:
            request += client.recv(4096)
        client.sendall(b"ICY 200 OK\r\nicy-name:Burst\r\nicy-br:128\r\n"
                       b"icy-metaint:%d\r\n\r\n" % META_INTERVAL)
        settled.wait()
        burst_started.append(time.monotonic())
        try:
            client.sendall(wire)
        except OSError:
            pass  # the program has gone
        stop.wait()
        client.close()

    threading.Thread(target=station, daemon=True).start()
    folder = tempfile.mkdtemp(prefix="burst-")
    target = os.path.join(folder, "burst.mp3")
    program = subprocess.Popen(
        [WINE, os.path.join(args.build, "bin", "Sarvinel.exe"), "-a",
         "http://127.0.0.1:%d/" % port, "-o", "f", "-s", "Z:" + target.replace("/", "\\"),
         "-m", str(2 * args.megabytes + 10)],
        env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(args.idle_seconds)  # the program starts, connects and settles
        if program.poll() is not None:
            print("Sarvinel.exe ended with %d before the burst" % program.returncode)
            return 1
        idle_rss, idle_hwm = memory(program.pid)
        settled.set()
        peak = idle_rss
        deadline = time.monotonic() + args.deadline_seconds
        done = None
        while time.monotonic() < deadline and program.poll() is None:
            peak = max(peak, memory(program.pid)[0])
            if os.path.exists(target) and os.path.getsize(target) >= len(audio):
                done = time.monotonic()
                break
            time.sleep(0.05)
        if program.poll() is not None:
            print("Sarvinel.exe ended with %d during the burst" % program.returncode)
            return 1
        end_rss, end_hwm = memory(program.pid)
        with open(target, "rb") as f:
            exact = f.read() == audio
        print("burst: %d MB of audio (%d bytes), program pid %d (%s)" % (
            args.megabytes, len(audio), program.pid,
            open("/proc/%d/comm" % program.pid).read().strip()))
        print("idle:  VmRSS %d kB (VmHWM so far %d kB)" % (idle_rss, idle_hwm))
        print("burst: VmRSS peak %d kB sampled, VmHWM after %d kB, VmRSS after %d kB" % (
            peak, end_hwm, end_rss))
        if done:
            print("last byte in the file after %.1f s" % (done - burst_started[0]))
        else:
            print("the file did not get every byte within the deadline")
        print("file byte-exact: %s" % exact)
        return 0 if done and exact else 1
    finally:
        stop.set()
        program.kill()
        program.wait()
        shutil.rmtree(folder, ignore_errors=True)
        if xvfb:
            xvfb.kill()


if __name__ == "__main__":
    sys.exit(main())
