#!/usr/bin/python3
"""A private X desktop for tests: Xvfb, optionally openbox and an XEmbed tray (trayer).

As a module (Debian's python3, which has python3-xlib)::

    from desktop import Desktop

    with Desktop(wm=True, tray=True) as desk:
        proc = desk.popen([program], cwd=folder)      # DISPLAY etc. already set
        dpy = desk.connect()                          # an Xlib connection of your own
        ...
        desk.screenshot("moment.png")                 # the whole screen as a PNG

As a command::

    /usr/bin/python3 tests/e2e/desktop.py [--wm] [--tray] [--screen 1280x1024x24]
                                          [--timeout 60] -- command args...

runs the command on a fresh desktop and exits with its exit code (128 + the signal's number
when a signal ended it; 125 when the desktop could not be started).

What it does and guarantees:

- Xvfb picks a free display itself (-displayfd), so any number of desktops can run side by
  side (parallel CTest) without colliding; it listens on no TCP port. A client reaches it
  through its socket file under /tmp/.X11-unix, which a network namespace does not hide.
- --wm starts openbox with a minimal configuration of its own (click to focus and raise,
  focus for new windows, drag a title bar to move). Openbox gets a temporary HOME and XDG
  folders, so neither the user's nor the system's configuration and menu are read and
  nothing is written into the user's home (openbox writes only its log, there). It runs
  as root as it is, and needs no session manager or bus. It counts as up when it owns the
  WM_S0 selection and the root window's _NET_SUPPORTING_WM_CHECK names a live check window.
- --tray starts trayer, a system tray of the XEmbed kind, along the bottom edge; up when it
  owns _NET_SYSTEM_TRAY_S0. A Qt program then shows its QSystemTrayIcon there as an
  embedded child window of trayer's panel.
- Commands get DISPLAY, QT_QPA_PLATFORM=xcb and no WAYLAND_DISPLAY. They get no D-Bus
  session bus (DBUS_SESSION_BUS_ADDRESS is removed), so nothing reaches the bus of the
  desktop the tests were started from, and Qt's tray icon never goes to a StatusNotifier
  host outside this desktop.
- Teardown (stop(), or leaving the with block) ends every process that the desktop
  started, each with its whole process group, and removes the desktop's temporary folder.
  The command-line wrapper tears down on SIGTERM, SIGINT and SIGHUP too; a script that
  uses the module should turn SIGTERM into an exception for that (run_window.py does).
  Should the Python process be killed outright (SIGKILL), the kernel's parent-death
  signal still ends Xvfb, openbox, trayer and every client started with popen(); only
  the temporary folder is left then.
"""
import argparse
import ctypes
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display as xdisplay
from Xlib.error import DisplayError, XError

DEFAULT_TIMEOUT = 60.0
DEFAULT_SCREEN = "1280x1024x24"

_PR_SET_PDEATHSIG = 1

# A plain click is bound in the Client context only: openbox passes those on to the
# window. Bound in the Frame context, it would be taken by openbox and never reach the
# program.
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <mouse>
    <dragThreshold>3</dragThreshold>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Middle" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""

OPENBOX_MENU = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_menu xmlns="http://openbox.org/3.4/menu"><menu id="root-menu" label="Openbox"/></openbox_menu>
"""


class DesktopError(RuntimeError):
    """The desktop, or something a test waited for on it, did not come up."""


def wait_until(predicate, what, timeout=DEFAULT_TIMEOUT, interval=0.05):
    """Polls predicate until it returns a true value, and returns that value.

    Raises DesktopError naming `what` when the time runs out.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise DesktopError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def _die_with_parent():
    # Runs in the child between fork and exec: a new process group, so that teardown can
    # end the child and everything it started in one go, and the kernel's SIGKILL should
    # the test itself be killed before it could tear down.
    os.setpgrp()
    try:
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def _has_ended(proc):
    """Whether the process has ended, without reaping it.

    An unreaped process keeps its number, and with it the number of its process group:
    only then can a signal to the group never reach a stranger that was given the number
    again (pid_max can be as low as 32768, and a busy machine goes round it quickly).
    """
    if proc.returncode is not None:
        return True
    try:
        return os.waitid(os.P_PID, proc.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None
    except ChildProcessError:
        return True


def _end_group(proc, grace=5.0):
    """Ends a process started by Desktop and everything in its process group."""
    if proc is None:
        return
    if proc.returncode is not None:
        # Reaped already (a test waited for it): its number is free and may belong to
        # another process now, so nothing is sent to it.
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(proc.pid, sig)
        except (ProcessLookupError, PermissionError):
            pass
        deadline = time.monotonic() + grace
        while not _has_ended(proc) and time.monotonic() < deadline:
            time.sleep(0.02)
        if _has_ended(proc):
            break
    # The leader has ended but is not reaped yet: what is left of its group goes now.
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    proc.wait()


def lone_program(program, work):
    """Puts a copy of the program alone in a program directory of its own under `work`,
    with a separate current directory holding an empty documents folder, as a user who
    starts the program from elsewhere has them.

    Returns (the copy, its program directory, the current directory).
    """
    program_dir = os.path.join(work, "program")
    current_dir = os.path.join(work, "documents")
    os.makedirs(program_dir)
    os.makedirs(os.path.join(current_dir, "robot2"))
    exe = os.path.join(program_dir, os.path.basename(program))
    shutil.copy2(program, exe)
    return exe, program_dir, current_dir


def end_on_sigterm():
    """A time-out of the test runner ends a test with SIGTERM: leave through the usual
    way then, so that a desktop in a with block is torn down."""
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))


def write_png(path, width, height, rgb):
    """Writes 8-bit RGB pixels (rows top to bottom, no padding) as a PNG file."""
    stride = width * 3
    raw = b"".join(b"\x00" + rgb[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def grab_rgb(window, x, y, width, height):
    """The pixels of a rectangle of a window (or the root) as packed 8-bit RGB bytes.

    Assumes the 24-bit TrueColor visual that Desktop's screens use (32 bits a pixel,
    blue, green, red, pad in memory).
    """
    image = window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    if isinstance(data, str):
        data = data.encode("latin-1")
    rgb = bytearray(width * height * 3)
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    return bytes(rgb)


class Desktop:
    """A virtual X desktop of its own; see the module's description."""

    def __init__(self, wm=False, tray=False, screen=DEFAULT_SCREEN, timeout=DEFAULT_TIMEOUT):
        self.wm = wm
        self.tray = tray
        self.screen = screen
        self.timeout = timeout
        self.display = None  # ":N" once started
        self._dir = None
        self._xvfb = None
        self._openbox = None
        self._trayer = None
        self._clients = []
        self._dpy = None

    # -- life cycle -------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def start(self):
        try:
            self._dir = tempfile.mkdtemp(prefix="vornaki-desktop-")
            self._start_xvfb()
            self._dpy = wait_until(self._try_connect, "a connection to the virtual display", self.timeout)
            if self.wm:
                self._start_openbox()
            if self.tray:
                self._start_trayer()
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        """Ends every process of the desktop; safe to call more than once."""
        # A part of the desktop that ended by itself explains a test's broken connection.
        for name, proc in (("Xvfb", self._xvfb), ("openbox", self._openbox), ("trayer", self._trayer)):
            if proc is not None and _has_ended(proc):
                proc.wait()
                sys.stderr.write(f"desktop: {name} ended by itself with {proc.returncode}; "
                                 f"its log: {self._log_tail(name)!r}\n")
        for proc in reversed(self._clients):
            _end_group(proc)
        self._clients = []
        if self._dpy is not None:
            try:
                self._dpy.close()
            except Exception:
                pass
            self._dpy = None
        for name in ("_trayer", "_openbox", "_xvfb"):
            _end_group(getattr(self, name))
            setattr(self, name, None)
        if self._dir:
            shutil.rmtree(self._dir, ignore_errors=True)
            self._dir = None

    # -- for tests --------------------------------------------------------------------

    def env(self, base=None):
        """The environment for a client of this desktop, from `base` (os.environ by default)."""
        env = dict(os.environ if base is None else base)
        env["DISPLAY"] = self.display
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        return env

    def popen(self, args, env=None, **kwargs):
        """Starts a client on this desktop; stop() ends it and its process group.

        `env` is passed through env() first. Other arguments go to subprocess.Popen.
        """
        proc = subprocess.Popen(args, env=self.env(env), preexec_fn=_die_with_parent, **kwargs)
        self._clients.append(proc)
        return proc

    def connect(self):
        """A new Xlib connection to this desktop; the caller closes it."""
        return xdisplay.Display(self.display)

    def screenshot(self, path):
        """Saves the whole screen as a PNG file."""
        root = self._dpy.screen().root
        geometry = root.get_geometry()
        write_png(path, geometry.width, geometry.height,
                  grab_rgb(root, 0, 0, geometry.width, geometry.height))

    # -- starting the parts -----------------------------------------------------------

    def _log(self, name):
        return open(os.path.join(self._dir, name + ".log"), "wb")

    def _log_tail(self, name):
        try:
            with open(os.path.join(self._dir, name + ".log"), "rb") as f:
                return f.read()[-2000:].decode("utf-8", "replace").strip()
        except OSError:
            return ""

    def _check_alive(self, proc, name):
        if proc.poll() is not None:
            raise DesktopError(f"{name} ended with exit code {proc.returncode}: {self._log_tail(name)}")

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        try:
            with self._log("Xvfb") as log:
                self._xvfb = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", self.screen],
                    stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(write_end,),
                    preexec_fn=_die_with_parent)
            os.close(write_end)
            write_end = -1
            # Xvfb writes the display's number once it accepts connections.
            received = b""
            deadline = time.monotonic() + self.timeout
            while not received.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0:
                    raise DesktopError("timed out waiting for Xvfb to name its display")
                ready, _, _ = select.select([read_end], [], [], min(left, 0.5))
                if ready:
                    chunk = os.read(read_end, 64)
                    if not chunk:
                        self._check_alive(self._xvfb, "Xvfb")
                        raise DesktopError("Xvfb closed its display pipe without naming a display")
                    received += chunk
                else:
                    self._check_alive(self._xvfb, "Xvfb")
            self.display = ":" + received.decode().strip()
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def _try_connect(self):
        self._check_alive(self._xvfb, "Xvfb")
        try:
            return xdisplay.Display(self.display)
        except (DisplayError, OSError):
            return None

    def _private_home(self):
        home = os.path.join(self._dir, "home")
        env = self.env()
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CONFIG_DIRS=os.path.join(home, ".config"))
        for key in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            os.makedirs(env[key], exist_ok=True)
        return env

    def _start_openbox(self):
        env = self._private_home()
        config = os.path.join(env["XDG_CONFIG_HOME"], "openbox")
        os.makedirs(config, exist_ok=True)
        rc = os.path.join(config, "rc.xml")
        with open(rc, "w") as f:
            f.write(OPENBOX_RC)
        with open(os.path.join(config, "menu.xml"), "w") as f:
            f.write(OPENBOX_MENU)
        with self._log("openbox") as log:
            self._openbox = subprocess.Popen(["openbox", "--sm-disable", "--config-file", rc], env=env,
                                             stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                             preexec_fn=_die_with_parent)
        wait_until(lambda: self._check_alive(self._openbox, "openbox") or self._wm_is_up(),
                   "openbox to manage the screen", self.timeout)

    def _wm_is_up(self):
        dpy = self._dpy
        if dpy.get_selection_owner(dpy.intern_atom("WM_S0")) == X.NONE:
            return False
        check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
        try:
            prop = dpy.screen().root.get_full_property(check, X.AnyPropertyType)
            if not prop or not prop.value:
                return False
            child = dpy.create_resource_object("window", prop.value[0])
            own = child.get_full_property(check, X.AnyPropertyType)
            return bool(own and own.value and own.value[0] == prop.value[0])
        except XError:
            return False

    def _start_trayer(self):
        env = self._private_home()
        with self._log("trayer") as log:
            self._trayer = subprocess.Popen(
                ["trayer", "--edge", "bottom", "--align", "center", "--widthtype", "request",
                 "--height", "24", "--SetDockType", "true", "--SetPartialStrut", "false"],
                env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=_die_with_parent)
        selection = self._dpy.intern_atom("_NET_SYSTEM_TRAY_S0")
        wait_until(lambda: self._check_alive(self._trayer, "trayer")
                   or self._dpy.get_selection_owner(selection) != X.NONE,
                   "trayer to own the system tray", self.timeout)


def _run_command(args):
    interrupted = []

    def on_signal(signum, _frame):
        interrupted.append(signum)
        raise KeyboardInterrupt

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, on_signal)
    try:
        desk = Desktop(wm=args.wm, tray=args.tray, screen=args.screen, timeout=args.timeout)
        try:
            desk.start()
        except DesktopError as error:
            print(f"desktop: {error}", file=sys.stderr)
            return 125
        try:
            proc = desk.popen(args.command)
            code = proc.wait()
            return 128 - code if code < 0 else code
        finally:
            desk.stop()
    except KeyboardInterrupt:
        return 128 + (interrupted[0] if interrupted else signal.SIGINT)


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Run a command on a private virtual X desktop and return its exit code.",
        usage="%(prog)s [--wm] [--tray] [--screen WxHxD] [--timeout S] -- command args...")
    parser.add_argument("--wm", action="store_true", help="run openbox as the window manager")
    parser.add_argument("--tray", action="store_true", help="run trayer as an XEmbed system tray")
    parser.add_argument("--screen", default=DEFAULT_SCREEN, help="screen size and depth (default %(default)s)")
    parser.add_argument("--timeout", type=float, default=DEFAULT_TIMEOUT,
                        help="seconds to wait for each part of the desktop (default %(default)s)")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    if args.command and args.command[0] == "--":
        args.command = args.command[1:]
    if not args.command:
        parser.error("no command given")
    return _run_command(args)


if __name__ == "__main__":
    sys.exit(main())
