#!/usr/bin/env python3
"""What recording costs. Sarvinel.exe records a loopback station of this script's own through
its switches, and the CPU time of Sarvinel.exe and of its wineserver is read from /proc before
and after; the same runs are made with streamripper when it is installed. A benchmark, not a
test: its figures depend on the machine.

    ./dev bench [--steady-seconds 60] [--megabytes 100] [--long] [--only steady|burst]
                [--no-peer]

  steady  a station paced at 320 kbit/s with a title every 25 s, recorded one file per title:
          the cost in percent of one core over --steady-seconds, and the peak memory.
  burst   a station that sends --megabytes of audio as fast as it is read, recorded into one
          file: CPU time, wall time to the last byte, peak memory, and whether the file holds
          exactly the audio sent.
  --long  the steady run for 600 s, with the peak memory at 60 s and at the end.

The Wine prefix (build/bench/wineprefix) and the virtual display are the benchmark's own, so that
the wineserver it measures serves Sarvinel and Wine's own services alone.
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
WINE = "/usr/lib/wine/wine64"
TICKS = os.sysconf("SC_CLK_TCK")

STEADY_KBPS = 320
STEADY_META_INTERVAL = 16000  # as Icecast sends it
STEADY_TITLE_SECONDS = 25
STEADY_SEND_BYTES = 4096  # what the station hands to the network at a time
BURST_META_INTERVAL = 8192  # as Shoutcast sends it
BURST_PERIODS_PER_TITLE = 100
SETTLE_SECONDS = 5  # start-up, connection and the first file, before anything is measured
CONNECT_SECONDS = 60  # from the start of the recorder until the station has its request


# ---- the station's audio -------------------------------------------------------------------

LAYER3_KBPS = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0]


def tone_frames():
    """The frames of the test tone (MPEG-1 Layer III, 44.1 kHz): for each, its side information
    with main_data_begin cleared, and its main data, taken out of the bit reservoir."""
    with open(os.path.join(ROOT, "tests", "fixtures", "tone.mp3"), "rb") as f:
        data = f.read()
    frames, reservoir, at = [], bytearray(), 0
    while at + 4 <= len(data) and data[at] == 0xFF and data[at + 1] & 0xE0 == 0xE0:
        kbps, padding = LAYER3_KBPS[data[at + 2] >> 4], (data[at + 2] >> 1) & 1
        size = 144 * kbps * 1000 // 44100 + padding
        channels = 1 if data[at + 3] >> 6 == 3 else 2
        info_start = at + 4 + (0 if data[at + 1] & 1 else 2)
        info = data[info_start:info_start + (17 if channels == 1 else 32)]
        bits = int.from_bytes(info, "big")
        width = len(info) * 8
        begin = bits >> (width - 9)
        # part2_3_length of each granule and channel: 12 bits at the start of each 59-bit block.
        first = 9 + (5 if channels == 1 else 3) + 4 * channels
        length_bits = sum((bits >> (width - first - 59 * k - 12)) & 0xFFF
                          for k in range(2 * channels))
        area_start = len(reservoir)
        reservoir += data[info_start + len(info):at + size]
        main = reservoir[area_start - begin:area_start - begin + (length_bits + 7) // 8]
        cleared = (bits & ~(0x1FF << (width - 9))).to_bytes(len(info), "big")
        frames.append((bytes(data[at:at + 4]), cleared, bytes(main)))
        at += size
    return frames


def mp3_frames(total_bytes, kbps=STEADY_KBPS):
    """The test tone in MPEG-1 Layer III frames of `kbps`: each frame carries one frame of the
    tone with its main data in the frame itself, and ancillary bytes that count up, so that a
    misplaced piece shows in a byte-exact check."""
    tone = tone_frames()
    bitrate_index = LAYER3_KBPS.index(kbps)
    pattern = bytes(range(256)) * 8
    exact = 144 * kbps * 1000  # 44,100 times the average frame length
    out, surplus, counter, k = bytearray(), 0, 0, 0
    while len(out) < total_bytes:
        header, info, main = tone[k % len(tone)]
        k += 1
        # A padding byte now and then keeps the exact bitrate.
        surplus += exact % 44100
        padding = 1 if surplus >= 44100 else 0
        surplus -= padding * 44100
        size = exact // 44100 + padding
        frame_header = bytes([header[0], header[1] | 1, (bitrate_index << 4) | (padding << 1),
                              header[3]])
        ancillary = size - len(frame_header) - len(info) - len(main)
        out += frame_header + info + main + pattern[counter:counter + ancillary]
        counter = (counter + 7) % 256
    return bytes(out[:total_bytes])


def interleave(audio, meta_interval, title_every, title_of):
    """The wire form of `audio` with a metadata block after every period: a title every
    `title_every` periods and after the last one, an empty block (length byte 0) otherwise."""
    wire = bytearray()
    periods = (len(audio) + meta_interval - 1) // meta_interval
    for p in range(periods):
        wire += audio[p * meta_interval:(p + 1) * meta_interval]
        if p % title_every == 0 or p == periods - 1:
            text = ("StreamTitle='%s';" % title_of(p)).encode()
            blocks = (len(text) + 15) // 16
            wire += bytes([blocks]) + text + b"\0" * (blocks * 16 - len(text))
        else:
            wire += b"\0"
    return bytes(wire)


# ---- processes -----------------------------------------------------------------------------

def cpu_seconds(pid):
    """User and system time of a process and all its threads, living and ended."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except OSError:
        return None


def memory_kb(pid):
    """VmRSS and VmHWM (the peak resident size) of a process in kB."""
    values = {}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0])
    except OSError:
        pass
    return values.get("VmRSS", 0), values.get("VmHWM", 0)


def wine_processes(prefix):
    """pid -> name of the processes that run in the Wine prefix, its wineserver included."""
    found = {}
    wanted = ("WINEPREFIX=" + prefix).encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        pid = int(entry)
        try:
            with open("/proc/%d/environ" % pid, "rb") as f:
                if wanted not in f.read().split(b"\0"):
                    continue
            with open("/proc/%d/comm" % pid) as f:
                name = f.read().strip()
        except OSError:
            continue
        # The server's binary may carry its word size ("wineserver64").
        found[pid] = "wineserver" if name.startswith("wineserver") else name
    return found


class CpuMeter:
    """CPU time of a set of processes between start() and stop()."""

    def __init__(self, pids):
        self.pids = dict(pids)
        self.before = {}
        self.after = {}

    def start(self):
        self.before = {pid: cpu_seconds(pid) for pid in self.pids}
        self.t0 = time.monotonic()

    def stop(self):
        self.after = {pid: cpu_seconds(pid) for pid in self.pids}
        self.wall = time.monotonic() - self.t0

    def used(self, pid):
        a, b = self.before.get(pid), self.after.get(pid)
        return (b - a) if a is not None and b is not None else 0.0


# ---- the loopback station ------------------------------------------------------------------

class Station:
    """Serves one client: the headers, then the wire bytes, either paced or all at once when
    `go` is set; afterwards the connection stays open and silent until the station is closed."""

    def __init__(self, headers, wire, bytes_per_second=None, go=None):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.port = self.listener.getsockname()[1]
        self.headers, self.wire = headers, wire
        self.bytes_per_second = bytes_per_second
        self.go = go
        self.connected = threading.Event()
        self.burst_started = None
        self.closed = threading.Event()
        threading.Thread(target=self.serve, daemon=True).start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    def serve(self):
        try:
            client, _ = self.listener.accept()
        except OSError:
            return
        with client:
            request = b""
            while b"\r\n\r\n" not in request:
                got = client.recv(4096)
                if not got:
                    return
                request += got
            client.sendall(self.headers)
            self.connected.set()
            try:
                if self.bytes_per_second:
                    self.paced(client)
                else:
                    self.go.wait()
                    self.burst_started = time.monotonic()
                    client.sendall(self.wire)
            except OSError:
                return  # the client has gone
            self.closed.wait()

    def paced(self, client):
        start = time.monotonic()
        sent = 0
        while sent < len(self.wire) and not self.closed.is_set():
            due = start + sent / self.bytes_per_second
            delay = due - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            piece = self.wire[sent:sent + STEADY_SEND_BYTES]
            client.sendall(piece)
            sent += len(piece)

    def close(self):
        self.closed.set()
        self.listener.close()


def station_headers(name, kbps, meta_interval):
    return ("ICY 200 OK\r\nicy-name:%s\r\nicy-genre:Bench\r\nicy-br:%d\r\n"
            "icy-metaint:%d\r\n\r\n" % (name, kbps, meta_interval)).encode()


# ---- Wine ----------------------------------------------------------------------------------

class Wine:
    """A private prefix, a virtual display and a wineserver for the benchmark's runs."""

    def __init__(self, build):
        self.prefix = os.path.join(build, "bench", "wineprefix")
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("DISPLAY", None)
        self.xvfb = None

    def start(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        # Xvfb writes the number and its line end one after the other, and ends at once when the
        # second write finds the pipe closed: read the whole line.
        number = b""
        while not number.endswith(b"\n"):
            piece = os.read(read, 16)
            if not piece:
                break
            number += piece
        self.env["DISPLAY"] = ":" + number.decode().strip()
        os.close(read)
        # A desktop session holds a resource database on its display; without one, Xlib reads
        # ~/.Xdefaults again each time Wine selects a font into a device context, a cost that a
        # user's desktop does not have.
        if shutil.which("xprop"):
            for _ in range(50):
                self.quiet(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                            "RESOURCE_MANAGER", "*customization:\t-color"])
                shown = subprocess.run(["xprop", "-root", "RESOURCE_MANAGER"], env=self.env,
                                       stdin=subprocess.DEVNULL, capture_output=True, text=True)
                if "customization" in shown.stdout:
                    break
                time.sleep(0.1)
        os.makedirs(self.prefix, exist_ok=True)
        # The wineserver must not hold our output pipes; it stays for every run of this bench.
        self.quiet(["wineserver", "-p"])
        ready = os.path.join(self.prefix, ".bench-ready")
        if not os.path.exists(ready):
            print("[bench] creating the benchmark's Wine prefix", file=sys.stderr)
            self.quiet([WINE, "wineboot", "-i"])
            self.quiet([WINE, "regedit", "/S", windows_path(
                os.path.join(ROOT, "tools", "wine-settings.reg"))])
            # An installed program whose terms were accepted, as a user runs it.
            self.quiet([WINE, "reg", "add", r"HKCU\Software\Sarvinel\Tesvora", "/v", "Pravila",
                        "/d", "Da", "/f"])
            fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
            for name in os.listdir("/usr/share/wine/fonts"):
                if name.endswith(".ttf") and not os.path.exists(os.path.join(fonts, name)):
                    shutil.copy(os.path.join("/usr/share/wine/fonts", name), fonts)
            open(ready, "w").close()

    def quiet(self, command):
        subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)

    def server_pid(self):
        for pid, name in wine_processes(self.prefix).items():
            if name == "wineserver":
                return pid
        return None

    def stop(self):
        self.quiet(["wineserver", "-k"])
        if self.xvfb:
            self.xvfb.kill()
            self.xvfb.wait()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


# ---- one recording ---------------------------------------------------------------------------

class Recorder:
    """Sarvinel.exe or streamripper, started on a station."""

    def __init__(self, name, command, env, output_folder):
        self.name = name
        self.output_folder = output_folder
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @property
    def pid(self):
        return self.process.pid

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.kill()
        self.process.wait()


def sarvinel(wine, program_dir, url, single_file=None):
    command = [WINE, os.path.join(program_dir, "Sarvinel.exe"), "-a", url, "-m", "100000"]
    if single_file:
        command += ["-o", "f", "-s", windows_path(single_file)]
    # Per-title files go to the folder "Snimci" beside the program.
    return Recorder("Sarvinel", command, wine.env,
                    os.path.join(program_dir, "Snimci"))


def streamripper(url, folder, single_file=None):
    # It splits where the titles change, as Sarvinel does, rather than searching for silence.
    command = ["streamripper", url, "-d", folder, "-s", "--quiet", "--xs-none"]
    if single_file:
        command += ["-a", os.path.basename(single_file), "-A", "-i"]
    return Recorder("streamripper", command, dict(os.environ), folder)


def measure_idle_server(wine, seconds=15):
    """The wineserver's own cost with nothing of the prefix running: it keeps the system's clock
    for its clients up to date many times a second, whoever they are."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        others = [n for n in wine_processes(wine.prefix).values() if n != "wineserver"]
        if not others:
            break
        time.sleep(0.5)  # Wine's services end a little after the last program
    server = wine.server_pid()
    meter = CpuMeter({server: "wineserver"})
    meter.start()
    time.sleep(seconds)
    meter.stop()
    return meter.used(server) / meter.wall


def steady_run(wine, make_recorder, seconds, marks=()):
    """Records a paced station for `seconds` once the recorder settled; returns the figures."""
    audio_seconds = SETTLE_SECONDS + seconds + 60
    audio = mp3_frames(audio_seconds * STEADY_KBPS * 1000 // 8)
    periods_per_title = max(1, STEADY_TITLE_SECONDS * STEADY_KBPS * 1000 // 8 //
                            STEADY_META_INTERVAL)
    wire = interleave(audio, STEADY_META_INTERVAL, periods_per_title,
                      lambda p: "Bench Artist - Song %d" % (p // periods_per_title + 1))
    # The metadata comes on top of the audio, as a real station sends it.
    rate = STEADY_KBPS * 1000 / 8 * len(wire) / len(audio)
    station = Station(station_headers("Bench %d kbps" % STEADY_KBPS, STEADY_KBPS,
                                      STEADY_META_INTERVAL), wire, bytes_per_second=rate)
    folder = tempfile.mkdtemp(prefix="bench-steady-")
    recorder = make_recorder(station.url, folder)
    try:
        if not station.connected.wait(CONNECT_SECONDS):
            raise RuntimeError("%s did not connect" % recorder.name)
        time.sleep(SETTLE_SECONDS)
        if not recorder.alive():
            raise RuntimeError("%s ended before the measurement" % recorder.name)
        server = wine.server_pid() if recorder.name == "Sarvinel" else None
        pids = {recorder.pid: recorder.name}
        if server:
            pids[server] = "wineserver"
            pids.update({pid: name for pid, name in wine_processes(wine.prefix).items()
                         if pid not in pids})
        meter = CpuMeter(pids)
        meter.start()
        peak_at = {}
        end = time.monotonic() + seconds
        pending = sorted(marks)
        while time.monotonic() < end:
            time.sleep(min(0.5, max(0.0, end - time.monotonic())))
            if not recorder.alive():
                raise RuntimeError("%s ended during the measurement" % recorder.name)
            elapsed = seconds - (end - time.monotonic())
            while pending and elapsed >= pending[0]:
                peak_at[pending.pop(0)] = memory_kb(recorder.pid)[1]
        meter.stop()
        peak_at[seconds] = memory_kb(recorder.pid)[1]
        others = {}
        for pid, name in pids.items():
            if pid not in (recorder.pid, server):
                others[name] = others.get(name, 0.0) + meter.used(pid)
        return {
            "wall": meter.wall,
            "recorder": meter.used(recorder.pid),
            "server": meter.used(server) if server else 0.0,
            "others": others,
            "peak_at": peak_at,
            "files": count_files(recorder.output_folder),
        }
    finally:
        recorder.stop()
        station.close()
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(recorder.output_folder, ignore_errors=True)


def burst_run(wine, make_recorder, megabytes, deadline=600):
    """Records a burst of `megabytes` into one file; returns the figures."""
    audio = mp3_frames(megabytes * 1024 * 1024)
    wire = interleave(audio, BURST_META_INTERVAL, BURST_PERIODS_PER_TITLE,
                      lambda p: "Burst %d" % p)
    go = threading.Event()
    station = Station(station_headers("Burst", STEADY_KBPS, BURST_META_INTERVAL), wire, go=go)
    folder = tempfile.mkdtemp(prefix="bench-burst-")
    target = os.path.join(folder, "burst.mp3")
    recorder = make_recorder(station.url, folder, target)
    try:
        if not station.connected.wait(CONNECT_SECONDS):
            raise RuntimeError("%s did not connect" % recorder.name)
        time.sleep(SETTLE_SECONDS)
        if not recorder.alive():
            raise RuntimeError("%s ended before the burst" % recorder.name)
        before_kb = memory_kb(recorder.pid)[0]
        server = wine.server_pid() if recorder.name == "Sarvinel" else None
        pids = {recorder.pid: recorder.name}
        if server:
            pids[server] = "wineserver"
        meter = CpuMeter(pids)
        meter.start()
        go.set()
        done = None
        limit = time.monotonic() + deadline
        while time.monotonic() < limit and recorder.alive():
            if os.path.exists(target) and os.path.getsize(target) >= len(audio):
                done = time.monotonic()
                break
            time.sleep(0.02)
        meter.stop()
        if not recorder.alive():
            raise RuntimeError("%s ended during the burst" % recorder.name)
        exact = False
        if os.path.exists(target):
            with open(target, "rb") as f:
                exact = f.read() == audio
        return {
            "megabytes": megabytes,
            "recorder": meter.used(recorder.pid),
            "server": meter.used(server) if server else 0.0,
            "seconds": (done - station.burst_started) if done else None,
            "before_kb": before_kb,
            "peak_kb": memory_kb(recorder.pid)[1],
            "exact": exact,
        }
    finally:
        recorder.stop()
        station.close()
        shutil.rmtree(folder, ignore_errors=True)


def count_files(folder):
    return sum(len(files) for _, _, files in os.walk(folder))


# ---- the report ----------------------------------------------------------------------------

def mb(kb):
    return "%.1f MB" % (kb / 1024.0)


def report_steady(ours, idle, theirs):
    wall = ours["wall"]
    own = 100.0 * ours["recorder"] / wall
    server = 100.0 * ours["server"] / wall
    above = max(0.0, server - 100.0 * idle)
    total = own + above
    print("steady state: a %d kbit/s station, a title every %d s, one file per title, %.0f s"
          % (STEADY_KBPS, STEADY_TITLE_SECONDS, wall))
    print("  Sarvinel.exe %.2f %% + its wineserver %.2f %% = %.2f %% of one core"
          % (own, above, total))
    print("    (the wineserver used %.2f %% in all, %.2f %% of it its own rate with nothing"
          " running)" % (server, 100.0 * idle))
    if ours["others"]:
        print("    Wine's own processes, not counted: " + ", ".join(
            "%s %.2f %%" % (name, 100.0 * cpu / wall)
            for name, cpu in sorted(ours["others"].items())))
    print("  peak memory %s" % ", ".join(
        "%s at %d s" % (mb(kb), at) for at, kb in sorted(ours["peak_at"].items())))
    print("  %d files recorded" % ours["files"])
    if theirs:
        peer = 100.0 * theirs["recorder"] / theirs["wall"]
        print("  streamripper %.2f %% of one core, peak memory %s; Sarvinel costs %s" % (
            peer, mb(theirs["peak_at"][max(theirs["peak_at"])]),
            "%.1fx as much" % (total / peer) if peer else "(streamripper too cheap to measure)"))


def report_burst(ours, theirs):
    total = ours["recorder"] + ours["server"]

    def when(figures):
        return "%.1f s" % figures["seconds"] if figures["seconds"] else "never"

    print("burst: %d MB as fast as it is read, one file" % ours["megabytes"])
    print("  Sarvinel.exe %.2f s + its wineserver %.2f s = %.2f s of CPU" % (
        ours["recorder"], ours["server"], total))
    print("  last byte in the file after %s; byte-exact: %s; memory %s before, peak %s" % (
        when(ours), "yes" if ours["exact"] else "NO", mb(ours["before_kb"]),
        mb(ours["peak_kb"])))
    if theirs:
        print("  streamripper %.2f s of CPU, last byte after %s, byte-exact: %s, peak %s;"
              " Sarvinel costs %s" % (
                  theirs["recorder"], when(theirs), "yes" if theirs["exact"] else "NO",
                  mb(theirs["peak_kb"]),
                  "%.2fx as much" % (total / theirs["recorder"]) if theirs["recorder"]
                  else "(streamripper too cheap to measure)"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--steady-seconds", type=int, default=60)
    parser.add_argument("--megabytes", type=int, default=100)
    parser.add_argument("--long", action="store_true",
                        help="the steady run for 600 s, with the peak memory at 60 s and at 600 s")
    parser.add_argument("--only", choices=("steady", "burst"))
    parser.add_argument("--no-peer", action="store_true", help="leave streamripper out")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)  # Wine wants its prefix as an absolute path
    if args.long:
        args.steady_seconds = 600
    peer = not args.no_peer and shutil.which("streamripper") is not None
    if not peer and not args.no_peer:
        print("[bench] streamripper is not installed (apt-get install streamripper): no ratios",
              file=sys.stderr)

    # The program runs from a folder of its own, where its per-title recordings land.
    program_dir = tempfile.mkdtemp(prefix="bench-program-")
    shutil.copy(os.path.join(args.build, "bin", "Sarvinel.exe"), program_dir)
    wine = Wine(args.build)
    wine.start()
    try:
        if args.only in (None, "steady"):
            idle = measure_idle_server(wine)
            marks = (60,) if args.steady_seconds > 60 else ()
            ours = steady_run(wine, lambda url, folder: sarvinel(wine, program_dir, url),
                              args.steady_seconds, marks)
            theirs = steady_run(wine, lambda url, folder: streamripper(url, folder),
                                args.steady_seconds, marks) if peer else None
            report_steady(ours, idle, theirs)
        if args.only in (None, "burst"):
            ours = burst_run(wine, lambda url, folder, target: sarvinel(
                wine, program_dir, url, target), args.megabytes)
            theirs = burst_run(wine, lambda url, folder, target: streamripper(
                url, folder, target), args.megabytes) if peer else None
            report_burst(ours, theirs)
    finally:
        wine.stop()
        shutil.rmtree(program_dir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
