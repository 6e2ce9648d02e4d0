#!/usr/bin/env python3
"""scale_test.py: the window on scaled screens: sharp cells, controls in place, nothing cut off."""

import os
import shutil
import tempfile
import unittest

from xsession import (CLIENT_HEIGHT, CLIENT_WIDTH, Game, Picture, XServer, cell, main,
                      prepare_game_folder, wait_for)

SOURCE = os.environ.get("WENDELOOP_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(SOURCE, "assets")
PROGRAM = os.environ.get("WENDELOOP_PROGRAM", "wendeloop")
SHOTS = os.environ.get("WENDELOOP_E2E_SHOTS")
# The board with its ring of walls, in the game's pixels, as far as the list leaves it free.
BOARD_WIDTH, BOARD_HEIGHT = 904, 17 * 40
WHITE = b"\xff\xff\xff"


class Walls:
    """The colours of the three wall pictures."""

    def __init__(self):
        self.colors = set()
        for name in ("muur.bmp", "muur2.bmp", "muur3.bmp"):
            self.colors |= Picture(ASSETS, name, transparent=False).colors


def blocks_are_uniform(region, size):
    """Returns whether every size x size block of the region has one colour."""
    for top in range(0, region.height - size + 1, size):
        for left in range(0, region.width - size + 1, size):
            block = region.crop(left, top, size, size)
            if len(block.colors()) != 1:
                return False
    return True


class ScaleTest(unittest.TestCase):
    def play_on_screen(self, scale, screen=(2200, 1500), asked=None):
        """Starts level 1 on a screen where the window is drawn at scale, QT_SCALE_FACTOR being
        asked (scale unless given), and takes three steps down."""
        folder = tempfile.mkdtemp(prefix="wendeloop-scale-")
        self.addCleanup(shutil.rmtree, folder, True)
        prepare_game_folder(ASSETS, folder)
        x = XServer(*screen)
        self.addCleanup(x.close)
        asked = scale if asked is None else asked
        game = Game(x, [PROGRAM], folder, env={"QT_SCALE_FACTOR": str(asked)}, scale=scale)
        self.addCleanup(game.stop)
        game.activate()
        wait_for(game.shows_level_list, "the level list")
        game.click(950, 52)
        orange = Picture(ASSETS, "pop1.bmp", transparent=True)
        wait_for(lambda: orange.shown_in(cell(game, game.screenshot(), 1, 1)), "level 1's board")
        game.keys(["Down"] * 3)
        wait_for(lambda: orange.shown_in(cell(game, game.screenshot(), 1, 4)), "three steps down")
        return x, game

    def test_scaled_window_keeps_cells_sharp_and_controls_in_place(self):
        walls = Walls()
        for scale in (1, 1.5, 2):
            with self.subTest(scale=scale):
                x, game = self.play_on_screen(scale)
                shot = game.settled_screenshot()
                if SHOTS:
                    os.makedirs(SHOTS, exist_ok=True)
                    shot.save_png(os.path.join(SHOTS, "scale-%s.png" % scale))
                # The whole client area is there, scaled as a piece.
                self.assertLessEqual(abs(shot.width - CLIENT_WIDTH * scale), 1)
                self.assertLessEqual(abs(shot.height - CLIENT_HEIGHT * scale), 1)
                # Smoothing would mix the bricks' colours with each other.
                ring = game.region(shot, 2, 2, BOARD_WIDTH - 44, 28)
                blended = ring.colors() - walls.colors
                self.assertFalse(blended, "%d blended colours in the ring" % len(blended))
                if scale == int(scale):
                    # The strip's words over the bottom wall row are text at the screen's own
                    # resolution; the cells above it are the board's pixels.
                    board = game.region(shot, 0, 0, BOARD_WIDTH, BOARD_HEIGHT - 40)
                    self.assertTrue(blocks_are_uniform(board, int(scale)))
                # The list and the counter sit where they were designed, every line shown.
                self.assertEqual({WHITE}, game.region(shot, 920, 525, 60, 24).colors())
                self.assertEqual({WHITE}, game.region(shot, 913, 609, 2, 2).colors())
                last_line = game.region(shot, 914, 40 + 19 * 24 + 2, 70, 20)
                self.assertGreater(last_line.count(lambda rgb: sum(rgb) < 250), 15)
                # A repaint of the whole window shows the same pixels as the partial ones did.
                x.xdotool("windowunmap", "--sync", game.window)
                x.xdotool("windowmap", "--sync", game.window)
                wait_for(lambda: game.screenshot().rgb == shot.rgb, "the same picture after a "
                         "full repaint", timeout=10)
                game.stop()
                x.close()

    def test_window_too_large_for_the_screen_shrinks_to_a_sharp_factor_that_fits(self):
        # Asked for 2, the window takes the largest of 1.5 and 1 at which it fits with a frame
        # of 8 x 40 pixels, and 1 when none does: Qt cannot draw widgets smaller.
        walls = Walls()
        for (width, height), scale in (((1280, 720), 1), ((1920, 1200), 1.5)):
            with self.subTest(screen="%dx%d" % (width, height)):
                x, game = self.play_on_screen(scale, screen=(width, height), asked=2)
                shot = game.settled_screenshot()
                if SHOTS:
                    os.makedirs(SHOTS, exist_ok=True)
                    shot.save_png(os.path.join(SHOTS, "fit-%dx%d.png" % (width, height)))
                self.assertLessEqual(abs(shot.width - CLIENT_WIDTH * scale), 1)
                self.assertLessEqual(abs(shot.height - CLIENT_HEIGHT * scale), 1)
                # The whole window lies on the screen.
                place = dict(line.split("=") for line in
                             x.xdotool("getwindowgeometry", "--shell", game.window).split())
                left, top = int(place["X"]), int(place["Y"])
                self.assertGreaterEqual(min(left, top), 0)
                self.assertLessEqual(left + shot.width, width)
                self.assertLessEqual(top + shot.height, height)
                # Shrunk or grown, the bricks keep their own colours: nothing is blended.
                ring = game.region(shot, 2, 2, BOARD_WIDTH - 44, 28)
                blended = ring.colors() - walls.colors
                self.assertFalse(blended, "%d blended colours in the ring" % len(blended))
                # The program restarted itself once, at the new factor, and goes on as one.
                self.assertTrue(game.alive())
                self.assertEqual([game.window], x.windows(game.process.pid))
                game.stop()
                x.close()


if __name__ == "__main__":
    main()
