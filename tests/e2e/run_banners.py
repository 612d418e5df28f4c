#!/usr/bin/env python3
"""End-to-end: the web banners of the real program, online, and their helper's end.

The real program, a copy alone in a program directory of its own (so it finds its web
helper where the build put it), starts on a desktop with a window manager. Its start-up
probe and the banner pages go through an HTTP proxy of the test's own on the loopback,
which answers the probe and serves each banner page in a colour of its own. The three
banners must show their pages inside their frames in the window, clipped to the frames.
Then the program is killed outright (SIGKILL, no chance to clean up): its web helper and
every process the helper started must go with it. A second start ends on SIGTERM instead,
as a logout ends it: in order, with exit code 0, the catalogue written, and again nothing
of the helper left.

Online here never means the Internet: where the test may, the program and the proxy run
in a network namespace of their own with nothing but a loopback. The desktop's X server
stays outside it: one started inside would see none of the other desktops' sockets there
and take a display number that is in use.
"""
import http.server
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, DesktopError, end_on_sigterm, grab_rgb, lone_program, wait_until  # noqa: E402

TIMEOUT = 120
# Window position, then each banner frame's place in the window and its page's colour.
WINDOW = (50, 50)
FRAMES = {
    "top.html": ((274, 9, 450, 32), (200, 30, 30)),
    "vq.html": ((622, 49, 180, 90), (30, 160, 60)),
    "vrn.html": ((7, 643, 795, 20), (40, 60, 210)),
}


def fail(message):
    raise SystemExit(f"FAIL: {message}")


class Proxy(http.server.ThreadingHTTPServer):
    """An HTTP proxy that answers everything itself: the probe with one byte, each banner
    page with a page of its colour, anything else with 404."""

    daemon_threads = True

    def __init__(self):
        self.requests = []
        super().__init__(("127.0.0.1", 0), ProxyHandler)


class ProxyHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.server.requests.append(self.path)
        name = self.path.rsplit("/", 1)[-1]
        if name in FRAMES:
            r, g, b = FRAMES[name][1]
            body = (f"<html><body style='margin:0;background:rgb({r},{g},{b})'></body></html>").encode()
            status = 200
        elif self.path.endswith("/") and self.path.count("/") == 3:
            body, status = b"x", 200
        else:
            body, status = b"not here", 404
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def serve_and_run(exe, current_dir):
    """The part that runs in the private network: the loopback up, the proxy on it, and
    the program started through the proxy. Prints the program's process number, then
    waits for it to end."""
    if os.environ.get("VORNAKI_E2E_PRIVATE_NETWORK"):
        ip = shutil.which("ip") or "/sbin/ip"
        if subprocess.run([ip, "link", "set", "lo", "up"]).returncode != 0:
            fail("could not bring up the loopback in the private network")
    proxy = Proxy()
    threading.Thread(target=proxy.serve_forever, daemon=True).start()
    address = f"http://127.0.0.1:{proxy.server_address[1]}"
    env = dict(os.environ, http_proxy=address, HTTP_PROXY=address, no_proxy="", NO_PROXY="")
    viewer = subprocess.Popen([exe], cwd=current_dir, env=env)
    print(viewer.pid, flush=True)
    print(viewer.wait(), flush=True)
    sys.stderr.write(f"proxy: {proxy.requests}\n")


def private_network_prefix():
    """How to start a command in a network namespace of its own with nothing but a
    loopback, where this machine allows it; the X server stays outside, where the
    program reaches it through its socket file."""
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return []
    if subprocess.run(["unshare", "--net", "--", "true"], capture_output=True).returncode != 0:
        return []
    return ["unshare", "--net", "--"]


def process_table():
    """{pid: (parent pid, state)} of every process."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rindex(b")") + 2:].split()
        table[int(entry)] = (int(fields[1]), fields[0].decode())
    return table


def descendants(pid):
    table = process_table()
    found, frontier = set(), {pid}
    while frontier:
        frontier = {p for p, (parent, _) in table.items() if parent in frontier} - found
        found |= frontier
    return found


def alive(pids):
    table = process_table()
    return {p for p in pids if p in table and table[p][1] != "Z"}


def colour_close(pixel, colour, slack=24):
    return all(abs(a - b) <= slack for a, b in zip(pixel, colour))


def main():
    if sys.argv[1] == "--serve":
        serve_and_run(sys.argv[2], sys.argv[3])
        return
    end_on_sigterm()
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="vornaki-e2e-banners-")
    try:
        exe, _, current_dir = lone_program(program, work)

        with Desktop(wm=True) as desk:
            prefix = private_network_prefix()
            family = run_online(desk, prefix, exe, current_dir, signal.SIGKILL)
            definition = os.path.join(os.path.dirname(exe), "tuvo.pkx")
            if os.path.exists(definition):
                fail("the catalogue was written although the program was killed")
            run_online(desk, prefix, exe, current_dir, signal.SIGTERM)
            if not os.path.exists(definition) or os.path.getsize(definition) == 0:
                fail("the catalogue was not written at SIGTERM")
        print(f"e2e: three banners shown in their frames; after a kill, none of {len(family)} helper processes "
              "is left; SIGTERM ended the program in order with its helper")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def run_online(desk, prefix, exe, current_dir, end_signal):
    """Starts the program behind the proxy, waits for its banners and ends it with the
    signal; gives the processes of its web helper that had to end with it."""
    env = dict(os.environ, VORNAKI_E2E_PRIVATE_NETWORK="1" if prefix else "")
    server = desk.popen(prefix + [sys.executable, os.path.abspath(__file__), "--serve", exe, current_dir],
                        env=env, stdout=subprocess.PIPE)
    line = server.stdout.readline().strip()
    if not line.isdigit():
        fail("the program did not start behind the test's proxy")
    viewer = int(line)
    dpy = desk.connect()
    root = dpy.screen().root

    def banner_shown(name):
        (x, y, w, h), colour = FRAMES[name]
        pixels = grab_rgb(root, WINDOW[0] + x, WINDOW[1] + y, w, h)
        # Every pixel of the frame shows the page: the view's border and scroll
        # bars lie outside the frame and are clipped away.
        return all(colour_close(pixels[i:i + 3], colour) for i in range(0, len(pixels), 3))

    for name in FRAMES:
        try:
            wait_until(lambda: server.poll() is None and banner_shown(name), f"the banner {name}", TIMEOUT)
        except DesktopError:
            desk.screenshot(os.path.abspath("e2e-banners-failure.png"))
            fail(f"the banner {name} did not show its page in its frame")
    # Around the frames the window's own picture shows, not a page.
    (x, y, w, h), colour = FRAMES["vq.html"]
    left_of_side = grab_rgb(root, WINDOW[0] + x - 3, WINDOW[1] + y + 10, 1, 1)
    if colour_close(left_of_side, colour):
        fail("the side banner's page shows outside its frame")

    helpers = [p for p, (parent, _) in process_table().items()
               if parent == viewer and open(f"/proc/{p}/comm").read().strip() == "vornaki-web"]
    if len(helpers) != 1:
        fail(f"expected one web helper under the program, found {helpers}")
    family = descendants(viewer)
    os.kill(viewer, end_signal)
    try:
        wait_until(lambda: not alive(family | {viewer}), "the web helper and its processes to end", 30)
    except DesktopError:
        fail(f"left running after {signal.Signals(end_signal).name}: {sorted(alive(family | {viewer}))}")
    code = server.stdout.readline().decode().strip()
    expected = str(-end_signal) if end_signal == signal.SIGKILL else "0"
    if code != expected:
        fail(f"the program ended with {code!r} after {signal.Signals(end_signal).name}, expected {expected}")
    server.wait(timeout=TIMEOUT)
    dpy.close()
    return family


if __name__ == "__main__":
    main()
