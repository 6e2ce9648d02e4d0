// level_pack_test.cpp: the pack format read and written, its refusals with their places, the
// levels of a pack in play, and a level as a link.
#include "game/level_pack.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/par_scores.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"
#include "platform/text_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

// A small level that the rules can play: a star behind a door, a button to open it.
const std::vector<std::string> kSmallMap = {
    ".....................", ".....................", "..b..........X.......",
    ".............D....*..", ".............X.......", ".....................",
    ".....BA..............", ".....................", ".....................",
    ".....................", ".....................", ".....................",
    ".....................", ".....................", ".....................",
};

// Ends every row with a newline, the last one too, so another level or a stray line can be
// appended directly. The number of rows is not checked, which lets a case pass a map of 14.
std::string MapText(const std::vector<std::string>& map) {
    std::string text;
    for (const std::string& row : map) text += row + "\n";
    return text;
}

std::string SmallLevel(const std::string& title = "Small") {
    return "level: " + title + "\n" + MapText(kSmallMap);
}

// The message ReadPack gives for `text`, or "" when it reads.
std::string Refusal(const std::string& text) {
    // Only a PackError becomes text. Anything else that is thrown leaves the helper and fails the
    // test, so a wrong kind of exception cannot pass for a refusal.
    try {
        ReadPack(text);
    } catch (const PackError& error) {
        return error.what();
    }
    return "";
}

TEST(PackFormatTest, TheTwentyLevelsReadBackAsTheyWereWritten) {
    const LevelPack builtIn = BuiltInPack();
    ASSERT_EQ(builtIn.levels.size(), static_cast<std::size_t>(kLevelCount));
    const std::string text = WritePack(builtIn);
    const LevelPack read = ReadPack(text);
    EXPECT_EQ(read, builtIn);
    // Writing what was read must give the same text byte for byte, so a round trip through the
    // file changes neither the levels nor their form.
    EXPECT_EQ(WritePack(read), text);
    // Cell by cell against the layouts the game builds from, and with each level's par.
    for (int level = 1; level <= kLevelCount; ++level) {
        const PackLevel& entry = read.levels[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(entry.title, "Level " + std::to_string(level));
        EXPECT_EQ(entry.par, ParOf(level).par);
        // LevelLayouts counts x and y from 1 and the layout's arrays from 0, column first.
        // LevelLayouts also answers from the pack in play, so this comparison holds only while no
        // other pack has been left in place by a test before it.
        for (int x = 1; x <= kFieldWidth; ++x)
            for (int y = 1; y <= kFieldHeight; ++y)
                ASSERT_EQ(entry.layout[x - 1][y - 1], LevelLayouts(level, x, y)) << level;
    }
    // CR LF line ends read the same.
    std::string crlf;
    // Only the line ends change here, so the pack read must equal the built-in one; a CR left on a
    // row would make it 22 characters long.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadPack(crlf), builtIn);
}

TEST(PackFormatTest, SkipsBlankAndCommentLinesBetweenLevelsAndKeepsTitlesAsText) {
    // The second title has spaces on both sides, which are not part of it, and a par line between
    // title and map, which the first level lacks.
    const std::string text = "# my pack\n\n  \t\n" + SmallLevel("<b>Bold</b> & \"quoted\"") +
                             "\n# between\n" + "level:   Second one  \npar: 17\n" +
                             MapText(kSmallMap);
    const LevelPack pack = ReadPack(text);
    ASSERT_EQ(pack.levels.size(), 2u);
    // Markup is a title's text like any other, shown as it is.
    EXPECT_EQ(pack.levels[0].title, "<b>Bold</b> & \"quoted\"");
    EXPECT_FALSE(pack.levels[0].par);
    EXPECT_EQ(pack.levels[1].title, "Second one");
    EXPECT_EQ(pack.levels[1].par, 17);
    // Layouts are indexed by column, then row, from 0: [2][2] is the b in row 3, column 3 of the
    // small map, and [13][3] the D in row 4, column 14. The second check would fail if the two
    // were swapped.
    EXPECT_EQ(pack.levels[0].layout[2][2], CellButton);
    EXPECT_EQ(pack.levels[0].layout[13][3], CellDoor);
    // A title of 60 characters, counted as characters, not bytes.
    std::string sixty;
    // Each of these characters takes two bytes in UTF-8, so the title is 120 bytes long and would
    // be refused if bytes were counted.
    for (int i = 0; i < 60; ++i) sixty += "\xc3\xa9";
    EXPECT_EQ(ReadPack(SmallLevel(sixty)).levels[0].title, sixty);
}

std::string WithRow(int row, const std::string& text) {
    std::vector<std::string> map = kSmallMap;
    map[static_cast<std::size_t>(row - 1)] = text;
    return "level: T\n" + MapText(map);
}

// The text is a std::string rather than a C string because one case holds a zero byte, at which a
// C string would end. The name serves only to tell the cases apart when one fails.
struct BadPack {
    const char* name;
    std::string text;
    std::string message;
};

// Each refusal names the line and the column of the fault; the map starts on line 2.
TEST(PackFormatTest, RefusesWhatCannotBePlayedNamingLineAndColumn) {
    // One character over the limit. "level: " takes 7 columns, so the title's 61st character
    // stands in column 68, the place the refusal names.
    std::string sixtyOne(61, 'a');
    std::vector<std::string> twoDoors = kSmallMap;
    twoDoors[6][9] = 'D';
    std::vector<std::string> noDoor = kSmallMap;
    noDoor[3][13] = '.';
    std::vector<std::string> noStar = kSmallMap;
    noStar[3][18] = '.';
    const std::vector<BadPack> cases = {
        {"empty file", "", "line 1, column 1: the file holds no level"},
        {"comments only", "# nothing\n\n", "line 2, column 1: the file holds no level"},
        {"stray line", "hello\n" + SmallLevel(),
         "line 1, column 1: expected a level's first line, \"level: TITLE\", found \"hello\""},
        {"no title", "level:  \n" + MapText(kSmallMap), "line 1, column 9: the level has no title"},
        {"title too long", SmallLevel(sixtyOne),
         "line 1, column 68: the title is longer than 60 characters"},
        {"control in title", SmallLevel("a\x1b[31mred"),
         "line 1, column 9: the title holds a control character"},
        {"title not UTF-8", SmallLevel("caf\xe9"),
         "line 1, column 11: the title is not UTF-8 text"},
        {"bad par", "level: T\npar: 12x\n" + MapText(kSmallMap),
         "line 2, column 6: the par is a whole number from 1 to 1000000, not \"12x\""},
        {"zero par", "level: T\npar: 0\n" + MapText(kSmallMap),
         "line 2, column 6: the par is a whole number from 1 to 1000000, not \"0\""},
        {"unknown character", WithRow(3, "..b..q.......X......."),
         "line 4, column 6: \"q\" is no map character; a map holds . X * D b B A"},
        {"occupied mark", WithRow(3, "..b..o.......X......."),
         "line 4, column 6: \"o\" is no map character; a map holds . X * D b B A"},
        {"short line", WithRow(5, "............."),
         "line 6, column 14: a map line holds 21 characters, this one 13"},
        {"long line", WithRow(5, "......................"),
         "line 6, column 22: a map line holds 21 characters, this one more"},
        {"short map", "level: T\n" + MapText({kSmallMap.begin(), kSmallMap.begin() + 14}),
         "line 16, column 1: the file ends after 14 of the 15 lines of level 1's map"},
        {"extra map line", SmallLevel() + ".....................\n",
         "line 17, column 1: expected a level's first line, \"level: TITLE\", found "
         "\".....................\""},
        {"start not empty", WithRow(1, "X...................."),
         "line 2, column 1: the start cell, top left, must be empty"},
        {"no star", "level: T\n" + MapText(noStar), "line 1, column 1: the level has no star"},
        {"two doors", "level: T\n" + MapText(twoDoors),
         "line 8, column 10: a second door; a level has one at most"},
        {"button without door", "level: T\n" + MapText(noDoor),
         "line 4, column 3: a button, but the level has no door"},
        {"zero byte", SmallLevel() + std::string("level: x\0y\n", 11),
         "line 17, column 9: a zero byte: this is no text file"},
        {"second level bad", SmallLevel() + "\n" + WithRow(2, "....B....?..........."),
         "line 20, column 10: \"?\" is no map character; a map holds . X * D b B A"},
    };
    for (const BadPack& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.name;
}

TEST(PackFormatTest, QuotesOfHostileLinesAreShortAndShowNoControls) {
    // The control bytes come after 100000 letters, so this message tests the length of the quote.
    // The escape at the very start of the second text, further down, tests how controls are shown.
    const std::string huge = std::string(100000, 'z') + "\x1b]0;title\x07";
    const std::string message = Refusal(huge + "\n" + SmallLevel());
    EXPECT_LT(message.size(), 400u);
    EXPECT_NE(message.find(std::string(kExcerptCut)), std::string::npos);
    const std::string control = Refusal("\x1b[2J\n" + SmallLevel());
    EXPECT_EQ(control.find('\x1b'), std::string::npos);
    // The escape byte must appear as the four characters \x1b, so the reader still learns what the
    // line held.
    EXPECT_NE(control.find("\\x1b[2J"), std::string::npos);
}

TEST(PackFormatTest, HoldsAtMostTwoHundredLevels) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += SmallLevel("L" + std::to_string(i + 1));
    EXPECT_EQ(ReadPack(text).levels.size(), 200u);
    // Ten thousand levels stop at the first one too many, line 3,201.
    std::string tenThousand;
    for (int i = 0; i < 10000; ++i) tenThousand += SmallLevel();
    EXPECT_EQ(Refusal(tenThousand), "line 3201, column 1: more than 200 levels in one pack");
}

TEST(PackFileTest, ReadsOnlySmallRegularFiles) {
    TempDir dir;
    const std::string good = dir.File("good.txt");
    std::ofstream(good) << SmallLevel();
    EXPECT_EQ(ReadPackFile(good).levels.size(), 1u);
    // A file beyond the size limit of every file the game reads, and a folder.
    const std::string huge = dir.File("huge.txt");
    {
        // The inner block closes the stream, so the whole file is on disk before it is read. The
        // filler alone has the size of the limit, and the level before it takes the file over.
        std::ofstream out(huge);
        out << SmallLevel();
        out << std::string(kMaxTextFileBytes, '#');
    }
    EXPECT_THROW(ReadPackFile(huge), EFOpenError);
    EXPECT_THROW(ReadPackFile(dir.Path().string()), EFOpenError);
    EXPECT_THROW(ReadPackFile(dir.File("missing.txt")), EFOpenError);
    // A device is refused without waiting on it.
    const ChildOutcome device = RunBounded([] {
        try {
            ReadPackFile("/dev/zero");
        } catch (const EFOpenError&) {
            return std::string("refused");
        }
        return std::string("read");
    });
    EXPECT_TRUE(device.finished);
    EXPECT_EQ(device.text, "refused");
}

TEST(PackFileTest, PlayingAPackReplacesTheTwentyUntilTheyComeBack) {
    // PlayPack changes what LevelCount, LevelLayouts and LevelPar answer for the whole process.
    // The empty pack further down brings the twenty levels back, and must stay, since other tests
    // compare against the built-in levels.
    PlayPack(ReadPack(SmallLevel() + "level: Two\npar: 40\n" + MapText(kSmallMap)));
    EXPECT_EQ(LevelCount(), 2);
    EXPECT_TRUE(PlayingOtherLevels());
    EXPECT_EQ(LevelLayouts(1, 3, 3), CellButton);
    // A level without a par in its pack has none in play either; it does not borrow the par of the
    // built-in level with the same number.
    EXPECT_FALSE(LevelPar(1));
    EXPECT_EQ(LevelPar(2), 40);
    PlayPack({});
    EXPECT_EQ(LevelCount(), kLevelCount);
    EXPECT_EQ(PackInPlay(), nullptr);
    EXPECT_EQ(LevelPar(7), ParOf(7).par);
    EXPECT_EQ(LevelLayouts(1, 2, 2), CellWall);
}

TEST(PackFileTest, ScoreFileLinesFallBackForWhatTheyCannotGive) {
    std::string problem;
    // The second argument is the number of levels, and as many lines come back whatever the file
    // held. A line that is missing or cannot be read becomes 999, and lines beyond the count are
    // dropped.
    EXPECT_EQ(PackScoreLines({"1 : 40", "2 : 999"}, 2, problem),
              (std::vector<std::string>{"1 : 40", "2 : 999"}));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(PackScoreLines({"1 : 40", "hello"}, 3, problem),
              (std::vector<std::string>{"1 : 40", "2 : 999", "3 : 999"}));
    EXPECT_EQ(problem, "'hello' is not a valid integer value");
    EXPECT_EQ(PackScoreLines({"1 : 40"}, 2, problem),
              (std::vector<std::string>{"1 : 40", "2 : 999"}));
    // The index in this message counts from 0, so 1 stands for the missing second line.
    EXPECT_EQ(problem, "List index out of bounds (1)");
    EXPECT_EQ(PackScoreLines({"1 : 40", "2 : 50", "3 : 60"}, 2, problem),
              (std::vector<std::string>{"1 : 40", "2 : 50"}));
    EXPECT_EQ(problem, "The score file holds 3 lines for a pack of 2 levels");
}

TEST(PackFileTest, KeepsAPacksScoresBesideTheGamesData) {
    TempDir dir;
    const char* home = std::getenv("HOME");
    // The value is copied at once because the setenv call below may overwrite or free the text
    // that getenv points to. Afterwards the pointer tells only whether HOME was set.
    const std::string savedHome = home != nullptr ? home : "";
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    // The pack's folder and extension are dropped and its name kept, spaces included. Asking for
    // the path also creates the folder for it, as the next check shows.
    EXPECT_EQ(PackScorePath("/somewhere/my levels.pack"),
              dir.File("data/wendeloop/my levels.score"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("data/wendeloop")));
    // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", dir.File("home").c_str(), 1);
    EXPECT_EQ(PackScorePath("p.txt"), dir.File("home/.local/share/wendeloop/p.score"));
    unsetenv("XDG_DATA_HOME");
    if (home != nullptr) setenv("HOME", savedHome.c_str(), 1);
}

// ---- Links.

TEST(LevelLinkTest, EveryBuiltInLevelFitsAChatMessageAndReadsBack) {
    for (const PackLevel& level : BuiltInPack().levels) {
        // Letters, digits, "-" and "_" need no escaping in a URL, so the link survives being
        // pasted as it is.
        const std::string link = LevelLink(level.layout, level.par);
        EXPECT_LE(link.size(), 200u) << level.title;
        for (char c : link)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
                << link;
        const LinkedLevel read = ReadLevelLink(link);
        EXPECT_EQ(read.layout, level.layout) << level.title;
        EXPECT_EQ(read.par, level.par) << level.title;
    }
    // Any layout at all, with the highest par, stays as short.
    Layout busy{};
    // The 21 by 15 cells go two to a character, so 315 cells take 158. With "w1" in front that
    // makes 160, and "p1000000" adds 8 more, 168 in all. The empty start cell and the star are
    // there because a level without them is refused on reading.
    for (auto& column : busy) column.fill(CellAntiBlock);
    busy[0][0] = CellEmpty;
    busy[5][5] = CellStar;
    EXPECT_EQ(LevelLink(busy, kMostPar).size(), 168u);
    EXPECT_EQ(ReadLevelLink(LevelLink(busy, kMostPar)).layout, busy);
    // Without a par, none comes back.
    const LinkedLevel plain = ReadLevelLink(LevelLink(BuiltInLayout(3), std::nullopt));
    EXPECT_FALSE(plain.par);
    EXPECT_EQ(plain.layout, BuiltInLayout(3));
}

// Like Refusal, but for links: an empty result means that the fragment was read.
std::string LinkRefusal(const std::string& fragment) {
    try {
        ReadLevelLink(fragment);
    } catch (const PackError& error) {
        return error.what();
    }
    return "";
}

TEST(LevelLinkTest, RefusesMalformedAndHostileFragments) {
    const std::string good = LevelLink(BuiltInLayout(7), 50);
    // Keeps what stands before the first "p", so the chosen level's map must hold no "p" of its
    // own. The cases below count on 160 characters here: anything after the map starts at
    // character 161, and the digits of a par at 162.
    const std::string map = good.substr(0, good.find('p'));
    std::string startWall = map;
    // Index 2 is the first character after "w1" and holds the start cell. Seven kinds of cell make
    // 49 pairs, numbered 0 to 48 as first times 7 plus second, so "H", which is 7, means a wall
    // followed by an empty cell, while 51 is beyond the last pair.
    startWall[2] = 'H';  // wall, then empty: the start cell holds a wall
    std::string badDigit = map;
    badDigit[40] = 'z';  // 51: no pair of cells
    const struct {
        std::string fragment;
        std::string message;
    } cases[] = {
        {"", "character 1: this link holds no Wendeloop level"},
        {"x1" + map.substr(2), "character 1: this link holds no Wendeloop level"},
        {map.substr(0, 100), "character 101: the link is cut short: it holds part of a level only"},
        {badDigit, "character 41: \"z\" does not belong in a level's link"},
        {map.substr(0, 40) + "%3Cscript%3E",
         "character 41: \"%\" does not belong in a level's link"},
        {map + "p", "character 162: the par is a whole number from 1 to 1000000, not \"\""},
        {map + "p99999999999999999999",
         "character 162: the par is a whole number from 1 to 1000000, not "
         "\"99999999999999999999\""},
        {map + "q1", "character 161: the link goes on after its level: \"q1\""},
        {map + std::string(100000, 'A'), "character 161: the link goes on after its level: \"" +
                                             std::string(256, 'A') + std::string(kExcerptCut) +
                                             "\""},
        {startWall,
         "the level in this link cannot be played: the start cell, top left, must be empty (row 1, "
         "column 1)"},
        {"w1" + std::string(158, 'A'),
         "the level in this link cannot be played: the level has no star"},
    };
    // The fragment is cut to 60 characters in the failure output because one case is over 100000
    // long.
    for (const auto& c : cases)
        EXPECT_EQ(LinkRefusal(c.fragment), c.message) << c.fragment.substr(0, 60);
    // The unchanged link must read, which shows that the refusals above come from the changes made
    // to it.
    EXPECT_EQ(LinkRefusal(good), "");
}

}  // namespace
