#!/usr/bin/env python3
"""Start-up of the viewer against a floor, side by side in one run.

Starts the viewer offline (its start-up probe refused at once) and the floor program
(a bare Qt Widgets window showing one 810 x 666 picture) several times each, in turn,
on a virtual X display of their own, and prints for both the median time from exec to
the map of the 810 x 666 window and the median peak resident memory, with their ratios.
The machine is shared and noisy: only the ratios mean anything.

    startup.py BUILD_DIR [--runs N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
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


def run_once(command, cwd, env, dpy):
    """Seconds from exec to the map of the program's 810 x 666 window, and peak KiB."""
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
            return elapsed, usage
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
        dpy = display.Display(name)

        programs = {
            "floor": ([floor], work),
            "viewer": ([os.path.join(program_dir, "vornaki")], documents),
        }
        times = {key: [] for key in programs}
        peaks = {key: [] for key in programs}
        # One warm-up each (disk caches), then the two in turn so both see the same noise.
        for key, (command, cwd) in programs.items():
            run_once(command, cwd, env, dpy)
        for _ in range(args.runs):
            for key, (command, cwd) in programs.items():
                elapsed, usage = run_once(command, cwd, env, dpy)
                times[key].append(elapsed)
                peaks[key].append(usage.ru_maxrss / 1024.0)

        floor_time = statistics.median(times["floor"])
        floor_peak = statistics.median(peaks["floor"])
        print(f"start-up, median of {args.runs} runs each, offline, exec to the map of the window:")
        for key in programs:
            t = statistics.median(times[key])
            m = statistics.median(peaks[key])
            print(f"  {key:7s} time {t * 1000:7.1f} ms  ({t / floor_time:4.2f} x floor)   "
                  f"peak memory {m:6.1f} MiB  ({m / floor_peak:4.2f} x floor)")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
