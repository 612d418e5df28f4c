#!/usr/bin/env python3
"""End-to-end: the real program on a virtual X display, as a person meets it.

A first start from an empty program directory (a copy of the executable) with the
documents under a separate current directory: the window named "Vornaki1.2" appears
at 810 x 666, the default image list is written at start-up, and a close request
(WM_DELETE_WINDOW, as a window manager's close sends it) ends the program with exit
code 0 after writing both catalogue files.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, protocol

TIMEOUT = 60


def wait_for(predicate, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit(f"FAIL: timed out waiting for {what}")


def find_window(dpy, title):
    root = dpy.screen().root
    stack = [root]
    while stack:
        w = stack.pop()
        try:
            name = w.get_full_property(dpy.intern_atom("_NET_WM_NAME"), dpy.intern_atom("UTF8_STRING"))
            text = name.value.decode("utf-8") if name else (w.get_wm_name() or "")
            attrs = w.get_attributes()
        except Exception:
            continue
        if text == title and attrs.map_state == X.IsViewable:
            return w
        try:
            stack.extend(w.query_tree().children)
        except Exception:
            pass
    return None


def main():
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="vornaki-e2e-")
    xvfb = None
    proc = None
    try:
        program_dir = os.path.join(work, "program")
        current_dir = os.path.join(work, "documents")
        os.makedirs(program_dir)
        os.makedirs(os.path.join(current_dir, "robot2"))
        exe = os.path.join(program_dir, "vornaki")
        shutil.copy2(program, exe)
        with open(os.path.join(current_dir, "robot2", "1-1.vrn"), "wb") as f:
            f.write("②C 复制\r\n".encode("gbk"))

        display_number = 90 + os.getpid() % 50
        xvfb = subprocess.Popen(["Xvfb", f":{display_number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(os.environ)
        env["DISPLAY"] = f":{display_number}"
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("WAYLAND_DISPLAY", None)

        def open_display():
            try:
                return display.Display(env["DISPLAY"])
            except Exception:
                return None

        dpy = wait_for(open_display, "the virtual display")
        # The program probes a public web page at start-up. A test never reaches beyond
        # this machine: run it in a network namespace of its own, where nothing but the
        # (down) loopback exists, so the probe fails at once and the banners stay hidden.
        # The X connection goes through the display's socket file, which the namespace
        # does not hide.
        command = [exe]
        if shutil.which("unshare") and os.geteuid() == 0:
            command = ["unshare", "--net", "--", exe]
        else:
            env["http_proxy"] = env["HTTP_PROXY"] = "http://127.0.0.1:1"
            env["no_proxy"] = env["NO_PROXY"] = ""
        proc = subprocess.Popen(command, cwd=current_dir, env=env)
        window = wait_for(lambda: find_window(dpy, "Vornaki1.2"), "the main window")
        geometry = window.get_geometry()
        if (geometry.width, geometry.height) != (810, 666):
            raise SystemExit(f"FAIL: window is {geometry.width} x {geometry.height}, expected 810 x 666")

        pelk = os.path.join(program_dir, "pelk.pkx")
        tuvo = os.path.join(program_dir, "tuvo.pkx")
        if not os.path.exists(pelk) or os.path.getsize(pelk) != 33966:
            raise SystemExit("FAIL: the default image list was not written at start-up")
        if os.path.exists(tuvo):
            raise SystemExit("FAIL: the catalogue definition was written before shutdown")

        protocols = dpy.intern_atom("WM_PROTOCOLS")
        delete = dpy.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        dpy.flush()
        try:
            code = proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise SystemExit("FAIL: the program did not end after the close request")
        if code != 0:
            raise SystemExit(f"FAIL: exit code {code}")
        if not os.path.exists(tuvo) or os.path.getsize(tuvo) == 0:
            raise SystemExit("FAIL: the catalogue definition was not written at shutdown")
        if os.path.getsize(pelk) == 0:
            raise SystemExit("FAIL: the image list was not written at shutdown")
        print("e2e: window 810 x 666 named Vornaki1.2, close request ended it with exit code 0")
    finally:
        if proc and proc.poll() is None:
            proc.kill()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
