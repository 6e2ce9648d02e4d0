// pack.cpp: the pack's text read and written, layouts checked, and a level as a link.
#include "levels/pack.h"

#include <algorithm>
#include <charconv>

#include "platform/excerpt.h"

namespace {

// "line 3, column 7: ", "character 12: " in a link, or nothing for the level as a whole.
std::string Where(int line, int column) {
    if (line > 0)
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    if (column > 0) return "character " + std::to_string(column) + ": ";
    return {};
}

std::string Quoted(std::string_view text) { return "\"" + Excerpt(text) + "\""; }

// A map character's index in kLevelMapChars, or nothing for any other character.
std::optional<std::int32_t> LevelCell(char c) {
    const std::size_t at = kLevelMapChars.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    // The result is the cell code, not the position just found. The two differ for 'A', which is
    // at 6 in kLevelMapChars but has code 7, because kMapChars has 'o' before it.
    return CellFromChar(c);
}

std::string KnownCharacters() {
    std::string known;
    for (char c : kLevelMapChars) {
        if (!known.empty()) known += ' ';
        known += c;
    }
    return known;
}

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The result is a view into the same text, so callers can subtract data pointers to get a column.
// Text with nothing but blanks gives a view without a data pointer, so they must test for empty
// first.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The lines of a text, split at LF, each without the CR of a CR LF end.
std::vector<std::string_view> PackLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // A final LF does not produce an extra empty line: after "a\n" the start equals the size and
    // the loop ends.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Checks a title: plain text of one line, 1 to kMostTitleCharacters characters of UTF-8 with no
// control character; `column` is where it starts on its line.
void CheckTitle(std::string_view title, int line, int column) {
    if (title.empty()) throw PackError(line, column, "the level has no title");
    std::size_t characters = 0;
    for (std::size_t at = 0; at < title.size(); ++characters) {
        // Columns count characters, while `at` counts bytes, so a multi-byte character moves the
        // column by one.
        const int here = column + static_cast<int>(characters);
        const std::size_t length = CharacterLength(title.substr(at));
        const auto lead = static_cast<unsigned char>(title[at]);
        // CharacterLength gives 1 both for ASCII and for a byte that starts no well-formed
        // sequence; a value of 0x80 or more tells the second case apart.
        if (length == 1 && lead >= 0x80) throw PackError(line, here, "the title is not UTF-8 text");
        std::string shown;
        AppendVisible(shown, title.substr(at, length));
        // AppendVisible writes a control character as \xHH, four characters for each byte, and
        // leaves others unchanged, so a changed length reveals a control. A tab inside the title
        // is refused this way too.
        if (shown.size() != length)
            throw PackError(line, here, "the title holds a control character");
        // Reached only when another character follows the first 60, so a title of exactly 60
        // passes and the error points at the 61st.
        if (characters == kMostTitleCharacters)
            throw PackError(
                line, here,
                "the title is longer than " + std::to_string(kMostTitleCharacters) + " characters");
        at += length;
    }
}

int ReadPar(std::string_view text, int line, int column) {
    int par = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), par);
    // The end check refuses trailing text such as "26x", and from_chars reports a number too large
    // for int as an error. The empty test comes before front(), which needs at least one
    // character.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || par < 1 ||
        par > kMostPar || text.front() == '+' || text.front() == '-') {
        throw PackError(line, column,
                        "the par is a whole number from 1 to " + std::to_string(kMostPar) +
                            ", not " + Quoted(text));
    }
    return par;
}

// Reads map line `y` (1..15) into the layout; `line` is its number in the file.
void ReadMapLine(std::string_view text, int y, int line, Layout& layout) {
    int x = 0;
    for (std::size_t at = 0; at < text.size(); ++x) {
        const std::size_t length = CharacterLength(text.substr(at));
        // A character of several bytes is never a map character, but it is still measured whole so
        // that the message quotes all of it.
        const std::optional<std::int32_t> code = length == 1 ? LevelCell(text[at]) : std::nullopt;
        if (!code) {
            throw PackError(line, x + 1,
                            Quoted(text.substr(at, length)) + " is no map character; a map holds " +
                                KnownCharacters());
        }
        // Tested before the store, so x never runs past the layout's last column. An unknown
        // character in this place is reported as unknown first.
        if (x == kFieldWidth)
            throw PackError(
                line, x + 1,
                "a map line holds " + std::to_string(kFieldWidth) + " characters, this one more");
        layout[x][y - 1] = *code;
        at += length;
    }
    // An empty line inside a map ends up here with x at 0; blank lines are skipped only between
    // levels.
    if (x < kFieldWidth)
        throw PackError(line, x + 1,
                        "a map line holds " + std::to_string(kFieldWidth) +
                            " characters, this one " + std::to_string(x));
}

constexpr std::string_view kLevelTag = "level:";
constexpr std::string_view kParTag = "par:";

}  // namespace

PackError::PackError(int line, int column, const std::string& message)
    : std::runtime_error(Where(line, column) + message), line_(line), column_(column) {}

std::optional<LayoutFault> CheckLayout(const Layout& layout) {
    bool door = false;
    bool star = false;
    // A button is only remembered here, because its door may come later in the scan: a button in
    // row 2 is fine with a door in row 12.
    std::optional<LayoutFault> button;
    for (int y = 1; y <= kFieldHeight; ++y) {
        for (int x = 1; x <= kFieldWidth; ++x) {
            const std::int32_t code = layout[x - 1][y - 1];
            if (code < CellEmpty || code > CellAntiBlock || code == CellOccupied)
                return LayoutFault{x, y, "no cell of a level's map"};
            if (x == kStartX && y == kStartY && code != CellEmpty)
                return LayoutFault{x, y, "the start cell, top left, must be empty"};
            if (code == CellStar) star = true;
            if (code == CellButton && !button)
                button = LayoutFault{x, y, "a button, but the level has no door"};
            if (code == CellDoor) {
                if (door) return LayoutFault{x, y, "a second door; a level has one at most"};
                door = true;
            }
        }
    }
    // Known only after the whole scan, so any fault tied to a single cell above is returned first,
    // even if it lies below the button.
    if (button && !door) return button;
    if (!star) return LayoutFault{0, 0, "the level has no star"};
    return std::nullopt;
}

LevelPack ReadPack(std::string_view text) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        const std::string_view before = text.substr(0, zero);
        const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t start = before.rfind('\n');
        const int column =
            static_cast<int>(zero - (start == std::string_view::npos ? 0 : start + 1)) + 1;
        throw PackError(line, column, "a zero byte: this is no text file");
    }
    const std::vector<std::string_view> lines = PackLines(text);
    LevelPack pack;
    std::size_t i = 0;
    const auto number = [](std::size_t index) { return static_cast<int>(index) + 1; };
    while (i < lines.size()) {
        const std::string_view line = lines[i];
        if (Blank(line) || line.starts_with('#')) {
            ++i;
            continue;
        }
        if (!line.starts_with(kLevelTag))
            throw PackError(
                number(i), 1,
                "expected a level's first line, \"level: TITLE\", found " + Quoted(line));
        // Tested when a further level begins, so a pack with exactly kMostLevels levels is
        // accepted.
        if (pack.levels.size() == static_cast<std::size_t>(kMostLevels))
            throw PackError(number(i), 1,
                            "more than " + std::to_string(kMostLevels) + " levels in one pack");
        const int header = number(i);
        PackLevel level;
        const std::string_view rest = line.substr(kLevelTag.size());
        const std::string_view title = Trimmed(rest);
        // The column is where the trimmed title starts: in "level:  Maze" the tag takes 6 and the
        // blanks 2, so it is 9. Without a title it is the column just after the line's end.
        const int titleColumn =
            static_cast<int>(kLevelTag.size() +
                             (title.empty() ? rest.size() : title.data() - rest.data())) +
            1;
        CheckTitle(title, header, titleColumn);
        level.title = std::string(title);
        ++i;
        // The par is recognised only on the line directly after the title; anywhere later it would
        // be read as a map line and refused.
        if (i < lines.size() && lines[i].starts_with(kParTag)) {
            const std::string_view value = lines[i].substr(kParTag.size());
            const std::string_view digits = Trimmed(value);
            const int column =
                static_cast<int>(kParTag.size() +
                                 (digits.empty() ? value.size() : digits.data() - value.data())) +
                1;
            level.par = ReadPar(digits, number(i), column);
            ++i;
        }
        const std::size_t mapStart = i;
        for (int y = 1; y <= kFieldHeight; ++y, ++i) {
            // Here `i` is one past the last line, so the error names the line where the next map
            // row was expected.
            if (i >= lines.size())
                throw PackError(number(i), 1,
                                "the file ends after " + std::to_string(y - 1) + " of the " +
                                    std::to_string(kFieldHeight) + " lines of level " +
                                    std::to_string(pack.levels.size() + 1) + "'s map");
            ReadMapLine(lines[i], y, number(i), level.layout);
        }
        // The layout is checked only once all 15 rows are read, since a missing star or door shows
        // only then.
        if (const std::optional<LayoutFault> fault = CheckLayout(level.layout)) {
            if (fault->y == 0) throw PackError(header, 1, fault->message);
            throw PackError(number(mapStart) + fault->y - 1, fault->x, fault->message);
        }
        pack.levels.push_back(std::move(level));
    }
    if (pack.levels.empty())
        throw PackError(number(lines.empty() ? 0 : lines.size() - 1), 1, "the file holds no level");
    return pack;
}

std::vector<std::string> LayoutLines(const Layout& layout) {
    std::vector<std::string> lines;
    for (int y = 0; y < kFieldHeight; ++y) {
        std::string row;
        // The layout is indexed by column first, so the inner loop runs over x to build one row of
        // text.
        for (int x = 0; x < kFieldWidth; ++x) row += CharFromCell(layout[x][y]);
        lines.push_back(std::move(row));
    }
    return lines;
}

// Nothing is checked here: titles, pars and layouts must already meet ReadPack's rules for the
// text to read back.
std::string WritePack(const LevelPack& pack) {
    std::string text =
        "# Wendeloop levels: each a line \"level: TITLE\", an optional line \"par: N\", then 15\n"
        "# lines of 21 map characters: . empty, X wall, * star, D door, b button, B block,\n"
        "# A anti-block. The start cell is the top left one.\n";
    for (const PackLevel& level : pack.levels) {
        text += "\nlevel: " + level.title + "\n";
        if (level.par) text += "par: " + std::to_string(*level.par) + "\n";
        for (const std::string& row : LayoutLines(level.layout)) text += row + "\n";
    }
    return text;
}

// ---- Links.

namespace {

constexpr std::string_view kLinkTag = "w1";
constexpr std::string_view kLinkDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kLinkCells = kFieldWidth * kFieldHeight;
// With 7 kinds a pair of cells has 49 values, which fit in the 64 link digits. Changing the order
// or number of kLevelMapChars changes the meaning of existing links.
constexpr int kKinds = static_cast<int>(kLevelMapChars.size());

// Expects a code that CheckLayout accepts: the characters 'o' and '?' are not in kLevelMapChars
// and have no kind.
int KindOf(std::int32_t code) { return static_cast<int>(kLevelMapChars.find(CharFromCell(code))); }

}  // namespace

std::string LevelLink(const Layout& layout, std::optional<int> par) {
    std::string link(kLinkTag);
    // Row by row, as the map reads; an odd last cell is paired with an empty one.
    const auto kind = [&](std::size_t cell) {
        if (cell >= kLinkCells) return 0;
        return KindOf(layout[cell % kFieldWidth][cell / kFieldWidth]);
    };
    // A star followed by a wall is 2 * 7 + 1 = 15, written as 'P'. The 315 cells take 158
    // characters.
    for (std::size_t cell = 0; cell < kLinkCells; cell += 2)
        link += kLinkDigits[static_cast<std::size_t>(kind(cell) * kKinds + kind(cell + 1))];
    if (par) link += "p" + std::to_string(*par);
    return link;
}

LinkedLevel ReadLevelLink(std::string_view fragment) {
    const auto at = [](std::size_t index) { return static_cast<int>(index) + 1; };
    if (!fragment.starts_with(kLinkTag))
        throw PackError(0, 1, "this link holds no Wendeloop level");
    LinkedLevel level;
    std::size_t i = kLinkTag.size();
    for (std::size_t cell = 0; cell < kLinkCells; cell += 2, ++i) {
        if (i >= fragment.size())
            throw PackError(0, at(i), "the link is cut short: it holds part of a level only");
        const std::size_t digit = kLinkDigits.find(fragment[i]);
        // Digits from 49 up, 'x' and later in kLinkDigits, stand for no pair. This also keeps both
        // kinds below within kLevelMapChars.
        if (digit == std::string_view::npos || digit >= static_cast<std::size_t>(kKinds * kKinds))
            throw PackError(0, at(i),
                            Quoted(fragment.substr(i, 1)) + " does not belong in a level's link");
        // Undoes the pairing in LevelLink: 'P' is 15, so 15 / 7 = 2 is a star and 15 % 7 = 1 a
        // wall.
        const int first = static_cast<int>(digit) / kKinds;
        const int second = static_cast<int>(digit) % kKinds;
        level.layout[cell % kFieldWidth][cell / kFieldWidth] = CellFromChar(kLevelMapChars[first]);
        // The last character has only one real cell. Its second half must be empty, as LevelLink
        // writes it, so a layout has just one accepted spelling.
        if (cell + 1 < kLinkCells) {
            level.layout[(cell + 1) % kFieldWidth][(cell + 1) / kFieldWidth] =
                CellFromChar(kLevelMapChars[second]);
        } else if (second != 0) {
            throw PackError(0, at(i),
                            Quoted(fragment.substr(i, 1)) + " does not belong in a level's link");
        }
    }
    if (i < fragment.size()) {
        if (fragment[i] != 'p')
            throw PackError(0, at(i),
                            "the link goes on after its level: " + Quoted(fragment.substr(i)));
        // ReadPar must use up the whole rest of the link, so a bare "p" or anything after the
        // number is refused.
        level.par = ReadPar(fragment.substr(i + 1), 0, at(i + 1));
    }
    if (const std::optional<LayoutFault> fault = CheckLayout(level.layout)) {
        const std::string where = fault->y == 0 ? std::string()
                                                : " (row " + std::to_string(fault->y) +
                                                      ", column " + std::to_string(fault->x) + ")";
        // A layout fault belongs to a cell and not to a character of the link, so no position is
        // passed and the row and column go into the message.
        throw PackError(0, 0, "the level in this link cannot be played: " + fault->message + where);
    }
    return level;
}
