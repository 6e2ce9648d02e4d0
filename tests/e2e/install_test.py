#!/usr/bin/env python3
"""install_test.py: the installed game: its files under a prefix and its launcher in a window."""

import filecmp
import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

from xsession import Game, XServer, main, wait_for

SOURCE = os.environ.get("WENDELOOP_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.environ.get("WENDELOOP_BUILD_DIR", os.path.join(SOURCE, "build"))
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
ASSETS = os.path.join(SOURCE, "assets")
PICTURES = sorted(name for name in os.listdir(ASSETS) if name.endswith(".bmp"))
SOLUTIONS = os.path.join(SOURCE, "solutions")
# The par solutions; the solver's logs beside them are not shipped.
SOLUTION_FILES = sorted(name for name in os.listdir(SOLUTIONS)
                        if name.startswith("level") and name.endswith(".txt"))
ICON_SIZES = (48, 64, 128, 256)
WEB_PAGE = os.environ.get("WENDELOOP_WEB_PAGE", os.path.join(SOURCE, "build-web", "wendeloop.html"))


def read_desktop_entry(path):
    """Returns the keys of a desktop entry's main group."""
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head.startswith(b"\x89PNG\r\n\x1a\n"), path
    return struct.unpack(">II", head[16:24])


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="wendeloop-install-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.prefix = os.path.join(self.root, "prefix")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", self.prefix], check=True,
                       stdout=subprocess.DEVNULL)

    def installed(self, *parts):
        return os.path.join(self.prefix, *parts)

    def assert_same_files(self, names, left, right):
        _, mismatch, errors = filecmp.cmpfiles(left, right, names, shallow=False)
        self.assertEqual(([], []), (mismatch, errors))

    def test_install_puts_program_pictures_score_icons_and_menu_entry_under_prefix(self):
        for program in ("bin/wendeloop", "libexec/wendeloop/wendeloop"):
            self.assertTrue(os.access(self.installed(program), os.X_OK), program)
        self.assert_same_files(PICTURES + ["score"], ASSETS, self.installed("share", "wendeloop"))
        self.assert_same_files(SOLUTION_FILES, SOLUTIONS,
                               self.installed("share", "wendeloop", "solutions"))
        for size in ICON_SIZES:
            icon = self.installed("share/icons/hicolor/%dx%d/apps/wendeloop.png" % (size, size))
            self.assertEqual((size, size), png_size(icon))
        desktop = self.installed("share/applications/wendeloop.desktop")
        entry = read_desktop_entry(desktop)
        self.assertEqual(("Application", "wendeloop", "wendeloop", "Wendeloop"),
                         (entry["Type"], entry["Exec"], entry["Icon"], entry["Name"]))
        self.assertIn("Game", entry["Categories"].split(";"))
        if shutil.which("desktop-file-validate"):
            subprocess.run(["desktop-file-validate", desktop], check=True)

    def test_install_ships_the_web_page_once_it_has_been_built(self):
        installed = self.installed("share", "wendeloop", "wendeloop.html")
        if not os.path.exists(WEB_PAGE):
            self.assertFalse(os.path.exists(installed))
            self.skipTest("the web page has not been built")
        self.assertTrue(filecmp.cmp(WEB_PAGE, installed, shallow=False))

    def start_launcher(self, x, env):
        game = Game(x, [self.installed("bin", "wendeloop")], self.root, env=env)
        self.addCleanup(game.stop)
        game.activate()
        wait_for(game.shows_level_list, "the level list read from the game folder")
        return game

    def test_launcher_prepares_players_folder_once_and_starts_game_there(self):
        home = os.path.join(self.root, "home")
        os.mkdir(home)
        folder = os.path.join(home, ".local", "share", "wendeloop")
        x = XServer()
        self.addCleanup(x.close)

        # A relative data folder is not a valid one; the default under the home folder is used.
        game = self.start_launcher(x, {"HOME": home, "XDG_DATA_HOME": "relative"})
        self.assertEqual(folder, os.readlink("/proc/%d/cwd" % game.process.pid))
        self.assert_same_files(PICTURES + ["score"], ASSETS, folder)
        game.stop()

        # The player's scores survive the next start, and a lost picture comes back.
        own_scores = b"".join(b"%d : %d\r\n" % (level, 40 + level) for level in range(1, 21))
        with open(os.path.join(folder, "score"), "wb") as f:
            f.write(own_scores)
        os.remove(os.path.join(folder, "ster.bmp"))
        game = self.start_launcher(x, {"HOME": home,
                                       "XDG_DATA_HOME": os.path.join(home, ".local", "share")})
        self.assertTrue(os.path.exists(os.path.join(folder, "ster.bmp")))
        with open(os.path.join(folder, "score"), "rb") as f:
            self.assertEqual(own_scores, f.read())
        self.assertEqual([game.window], x.windows(game.process.pid), "an error box came up")

    def test_launcher_replays_a_script_named_from_where_the_command_was_given(self):
        # The launcher runs the game in the player's folder; a relative script path must still
        # name the file beside the player's shell, in either spelling of the option.
        home = os.path.join(self.root, "home")
        here = os.path.join(self.root, "here")
        os.makedirs(os.path.join(here, "mine"))
        shutil.copy(os.path.join(SOLUTIONS, "level04.txt"), os.path.join(here, "mine", "l4.txt"))
        env = dict(os.environ, HOME=home, XDG_DATA_HOME="", QT_QPA_PLATFORM="offscreen",
                   LC_ALL="en_GB.UTF-8")
        launcher = self.installed("bin", "wendeloop")
        for option in (["--replay", "mine/l4.txt"], ["--replay=mine/l4.txt"]):
            with self.subTest(option=option):
                run = subprocess.run([launcher, *option, "--quit-after-replay"], cwd=here, env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
                self.assertEqual(0, run.returncode, run.stderr)
                self.assertEqual(b"Replay: solved in 26 presses\n", run.stdout)
        # Watching kept no score: the player's file is still the shipped one.
        self.assert_same_files(["score"], ASSETS, os.path.join(home, ".local", "share", "wendeloop"))

    def test_launcher_plays_a_pack_named_from_where_the_command_was_given(self):
        # --levels names its file from the player's shell too; the pack's scores go beside the
        # score file, which stays as it was.
        home = os.path.join(self.root, "home")
        here = os.path.join(self.root, "here")
        os.makedirs(os.path.join(here, "mine"))
        shutil.copy(os.path.join(SOURCE, "fuzz", "corpus", "pack_fuzz", "twenty.txt"),
                    os.path.join(here, "mine", "twenty.txt"))
        shutil.copy(os.path.join(SOLUTIONS, "level04.txt"), os.path.join(here, "l4.txt"))
        env = dict(os.environ, HOME=home, XDG_DATA_HOME="", QT_QPA_PLATFORM="offscreen",
                   LC_ALL="en_GB.UTF-8")
        launcher = self.installed("bin", "wendeloop")
        for option in (["--levels", "mine/twenty.txt"], ["--levels=mine/twenty.txt"]):
            with self.subTest(option=option):
                run = subprocess.run([launcher, *option, "--replay", "l4.txt",
                                      "--quit-after-replay"], cwd=here, env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
                self.assertEqual(0, run.returncode, run.stderr)
                self.assertEqual(b"Replay: solved in 26 presses\n", run.stdout)
        folder = os.path.join(home, ".local", "share", "wendeloop")
        with open(os.path.join(folder, "twenty.score"), "rb") as f:
            self.assertEqual(b"".join(b"%d : 999\r\n" % level for level in range(1, 21)), f.read())
        self.assert_same_files(["score"], ASSETS, folder)

    def test_installed_game_plays_a_par_solution_from_the_lists_menu(self):
        # The whole way a player goes: the Menu key opens no menu, the right button over level
        # 4's line opens the list's menu, and its second item
        # plays the installed par solution on the real clock to its success fan, in aqua on
        # level 4, while the player's score file stays as it was.
        home = os.path.join(self.root, "home")
        folder = os.path.join(home, ".local", "share", "wendeloop")
        x = XServer()
        self.addCleanup(x.close)
        game = self.start_launcher(x, {"HOME": home, "XDG_DATA_HOME": ""})
        with open(os.path.join(folder, "score"), "rb") as f:
            score = f.read()
        game.x.xdotool("key", "Menu")
        time.sleep(0.5)
        self.assertEqual([game.window], x.windows(game.process.pid), "the Menu key opened a menu")

        board = lambda shot: game.region(shot, 50, 50, 850, 600)
        x.xdotool("mousemove", "--window", game.window, 950, 52 + 3 * 24, "click", "3")
        wait_for(lambda: len(x.windows(game.process.pid)) == 2, "the list's menu")
        x.xdotool("key", "--delay", 100, "Down", "Down", "Return")

        aqua = b"\x00\xff\xff"
        fan = lambda: board(game.screenshot()).count(lambda rgb: rgb == aqua) > 20000
        wait_for(fan, "the success fan of level 4", timeout=60)
        with open(os.path.join(folder, "score"), "rb") as f:
            self.assertEqual(score, f.read())
        self.assertTrue(game.alive(), game.output())


if __name__ == "__main__":
    main()
