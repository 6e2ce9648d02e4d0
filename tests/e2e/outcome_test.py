#!/usr/bin/env python3
"""outcome_test.py: the words under the board after a failure, in the player's language."""

import os
import shutil
import tempfile
import time
import unittest

from xsession import Game, Picture, XServer, cell, main, prepare_game_folder, wait_for

SOURCE = os.environ.get("WENDELOOP_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(SOURCE, "assets")
PROGRAM = os.environ.get("WENDELOOP_PROGRAM", "wendeloop")
SHOTS = os.environ.get("WENDELOOP_E2E_SHOTS")
# Level 2's line in the level list, in the game's pixels.
SECOND_LINE = (950, 76)
# The band of words over the board's bottom wall row.
BAND = (0, 640, 920, 40)
BAND_COLOUR = b"\xff\xff\x80"
# The locale variables a POSIX program reads, all cleared but those a case sets.
LOCALE_VARIABLES = ("LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE")


class OutcomeTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.close)
        self.orange = Picture(ASSETS, "pop1.bmp", transparent=True)
        self.button = Picture(ASSETS, "knop.bmp", transparent=True)

    def band(self, game, shot):
        return game.region(shot, *BAND)

    def fail_level_two(self, locale):
        """Plays level 2 until the door closes on the orange figure; returns the band's pixels."""
        folder = tempfile.mkdtemp(prefix="wendeloop-outcome-")
        self.addCleanup(shutil.rmtree, folder, True)
        prepare_game_folder(ASSETS, folder)
        env = dict.fromkeys(LOCALE_VARIABLES, "")
        env.update(locale)
        game = Game(self.x, [PROGRAM], folder, env=env)
        self.addCleanup(game.stop)
        game.activate()
        wait_for(game.shows_level_list, "the level list")
        game.click(*SECOND_LINE)
        wait_for(lambda: self.orange.shown_in(cell(game, game.screenshot(), 1, 1)),
                 "the orange figure on level 2's start cell")

        # First life: stand on the button a good while, then come home.
        game.keys(["Down"] * 14)
        time.sleep(5.0)
        game.keys(["Up"] * 14)
        # Second life: wait in front of the doorway until the green figure holds the button,
        # step into the doorway and stay there until it steps off.
        wait_for(lambda: self.button.shown_in(cell(game, game.screenshot(), 1, 15)),
                 "the second life's board")
        game.keys(["Down"] * 7 + ["Right"] * 8)
        time.sleep(2.5)
        # While the level is played the band may tell where the player is; the words of the
        # level's end come only with its end.
        before = self.band(game, game.settled_screenshot())
        game.keys(["Right"])
        band = wait_for(lambda: self.shown_band(game, before), "the words under the board",
                        timeout=30)
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            name = "door-on-orange-%s.png" % (locale.get("LC_ALL") or locale.get("LANG"))
            game.screenshot().save_png(os.path.join(SHOTS, name))
        self.assertTrue(game.alive(), game.output())
        game.stop()
        return band

    def shown_band(self, game, before):
        """Returns the band's pixels once it shows words other than `before` showed, else
        None."""
        band = self.band(game, game.settled_screenshot())
        light = band.count(lambda rgb: rgb == BAND_COLOUR)
        dark = band.count(lambda rgb: sum(rgb) < 200)
        shown = light > 0.6 * band.width * band.height and dark > 200
        return band if shown and band.rgb != before.rgb else None

    def test_failure_shows_words_under_the_board_in_the_players_language(self):
        english = self.fail_level_two({"LANG": "en_US.UTF-8"})
        # LC_ALL wins over LANG, and C speaks the game's own Dutch.
        dutch = self.fail_level_two({"LC_ALL": "C", "LANG": "en_US.UTF-8"})
        self.assertNotEqual(english.rgb, dutch.rgb, "the same words in both languages")


if __name__ == "__main__":
    main()
