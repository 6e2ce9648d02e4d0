#!/usr/bin/env python3
"""play_test.py: the real game in a real window, played with the mouse and the arrow keys."""

import errno
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import images
from xsession import (TICK_SECONDS, Game, Picture, XServer, cell, main, prepare_game_folder,
                      wait_for)

SOURCE = os.environ.get("WENDELOOP_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(SOURCE, "assets")
PROGRAM = os.environ.get("WENDELOOP_PROGRAM", "wendeloop")
MESSAGE_BOX = os.environ.get("WENDELOOP_MESSAGE_BOX", "wendeloop-message-box")
# Screenshots go here when it is set, to look at them by eye.
SHOTS = os.environ.get("WENDELOOP_E2E_SHOTS")
# Where the first line of the level list lies, in the game's pixels.
FIRST_LINE = (950, 52)
KEY_NAMES = {37: "Left", 38: "Up", 39: "Right", 40: "Down"}
ARROW_WORDS = {"left": "Left", "up": "Up", "right": "Right", "down": "Down"}
WHITE = b"\xff\xff\xff"


def read_solution(path):
    """Returns a solution script as steps: ("keys", [names]) or ("pause", ticks)."""
    steps = []
    with open(path) as script:
        for line in script:
            words = line.split()
            if not words:
                continue
            if words[0] in ("key", *ARROW_WORDS):
                if not steps or steps[-1][0] != "keys":
                    steps.append(("keys", []))
                if words[0] == "key":
                    steps[-1][1].append(KEY_NAMES[int(words[1])])
                else:
                    count = int(words[1]) if len(words) > 1 else 1
                    steps[-1][1].extend([ARROW_WORDS[words[0]]] * count)
            elif words[0] in ("tick", "wait"):
                steps.append(("pause", int(words[1]) if len(words) > 1 else 1))
    return steps


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def new_white_pixels(before, after):
    """Counts the pixels that are white in after but were not in before."""
    count = 0
    for i in range(0, len(after.rgb), 3):
        if after.rgb[i:i + 3] == WHITE and before.rgb[i:i + 3] != WHITE:
            count += 1
    return count


class PlayTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="wendeloop-play-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.x = XServer()
        self.addCleanup(self.x.close)
        self.orange = Picture(ASSETS, "pop1.bmp", transparent=True)
        self.star = Picture(ASSETS, "ster.bmp", transparent=True)

    def start(self, leave_out=()):
        prepare_game_folder(ASSETS, self.folder, leave_out)
        game = Game(self.x, [PROGRAM], self.folder)
        self.addCleanup(game.stop)
        game.activate()
        return game

    def save(self, shot, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            shot.save_png(os.path.join(SHOTS, name))

    def wait_for_cell(self, game, x, y, picture, what):
        wait_for(lambda: picture.shown_in(cell(game, game.screenshot(), x, y)), what)

    def test_level_1_played_with_keys_saves_best_score_and_draws_success_fan(self):
        steps = read_solution(os.path.join(SOURCE, "solutions", "level01.txt"))
        presses = sum(len(value) for kind, value in steps if kind == "keys")
        score = os.path.join(self.folder, "score")
        game = self.start()
        wait_for(game.shows_level_list, "the level list")
        original = read_bytes(score)
        game.click(*FIRST_LINE)
        self.wait_for_cell(game, 1, 1, self.orange, "the orange figure on level 1's start cell")

        before, pressed = None, False
        for kind, value in steps:
            if kind == "keys":
                game.keys(value)
                pressed = True
            elif pressed:
                time.sleep(value * TICK_SECONDS + 0.3)
            if kind == "pause" and pressed and before is None:
                # The first pause after keys is the end of the first life. Keys before the board is
                # built again are ignored, and the star of the walled room shows when it is.
                self.wait_for_cell(game, 3, 3, self.star, "the board of the second life")
                before = game.screenshot()
                self.save(before, "level01-second-life.png")

        expected = ("1 : %d\r\n" % presses).encode() + original.split(b"\r\n", 1)[1]
        wait_for(lambda: read_bytes(score) == expected, "the new best score in the score file",
                 timeout=120)
        after = game.screenshot()
        self.save(after, "level01-solved.png")
        # A hundred white lines three pixels wide fan out over the board from the start cell.
        fan = new_white_pixels(game.region(before, 50, 50, 850, 600),
                               game.region(after, 50, 50, 850, 600))
        self.assertGreater(fan, 20000, "no success fan over the board")
        self.assertGreater(new_white_pixels(cell(game, before, 2, 2), cell(game, after, 2, 2)),
                           100, "the fan does not start at the start cell")
        self.assertTrue(game.alive(), game.output())

    def message_box_of(self, pid, main_window):
        boxes = wait_for(lambda: [w for w in self.x.windows(pid) if w != main_window],
                         "a message box")
        self.assertEqual(1, len(boxes))
        self.x.xdotool("windowfocus", "--sync", boxes[0])
        return boxes[0]

    def reference_box(self, text):
        """Returns the screenshot of the game's error box showing text, made by the probe."""
        probe = subprocess.Popen([MESSAGE_BOX, text], env=self.x.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            box = wait_for(lambda: self.x.windows(probe.pid), "the reference box")[0]
            self.x.xdotool("windowfocus", "--sync", box)
            return self.x.settled_screenshot(box)
        finally:
            probe.kill()
            probe.wait()

    def test_missing_picture_shows_exact_message_and_game_goes_on(self):
        game = self.start(leave_out=("ster.bmp",))
        box = self.message_box_of(game.process.pid, game.window)
        self.assertEqual("Wendeloop", self.x.xdotool("getwindowname", box).strip())
        path = os.path.join(os.path.realpath(self.folder), "ster.bmp")
        message = 'Cannot open file "%s". %s.' % (path, os.strerror(errno.ENOENT))
        shot = self.x.settled_screenshot(box)
        self.save(shot, "missing-picture.png")

        self.x.xdotool("key", "Return")
        wait_for(lambda: self.x.windows(game.process.pid) == [game.window], "the box to close")
        # The same text in the same box gives the same pixels; any other text does not.
        reference = self.reference_box(message)
        self.assertEqual((shot.width, shot.height), (reference.width, reference.height))
        self.assertTrue(shot.rgb == reference.rgb, "the box does not show: " + message)
        self.assertFalse(self.reference_box(message[:-1] + "!").rgb == shot.rgb)

        # The game goes on with its help text and an empty list; the activation is not repeated.
        time.sleep(1.0)
        self.assertTrue(game.alive(), game.output())
        self.assertEqual([game.window], self.x.windows(game.process.pid))
        self.assertFalse(game.shows_level_list())
        memo = game.region(game.screenshot(), 780, 530, 4, 4)
        self.assertEqual({b"\xff\xff\x80"}, memo.colors())


if __name__ == "__main__":
    main()
