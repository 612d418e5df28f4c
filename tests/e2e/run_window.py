#!/usr/bin/python3
"""End-to-end: the real program on a desktop with a window manager and a system tray.

Walks the main road of a user with real X input (xdotool) on a private desktop (Xvfb,
openbox, trayer; see desktop.py), and checks what a person sees and the files written:

1. A first start from an empty program directory (a copy of the executable), with the
   documents under a separate current directory: the window "Vornaki1.2" appears at
   (50, 50) with 810 x 666, the default image list is written at start-up and the
   catalogue definition is not.
2. A click on the second entry of the first group marks it as the current entry, and a
   letter typed next still reaches the search box.
3. A click into the editor, Ctrl+Home and typed lines put text in front of the document.
4. A click into the search box, Ctrl+A, the Ctrl marker button (which replaces the selected
   text), a typed letter and Enter select the match in the editor, which shows the selection
   although the search box has the focus.
5. The minimise button makes the window iconic; a double-click on the program's icon in the
   tray brings it back.
6. The close button asks the leave question; Enter (Yes is the default) saves the document
   in code page 936 with CR LF line ends, and the program ends with exit code 0 after
   writing both catalogue files.

A second, short start in the same folders opens the help page through the help button in
the user's browser (found by the desktop's opener, xdg-open, as x-www-browser), then ends
on a close request (WM_PROTOCOLS / WM_DELETE_WINDOW, as a window manager's close sends it)
with exit code 0 and no question, since nothing was changed; it writes the catalogue
definition at shutdown.

A third start picks the second entry and edits its document; Cancel at the leave question
of a pick, and a rename of the third entry through its context menu, each leave the second
entry marked. The close button's leave question is then left open and the program gets
SIGTERM: it ends with exit code 0, the rename in "tuvo.pkx" and the document unsaved. A
fourth start gets SIGTERM as soon as it catches the signal, before its window shows: it
ends with exit code 0 once start-up has run, with "tuvo.pkx" whole.

The program probes a public web page at start-up; it runs in a network namespace of its own
(or, where that cannot be made, behind a proxy that refuses), so nothing leaves the machine.

Set VORNAKI_E2E_SHOTS to a folder to keep a screenshot of each step there. On a failure a
screenshot is saved in the current directory.
"""
import collections
import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from Xlib import X, protocol  # noqa: E402
from Xlib.error import XError  # noqa: E402

from desktop import Desktop, DesktopError, end_on_sigterm, grab_rgb, lone_program, wait_until  # noqa: E402

TIMEOUT = 60
TITLE = "Vornaki1.2"
QUESTION_TITLE = "请问您，需要保存吗？"
RENAME_TITLE = "重命名"
NEW_NAME = "Renamed"

# Places in the window, as the control table gives them: checked here independently of
# the layout in the code.
WINDOW_SIZE = (810, 666)
WINDOW_PLACE = (50, 50)
CATALOGUE = (7, 152, 150, 482)      # left, top, width, height
EDITOR = (162, 152, 641, 480)
SEARCH_BOX = (382, 61, 184, 22)
CTRL_MARKER = (371, 96, 65, 24)
MINIMISE = (725, 8, 40, 38)
CLOSE = (762, 8, 40, 38)
HELP = (204, 46, 96, 93)
HELP_PAGE = "http://www.vornaki.example.org/help.html"

FIRST_DOCUMENT = "②C 复制\r\n"
SECOND_DOCUMENT = "第二份文档\r\n②X 剪切\r\n"
TYPED_LINES = ["Typed by hand", "second line"]
SEARCH_LETTER = "x"   # after the Ctrl marker: "②x", found in the second document's "②X"
STRAY_LETTER = "k"    # typed after the pick; the search box must get it

ICONIC_STATE = 3
NORMAL_STATE = 1

# What a first start writes as "pelk.pkx": the built-in default image list, as committed.
DEFAULT_IMAGE_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                  "resources", "imagelists", "defaultimagelist.mitl")


class Failure(Exception):
    pass


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


class Session:
    """One desktop, the Xlib connection to it, and the real input that the walk gives."""

    def __init__(self, desk):
        self.desk = desk
        self.dpy = desk.connect()
        self.root = self.dpy.screen().root
        self.shots = os.environ.get("VORNAKI_E2E_SHOTS")
        self.shot_number = 0

    def atom(self, name):
        return self.dpy.intern_atom(name)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.desk.env(), check=True, timeout=TIMEOUT)

    def click(self, x, y, count=1):
        """A real left click (or several) at root coordinates."""
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", "--repeat", count, "--delay", 80, 1)

    def click_in(self, window, x, y, count=1):
        left, top = self.origin(window)
        self.click(left + x, top + y, count)

    def type_text(self, text):
        self.xdotool("type", "--delay", 30, text)

    def key(self, *keys):
        self.xdotool("key", "--delay", 30, *keys)

    def shot(self, name):
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            self.shot_number += 1
            self.desk.screenshot(os.path.join(self.shots, f"{self.shot_number:02d}-{name}.png"))

    # -- windows and their properties --------------------------------------------------

    def prop(self, window, name, kind=X.AnyPropertyType):
        try:
            value = window.get_full_property(self.atom(name), kind)
        except XError:
            return None
        return value.value if value is not None else None

    def title(self, window):
        value = self.prop(window, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        if value is not None:
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        try:
            return window.get_wm_name() or ""
        except XError:
            return ""

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except XError:
            return False

    def managed_window(self, title):
        """The viewable client window of the window manager with this title, or None."""
        for wid in self.prop(self.root, "_NET_CLIENT_LIST") or []:
            window = self.dpy.create_resource_object("window", wid)
            if self.title(window) == title and self.viewable(window):
                return window
        return None

    def active_window(self):
        value = self.prop(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else 0

    def wait_active(self, window, what):
        wait_until(lambda: self.active_window() == window.id, what, TIMEOUT)

    def origin(self, window):
        """The window's top-left corner in root coordinates."""
        where = window.translate_coords(self.root, 0, 0)
        return -where.x, -where.y

    def wm_state(self, window):
        value = self.prop(window, "WM_STATE", self.atom("WM_STATE"))
        return value[0] if value else None

    def net_wm_state(self, window):
        return set(self.prop(window, "_NET_WM_STATE") or [])

    def pixels(self, window, rect):
        return grab_rgb(window, *rect)

    def children(self, window):
        try:
            return window.query_tree().children
        except XError:
            return []


# -- what a person sees --------------------------------------------------------------------

def pixel(rgb, width, x, y):
    i = (y * width + x) * 3
    return rgb[i], rgb[i + 1], rgb[i + 2]


def far(a, b, limit=60):
    return sum(abs(p - q) for p, q in zip(a, b)) > limit


def most_common(rgb):
    return collections.Counter(rgb[i:i + 3] for i in range(0, len(rgb), 3)).most_common(1)[0][0]


def catalogue_rows(rgb, width, height):
    """Vertical runs [top, bottom) of the entries' pictures below the catalogue's first header.

    The catalogue draws each entry's 16-pixel picture 12 pixels from its left edge, centred
    in the entry's row, on the menu's background; a group header is a coloured band over
    the whole width. A person tells the entries apart the same way.
    """
    background = most_common(rgb)
    header_seen = False
    runs = []
    start = None
    for y in range(height):
        band = far(pixel(rgb, width, 3, y), background)
        picture = not band and any(far(pixel(rgb, width, x, y), background) for x in range(12, 28))
        if band:
            if runs or start is not None:
                break  # the next group's header: the first group's entries end here
            header_seen = True
        if picture and header_seen and start is None:
            if runs and y - runs[-1][1] <= 2:
                start = runs.pop()[0]  # a picture with a blank line of its own
            else:
                start = y
        if not picture and start is not None:
            runs.append((start, y))
            start = None
    return runs


def current_bar(rgb, width, height):
    """The rows [top, bottom) of the solid bar with which the catalogue marks its current
    entry at its left edge, or None."""
    background = most_common(rgb)
    rows = [y for y in range(height)
            if far(pixel(rgb, width, 1, y), background)
            and not far(pixel(rgb, width, 0, y), pixel(rgb, width, 1, y), 10)
            and not far(pixel(rgb, width, 2, y), pixel(rgb, width, 1, y), 10)
            and far(pixel(rgb, width, 5, y), pixel(rgb, width, 1, y))]
    if not rows:
        return None
    top = rows[0]
    bottom = top + 1
    while bottom in rows:
        bottom += 1
    return top, bottom


def ink_columns(rgb, width, height):
    """How many columns of an edit box hold dark pixels: its text, and perhaps its caret."""
    return sum(1 for x in range(width) if any(sum(pixel(rgb, width, x, y)) < 600 for y in range(height)))


def new_colour_box(before, after, width, height, least=60):
    """The box of the most common colour among the pixels that changed, or None."""
    changed = collections.Counter()
    for i in range(0, len(after), 3):
        if after[i:i + 3] != before[i:i + 3]:
            changed[after[i:i + 3]] += 1
    if not changed:
        return None
    colour, count = changed.most_common(1)[0]
    if count < least:
        return None
    xs, ys = [], []
    for i in range(0, len(after), 3):
        if after[i:i + 3] == colour and before[i:i + 3] != colour:
            xs.append((i // 3) % width)
            ys.append((i // 3) // width)
    return colour, (min(xs), min(ys), max(xs) + 1, max(ys) + 1), count


# -- the walk --------------------------------------------------------------------------------

def start_program(desk, exe, current_dir, path_first=None):
    env = dict(os.environ)
    if path_first:
        env["PATH"] = path_first + os.pathsep + env.get("PATH", "")
    # The program probes a public web page at start-up. A test never reaches beyond this
    # machine: a network namespace of its own holds nothing but a loopback that is down,
    # so the probe fails at once and the banners stay hidden. The X connection goes
    # through the display's socket file, which the namespace does not hide.
    command = [exe]
    if shutil.which("unshare") and subprocess.run(["unshare", "--net", "--", "true"],
                                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
        command = ["unshare", "--net", "--", exe]
    else:
        env["http_proxy"] = env["HTTP_PROXY"] = env["https_proxy"] = env["HTTPS_PROXY"] = "http://127.0.0.1:1"
        env["no_proxy"] = env["NO_PROXY"] = ""
    return desk.popen(command, cwd=current_dir, env=env)


def wait_window(s, proc, title, what):
    def find():
        if proc.poll() is not None:
            raise Failure(f"the program ended with exit code {proc.returncode} before showing {what}")
        return s.managed_window(title)
    return wait_until(find, what, TIMEOUT)


def wait_exit(proc, what):
    try:
        return proc.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program did not end after {what}")


def walk(s, exe, program_dir, current_dir):
    pelk = os.path.join(program_dir, "pelk.pkx")
    tuvo = os.path.join(program_dir, "tuvo.pkx")
    second = os.path.join(current_dir, "robot2", "1-2.vrn")
    proc = start_program(s.desk, exe, current_dir)

    # 1. The window, where the program puts it; the files of a first start.
    window = wait_window(s, proc, TITLE, "the main window")
    geometry = window.get_geometry()
    if (geometry.width, geometry.height) != WINDOW_SIZE:
        raise Failure(f"the window is {geometry.width} x {geometry.height}, expected 810 x 666")
    if s.origin(window) != WINDOW_PLACE:
        raise Failure(f"the window lies at {s.origin(window)}, expected {WINDOW_PLACE}")
    # Openbox puts even a frameless window into a frame window of its own; what counts is
    # where the program's window lies on the screen, and that the frame adds nothing.
    extents = wait_until(lambda: s.prop(window, "_NET_FRAME_EXTENTS"), "the window manager to frame the window",
                         TIMEOUT)
    if list(extents) != [0, 0, 0, 0]:
        raise Failure(f"the window manager draws a frame around the window: {list(extents)}")
    if not os.path.exists(pelk) or read_bytes(pelk) != read_bytes(DEFAULT_IMAGE_LIST):
        raise Failure("the default image list was not written at start-up")
    if os.path.exists(tuvo):
        raise Failure("the catalogue definition was written before shutdown")
    pelk_written = os.stat(pelk).st_mtime_ns
    s.wait_active(window, "the window manager to activate the new window")

    # 2. The second entry of the first group, by a click on its row.
    def shown_entries():
        runs = catalogue_rows(s.pixels(window, CATALOGUE), CATALOGUE[2], CATALOGUE[3])
        return runs if len(runs) >= 2 else None
    runs = wait_until(shown_entries, "the catalogue to show the first group's entries", TIMEOUT)
    s.shot("started")
    first, entry = runs[0], runs[1]
    row_y = CATALOGUE[1] + (entry[0] + entry[1]) // 2
    s.click_in(window, CATALOGUE[0] + 80, row_y)

    bar = wait_until(lambda: current_bar(s.pixels(window, CATALOGUE), CATALOGUE[2], CATALOGUE[3]),
                     "the catalogue to mark the clicked entry as current", TIMEOUT)
    if not (bar[0] >= first[1] and bar[0] <= entry[0] < entry[1] <= bar[1]):
        raise Failure(f"the catalogue marks rows {bar}, but the second entry's picture lies at {entry}")

    # The pick leaves the keyboard where it was: in the search box, which has it from the start.
    def search_box_ink():
        return ink_columns(s.pixels(window, SEARCH_BOX), SEARCH_BOX[2], SEARCH_BOX[3])
    s.type_text(STRAY_LETTER)
    wait_until(lambda: search_box_ink() >= 5, "the search box to show a letter typed after the pick", TIMEOUT)
    s.shot("second-entry")

    # 3. Typing into the editor, in front of the document's text.
    s.click_in(window, *centre(EDITOR))
    s.key("ctrl+Home")
    for line in TYPED_LINES:
        s.type_text(line)
        s.key("Return")

    # 4. Marker button, a letter and Enter in the search box select the match in the editor.
    # The marker replaces the box's text when all of it is selected.
    s.click_in(window, *centre(SEARCH_BOX))
    s.key("ctrl+a")
    s.click_in(window, *centre(CTRL_MARKER))
    # A caret alone is a column or two; the marker is a whole character.
    marker_ink = wait_until(lambda: (lambda n: n >= 6 and n)(search_box_ink()), "the search box to show the marker",
                            TIMEOUT)
    s.type_text(SEARCH_LETTER)
    # Shown once everything before it, the typing in the editor too, has been handled.
    wait_until(lambda: search_box_ink() >= marker_ink + 4, "the search box to show the typed letter", TIMEOUT)
    before = s.pixels(window, EDITOR)
    s.key("Return")
    found = wait_until(lambda: new_colour_box(before, s.pixels(window, EDITOR), EDITOR[2], EDITOR[3]),
                       "the editor to show the match selected", TIMEOUT)
    s.shot("found")
    colour, (left, top, right, bottom), _ = found
    line_height = bottom - top
    # The match "②X" opens the document's second line, behind the typed lines (counted from 0).
    expected_line = len(TYPED_LINES) + 1
    if not (10 <= line_height <= 40 and left < 20 and right - left >= 16
            and abs(top - expected_line * line_height) <= line_height // 2 + 4):
        raise Failure(f"the editor shows {colour} over {(left, top, right, bottom)}, not the match in line "
                      f"{expected_line + 1}")

    # 5. Minimise, then back by a double-click on the icon in the tray.
    s.click_in(window, *centre(MINIMISE))
    hidden = s.atom("_NET_WM_STATE_HIDDEN")
    wait_until(lambda: s.wm_state(window) == ICONIC_STATE and hidden in s.net_wm_state(window)
               and not s.viewable(window), "the window to be iconic", TIMEOUT)
    s.shot("minimised")
    icon = wait_until(lambda: tray_icon(s, window), "the program's icon in the tray", TIMEOUT)
    geometry = icon.get_geometry()
    left, top = s.origin(icon)

    def restored():
        return (s.viewable(window) and s.wm_state(window) == NORMAL_STATE
                and hidden not in s.net_wm_state(window))
    # The two clicks must come within the double-click time; on a loaded machine xdotool
    # may be held up between them, so a person's second try is allowed for.
    for attempt in range(3):
        s.click(left + geometry.width // 2, top + geometry.height // 2, count=2)
        try:
            wait_until(restored, "the window to come back from the tray", TIMEOUT / 3)
            break
        except DesktopError:
            if attempt == 2:
                raise
    if s.origin(window) != WINDOW_PLACE:
        raise Failure(f"the window came back at {s.origin(window)}, expected {WINDOW_PLACE}")
    s.wait_active(window, "the window to be active again")
    s.shot("restored")

    # 6. The close button asks; Enter answers Yes, the default.
    s.click_in(window, *centre(CLOSE))
    question = wait_window(s, proc, QUESTION_TITLE, "the leave question")
    s.wait_active(question, "the leave question to take the keyboard")
    s.shot("question")
    s.key("Return")
    code = wait_exit(proc, "Yes in the leave question")
    if code != 0:
        raise Failure(f"exit code {code} after Yes in the leave question")

    expected = "".join(line + "\r\n" for line in TYPED_LINES) + SECOND_DOCUMENT
    with open(second, "rb") as f:
        saved = f.read()
    if saved != expected.encode("gbk"):
        raise Failure(f"robot2/1-2.vrn holds {saved!r}, expected {expected.encode('gbk')!r}")
    with open(os.path.join(current_dir, "robot2", "1-1.vrn"), "rb") as f:
        if f.read() != FIRST_DOCUMENT.encode("gbk"):
            raise Failure("robot2/1-1.vrn changed, though only the second entry's document was edited")
    if not os.path.exists(tuvo) or os.path.getsize(tuvo) == 0:
        raise Failure("the catalogue definition was not written at shutdown")
    if os.stat(pelk).st_mtime_ns == pelk_written or os.path.getsize(pelk) == 0:
        raise Failure("the image list was not written at shutdown")


def tray_icon(s, window):
    """The program's icon embedded in trayer's panel: a window of the program's class with
    XEmbed information, somewhere below a top-level window of trayer."""
    program_class = window.get_wm_class()
    stack = [(s.root, False)]
    while stack:
        w, in_tray = stack.pop()
        try:
            wm_class = w.get_wm_class()
        except XError:
            continue
        if in_tray and wm_class == program_class and s.prop(w, "_XEMBED_INFO") is not None and s.viewable(w):
            return w
        in_tray = in_tray or bool(wm_class and "trayer" in [c.lower() for c in wm_class])
        stack.extend((child, in_tray) for child in s.children(w))
    return None


def close_request_run(s, exe, program_dir, current_dir):
    tuvo = os.path.join(program_dir, "tuvo.pkx")
    os.remove(tuvo)
    documents = {name: open(os.path.join(current_dir, "robot2", name), "rb").read()
                 for name in os.listdir(os.path.join(current_dir, "robot2"))}
    # The user's browser, as the desktop's opener (xdg-open) finds one where no desktop
    # environment names it: a program that notes the address it was given.
    browser_dir = os.path.join(os.path.dirname(program_dir), "browser")
    opened = os.path.join(browser_dir, "opened")
    os.makedirs(browser_dir, exist_ok=True)
    browser = os.path.join(browser_dir, "x-www-browser")
    with open(browser, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" > '{opened}.part' && mv '{opened}.part' '{opened}'\n")
    os.chmod(browser, 0o755)
    proc = start_program(s.desk, exe, current_dir, path_first=browser_dir)
    window = wait_window(s, proc, TITLE, "the main window of the second start")
    s.wait_active(window, "the window manager to activate the second start's window")
    if os.path.exists(tuvo):
        raise Failure("the catalogue definition was written before shutdown")

    s.click_in(window, *centre(HELP))
    wait_until(lambda: os.path.exists(opened), "the help button to open the browser", TIMEOUT)
    with open(opened) as f:
        if f.read() != HELP_PAGE + "\n":
            raise Failure(f"the browser was asked for {open(opened).read()!r}, expected the help page")
    event = protocol.event.ClientMessage(window=window, client_type=s.atom("WM_PROTOCOLS"),
                                         data=(32, [s.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    s.dpy.flush()
    code = wait_exit(proc, "the close request")
    if code != 0:
        raise Failure(f"exit code {code} after the close request")
    if not os.path.exists(tuvo) or os.path.getsize(tuvo) == 0:
        raise Failure("the catalogue definition was not written at shutdown")
    for name, data in documents.items():
        if open(os.path.join(current_dir, "robot2", name), "rb").read() != data:
            raise Failure(f"robot2/{name} changed without any edit")


def marked_rows(s, window):
    return current_bar(s.pixels(window, CATALOGUE), CATALOGUE[2], CATALOGUE[3])


def wait_marked(s, window, runs, index, what):
    """Waits until the catalogue marks the entry whose picture is runs[index]."""
    def marks():
        bar = marked_rows(s, window)
        return bar if bar and bar[0] <= runs[index][0] < runs[index][1] <= bar[1] else None
    try:
        return wait_until(marks, what, TIMEOUT / 4)
    except DesktopError:
        raise Failure(f"{what}: the catalogue marks rows {marked_rows(s, window)}, "
                      f"entry {index + 1}'s picture lies at {runs[index]}")


def signal_run(s, exe, program_dir, current_dir):
    """A Cancel and a rename leave the open document's entry marked; a rename then survives
    SIGTERM sent while the leave question is open, and the unsaved text stays unsaved."""
    tuvo = os.path.join(program_dir, "tuvo.pkx")
    second = os.path.join(current_dir, "robot2", "1-2.vrn")
    second_bytes = read_bytes(second)
    proc = start_program(s.desk, exe, current_dir)
    window = wait_window(s, proc, TITLE, "the main window of the third start")
    s.wait_active(window, "the window manager to activate the third start's window")
    runs = wait_until(lambda: (lambda r: r if len(r) >= 4 else None)(
        catalogue_rows(s.pixels(window, CATALOGUE), CATALOGUE[2], CATALOGUE[3])),
        "the catalogue to show the first group's entries", TIMEOUT)

    def row_y(index):
        return CATALOGUE[1] + (runs[index][0] + runs[index][1]) // 2

    s.click_in(window, CATALOGUE[0] + 80, row_y(1))
    wait_marked(s, window, runs, 1, "the second entry marked after its pick")
    s.click_in(window, *centre(EDITOR))
    s.key("ctrl+Home")
    s.type_text("unsaved")

    # Cancel at the leave question: the open document's entry is marked again.
    s.click_in(window, CATALOGUE[0] + 80, row_y(3))
    question = wait_window(s, proc, QUESTION_TITLE, "the leave question of a pick")
    s.wait_active(question, "the leave question to take the keyboard")
    s.key("Escape")
    wait_until(lambda: s.managed_window(QUESTION_TITLE) is None, "the leave question to close", TIMEOUT)
    wait_marked(s, window, runs, 1, "the open document's entry marked after Cancel")
    s.shot("cancelled-pick")

    # A rename of the third entry through its context menu.
    left, top = s.origin(window)
    s.xdotool("mousemove", "--sync", left + CATALOGUE[0] + 80, top + row_y(2))
    s.xdotool("click", 3)
    wait_until(lambda: popup_menu(s, window), "the entry's context menu", TIMEOUT)
    # The popup has the keyboard: its first item is "重命名".
    s.key("Down", "Return")
    box = wait_window(s, proc, RENAME_TITLE, "the rename box")
    s.wait_active(box, "the rename box to take the keyboard")
    s.key("ctrl+a")
    s.type_text(NEW_NAME)
    s.key("Return")
    wait_until(lambda: s.managed_window(RENAME_TITLE) is None, "the rename box to close", TIMEOUT)
    wait_marked(s, window, runs, 1, "the open document's entry marked after the rename")
    s.shot("renamed")

    # SIGTERM while the close button's leave question is open.
    s.click_in(window, *centre(CLOSE))
    question = wait_window(s, proc, QUESTION_TITLE, "the leave question of the close button")
    os.kill(proc.pid, signal.SIGTERM)
    code = wait_exit(proc, "SIGTERM")
    if code != 0:
        raise Failure(f"exit code {code} after SIGTERM")
    definition = read_bytes(tuvo)
    if ("3." + NEW_NAME).encode("gbk") not in definition:
        raise Failure("the rename did not reach tuvo.pkx at SIGTERM")
    if read_bytes(second) != second_bytes:
        raise Failure("robot2/1-2.vrn changed at SIGTERM, though nobody answered the leave question")
    return definition


def startup_signal_run(s, exe, program_dir, current_dir, definition):
    """SIGTERM during start-up: the program ends in order once start-up has run."""
    tuvo = os.path.join(program_dir, "tuvo.pkx")
    proc = start_program(s.desk, exe, current_dir)
    # Sent as soon as the program catches the signal, long before its window can show.
    wait_until(lambda: catches(proc.pid, signal.SIGTERM) or proc.poll() is not None,
               "the program to catch SIGTERM", TIMEOUT, interval=0.001)
    shown = s.managed_window(TITLE) is not None
    os.kill(proc.pid, signal.SIGTERM)
    code = wait_exit(proc, "SIGTERM at start-up")
    if code != 0:
        raise Failure(f"exit code {code} after SIGTERM at start-up")
    if shown:
        raise Failure("the window showed before the program caught SIGTERM; the start-up case was not tried")
    if read_bytes(tuvo) != definition:
        raise Failure("tuvo.pkx is not whole after SIGTERM at start-up")


def popup_menu(s, window):
    """A menu of the program that is open: a top-level window of its class that the window
    manager leaves alone (override-redirect) and that is no tooltip."""
    program_class = window.get_wm_class()
    tooltip = s.atom("_NET_WM_WINDOW_TYPE_TOOLTIP")
    for w in s.children(s.root):
        try:
            if (w.get_attributes().override_redirect and s.viewable(w) and w.get_wm_class() == program_class
                    and tooltip not in (s.prop(w, "_NET_WM_WINDOW_TYPE") or [])):
                return w
        except XError:
            continue
    return None


def catches(pid, number):
    """Whether the process has a handler of its own for the signal (SigCgt in its status)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("SigCgt:"):
                    return bool(int(line.split()[1], 16) >> (number - 1) & 1)
    except OSError:
        pass
    return False


def main():
    end_on_sigterm()
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="vornaki-e2e-")
    try:
        exe, program_dir, current_dir = lone_program(program, work)
        for name, text in (("1-1.vrn", FIRST_DOCUMENT), ("1-2.vrn", SECOND_DOCUMENT)):
            with open(os.path.join(current_dir, "robot2", name), "wb") as f:
                f.write(text.encode("gbk"))

        with Desktop(wm=True, tray=True, timeout=TIMEOUT) as desk:
            s = Session(desk)
            try:
                walk(s, exe, program_dir, current_dir)
                close_request_run(s, exe, program_dir, current_dir)
                definition = signal_run(s, exe, program_dir, current_dir)
                startup_signal_run(s, exe, program_dir, current_dir, definition)
            except (Failure, DesktopError) as error:
                shot = os.path.abspath("e2e_window-failure.png")
                try:
                    desk.screenshot(shot)
                except Exception:
                    shot = "(none)"
                raise SystemExit(f"FAIL: {error} (screenshot: {shot})")
        print("e2e: window 810 x 666 at (50, 50); entry picked by a click; typed, found, minimised, "
              "restored from the tray; the close button asked and Yes saved; the help button opened the "
              "browser and a close request ended an unmodified run; the open document's entry stayed marked "
              "after Cancel and a rename; SIGTERM with the question open and at start-up ended in order; "
              "exit code 0 every time")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
