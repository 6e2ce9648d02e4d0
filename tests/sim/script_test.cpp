// script_test.cpp: reading and writing the simulator's event lines.
#include "game/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/key_codes.h"

namespace {

using Kind = ScriptEvent::Kind;

// One row of the table below: a line and the event it must parse to. What number means depends on
// the kind: the level for a select, the key code for a press, the count for ticks and rewinds, and
// 0 for dump and shot.
struct GoodLine {
    const char* text;
    Kind kind;
    std::int64_t number;
    const char* path;
    // Compared for every row, so kinds other than Key must come back with 1 here too.
    std::int64_t presses = 1;
};

TEST(ScriptTest, ReadsEveryEventForm) {
    // The rows also fix what surrounds a word: leading and trailing blanks, a tab as separator and
    // a final CR are all dropped, while the blank inside a shot's path stays.
    const GoodLine lines[] = {
        {"select 3", Kind::Select, 3, ""},
        {"key 37", Kind::Key, kKeyLeft, ""},
        {"  key\t40  ", Kind::Key, kKeyDown, ""},
        {"key 65535\r", Kind::Key, 65535, ""},
        {"left", Kind::Key, kKeyLeft, ""},
        {"up 1", Kind::Key, kKeyUp, ""},
        {"right\t12", Kind::Key, kKeyRight, "", 12},
        {" down 3 ", Kind::Key, kKeyDown, "", 3},
        {"down 1000000", Kind::Key, kKeyDown, "", 1000000},
        {"tick", Kind::Tick, 1, ""},
        {"tick 250", Kind::Tick, 250, ""},
        {"tick 0", Kind::Tick, 0, ""},
        {"wait", Kind::Tick, 1, ""},
        {"wait 7", Kind::Tick, 7, ""},
        {"rewind", Kind::Rewind, 1, ""},
        {"rewind 12", Kind::Rewind, 12, ""},
        {"dump", Kind::Dump, 0, ""},
        {"shot out/a b.png", Kind::Shot, 0, "out/a b.png"},
    };
    for (const auto& line : lines) {
        const auto event = ParseScriptLine(line.text);
        // Must be an ASSERT: the checks after it dereference the optional, which is undefined when
        // it is empty.
        ASSERT_TRUE(event.has_value()) << line.text;
        EXPECT_EQ(event->kind, line.kind) << line.text;
        EXPECT_EQ(event->number, line.number) << line.text;
        EXPECT_EQ(event->path, line.path) << line.text;
        EXPECT_EQ(event->presses, line.presses) << line.text;
    }
}

TEST(ScriptTest, SkipsBlankAndCommentLines) {
    // These yield an empty optional, not a ScriptError, so a caller can tell a line to skip from a
    // bad one.
    for (const char* text : {"", "   ", "\t\r", "# select 1", "   # note"}) {
        EXPECT_FALSE(ParseScriptLine(text).has_value()) << text;
    }
}

// Anything else stops the run rather than being guessed at.
TEST(ScriptTest, RejectsMalformedLines) {
    // Several rows sit just past a limit the accepted table reaches: key 65535 passes and 65536
    // does not, 1000000 presses pass and 1000001 do not. A tick count may be 0, but a press or
    // rewind count may not.
    for (const char* text : {"select",
                             "select 0",
                             "select -1",
                             "select x",
                             "key",
                             "key 65536",
                             "key -1",
                             "key 3.5",
                             "key 37 38",
                             "tick -1",
                             "tick 100000001",
                             "tick 1x",
                             "dump now",
                             "rewind 0",
                             "rewind -1",
                             "rewind 1000001",
                             "shot",
                             "walk 3",
                             "Select 1",
                             "key 0x25",
                             "tick 99999999999999999999",
                             "down 0",
                             "down -1",
                             "left x",
                             "up 1000001",
                             "right 2 3",
                             "Down 2",
                             "downs",
                             "down3",
                             "wait -1",
                             "wait 1 2"}) {
        EXPECT_THROW(ParseScriptLine(text), ScriptError) << text;
    }
}

// A whole script is read in one go before it is watched, so its first bad line must be named
// by its number, counted from 1 with blank and comment lines, and quoted.
TEST(ScriptTest, WholeScriptNamesItsFirstMalformedLineByNumber) {
    // The comment and the blank line leave no event, so "down 2" is events[1]. The last line
    // counts although it has no line end.
    const auto events = ParseScript("# level 1\r\nselect 1\r\n\r\ndown 2\ntick");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].presses, 2);
    EXPECT_EQ(events[2].kind, Kind::Tick);
    try {
        ParseScript("select 1\n\n# fine so far\nleft 0\nwalk\n");
        // Reached only if nothing was thrown; without it a parser that accepts the script would
        // pass.
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "line 4: bad number: left 0");
    }
}

// One press or one clock event; a tick is written as code 0.
using Step = int;

// Plays the parsed lines back as single presses and clock events.
std::vector<Step> Expand(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto event = ParseScriptLine(line);
        if (!event) continue;
        const bool key = event->kind == Kind::Key;
        // A press keeps its code in number and its repeat count in presses; a tick keeps its count
        // in number. So "down 3" gives three kKeyDown steps and "tick 2" two zeros. Other kinds
        // would be miscounted as ticks, so the text may hold only key and tick lines.
        const std::int64_t count = key ? event->presses : event->number;
        for (std::int64_t i = 0; i < count; ++i) steps.push_back(key ? int(event->number) : 0);
    }
    return steps;
}

struct WriterCase {
    std::vector<Step> steps;
    const char* text;
};

// The writer folds what can be folded and nothing else: the lines it writes must play back as
// exactly the presses and clock events it was given, in their order.
TEST(ScriptWriterTest, FoldsRunsOfOneArrowAndOfTicksIntoLinesThatPlayTheSame) {
    // A run ends at any other step: an up, a tick and an up stay three lines. A lone arrow is
    // written bare, a lone tick as "tick 1", and a key that is no arrow gets one line per press.
    const WriterCase cases[] = {
        {{kKeyDown, kKeyDown, kKeyDown}, "down 3\n"},
        {{kKeyLeft}, "left\n"},
        {{0, 0, kKeyUp, 0, kKeyUp}, "tick 2\nup\ntick 1\nup\n"},
        {{kKeyRight, kKeyRight, kKeyLeft, kKeyRight}, "right 2\nleft\nright\n"},
        {{kKeyUp, 65, 65, kKeyUp, kKeyUp}, "up\nkey 65\nkey 65\nup 2\n"},
        {{0, 0, 0}, "tick 3\n"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        ScriptWriter writer(out);
        for (Step step : c.steps) {
            if (step == 0) {
                // Ticks go in one at a time, so the folding has to happen across calls.
                writer.Ticks(1);
            } else {
                writer.Key(step);
            }
        }
        // Ends the last run, which has no later step to close it, before the text is read.
        writer.Flush();
        EXPECT_EQ(out.str(), c.text);
        EXPECT_EQ(Expand(out.str()), c.steps) << c.text;
    }
}

TEST(ScriptWriterTest, WritesWhatIsPendingBeforeALineOfItsOwn) {
    std::ostringstream out;
    ScriptWriter writer(out);
    writer.Line("select 2");
    writer.Ticks(2);
    writer.Key(kKeyDown);
    writer.Key(kKeyDown);
    // A line of its own closes the pending run first, so "down 2" lands ahead of "dump"; the Flush
    // after it finds nothing left to add.
    writer.Line("dump");
    writer.Flush();
    EXPECT_EQ(out.str(), "select 2\ntick 2\ndown 2\ndump\n");
}

}  // namespace
