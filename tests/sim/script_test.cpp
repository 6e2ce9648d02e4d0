// script_test.cpp: reading the simulator's event lines.
#include "tools/sim/script.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptEvent::Kind;

struct GoodLine {
    const char* text;
    Kind kind;
    std::int64_t number;
    const char* path;
};

TEST(ScriptTest, ReadsEveryEventForm) {
    const GoodLine lines[] = {
        {"select 3", Kind::Select, 3, ""},     {"key 37", Kind::Key, 37, ""},
        {"  key\t40  ", Kind::Key, 40, ""},    {"tick", Kind::Tick, 1, ""},
        {"tick 250", Kind::Tick, 250, ""},     {"tick 0", Kind::Tick, 0, ""},
        {"dump", Kind::Dump, 0, ""},           {"shot out/a b.png", Kind::Shot, 0, "out/a b.png"},
        {"key 65535\r", Kind::Key, 65535, ""},
    };
    for (const auto& line : lines) {
        const auto event = ParseScriptLine(line.text);
        ASSERT_TRUE(event.has_value()) << line.text;
        EXPECT_EQ(event->kind, line.kind) << line.text;
        EXPECT_EQ(event->number, line.number) << line.text;
        EXPECT_EQ(event->path, line.path) << line.text;
    }
}

TEST(ScriptTest, SkipsBlankAndCommentLines) {
    for (const char* text : {"", "   ", "\t\r", "# select 1", "   # note"}) {
        EXPECT_FALSE(ParseScriptLine(text).has_value()) << text;
    }
}

// Anything else stops the run rather than being guessed at.
TEST(ScriptTest, RejectsMalformedLines) {
    for (const char* text :
         {"select", "select 0", "select -1", "select x", "key", "key 65536", "key -1", "key 3.5",
          "key 37 38", "tick -1", "tick 100000001", "tick 1x", "dump now", "shot", "walk 3",
          "Select 1", "key 0x25", "tick 99999999999999999999"}) {
        EXPECT_THROW(ParseScriptLine(text), ScriptError) << text;
    }
}

}  // namespace
