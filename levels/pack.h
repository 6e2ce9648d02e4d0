// pack.h: levels of the player's own: the pack, a text file of levels in the map notation, its
// reader and writer, the checks a layout must pass to be played, and a level as a link's
// fragment. Free of files and of the game's rules: the text comes and goes as bytes.
//
// A pack holds one or more levels, numbered from 1 in their order:
//
//     # A comment, between levels
//     level: The first one          (a title of at most 60 characters, shown as plain text)
//     par: 26                       (optional: the fewest presses the solver found)
//     .....................         (15 lines of 21 map characters: . X * D b B A)
//     ...
//
// Blank lines and lines that start with '#' are skipped between levels; a line ends with LF or
// CR LF.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "levels/levels.h"

// The longest title, in characters.
inline constexpr std::size_t kMostTitleCharacters = 60;
// The highest par a pack or a link may give: far above any level's, below any overflow.
inline constexpr int kMostPar = 1000000;
// The map characters a level may hold, in the order the link codes them; 'o' is no level's.
inline constexpr std::string_view kLevelMapChars = ".X*DbBA";

// One level of a pack.
struct PackLevel {
    std::string title;
    // The fewest presses known to solve it; only a level the solver checked has one.
    std::optional<int> par;
    Layout layout{};
    friend bool operator==(const PackLevel&, const PackLevel&) = default;
};

struct LevelPack {
    std::vector<PackLevel> levels;
    friend bool operator==(const LevelPack&, const LevelPack&) = default;
};

// A fault of a layout that the rules cannot play: at cell (x, y), or in the level as a whole
// when x and y are 0.
struct LayoutFault {
    int x = 0;
    int y = 0;
    std::string message;
};

// A pack or a link that cannot be played; what() names the line and the column where they
// are known: "line 7, column 3: ...". Any quoted text is cut to an excerpt.
class PackError : public std::runtime_error {
  public:
    PackError(int line, int column, const std::string& message);
    int Line() const { return line_; }
    int Column() const { return column_; }

  private:
    int line_;
    int column_;
};

// Checks what the rules need of a layout: the start cell empty, at least one star, at most one
// door, buttons only with a door, and cell codes of the map notation other than 'o'. Returns
// the first fault, row by row from the top.
std::optional<LayoutFault> CheckLayout(const Layout& layout);

// Reads a pack; throws PackError at the first fault: a line that is neither a level's part
// nor blank nor a comment, a title that is too long or no plain text, a map that is not 21 x 15
// characters of the notation, a layout that CheckLayout refuses, more than kMostLevels levels,
// or no level at all.
LevelPack ReadPack(std::string_view text);

// Writes a pack as ReadPack reads it, with LF line ends; a pack read from this text reads
// back the same.
std::string WritePack(const LevelPack& pack);

// Returns a level's map as 15 lines of 21 characters.
std::vector<std::string> LayoutLines(const Layout& layout);

// Returns a level, and its par when it has one, as a fragment for a link: "w1", two cells to a
// URL-safe character row by row, then "p" and the par. At most 168 characters, whatever the
// layout.
std::string LevelLink(const Layout& layout, std::optional<int> par);

// A level read from a link.
struct LinkedLevel {
    Layout layout{};
    std::optional<int> par;
};

// Reads a fragment that LevelLink wrote (without the '#'); throws PackError (line 0, the
// column of the fault) for anything else and for a layout that CheckLayout refuses.
LinkedLevel ReadLevelLink(std::string_view fragment);
