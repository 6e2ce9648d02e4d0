#!/usr/bin/env python3
"""take_screenshots.py: plays level 1 in a private X server and saves the README's pictures.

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


def main():
    program, out = sys.argv[1], os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="wendeloop-shots-")
    x = XServer()
    try:
        prepare_game_folder(ASSETS, folder)
        game = Game(x, [program], folder)
        game.activate()
        wait_for(game.shows_level_list, "the level list")
        game.click(*FIRST_LINE)
        orange = Picture(ASSETS, "pop1.bmp", transparent=True)
        wait_for(lambda: orange.shown_in(cell(game, game.screenshot(), 1, 1)), "the board")
        play(game, out)
        wait_for(lambda: open(os.path.join(folder, "score"), "rb").read().startswith(b"1 : 124"),
                 "the new best score", timeout=120)
        time.sleep(0.5)
        game.region(game.screenshot(), 900, 0, 109, 681).save_png(
            os.path.join(out, "screenshot-list.png"))
        game.stop()
    finally:
        x.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
