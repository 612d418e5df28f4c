#!/usr/bin/env python3
"""Start-up of the viewer against a floor, side by side in one run.

Starts the viewer offline (its start-up probe refused at once) and the floor program
(a bare Qt Widgets window showing one 810 x 666 picture) several times each, in turn,
on a virtual X display of their own, and prints for both the median time from exec to
the map of the 810 x 666 window and the median peak resident memory, with their ratios.

In the same turns it starts the viewer a third way, with an endless probe answer: its
HTTP proxy is a server of this script's own on the loopback that answers every request
with 200 and a body that never ends, sent as fast as the socket takes it. That viewer is
online, so it starts its web helper, whose memory must not count: its peak memory, and
the ones it is set against, are each process's own high-water mark (VmHWM), read just
before the close request, where the offline lines take wait4's, which covers reaped
children too. It is reported against the floor and against the offline viewer.
The machine is shared and noisy: only the ratios mean anything.

    startup.py BUILD_DIR [--runs N]
"""
import argparse
import multiprocessing
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display, protocol

SIZE = (810, 666)
TIMEOUT = 60


def start_display():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def answer_endlessly(connection):
    with connection:
        request = b""
        try:
            while b"\r\n\r\n" not in request:
                chunk = connection.recv(4096)
                if not chunk:
                    return
                request += chunk
            # No length and no chunks: the body lasts until the connection closes.
            connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n")
            piece = b"x" * 65536
            while True:
                connection.sendall(piece)
        except OSError:
            pass  # the client went away


def serve_endlessly(listener):
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=answer_endlessly, args=(connection,), daemon=True).start()


def start_endless_server():
    """A process of its own, so that its sending does not hold up this one's watch for
    the window; gives the process and the address to use as the HTTP proxy."""
    listener = socket.create_server(("127.0.0.1", 0))
    address = "http://127.0.0.1:%d" % listener.getsockname()[1]
    server = multiprocessing.get_context("fork").Process(target=serve_endlessly, args=(listener,), daemon=True)
    server.start()
    listener.close()
    return server, address


def own_peak_kib(pid):
    """The process's own peak resident memory so far, without any child's."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise SystemExit(f"no VmHWM for process {pid}")


def run_once(command, cwd, env, dpy):
    """Seconds from exec to the map of the program's 810 x 666 window, the resource
    usage that wait4 gives (its peak covers reaped children) and the program's own
    peak KiB."""
    root = dpy.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    start = time.perf_counter()
    proc = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = None
    deadline = start + TIMEOUT
    while window is None:
        if time.perf_counter() > deadline or proc.poll() is not None:
            proc.kill()
            raise SystemExit(f"{command[0]}: no {SIZE[0]} x {SIZE[1]} window appeared")
        if not dpy.pending_events():
            time.sleep(0.0005)
            continue
        event = dpy.next_event()
        if event.type == X.MapNotify:
            mapped = time.perf_counter()
            try:
                geometry = event.window.get_geometry()
            except Exception:
                continue
            if (geometry.width, geometry.height) == SIZE:
                window = event.window
    elapsed = mapped - start
    root.change_attributes(event_mask=0)
    # Let whatever start-up work follows the map finish before the peak is read.
    time.sleep(0.5)
    own_peak = own_peak_kib(proc.pid)
    protocols = dpy.intern_atom("WM_PROTOCOLS")
    delete = dpy.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                                   data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    dpy.flush()
    deadline = time.perf_counter() + TIMEOUT
    while True:
        pid, _, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid == proc.pid:
            proc.returncode = 0  # reaped here, for the peak memory that only wait4 gives
            return elapsed, usage, own_peak
        if time.perf_counter() > deadline:
            proc.kill()
            raise SystemExit(f"{command[0]}: did not end after a close request")
        time.sleep(0.01)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    viewer = os.path.join(build, "vornaki")
    floor = os.path.join(build, "bench", "startup_floor")
    repository = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    work = tempfile.mkdtemp(prefix="vornaki-startup-")
    xvfb = None
    endless_server = None
    try:
        # The viewer as a user has it: its own program directory, documents elsewhere.
        program_dir = os.path.join(work, "program")
        documents = os.path.join(work, "documents")
        os.makedirs(program_dir)
        shutil.copy2(viewer, program_dir)
        shutil.copytree(os.path.join(repository, "robot2"), os.path.join(documents, "robot2"))

        xvfb, name = start_display()
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        # Offline: the probe goes to a proxy that refuses at once, never off the machine.
        env.update(http_proxy="http://127.0.0.1:1", HTTP_PROXY="http://127.0.0.1:1", no_proxy="", NO_PROXY="")
        endless_server, endless_address = start_endless_server()
        endless_env = dict(env, http_proxy=endless_address, HTTP_PROXY=endless_address)
        if os.geteuid() == 0:
            # The web helper's engine refuses to start as root with its sandbox on; as
            # the banner tests do. Xvfb has no GPU.
            endless_env.update(QTWEBENGINE_DISABLE_SANDBOX="1", QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox")
        dpy = display.Display(name)

        viewer_command = [os.path.join(program_dir, "vornaki")]
        programs = {
            "floor": ([floor], work, env),
            "viewer": (viewer_command, documents, env),
            "endless": (viewer_command, documents, endless_env),
        }
        times = {key: [] for key in programs}
        peaks = {key: [] for key in programs}
        own_peaks = {key: [] for key in programs}
        # One warm-up each (disk caches), then all in turn so that they see the same noise.
        for key, (command, cwd, program_env) in programs.items():
            run_once(command, cwd, program_env, dpy)
        for _ in range(args.runs):
            for key, (command, cwd, program_env) in programs.items():
                elapsed, usage, own_peak = run_once(command, cwd, program_env, dpy)
                times[key].append(elapsed)
                peaks[key].append(usage.ru_maxrss / 1024.0)
                own_peaks[key].append(own_peak / 1024.0)

        floor_time = statistics.median(times["floor"])
        floor_peak = statistics.median(peaks["floor"])
        print(f"start-up, median of {args.runs} runs each, offline, exec to the map of the window:")
        for key in ("floor", "viewer"):
            t = statistics.median(times[key])
            m = statistics.median(peaks[key])
            print(f"  {key:7s} time {t * 1000:7.1f} ms  ({t / floor_time:4.2f} x floor)   "
                  f"peak memory {m:6.1f} MiB  ({m / floor_peak:4.2f} x floor)")

        offline_time = statistics.median(times["viewer"])
        t = statistics.median(times["endless"])
        own = {key: statistics.median(values) for key, values in own_peaks.items()}
        print("viewer with an endless probe answer, same runs; peak memory is the process's own (VmHWM),")
        print(f"  without the web helper's (own peaks: floor {own['floor']:.1f} MiB, offline viewer {own['viewer']:.1f} MiB):")
        print(f"  {'endless':7s} time {t * 1000:7.1f} ms  ({t / floor_time:4.2f} x floor, "
              f"{t / offline_time:4.2f} x offline viewer, {(t - offline_time) * 1000:+.1f} ms)")
        print(f"  {'':7s} peak memory {own['endless']:6.1f} MiB  ({own['endless'] / own['floor']:4.2f} x floor, "
              f"{own['endless'] / own['viewer']:4.2f} x offline viewer, {own['endless'] - own['viewer']:+.1f} MiB)")
    finally:
        if endless_server:
            endless_server.terminate()
            endless_server.join()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

if __name__ == "__main__":
    main()
