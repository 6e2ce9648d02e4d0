#!/usr/bin/env python3
"""take_screenshots.py: plays levels 1 and 2 in a private X server and saves the README's
pictures, in English: the window at start, a level in play, the list, a failure and a rewind.

Usage: take_screenshots.py PROGRAM OUTPUT_FOLDER
"""

import os
import shutil
import sys
import tempfile
import time

from play_test import ASSETS, FIRST_LINE, SOURCE, read_solution
from xsession import TICK_SECONDS, Game, Picture, XServer, cell, prepare_game_folder, wait_for

# How many keys of the second life are played before the picture of a level in play.
SECOND_LIFE_KEYS = 24
# The README speaks English, and so do its pictures.
ENGLISH = {"LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "", "LANG": "en_US.UTF-8"}
# Level 2's line in the list, and the lower half of its board: the doorway and the strip under it,
# its Rewind button included.
SECOND_LINE = (950, 76)
FAILURE_PART = (0, 280, 920, 401)
# The strip over the board's bottom wall row, its colour, and its Rewind button at the right end.
STRIP = (0, 640, 920, 40)
STRIP_COLOUR = b"\xff\xff\x80"
REWIND_BUTTON = (890, 660)
# Level 1's first presses: the last two of them are taken back, one click each.
REWIND_KEYS = ["Right"] * 6 + ["Down"] * 3 + ["Left", "Left"]


def play(game, out):
    steps = read_solution(os.path.join(SOURCE, "solutions", "level01.txt"))
    star = Picture(ASSETS, "ster.bmp", transparent=True)
    # Keys played in the second life, or None in the first.
    second, pressed = None, False
    for kind, value in steps:
        if kind == "pause":
            if pressed and second is None:
                wait_for(lambda: star.shown_in(cell(game, game.screenshot(), 3, 3)), "life 2")
                second = 0
            time.sleep(value * TICK_SECONDS + 0.3)
            continue
        if second is not None and second < SECOND_LIFE_KEYS <= second + len(value):
            split = SECOND_LIFE_KEYS - second
            game.keys(value[:split])
            time.sleep(0.5)
            game.screenshot().save_png(os.path.join(out, "screenshot-level.png"))
            value = value[split:]
            second += split
        game.keys(value)
        pressed = True
        if second is not None:
            second += len(value)


def start(x, program, folder):
    """Starts the game in English in a fresh folder and waits for its level list."""
    prepare_game_folder(ASSETS, folder)
    game = Game(x, [program], folder, env=ENGLISH)
    game.activate()
    wait_for(game.shows_level_list, "the level list")
    return game


def take_level_one(x, program, out):
    """The window at start, level 1 in its second life, and the list after a new best."""
    folder = tempfile.mkdtemp(prefix="wendeloop-shots-")
    try:
        game = start(x, program, folder)
        game.settled_screenshot().save_png(os.path.join(out, "screenshot-start.png"))
        game.click(*FIRST_LINE)
        orange = Picture(ASSETS, "pop1.bmp", transparent=True)
        wait_for(lambda: orange.shown_in(cell(game, game.screenshot(), 1, 1)), "the board")
        play(game, out)
        wait_for(lambda: open(os.path.join(folder, "score"), "rb").read().startswith(b"1 : 124"),
                 "the new best score", timeout=120)
        time.sleep(0.5)
        game.region(game.screenshot(), 904, 0, 105, 640).save_png(
            os.path.join(out, "screenshot-list.png"))
        game.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def take_failure(x, program, out):
    """Level 2 lost: the orange figure stands in the doorway when the green one leaves the
    button, and the words under the board say so."""
    folder = tempfile.mkdtemp(prefix="wendeloop-shots-")
    try:
        game = start(x, program, folder)
        game.click(*SECOND_LINE)
        orange = Picture(ASSETS, "pop1.bmp", transparent=True)
        button = Picture(ASSETS, "knop.bmp", transparent=True)
        wait_for(lambda: orange.shown_in(cell(game, game.screenshot(), 1, 1)), "level 2")
        # First life: stand on the button a while and come home; second life: step into the
        # doorway while the green figure holds the door open, and stay there.
        game.keys(["Down"] * 14)
        time.sleep(5.0)
        game.keys(["Up"] * 14)
        wait_for(lambda: button.shown_in(cell(game, game.screenshot(), 1, 15)), "life 2")
        game.keys(["Down"] * 7 + ["Right"] * 9)
        time.sleep(6.0)
        game.region(game.settled_screenshot(), *FAILURE_PART).save_png(
            os.path.join(out, "screenshot-failure.png"))
        game.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def strip_shown(game):
    """Returns whether the strip stands over the board's bottom wall row."""
    band = game.region(game.screenshot(), *STRIP)
    return band.count(lambda rgb: rgb == STRIP_COLOUR) > 0.5 * band.width * band.height


def take_rewind(x, program, out):
    """Level 1 in play with the strip's status and its Rewind button, after two presses were
    taken back with it."""
    folder = tempfile.mkdtemp(prefix="wendeloop-shots-")
    try:
        game = start(x, program, folder)
        game.click(*FIRST_LINE)
        orange = Picture(ASSETS, "pop1.bmp", transparent=True)
        wait_for(lambda: orange.shown_in(cell(game, game.screenshot(), 1, 1)), "the board")
        game.keys(REWIND_KEYS)
        try:
            wait_for(lambda: strip_shown(game), "the strip while playing", timeout=5)
        except AssertionError:
            # A game whose strip stays away during play has nothing to rewind with.
            print("no strip while playing: screenshot-rewind.png left as it is", file=sys.stderr)
            game.stop()
            return
        for _ in range(2):
            game.click(*REWIND_BUTTON)
            time.sleep(0.5)
        game.settled_screenshot().save_png(os.path.join(out, "screenshot-rewind.png"))
        game.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program, out = sys.argv[1], os.path.abspath(sys.argv[2])
    x = XServer()
    try:
        take_level_one(x, program, out)
        take_failure(x, program, out)
        take_rewind(x, program, out)
    finally:
        x.close()

if __name__ == "__main__":
    main()
