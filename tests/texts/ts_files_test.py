#!/usr/bin/env python3
"""ts_files_test.py: the two Qt Linguist files hold the same messages, and the table maker
refuses files that would leave the game without a text."""

import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = os.environ.get("WENDELOOP_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TRANSLATIONS = os.path.join(SOURCE, "translations")
MAKER = os.path.join(SOURCE, "tools", "make_text_table.py")
LANGUAGES = ("nl", "en")


def ts_path(code):
    return os.path.join(TRANSLATIONS, "wendeloop_%s.ts" % code)


def messages(path):
    """Returns {id: (source, translation)} of a .ts file."""
    root = ET.parse(path).getroot()
    return {m.get("id"): (m.findtext("source"), m.findtext("translation"))
            for m in root.iter("message")}


def placeholders(text):
    return sorted(text[i:i + 2] for i in range(len(text) - 1)
                  if text[i] == "%" and text[i + 1] in "123456789")


class TsFilesTest(unittest.TestCase):
    def test_both_files_hold_the_same_ids_sources_and_placeholders(self):
        dutch, english = (messages(ts_path(code)) for code in LANGUAGES)
        self.assertEqual(sorted(dutch), sorted(english))
        for ident in dutch:
            with self.subTest(ident):
                self.assertEqual(dutch[ident][0], english[ident][0], "sources differ")
                self.assertEqual(placeholders(dutch[ident][1]), placeholders(english[ident][1]))

    def test_dutch_file_translates_the_dutch_sources_to_themselves(self):
        # The sources are the game's own Dutch; an edit of one without the other would leave
        # the English translators working from an old text.
        for ident, (source, translation) in messages(ts_path("nl")).items():
            with self.subTest(ident):
                self.assertEqual(source, translation)

    def test_each_file_names_its_language(self):
        for code in LANGUAGES:
            root = ET.parse(ts_path(code)).getroot()
            self.assertTrue(root.get("language").startswith(code), code)
            self.assertEqual("nl_NL", root.get("sourcelanguage"))


class MakerTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self.scratch.cleanup)

    def make(self, english_text):
        """Runs the maker over the real Dutch file and an English file with this text."""
        english = os.path.join(self.scratch.name, "en.ts")
        with open(english, "w", encoding="utf-8") as out:
            out.write(english_text)
        output = os.path.join(self.scratch.name, "table.inc")
        result = subprocess.run([sys.executable, MAKER, output, "nl=" + ts_path("nl"),
                                 "en=" + english], capture_output=True, text=True)
        return result, output

    def real_english(self):
        with open(ts_path("en"), encoding="utf-8") as ts:
            return ts.read()

    def assert_refused(self, english_text, why):
        result, output = self.make(english_text)
        self.assertEqual(1, result.returncode, result.stderr)
        self.assertIn(why, result.stderr)
        self.assertFalse(os.path.exists(output))

    def test_real_files_make_a_table_with_every_message_of_both(self):
        result, output = self.make(self.real_english())
        self.assertEqual(0, result.returncode, result.stderr)
        with open(output, encoding="utf-8") as table:
            text = table.read()
        for ident in messages(ts_path("nl")):
            self.assertEqual(2, text.count('{"%s", ' % ident), ident)
        # Bytes past ASCII are escaped, so the table reads the same in any source encoding.
        self.assertTrue(text.isascii())
        self.assertIn(r"\342\200\224 a new best!", text)

    def test_missing_message_is_refused(self):
        text = self.real_english()
        start = text.index('<message id="no_way_left">')
        end = text.index("</message>", start) + len("</message>")
        self.assert_refused(text[:start] + text[end:], "missing no_way_left")

    def test_unfinished_or_empty_translation_is_refused(self):
        text = self.real_english()
        for broken in (text.replace("<translation>Help</translation>",
                                    '<translation type="unfinished">Help</translation>'),
                       text.replace("<translation>Help</translation>",
                                    "<translation></translation>")):
            self.assert_refused(broken, "menu_help is not translated")

    def test_lost_placeholder_is_refused(self):
        text = self.real_english().replace("your best is %2", "your best is 2")
        self.assert_refused(text, "solved has other placeholders")

    def test_doubled_message_and_broken_xml_are_refused(self):
        text = self.real_english()
        self.assert_refused(text.replace('id="menu_about"', 'id="menu_help"'),
                            "menu_help comes twice")
        self.assert_refused(text.replace("</TS>", ""), "en.ts:")


if __name__ == "__main__":
    unittest.main()
