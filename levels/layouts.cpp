// layouts.cpp: the twenty level layouts, written as text maps and turned into cell codes.
#include <array>
#include <cassert>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/levels.h"

namespace {

// One line per row, y = 1 at the top; one character per cell, x = 1 at the left, in the map
// notation.
using LevelMap = std::array<std::string_view, kFieldHeight>;

// The first index is the level less 1, so a map's place in the list gives its number and the
// "Level n" comments play no part. Inside a map the row comes before the column, the reverse of
// Layout: in level 1 the X of the last line is the 20th character of the 15th string, which is
// cell (20, 15). The array sizes are fixed, so a map or a line too many does not compile, and a
// map left out at the end is filled with empty lines that ToLayout refuses. Each map opens with a
// '.', as the start cell has to be empty.
constexpr std::array<LevelMap, kLevelCount> kLevelMaps{{
    // Level 1.
    {{
        ".....................",
        ".XXXXXXXXXXXXXXXXXXX.",
        ".X*................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        "...................X*",
    }},
    // Level 2.
    {{
        "........*X*.........*",
        ".........X...........",
        ".........X...........",
        ".........X...........",
        ".........X...........",
        ".........X...........",
        ".........X...........",
        ".........D...........",
        ".........X...........",
        "*........X...........",
        ".........X...........",
        ".........X...........",
        ".........X...........",
        ".........X...........",
        "b........X*.........*",
    }},
    // Level 3.
    {{
        ".....................",
        ".XXXXXXXXXXXXXXXXXXX.",
        ".D................*X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X........b........X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        ".X.................X.",
        "*X*...............*Xb",
    }},
    // Level 4.
    {{
        ".....XXXXXXXXXXXXXXXX",
        "X.....XXXXXXXXXXXXXXX",
        "..BBB.XXXXXXXXXXXXXXX",
        "XX*X*XXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 5.
    {{
        "..............XXXXXXX",
        "X.....XXX.....XXXXXXX",
        "..BBB..X..BBB.XXXXXXX",
        "XX*X*XXXXX*X*XXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 6.
    {{
        "...XXXXXXXXXXXXXXXXXX",
        "XX..XXXXXXXXXXXXXXXXX",
        "XXB.XXXXXXXXXXXXXXXXX",
        "*.B.XXXXXXXXXXXXXXXXX",
        "XX..XXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 7.
    {{
        "...XXXXXXXXXXXXXXXXXX",
        "XX..bXXXXXXXXXXXXXXXX",
        "XXB.XXXXXXXXXXXXXXXXX",
        "*.B.XXXXXXXXXXXXXXXXX",
        "XX..D.......*XXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 8.
    {{
        ".....................",
        "X....................",
        "..BBBBBBBBBBBBBBBBBB.",
        "XXX*X*X*X*X*X*X*X*X*X",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 9.
    {{
        "...................XX",
        "................BBBXX",
        "................BBBXX",
        "................BBBXX",
        "................BB*D.",
        "................BBBX.",
        "................BBBX.",
        "................BBBX.",
        "...................X.",
        ".....XXXXXXXXXXXXXXX.",
        ".....XXXXXXXXXXXXXXX.",
        ".....XXXXXXXXXXXXXXX.",
        ".BBB.XXXXXXXXXXXXXXX.",
        ".BBB.XXXXXXXXXXXXXXX.",
        ".BbB.X*..............",
    }},
    // Level 10.
    {{
        "....................X",
        "XXXXXBXXXXXXBXXXXXXBX",
        "XXXXXBXXXXXX.XXXXXXBX",
        "XXXXXBXXXXXXBXXXXXXBX",
        "XXXXXBXXXXXX.XXXXXXBX",
        "XXXXXBXXXXXXBXXXXXXBX",
        "XXXXX.XXXXXX.XXXXXX.X",
        "XXXXX.XXXXXX.XXXXXX.X",
        "......X....X.X......X",
        "BBB...XBBB.X.XBBB...X",
        "BBB...XBBB...XBBB...X",
        "*BBBB.X*BB...X*BBB..X",
        "BBB...XBBBB..XBBB...X",
        "BBB...XBBBB..XBBBB..X",
        "......X......X......X",
    }},
    // Level 11.
    {{
        ".........X.........A*",
        ".........XX.XXXXXXXXX",
        "............XXXXXXXXX",
        "............XXXXXXXXX",
        "............XXXXXXXXX",
        "............XXXXXXXXX",
        "............XXXXXXXXX",
        "............XXXXXXXXX",
        "............XXXXXXXXX",
        "BBBBB.......XXXXXXXXX",
        "BBBBB.......XXXXXXXXX",
        "BBBBB.......XXXXXXXXX",
        "AAABB.......XXXXXXXXX",
        "AAABB....XX.XXXXXXXXX",
        "*AABB....X.........A*",
    }},
    // Level 12.
    {{
        "....X...........AAAA*",
        "....XXXXXXX.XXXXXXXXX",
        "............XXXXXXXXX",
        "...........BXXXXXXXXX",
        "............XXXXXXXXX",
        "...........BXXXXXXXXX",
        "............XXXXXXXXX",
        "...........BXXXXXXXXX",
        "............XXXXXXXXX",
        "...........BXXXXXXXXX",
        "............XXXXXXXXX",
        "...........BXXXXXXXXX",
        "............XXXXXXXXX",
        ".........XX.XXXXXXXXX",
        ".........X.........A*",
    }},
    // Level 13.
    {{
        "...bXXXXXXXXXXXXXXXXX",
        "....XXXXXXXXXXXXXXXXX",
        "....XXXXXXXXXXXXXXXXX",
        ".....................",
        "....XXXXXXXXXXXXXXX.X",
        "....XXXXXXXXXXXXXXX.X",
        "....XXXXXXXXXXXXXXXBX",
        "....XXXXXXXXXXXXXXX.X",
        "....XXXXXXXXXXXXXXX.X",
        ".....................",
        "....XXXXXXXXXXXXXXXXX",
        "....XXXXXXXXXXXXXXXXX",
        "....XXXXXXXXXXXXXXXXX",
        "....XXXXXXXXXXXXXXXXX",
        "....D..............A*",
    }},
    // Level 14.
    {{
        "..AB*A......XXXXXXXXX",
        ".XXXXXXXX.X.XXXXXXXXX",
        ".XXXXXXXX.X.XXXXXXXXX",
        ".XXXXXXXX.X.XXXXXXXXX",
        ".XX.........XXXXXXXXX",
        ".XX.XXX.X.XXXXXXXXXXX",
        ".X......XXXXXXXXXXXXX",
        ".XX.X.X.XXXXXXXXXXXXX",
        "..X.X.XXXXXXXXXXXXXXX",
        "B.X.X...XXXXXXXXXXXXX",
        "..X......XXXXXXXXXXXX",
        "B.X.XXX.XXXXXXXXXXXXX",
        ".XXXXXX.XXXXXXXXXXXXX",
        ".B......XXXXXXXXXXXXX",
        ".XXXX...XXXXXXXXXXXXX",
    }},
    // Level 15.
    {{
        "...........*XX*XXXXXX",
        ".XXXXX.XXXXX*XAXXXXXX",
        ".XB.B.B.B.BX.X.XXXXXX",
        ".X.X.X.X.X.X.X.XXXXXX",
        ".XB.B.B.B.BX.X.XXXXXX",
        ".X.X.X.X.X.X.X.XXXXXX",
        "..B.B.B.B.B.A..XXXXXX",
        ".X.X.X.X.X.X.X.XXXXXX",
        ".XB.B.B.B.BX.X.XXXXXX",
        ".X.X.X.X.X.X.X.XXXXXX",
        ".XB.B.B.B.BX.X.XXXXXX",
        "*XXXXX.XXXXX*XAXXXXXX",
        "X*....A....*XX*XXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 16.
    {{
        "..........A*XXXXXXXXX",
        ".XXXXX.XXXXX*XXXXXXXX",
        ".X....B....XAXXXXXXXX",
        ".X.X.X.X.X.X.XXXXXXXX",
        ".X..B.B.B..X.XXXXXXXX",
        ".X.X.XXX.X.X.XXXXXXXX",
        "..B.BXXXB.B.AXXXXXXXX",
        ".X.X.XXX.X.X.XXXXXXXX",
        ".X..B.B.B..X.XXXXXXXX",
        ".X.X.X.X.X.X.XXXXXXXX",
        "AX....B....XAXXXXXXXX",
        "*XXXXX.XXXXX*XXXXXXXX",
        "X*A...A...A*XXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 17.
    {{
        "...............D.....",
        ".XXXXXXXXXXXXX.XXXXXX",
        ".BBBBBBBBBBBBB.XXXXXX",
        "XXXXXXX*XXXXXX......b",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 18.
    {{
        "......XXXXXXXXXXXXXXX",
        "BBBBBbXXXXXXXXXXXXXXX",
        "....XXXXXXXXXXXXXXXXX",
        "XX..X*XXXXXXXXXXXXXXX",
        "*X..XAXXXXXXXXXXXXXXX",
        "AX..XDXXXXXXXXXXXXXXX",
        ".X..X.XXXXXXXXXXXXXXX",
        "......XXXXXXXXXXXXXXX",
        ".XXXX.XXXXXXXXXXXXXXX",
        "A*XX*AXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 19.
    {{
        "..........XXXXXXXXXXX",
        "X.BBBBBBB.XXXXXXXXXXX",
        "X.XX.XXXXXXXXXXXXXXXX",
        "X.XX.XXXX.XXXXXXXXXXX",
        "X..X......XXXXXXXXXXX",
        "XB.XXB.XXAXXXXXXXXXXX",
        "*B.X*B.XXAXXXXXXXXXXX",
        "X..XX..XX*XXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXX",
    }},
    // Level 20.
    {{
        ".X*AAAAAAAAA.........",
        ".XXXXXXXX.X.XXXXXXXB.",
        ".XXXXXXXX.X.XX.BBBBB.",
        ".XXXXXXXX.X.XX.XXXX..",
        ".XX.........XX.......",
        ".XX.XXX.X.XXXXXXXXXX.",
        ".X......XXX........X.",
        ".XX.X.X.XXX.XXXXXX.X.",
        "..X.X.XXXXX.Xb...X.X.",
        "B.X.X...XXX.XXXX.X.X.",
        "..X......XX......X.X.",
        "B.X.XXX.XXXXXXXXXX.X.",
        ".XXXXXX............X.",
        ".BBB....XXXXXXXXXXXX.",
        ".XX.....D............",
    }},
}};

// A layout by cell code, indexed [x - 1][y - 1] like the board.

// Turns a map into codes. A short map leaves empty lines, which fail the length check here, and
// a stray character fails in CellFromChar; either way the build stops. No map puts a figure on
// the board.
constexpr Layout ToLayout(const LevelMap& map) {
    // All codes begin as zero, but none of these zeros reaches the caller: the loops write each of
    // the 21 × 15 cells or throw on the way.
    Layout layout{};
    // Here x and y count from 0, unlike the cell numbers in the rest of the program, so they index
    // both the map and the layout without a shift.
    for (int y = 0; y < kFieldHeight; ++y) {
        // The length is tested before a character of the line is read, because the inner loop
        // takes indexes 0 to 20 whatever the line holds. The match has to be exact: a line of 20
        // would be read past its end, and one of 22 would lose its last cell unnoticed. The cast
        // keeps the comparison between unsigned values.
        if (map[y].size() != static_cast<std::size_t>(kFieldWidth)) {
            // A throw that is reached while the compiler works out a constant makes the expression
            // no constant at all. The initializer of kLayouts is then an error, so this exception
            // is a build message and not something a caller has to catch.
            throw std::invalid_argument("a level map line is not as wide as the field");
        }
        for (int x = 0; x < kFieldWidth; ++x) {
            layout[x][y] = CellFromChar(map[y][x]);
            // The test looks at the code and not at the character, so it holds however the map
            // notation spells an occupied cell.
            if (layout[x][y] == CellOccupied) {
                throw std::invalid_argument("a level map marks a cell as occupied");
            }
        }
    }
    return layout;
}

// Converted once, by the compiler.
constexpr std::array<Layout, kLevelCount> kLayouts = [] {
    // A loop needs a variable that can change, while the finished table must be constant, so the
    // table is built in a lambda that is called on the spot. Index i stands for level i + 1, the
    // same order as in kLevelMaps.
    std::array<Layout, kLevelCount> all{};
    for (int i = 0; i < kLevelCount; ++i) all[i] = ToLayout(kLevelMaps[i]);
    return all;
}();

// No layout may put a figure on the board or leave the start cell blocked.
constexpr bool StartCellsAreEmpty() {
    // This reads only the start cell of each layout. A figure on any other cell has already been
    // refused by ToLayout, before kLayouts could exist.
    for (const Layout& layout : kLayouts) {
        // With the start at (1, 1) this is layout[0][0], the first character of a map's first
        // line. Moving kStartX or kStartY moves the test along with it, and the maps then have to
        // be empty at the new place.
        if (layout[kStartX - 1][kStartY - 1] != CellEmpty) return false;
    }
    return true;
}
// The assertion covers the built-in layouts alone. PlayLayouts receives its levels at run time and
// stores them without this test, so keeping their start cells empty is up to its caller.
static_assert(StartCellsAreEmpty(), "the start cell must be empty in every level");

}  // namespace

namespace {

// The levels played in place of the built-in ones; empty while those are played.
std::vector<Layout>& OtherLayouts() {
    // The list is created at the first call, so it exists even for code that runs before main. It
    // is the one piece of changeable state here: PlayLayouts writes it, and the functions that
    // speak of the levels in play read it again on each call.
    static std::vector<Layout> layouts;
    return layouts;
}

}  // namespace

// This goes straight to the built-in table, whatever PlayLayouts has set. The reference stays
// valid for the whole run, as the table never changes.
const Layout& BuiltInLayout(int level) {
    // The range is the caller's duty: a build with NDEBUG drops the assert, and the index below is
    // not checked in any other way.
    assert(level >= 1 && level <= kLevelCount);
    return kLayouts[level - 1];
}

// An empty list stands for the built-in levels, so the count is never 0: it is 20 with no list
// set, and 3 with a list of three. The cast to int cannot overflow, since PlayLayouts stores at
// most kMostLevels.
int LevelCount() {
    const std::vector<Layout>& other = OtherLayouts();
    return other.empty() ? kLevelCount : static_cast<int>(other.size());
}

void PlayLayouts(std::vector<Layout> layouts) {
    // A list that is too long is cut and not refused: of 250 layouts the first 200 stay, with
    // their numbers unchanged, and the caller is not told.
    if (layouts.size() > static_cast<std::size_t>(kMostLevels)) layouts.resize(kMostLevels);
    // The new list replaces the old one whole. References that LevelLayout gave into the old list
    // dangle from here on, which is one reason to set the levels before play starts.
    OtherLayouts() = std::move(layouts);
}

// The answer depends on the list being filled, not on what it holds: copies of the built-in
// layouts count as other levels too.
bool PlayingOtherLevels() { return !OtherLayouts().empty(); }

std::int32_t LevelLayouts(int level, int x, int y) {
    // Only the cell is checked here; LevelLayout checks the level. The walls around the field have
    // no code in a layout, so x = 0 or x = 22 is out of range.
    assert(x >= 1 && x <= kFieldWidth && y >= 1 && y <= kFieldHeight);
    // Cells count from 1 and the arrays from 0: cell (20, 15) is read from [19][14].
    return LevelLayout(level)[x - 1][y - 1];
}

const Layout& LevelLayout(int level) {
    // The upper limit follows the list in play: with three other levels set, level 4 is out of
    // range although a built-in level 4 exists.
    assert(level >= 1 && level <= LevelCount());
    const std::vector<Layout>& other = OtherLayouts();
    // The two sources never mix: a list of five hides all twenty built-in levels, and level 3 is
    // then other[2]. Both branches name existing objects of the same type, so the result refers to
    // the stored layout and not to a temporary copy.
    return other.empty() ? kLayouts[level - 1] : other[level - 1];
}
