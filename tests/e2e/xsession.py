"""xsession.py: a private X server with the game in it, driven with xdotool as a player would."""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import images

# Programs the end-to-end tests run; without them the tests are skipped.
TOOLS = ("Xvfb", "xdotool", "xwd")
# The size of the window's client area in the game's own pixels.
CLIENT_WIDTH, CLIENT_HEIGHT = 1009, 681
# The game's clock.
TICK_SECONDS = 0.04
# How long a slow machine may take to start a program or to show a window.
START_TIMEOUT = 60


def missing_tools():
    """Returns the programs of TOOLS that are not installed."""
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def wait_for(condition, what, timeout=30.0, interval=0.1):
    """Polls condition() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(interval)



def end_process(process):
    """Ends a child process politely, then firmly if it does not stop."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()

class XServer:
    """An Xvfb server on a display number of its own, stopped by close()."""

    def __init__(self, width=1280, height=1024):
        self.scratch = tempfile.mkdtemp(prefix="wendeloop-x-")
        read_end, write_end = os.pipe()
        # -displayfd lets the server pick a free display and tell us its number.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            number = self._read_display_number(read_end)
        finally:
            os.close(read_end)
        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=runtime)
        for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                     "WENDELOOP_SCALE_FITTED"):
            self.env.pop(name, None)

    def _read_display_number(self, fd):
        text = b""
        deadline = time.monotonic() + START_TIMEOUT
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(fd, 16) if ready else b""
            if not chunk:
                self.close()
                raise AssertionError("Xvfb did not start")
            text += chunk
        return text.decode().strip()

    def run(self, *args, timeout=START_TIMEOUT):
        """Runs a program on this display and returns its standard output."""
        result = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout)
        if result.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(args), result.stderr.decode()))
        return result.stdout

    def xdotool(self, *args, timeout=START_TIMEOUT):
        """Runs xdotool with the given arguments and returns its output as text."""
        return self.run("xdotool", *[str(a) for a in args], timeout=timeout).decode()

    def windows(self, pid):
        """Returns the ids of the visible windows of a process."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                env=self.env, capture_output=True, timeout=START_TIMEOUT)
        return [int(w) for w in result.stdout.split()]

    def screenshot(self, window):
        """Returns what the window shows, in screen pixels."""
        return images.read_xwd(self.run("xwd", "-silent", "-id", str(window)))

    def settled_screenshot(self, window):
        """Returns what the window shows once two screenshots in a row agree."""
        shots = [self.screenshot(window)]

        def settled():
            time.sleep(0.2)
            shots.append(self.screenshot(window))
            return shots[-1].rgb == shots[-2].rgb

        wait_for(settled, "the window to finish painting", interval=0)
        return shots[-1]

    def close(self):
        """Stops the server and removes its scratch folder."""
        end_process(self.process)
        shutil.rmtree(self.scratch, ignore_errors=True)


class Game:
    """The game started in a folder on an X server; coordinates are the game's own pixels."""

    def __init__(self, x, command, folder, env=None, scale=1.0):
        self.x, self.scale, self.folder = x, scale, folder
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, cwd=folder, env=dict(x.env, **(env or {})),
                                        stdout=self.log, stderr=subprocess.STDOUT)
        found = x.xdotool("search", "--sync", "--onlyvisible", "--pid", self.process.pid,
                          "--name", "^wendeloop$")
        self.window = int(found.split()[0])

    def device(self, value):
        """Returns a length or coordinate of the game in screen pixels."""
        return int(round(value * self.scale))

    def activate(self):
        """Gives the window the keyboard focus, as a window manager does when it opens."""
        self.x.xdotool("windowfocus", "--sync", self.window)

    def click(self, x, y):
        """Clicks the left mouse button at a point of the window."""
        self.x.xdotool("mousemove", "--window", self.window, self.device(x), self.device(y),
                       "click", "1")

    def keys(self, names, delay_ms=120):
        """Presses and releases keys one after the other, at a human pace."""
        if names:
            self.x.xdotool("key", "--delay", delay_ms, *names, timeout=START_TIMEOUT +
                           len(names) * delay_ms / 1000.0)

    def screenshot(self):
        """Returns what the window shows, in screen pixels."""
        return self.x.screenshot(self.window)

    def settled_screenshot(self):
        """Returns what the window shows once it has finished painting."""
        return self.x.settled_screenshot(self.window)

    def shows_level_list(self):
        """Returns whether the list's first line shows text, i.e. the score file was read."""
        line = self.region(self.screenshot(), 914, 42, 70, 20)
        return line.count(lambda rgb: sum(rgb) < 250) >= 15

    def region(self, shot, x, y, width, height):
        """Returns the screen pixels of a rectangle given in the game's pixels."""
        left, top = self.device(x), self.device(y)
        return shot.crop(left, top, self.device(x + width) - left, self.device(y + height) - top)

    def output(self):
        """Returns what the program wrote to its standard output and error."""
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def alive(self):
        """Returns whether the program still runs."""
        return self.process.poll() is None

    def stop(self):
        """Ends the program."""
        end_process(self.process)
        self.log.close()


def prepare_game_folder(assets, folder, leave_out=()):
    """Copies the pictures and the score file from assets into folder, but those left out."""
    for name in os.listdir(assets):
        if (name.endswith(".bmp") or name == "score") and name not in leave_out:
            shutil.copy(os.path.join(assets, name), os.path.join(folder, name))


class Picture:
    """The colours of one of the game's pictures, to recognise it on the screen."""

    def __init__(self, assets, name, transparent):
        picture = images.read_bmp(os.path.join(assets, name))
        self.colors = picture.colors()
        if transparent:
            self.colors.discard(bytes(picture.pixel(0, picture.height - 1)))
        self.share = picture.count(lambda rgb: rgb in self.colors) / (picture.width *
                                                                      picture.height)

    def shown_in(self, region):
        """Returns whether a cell's region shows this picture; figures and lines may cover some."""
        total = region.width * region.height
        return region.count(lambda rgb: rgb in self.colors) >= 0.6 * self.share * total


def cell(game, shot, x, y):
    """Returns the screen pixels of a board cell."""
    return game.region(shot, 40 * x, 40 * y, 40, 40)


def main():
    """Runs the test cases named on the command line; exits with 77 to skip without X tools."""
    missing = missing_tools()
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        sys.exit(77)
    unittest.main(verbosity=2)
