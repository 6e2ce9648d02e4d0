// score_import.cpp: a chosen score file checked line by line, in words a player can act on.
#include "game/score_import.h"

#include <optional>
#include <utility>

#include "game/score_line.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"
#include "platform/file_bytes.h"
#include "platform/text_file.h"

namespace {

// Returns a problem with line `number` (from 1): what was found there instead of a level's line.
std::string LineProblem(int number, const std::optional<std::string>& found, Language language) {
    const std::string example = ScoreLine(number, kExampleScore);
    const std::string at = std::to_string(number);
    if (!found) return Format(Tr(TextId::ImportShortFile, language), {at, example});
    if (found->empty()) return Format(Tr(TextId::ImportEmptyLine, language), {at, example});
    return Format(Tr(TextId::ImportBadLine, language), {at, example, Excerpt(*found)});
}

// Returns whether a line holds a score as the score file's reader takes it.
bool HoldsScore(const std::string& line, std::int32_t& score) {
    try {
        score = ParseScoreLine(line);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Returns a check that keeps the file out for `problem`.
ScoreImport Refused(std::string problem) {
    ScoreImport check;
    check.problem = std::move(problem);
    return check;
}

std::string TooLarge(std::string_view fileName, Language language) {
    return Format(Tr(TextId::ImportTooLarge, language),
                  {Excerpt(fileName), std::to_string(kMaxTextFileBytes)});
}

}  // namespace

ScoreImport CheckScoreImport(std::string_view bytes, std::string_view fileName,
                             const LevelBests& bests, Language language) {
    if (bytes.size() > kMaxTextFileBytes) return Refused(TooLarge(fileName, language));
    ScoreImport check;
    const std::vector<std::string> lines = SplitLines(bytes);
    for (int level = 1; level <= LevelCount(); ++level) {
        const std::size_t i = static_cast<std::size_t>(level - 1);
        std::int32_t score = 0;
        if (i >= lines.size() || !HoldsScore(lines[i], score)) {
            const std::optional<std::string> found =
                i < lines.size() ? std::optional(lines[i]) : std::nullopt;
            return Refused(LineProblem(level, found, language));
        }
        // Fewer presses are better.
        if (score < bests[static_cast<std::size_t>(level)]) ++check.better;
        if (score > bests[static_cast<std::size_t>(level)]) ++check.worse;
    }
    check.question = Format(Tr(TextId::ImportAsk, language), {Excerpt(fileName)}) + "\n" +
                     Format(Tr(TextId::ImportCounts, language),
                            {std::to_string(check.better), std::to_string(check.worse)});
    return check;
}

ScoreImport CheckScoreImportFile(const std::string& path, std::string_view fileName,
                                 const LevelBests& bests, Language language) {
    // A file too large is told as such before any reading; reading then keeps to the limit, so
    // a file that grows meanwhile is refused as unreadable.
    const std::optional<std::uintmax_t> size = FileSize(path);
    if (size && *size > kMaxTextFileBytes) return Refused(TooLarge(fileName, language));
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, kMaxTextFileBytes);
    } catch (const EFOpenError&) {
        return Refused(Format(Tr(TextId::ImportUnreadable, language), {Excerpt(fileName)}));
    }
    return CheckScoreImport(bytes, fileName, bests, language);
}
