#!/usr/bin/env python3
"""What recording costs. Sarvinel.exe records a loopback station of this script's own through
its switches while streamripper records the same station at the same time, and the CPU time of
both, and of Sarvinel's wineserver, is read from /proc. A benchmark, not a test: its figures
depend on the machine and on what else runs on it, so it prints the load average beside them
and the cores it runs on (run it under `taskset -c` to give it cores of its own).

    ./dev bench [--stretch-seconds 60] [--megabytes 100] [--long] [--only steady|burst]
                [--no-peer]

  steady  a station paced at 320 kbit/s with a title every 25 s, recorded one file per title.
          In each window state (shown, then hidden in the tray) Sarvinel's session is stopped
          and started with its button so that three stretches of --stretch-seconds without a
          session and three recording come in turn, in one process and one prefix. Figures in
          percent of one core, the median of the stretches with the smallest and largest
          beside it: Sarvinel.exe, streamripper and their ratio, which leaves out what Sarvinel
          costs its wineserver and so is a lower bound; the wineserver's rate recording and
          without a session, each with its spread; and their difference only where it is larger
          than the spread of the readings without a session, else "within noise". The
          wineserver serves every Wine process of the prefix and keeps their clock many times a
          second, so its rate moves between readings with nothing recording.
  burst   a station that sends --megabytes of audio as fast as it is read, recorded three
          times: into one file with a title every 400 periods of 16,000 bytes as a real station
          sends them, the same into one file per title, and into one file with a title every
          100 periods of 8,192 bytes, far more titles than a station sends. Both programs record
          each burst at the same time; CPU time, time to the last byte, memory and whether the
          files hold exactly the audio sent, for both.
  --long  stretches of 200 s, with the peak memory at 60 s.

A start that fails prints what the windows of the prefix say, which processes run in it and
what Wine said, keeps a screenshot beside the prefix (build/bench/), and ends the benchmark
with exit code 1.
The Wine prefix and the virtual display are the benchmark's own, so that the wineserver it
measures serves Sarvinel and Wine's own services alone.
"""
import argparse
import contextlib
import os
import shutil
import socket
import statistics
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
STRETCH_SECONDS = 60  # long enough for the wineserver's rate to settle
PAIRS = 3  # stretches recording and as many without a session, in each window state
SETTLE_SECONDS = 5  # a stop of the session, or the move to the tray, before measuring
# A start of the session before measuring: the connection, the first file and the start of
# playback, once the file holds bitrate x 1,024 bytes (8 s of audio).
SESSION_SETTLE_SECONDS = 12
CONNECT_SECONDS = 60  # from the start of the program: its start window alone shows for 12 s
# A burst's file that has not grown for so long gets no more; Sarvinel writes out audio that
# has waited ten seconds in memory.
QUIET_SECONDS = 20
WAIT_SECONDS = 1  # a pause in a burst's file this long is worth telling
MAIN_CAPTION = "Sarvinel"
RUN_CAPTION = "Upali Sarvinel"  # the session's button while none runs
STOP_CAPTION = "Ugasi Sarvinel"  # and while one runs
STATES = {"shown": "shown", "tray": "hidden in the tray"}


class Burst:
    def __init__(self, name, meta_interval, periods_per_title, title_after_last, single_file):
        self.name = name
        self.meta_interval = meta_interval
        self.periods_per_title = periods_per_title
        self.title_after_last = title_after_last
        self.single_file = single_file


BURSTS = (Burst("like a station", 16000, 400, False, True),
          Burst("like a station", 16000, 400, False, False),
          Burst("dense titles", 8192, 100, True, True))


class StartFailed(Exception):
    """A program did not start recording; the message says what was awaited."""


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


def interleave(audio, meta_interval, title_every, title_of, title_after_last=True):
    """The wire form of `audio` with a metadata block after every period: a title every
    `title_every` periods (and after the last one when asked), an empty block (length byte 0)
    otherwise."""
    wire = bytearray()
    periods = (len(audio) + meta_interval - 1) // meta_interval
    for p in range(periods):
        wire += audio[p * meta_interval:(p + 1) * meta_interval]
        if p % title_every == 0 or (title_after_last and p == periods - 1):
            text = ("StreamTitle='%s';" % title_of(p)).encode()
            blocks = (len(text) + 15) // 16
            wire += bytes([blocks]) + text + b"\0" * (blocks * 16 - len(text))
        else:
            wire += b"\0"
    return bytes(wire)


# ---- processes -----------------------------------------------------------------------------

def cpu_seconds(pid):
    """User and system time of a process and all its threads, living and ended, in the clock
    ticks of /proc (10 ms)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except OSError:
        return None


def thread_seconds(pid):
    """tid -> time on a CPU of each living thread of a process, to the nanosecond."""
    found = {}
    try:
        tids = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return found
    for tid in tids:
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                found[int(tid)] = int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            pass
    return found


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


def peak_memory(recorders):
    """name -> the peak resident size of each recorder so far, in kB."""
    return {r.name: memory_kb(r.pid)[1] for r in recorders}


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


def process_line(pid):
    """A line of `ps` for a process: its state, CPU time, resident size and command line."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "%7d (ended)" % pid
    return "%7d %s %7.2f s CPU %8s  %s" % (pid, state, cpu_seconds(pid) or 0.0,
                                           mb(memory_kb(pid)[0]), command)


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


class CpuMeter:
    """CPU time of a set of processes between start() and stop(). The clock ticks of /proc are
    too coarse for a recorder that needs a few milliseconds a second, so the meter adds up the
    nanoseconds of each thread, looking again at every poll(); should a thread have ended
    unseen, the ticks disagree and are taken instead."""

    def __init__(self, pids):
        self.pids = list(pids)

    def start(self):
        self.ticks_before = {pid: cpu_seconds(pid) for pid in self.pids}
        self.threads_before = {pid: thread_seconds(pid) for pid in self.pids}
        self.threads_seen = {pid: dict(t) for pid, t in self.threads_before.items()}
        self.stopped = {}
        self.t0 = time.monotonic()

    def poll(self):
        for pid in self.pids:
            if pid not in self.stopped:
                self.threads_seen[pid].update(thread_seconds(pid))

    def stop(self, pids=None):
        """Stops the meter for `pids` (all by default), or stops it again later; returns the
        wall time since start()."""
        wall = time.monotonic() - self.t0
        for pid in self.pids if pids is None else pids:
            self.threads_seen[pid].update(thread_seconds(pid))
            self.stopped[pid] = (cpu_seconds(pid), wall)
        self.wall = wall
        return wall

    def used(self, pid):
        before, (after, _) = self.ticks_before.get(pid), self.stopped.get(pid, (None, 0))
        if before is None or after is None:
            return 0.0
        ticks = after - before
        base = self.threads_before[pid]
        precise = sum(now - base.get(tid, 0.0) for tid, now in self.threads_seen[pid].items())
        return precise if abs(precise - ticks) <= 2.0 / TICKS else ticks

    def wall_of(self, pid):
        return self.stopped[pid][1]


# ---- the loopback station ------------------------------------------------------------------

class Station:
    """Serves each program that asks on a path of its own (the program's name): the headers,
    then the wire bytes, either paced from its request on or all at once when `go` is set;
    afterwards the connection stays open and silent until the station is closed. A burst goes
    to the connections made before it: one made afterwards (streamripper connects again after
    a silence) gets the headers alone, so that nobody records the burst a second time."""

    def __init__(self, headers, wire, bytes_per_second=None, go=None):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.port = self.listener.getsockname()[1]
        self.headers, self.wire = headers, wire
        self.bytes_per_second = bytes_per_second
        self.go = go
        self.connections = {}  # path -> how many connections asked for it
        self.changed = threading.Condition()
        self.closed = threading.Event()
        threading.Thread(target=self.accept, daemon=True).start()

    def url(self, path):
        # Sarvinel takes the station from its switch in lower case.
        return "http://127.0.0.1:%d/%s" % (self.port, path.lower())

    def connection_count(self, path):
        with self.changed:
            return self.connections.get(path.lower(), 0)

    def wait_connections(self, path, count, timeout):
        """Whether `count` connections have asked for `path` within `timeout` seconds."""
        with self.changed:
            return self.changed.wait_for(
                lambda: self.connections.get(path.lower(), 0) >= count, timeout)

    def accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self.serve, args=(client,), daemon=True).start()

    def serve(self, client):
        with client:
            request = b""
            while b"\r\n\r\n" not in request:
                got = client.recv(4096)
                if not got:
                    return
                request += got
            path = request.split(b" ")[1].decode(errors="replace").lstrip("/") \
                if request.count(b" ") >= 2 else ""
            client.sendall(self.headers)
            with self.changed:
                self.connections[path.lower()] = self.connections.get(path.lower(), 0) + 1
                self.changed.notify_all()
            try:
                if self.bytes_per_second:
                    self.paced(client)
                elif not self.go.is_set():
                    self.go.wait()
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
        try:
            # Closing alone leaves a listener that a thread is waiting in accept() listening.
            self.listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.listener.close()


def station_headers(name, kbps, meta_interval):
    return ("ICY 200 OK\r\nicy-name:%s\r\nicy-genre:Bench\r\nicy-br:%d\r\n"
            "icy-metaint:%d\r\n\r\n" % (name, kbps, meta_interval)).encode()


# ---- Wine ----------------------------------------------------------------------------------

class Wine:
    """A private prefix, a virtual display and a wineserver for the benchmark's runs."""

    def __init__(self, build):
        self.folder = os.path.join(build, "bench")
        self.prefix = os.path.join(self.folder, "wineprefix")
        self.helper = os.path.join(build, "bin", "bench_window.exe")
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("DISPLAY", None)
        self.xvfb = None

    def start(self):
        os.makedirs(self.folder, exist_ok=True)
        read, write = os.pipe()
        with open(os.path.join(self.folder, "xvfb.log"), "wb") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp"],
                pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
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

    def window(self, *arguments, timeout=90):
        """Runs bench_window.exe; returns its exit code (None when it did not end) and output.
        The output goes through a file: a Wine service that the helper happens to start would
        hold a pipe open."""
        with tempfile.TemporaryFile() as out:
            try:
                code = subprocess.run([WINE, self.helper] + list(arguments), env=self.env,
                                      stdin=subprocess.DEVNULL, stdout=out,
                                      stderr=subprocess.STDOUT, timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                code = None
            out.seek(0)
            return code, out.read().decode(errors="replace")

    def server_pid(self):
        for pid, name in wine_processes(self.prefix).items():
            if name == "wineserver":
                return pid
        return None

    def screenshot(self, path):
        shot = subprocess.run("xwd -root -silent | convert xwd:- %s" % path, shell=True,
                              env=self.env, stdin=subprocess.DEVNULL, capture_output=True)
        return shot.returncode == 0 and os.path.exists(path)

    def stop(self):
        self.quiet(["wineserver", "-k"])
        if self.xvfb:
            self.xvfb.kill()
            self.xvfb.wait()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


# ---- the programs --------------------------------------------------------------------------

class Recorder:
    """Sarvinel.exe or streamripper, started on a station."""

    def __init__(self, name, command, env, output_folder, log=None):
        self.name = name
        self.output_folder = output_folder
        with open(log or os.devnull, "ab") as out:
            self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                            stdout=out, stderr=out)

    @property
    def pid(self):
        return self.process.pid

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.kill()
        self.process.wait()


class Program:
    """Sarvinel.exe in a folder of its own beside the prefix, where its per-title recordings
    land (in "Snimci"), and the Wine it runs in."""

    def __init__(self, wine, build):
        self.wine = wine
        self.folder = os.path.join(wine.folder, "program")
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        shutil.copy(os.path.join(build, "bin", "Sarvinel.exe"), self.folder)

    def start(self, url=None, single_file=None):
        """Records `url` through the switches; with no url the program only opens (no station
        in the switches, so no session starts)."""
        command = [WINE, os.path.join(self.folder, "Sarvinel.exe"), "-m", "100000"]
        if url:
            command = command[:2] + ["-a", url] + command[2:]
        if single_file:
            command += ["-o", "f", "-s", windows_path(single_file)]
        recordings = os.path.join(self.folder, "Snimci")
        shutil.rmtree(recordings, ignore_errors=True)
        # What Wine says of each start (a crash's backtrace among it) is kept for a failed one.
        log = os.path.join(self.folder, "wine.log")
        with open(log, "w") as f:
            f.write(" ".join(command) + "\n")
        return Recorder("Sarvinel", command, self.wine.env, recordings, log)

    def wait_shown(self, recorder):
        code, _ = self.wine.window("shown", MAIN_CAPTION, str(CONNECT_SECONDS * 1000))
        if code != 0 or not recorder.alive():
            raise StartFailed("Sarvinel's main window did not show within %d s" %
                              CONNECT_SECONDS)

    def press(self, recorder, button):
        code, _ = self.wine.window("press", MAIN_CAPTION, button, str(CONNECT_SECONDS * 1000))
        if code != 0 or not recorder.alive():
            raise StartFailed("Sarvinel's button \"%s\" did not change within %d s of a press" %
                              (button, CONNECT_SECONDS))

    def hide_in_tray(self, recorder):
        code, _ = self.wine.window("minimize", MAIN_CAPTION, "20000")
        if code != 0 or not recorder.alive():
            raise StartFailed("Sarvinel's main window did not hide in the tray when minimised")


def streamripper(url, folder, single_file=None):
    # It splits where the titles change, as Sarvinel does, rather than searching for silence,
    # and writes the audio alone, without tags, as Sarvinel does.
    command = ["streamripper", url, "-d", folder, "-s", "--quiet", "--xs-none", "-i"]
    if single_file:
        command += ["-a", os.path.basename(single_file), "-A"]
    return Recorder("streamripper", command, dict(os.environ), folder)


def wait_connected(station, recorders):
    started = time.monotonic()
    for recorder in recorders:
        while not station.wait_connections(recorder.name, 1, 0.1):
            if not recorder.alive():
                raise StartFailed("%s ended with code %s after %.0f s, before it connected to"
                                  " the station" % (recorder.name, recorder.process.returncode,
                                                    time.monotonic() - started))
            if time.monotonic() - started > CONNECT_SECONDS:
                raise StartFailed("%s did not connect to the station within %d s" % (
                    recorder.name, CONNECT_SECONDS))


def check_alive(recorders, when):
    for recorder in recorders:
        if not recorder.alive():
            raise StartFailed("%s ended %s (code %s)" % (recorder.name, when,
                                                         recorder.process.returncode))


def count_files(folder):
    return sum(len(files) for _, _, files in os.walk(folder))


@contextlib.contextmanager
def running(wine, program, recorders, station=None, folder=None):
    """Ends the recorders, closes the station and removes the folder when the run is over; a
    start that failed is reported first, while the programs still run."""
    try:
        yield
    except StartFailed as failure:
        report_failed_start(wine, program, failure)
        raise
    finally:
        for r in recorders:
            r.stop()
        if station:
            station.close()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


# ---- steady state --------------------------------------------------------------------------

def stretch(pids, seconds, recorders, marks=None, elapsed=0.0):
    """CPU time of each of `pids` over `seconds`, looked at twice a second; `marks` maps
    seconds since the first stretch to a dict that gets each recorder's peak memory then."""
    meter = CpuMeter(pids)
    meter.start()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(min(0.5, max(0.0, end - time.monotonic())))
        meter.poll()
        check_alive(recorders, "during the measurement")
        now = elapsed + seconds - (end - time.monotonic())
        for at, peaks in (marks or {}).items():
            if isinstance(at, (int, float)) and not peaks and now >= at:
                peaks.update(peak_memory(recorders))
    wall = meter.stop()
    return {pid: meter.used(pid) / wall for pid in pids}


def rates_of(wine, recorder, seconds, recorders, marks=None, elapsed=0.0):
    """Percent of one core of Sarvinel.exe, its wineserver and Wine's other processes (by name)
    over one stretch, with the other recorders' beside them."""
    server = wine.server_pid()
    wine_pids = {pid: name for pid, name in wine_processes(wine.prefix).items()
                 if pid not in (recorder.pid, server)}
    others = [r for r in recorders if r is not recorder]
    used = stretch([recorder.pid, server] + list(wine_pids) + [r.pid for r in others], seconds,
                   recorders, marks, elapsed)
    own = {}
    for pid, name in wine_pids.items():
        own[name] = own.get(name, 0.0) + 100.0 * used[pid]
    figures = {"exe": 100.0 * used[recorder.pid], "server": 100.0 * used[server], "wine": own}
    for r in others:
        figures[r.name] = 100.0 * used[r.pid]
    return figures


def stretch_order():
    """The kinds of stretch in one window state, taken in turn: without a session first in one
    pair and last in the next, so that a drift of the machine over the run weighs on both
    kinds alike."""
    order = []
    for k in range(PAIRS):
        order += ["idle", "recording"] if k % 2 == 0 else ["recording", "idle"]
    return order


def set_session(program, ours, station, recording):
    """Starts or stops Sarvinel's session with its button, as a user does, and waits until it
    has settled: connected and past the start of playback, or closed."""
    if recording:
        connections = station.connection_count(ours.name)
        program.press(ours, RUN_CAPTION)
        if not station.wait_connections(ours.name, connections + 1, CONNECT_SECONDS):
            raise StartFailed("Sarvinel did not connect to the station again within %d s"
                              % CONNECT_SECONDS)
        time.sleep(SESSION_SETTLE_SECONDS)
    else:
        program.press(ours, STOP_CAPTION)
        time.sleep(SETTLE_SECONDS)


def steady(wine, program, piece, peer):
    """Sarvinel records a paced station while streamripper records it all along; in each window
    state Sarvinel's session is stopped and started again with its button, so that stretches
    without a session and recording ones come in turn in the same process and prefix."""
    marks = {60: {}} if piece > 60 else {}
    settle = SETTLE_SECONDS * 2 + SESSION_SETTLE_SECONDS
    audio_seconds = CONNECT_SECONDS + 2 * (settle + 2 * PAIRS * (piece + settle)) + 60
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
    ours = program.start(station.url("Sarvinel"))
    recorders = [ours]
    if peer:
        recorders.append(streamripper(station.url("streamripper"), folder))
    runs = {state: {"idle": [], "recording": []} for state in STATES}
    with running(wine, program, recorders, station, folder):
        wait_connected(station, recorders)
        program.wait_shown(ours)
        time.sleep(SESSION_SETTLE_SECONDS)
        check_alive(recorders, "before the measurement")
        recording, elapsed = True, 0.0
        for state in STATES:
            if state == "tray":
                program.hide_in_tray(ours)
                time.sleep(SETTLE_SECONDS)
            for kind in stretch_order():
                if (kind == "recording") != recording:
                    recording = not recording
                    set_session(program, ours, station, recording)
                runs[state][kind].append(rates_of(wine, ours, piece, recorders, marks, elapsed))
                elapsed += piece
            marks["at the end of the stretches with the window " + STATES[state]] = \
                peak_memory(recorders)
        files = {r.name: count_files(r.output_folder) for r in recorders}
    report_steady(piece, runs, files, marks, peer)
    return runs


def spread(values, unit=" %", digits=2):
    """The median of `values`, with the smallest and largest beside it."""
    def form(value):
        return "%.*f%s" % (digits, value, unit)
    return "%s (%s to %s)" % (form(statistics.median(values)), form(min(values)),
                              form(max(values)))


def difference(recording, idle):
    """The median of `recording` less that of `idle` when it is larger than the spread of
    `idle`, else "within noise"."""
    noise = max(idle) - min(idle)
    change = statistics.median(recording) - statistics.median(idle)
    if abs(change) > noise:
        return "%+.2f %%, more than the %.2f %% over which it spreads without a session" % (
            change, noise)
    return "within noise: no more than the %.2f %% over which it spreads without a session" % (
        noise)


def report_steady(piece, runs, files, marks, peer):
    print("steady: a %d kbit/s station, a title every %d s, one file per title%s; in each window "
          "state %d stretches of %.0f s recording and %d without a session, taken in turn; "
          "%% of one core as median (smallest to largest)" % (
              STEADY_KBPS, STEADY_TITLE_SECONDS,
              "; streamripper records it all along" if peer else "", PAIRS, piece, PAIRS))
    for state, heading in STATES.items():
        idle, recording = runs[state]["idle"], runs[state]["recording"]
        exe = [s["exe"] for s in recording]
        print("  window %s:" % heading)
        print("    Sarvinel.exe recording        %s; without a session %s" % (
            spread(exe), spread([s["exe"] for s in idle])))
        if peer:
            theirs = [s["streamripper"] for s in recording]
            print("    streamripper                  %s" % spread(theirs))
            if min(theirs) > 0:
                print("    Sarvinel.exe / streamripper   %s   (each recording stretch's own; a lower"
                      " bound: Sarvinel's work in its wineserver is left out)" % spread(
                          [e / t for e, t in zip(exe, theirs)], "x", 1))
            else:
                print("    Sarvinel.exe / streamripper   not measured: streamripper used no CPU"
                      " in a stretch")
        server = {kind: [s["server"] for s in stretches]
                  for kind, stretches in runs[state].items()}
        print("    its wineserver recording      %s" % spread(server["recording"]))
        print("    its wineserver, no session    %s" % spread(server["idle"]))
        print("    the wineserver's increase     %s" % difference(server["recording"],
                                                                server["idle"]))
        wine_names = sorted(set().union(*(s["wine"] for s in recording)))
        parts, quiet = [], []
        for name in wine_names:
            values = [s["wine"].get(name, 0.0) for s in recording]
            if max(values) >= 0.005:
                parts.append("%s %s" % (name, spread(values)))
            else:
                quiet.append(name)
        if quiet:
            parts.append("%s 0.00 %%" % ", ".join(quiet))
        if parts:
            print("    Wine's own processes while recording, not counted: " + "; ".join(parts))
    for at, peaks in marks.items():
        if peaks:
            print("  peak memory %s: %s" % (
                "%.0f s into the measurement" % at if isinstance(at, (int, float)) else at,
                ", ".join("%s %s" % (name, mb(kb)) for name, kb in sorted(peaks.items()))))
    print("  files recorded: %s" % ", ".join(
        "%s %d" % (name, n) for name, n in sorted(files.items())))


# ---- bursts --------------------------------------------------------------------------------

def title_files(folder):
    """number -> the bytes of each title's file in `folder` and below, for the titles "Burst
    <number>" (streamripper puts an empty artist before the title), and the names of files of
    no such title."""
    found, strange = {}, []
    for root, _, names in os.walk(folder):
        for name in names:
            stem = name[:-4] if name.endswith(".mp3") else None
            if stem and stem.startswith(" - "):
                stem = stem[3:]
            number = stem[6:] if stem and stem.startswith("Burst ") else ""
            if number.isdigit() and int(number) not in found:
                with open(os.path.join(root, name), "rb") as f:
                    found[int(number)] = f.read()
            else:
                strange.append(os.path.relpath(os.path.join(root, name), folder))
    return found, strange


def recorded_size(path):
    """The size of the file at `path`, or of all files in the folder at `path`."""
    if os.path.isdir(path):
        return sum(os.path.getsize(os.path.join(root, name))
                   for root, _, names in os.walk(path) for name in names)
    return os.path.getsize(path) if os.path.exists(path) else 0


def held_audio(path, expected, burst_audio, kind):
    """What the file at `path`, or the files per title in the folder at `path`, hold: how many
    bytes, whether they are the audio `expected` (the end of the burst's audio) as far as they
    go, and for files per title, how far from the title changes they part and which files
    belong to no title."""
    if kind.single_file:
        written = b""
        if os.path.exists(path):
            with open(path, "rb") as f:
                written = f.read()
        return {"bytes": len(written), "exact": written == expected[:len(written)]}
    files, strange = title_files(path)
    numbers = sorted(files)
    written = b"".join(files[n] for n in numbers)
    # Where each file ends in the burst's audio, against the change to the following title.
    parted, at = 0, len(burst_audio) - len(expected)
    for n, following in zip(numbers, numbers[1:]):
        at += len(files[n])
        off = at - (following + 1) * kind.meta_interval
        parted = off if abs(off) > abs(parted) else parted
    return {"bytes": len(written), "exact": written == expected[:len(written)] and not strange,
            "files": len(files), "strange": strange, "parted": parted}


def burst(wine, program, megabytes, kind, peer):
    """Both programs record the same burst, at the same time, into one file each or one file
    per title."""
    # Whole periods, as a station sends them: a recorder waits for the rest of a period.
    audio = mp3_frames(megabytes * 1024 * 1024 // kind.meta_interval * kind.meta_interval)
    deadline = 60 + megabytes  # a megabyte a second is far slower than either program
    wire = interleave(audio, kind.meta_interval, kind.periods_per_title,
                      lambda p: "Burst %d" % p, kind.title_after_last)
    go = threading.Event()
    station = Station(station_headers("Burst", STEADY_KBPS, kind.meta_interval), wire, go=go)
    folder = tempfile.mkdtemp(prefix="bench-burst-")
    ripped = os.path.join(folder, "streamripper")
    os.makedirs(ripped)
    if kind.single_file:
        os.makedirs(os.path.join(folder, "sarvinel"))
        watched = {"Sarvinel": os.path.join(folder, "sarvinel", "burst.mp3"),
                   "streamripper": os.path.join(ripped, "burst.mp3")}
        ours = program.start(station.url("Sarvinel"), watched["Sarvinel"])
        expected = {"Sarvinel": audio, "streamripper": audio}
    else:
        ours = program.start(station.url("Sarvinel"))
        watched = {"Sarvinel": ours.output_folder, "streamripper": ripped}
        # Sarvinel opens a file at the first title, which comes after the first period: what
        # comes before it belongs to no title. streamripper keeps it in its first file.
        expected = {"Sarvinel": audio[kind.meta_interval:], "streamripper": audio}
    recorders = [ours]
    if peer:
        recorders.append(streamripper(station.url("streamripper"), ripped,
                                      watched["streamripper"] if kind.single_file else None))
    with running(wine, program, recorders, station, folder):
        wait_connected(station, recorders)
        time.sleep(SETTLE_SECONDS)
        check_alive(recorders, "before the burst")
        before_kb = {r.name: memory_kb(r.pid)[0] for r in recorders}
        server = wine.server_pid()
        meter = CpuMeter([r.pid for r in recorders] + [server])
        meter.start()
        go.set()
        # The meter of each program stops again whenever its files grow, so that it ends at the
        # last byte written; files that stay short while the station is silent end the wait
        # after QUIET_SECONDS, and what came so far is reported.
        size, grown, history, finished = {}, {}, {}, set()
        limit = time.monotonic() + deadline
        while len(finished) < len(recorders) and time.monotonic() < limit:
            meter.poll()
            for r in recorders:
                if r.name in finished:
                    continue
                now = recorded_size(watched[r.name])
                if now != size.get(r.name, 0):
                    size[r.name] = now
                    grown[r.name] = meter.stop([r.pid, server] if r is ours else [r.pid])
                    history.setdefault(r.name, []).append((grown[r.name], now))
                if now >= len(expected[r.name]) or not r.alive() or \
                        time.monotonic() - meter.t0 - grown.get(r.name, 0.0) > QUIET_SECONDS:
                    finished.add(r.name)
            time.sleep(0.02)
        meter.stop([pid for pid in meter.pids if pid not in meter.stopped])
        figures = {}
        for r in recorders:
            held = held_audio(watched[r.name], expected[r.name], audio, kind)
            held.update({
                "cpu": meter.used(r.pid),
                "seconds": grown.get(r.name),
                "missing": len(expected[r.name]) - held["bytes"],
                "before_kb": before_kb[r.name],
                "peak_kb": memory_kb(r.pid)[1],
                "ended": not r.alive(),
                "history": history.get(r.name, []),
                "audio_bytes": len(audio),
            })
            figures[r.name] = held
        figures["Sarvinel"]["server"] = meter.used(server)
        figures["Sarvinel"]["server_wall"] = meter.wall_of(server)
    return figures


def time_to(figures, length):
    """When a burst's files first held `length` bytes."""
    return next(t for t, size in figures["history"] if size >= length)


def last_wait(figures):
    """(bytes before, seconds) of a pause before the last growth of a burst's files, if any."""
    history = figures["history"]
    if len(history) >= 2 and history[-1][0] - history[-2][0] >= WAIT_SECONDS:
        return history[-2][1], history[-1][0] - history[-2][0]
    return None


def report_burst(megabytes, kind, figures, baseline):
    def held(f):
        if kind.single_file:
            return "byte-exact: %s" % ("yes" if f["exact"] else "NO")
        parts = "%d files" % f["files"]
        if f["strange"]:
            parts += " and %d of no title (%s)" % (len(f["strange"]), ", ".join(f["strange"][:3]))
        parted = ("parted at the title changes" if f["parted"] == 0 else
                  "parted up to %s bytes %s the title changes" % (
                      "{:,}".format(abs(f["parted"])), "after" if f["parted"] > 0 else "before"))
        return "%s, %s; together byte-exact: %s" % (parts, parted, "yes" if f["exact"] else "NO")

    def outcome(f):
        if f["ended"]:
            return "it ended with %s bytes recorded; %s" % ("{:,}".format(f["bytes"]), held(f))
        if not f["seconds"]:
            return "nothing was recorded"
        if f["missing"]:
            return ("the last byte never came: %s bytes after %.2f s, the last %s held back "
                    "while the station was silent for %d s; so far %s" % (
                        "{:,}".format(f["bytes"]), f["seconds"], "{:,}".format(f["missing"]),
                        QUIET_SECONDS, held(f)))
        wait = last_wait(f)
        return "last byte after %.2f s%s; %s" % (
            f["seconds"], " (the last %s bytes %.2f s after the rest)" % (
                "{:,}".format(f["bytes"] - wait[0]), wait[1]) if wait else "", held(f))

    ours = figures["Sarvinel"]
    print("burst, %s, %s: %d MB (%s bytes of audio) as fast as it is read, a title every %d "
          "periods of %s bytes, %s after the last%s" % (
              kind.name, "one file" if kind.single_file else "one file per title", megabytes,
              "{:,}".format(ours["audio_bytes"]), kind.periods_per_title,
              "{:,}".format(kind.meta_interval), "one" if kind.title_after_last else "none",
              "; both programs at the same time" if len(figures) > 1 else ""))
    total = ours["cpu"] + ours["server"]
    note = ""
    if baseline is not None:
        note = " (%.2f s of the wineserver's is its rate without a session)" % (
            baseline / 100.0 * ours["server_wall"])
    print("  Sarvinel      CPU %.2f s + its wineserver %.2f s = %.2f s%s" % (
        ours["cpu"], ours["server"], total, note))
    print("                %s; memory %s before, peak %s" % (
        outcome(ours), mb(ours["before_kb"]), mb(ours["peak_kb"])))
    theirs = figures.get("streamripper")
    if theirs:
        print("  streamripper  CPU %.2f s; %s; memory %s before, peak %s" % (
            theirs["cpu"], outcome(theirs), mb(theirs["before_kb"]), mb(theirs["peak_kb"])))
        ratios = []
        if theirs["cpu"] > 0:
            ratios.append("%.1fx streamripper's CPU" % (total / theirs["cpu"]))
        # Files that stopped short compare at the bytes they hold.
        common = min(ours["bytes"], theirs["bytes"])
        if common and ours["seconds"] and theirs["seconds"]:
            mine, peer = time_to(ours, common), time_to(theirs, common)
            ratios.append("%.1fx its time to the %s" % (
                mine / peer, "last byte" if common == ours["bytes"] + ours["missing"] ==
                theirs["bytes"] + theirs["missing"] else
                "%s bytes that both hold" % "{:,}".format(common)))
            wait = last_wait(ours)
            if wait and theirs["seconds"] and theirs["bytes"] >= wait[0]:
                ratios.append("%.1fx to the %s bytes before its wait" % (
                    time_to(ours, wait[0]) / time_to(theirs, wait[0]),
                    "{:,}".format(wait[0])))
        if ratios:
            print("  Sarvinel takes " + "; ".join(ratios))


# ---- a start that failed -------------------------------------------------------------------

def report_failed_start(wine, program, reason):
    """What the prefix shows when a program did not start recording: its windows, its
    processes and a screenshot, kept with the prefix for a look."""
    print("FAILED: %s" % reason)
    print("  load average %.2f" % load_average())
    if wine.xvfb.poll() is not None:
        print("  the virtual display %s has gone: Xvfb ended with code %s (see %s)" % (
            wine.env["DISPLAY"], wine.xvfb.returncode, os.path.join(wine.folder, "xvfb.log")))
        with open(os.path.join(wine.folder, "xvfb.log"), errors="replace") as f:
            for line in f.read().splitlines()[-10:]:
                print("    " + line)
    code, windows = wine.window("list", timeout=30)
    print("  the windows of the prefix%s:" % ("" if code == 0 else
                                               " (bench_window.exe did not answer)"))
    for line in windows.splitlines():
        print("    " + line)
    print("  the processes of the prefix:")
    for pid in sorted(wine_processes(wine.prefix)):
        print("    " + process_line(pid))
    shot = os.path.join(wine.folder, "failed-start-%s.png" % time.strftime("%Y%m%d-%H%M%S"))
    print("  screenshot: %s" % (shot if wine.screenshot(shot) else "could not be taken"))
    log = os.path.join(program.folder, "wine.log")
    if os.path.exists(log):
        with open(log, errors="replace") as f:
            lines = f.read().splitlines()
        print("  what Wine said (%s, the last %d lines):" % (log, min(len(lines), 30)))
        for line in lines[-30:]:
            print("    " + line)
    print("  prefix kept: %s; program folder: %s" % (wine.prefix, program.folder))


def mb(kb):
    return "%.1f MB" % (kb / 1024.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--stretch-seconds", type=int, default=STRETCH_SECONDS,
                        help="each stretch of the steady measurement (default %(default)s s)")
    parser.add_argument("--megabytes", type=int, default=100)
    parser.add_argument("--long", action="store_true",
                        help="stretches of 200 s, with the peak memory at 60 s")
    parser.add_argument("--only", choices=("steady", "burst"))
    parser.add_argument("--no-peer", action="store_true", help="leave streamripper out")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)  # Wine wants its prefix as an absolute path
    if args.long:
        args.stretch_seconds = 200
    peer = not args.no_peer and shutil.which("streamripper") is not None
    if not peer and not args.no_peer:
        print("[bench] streamripper is not installed (apt-get install streamripper): no ratios",
              file=sys.stderr)

    cores = sorted(os.sched_getaffinity(0))
    print("load average %.2f at the start (%d cores); the benchmark runs on %s" % (
        load_average(), os.cpu_count(), "every core" if len(cores) == os.cpu_count() else
        "cores %s only" % ",".join(str(c) for c in cores)))
    wine = Wine(args.build)
    wine.start()
    program = Program(wine, args.build)
    failed = False
    try:
        baseline = None
        if args.only in (None, "steady"):
            runs = steady(wine, program, args.stretch_seconds, peer)
            baseline = statistics.median(s["server"] for s in runs["shown"]["idle"])
        if args.only in (None, "burst"):
            for kind in BURSTS:
                report_burst(args.megabytes, kind,
                             burst(wine, program, args.megabytes, kind, peer), baseline)
    except StartFailed:
        failed = True  # reported where it happened, while the programs still ran
    finally:
        wine.stop()
    print("load average %.2f at the end" % load_average())
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
