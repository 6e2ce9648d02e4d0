// level_pack.cpp: the pack in play, its file and its score file.
#include "game/level_pack.h"

#include <cstdlib>
#include <filesystem>

#include "game/par_scores.h"
#include "game/score_line.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"
#include "platform/file_bytes.h"
#include "platform/text_file.h"

namespace {

// Puts a pack of levels in play in place of the built-in ones, and answers for their pars and
// score lines. PlayPack hands the layouts to PlayLayouts and keeps the whole pack, titles and pars
// included, in the one static held here. PlayingOtherLevels decides whether that static counts, so
// PackInPlay and LevelPar turn to the built-in levels without its being cleared.
LevelPack& Played() {
    static LevelPack pack;
    return pack;
}

}  // namespace

LevelPack BuiltInPack() {
    LevelPack pack;
    for (int level = 1; level <= kLevelCount; ++level) {
        pack.levels.push_back(
            PackLevel{"Level " + std::to_string(level), ParOf(level).par, BuiltInLayout(level)});
    }
    return pack;
}

LevelPack ReadPackFile(const std::string& path) {
    return ReadPack(ReadFileBytes(path, kMaxTextFileBytes));
}

std::optional<std::string> PlayPackFile(const std::string& path) {
    try {
        // The file is read and parsed in full before PlayPack runs, so a bad file leaves the
        // levels in play as they were.
        PlayPack(ReadPackFile(path));
    } catch (const EFOpenError& error) {
        return MessageText(error.what());
    } catch (const PackError& error) {
        // ReadPack sees only bytes, so the file's name has to be added here.
        return VisibleControls(FullPath(path)) + ": " + error.what();
    }
    return std::nullopt;
}

void PlayPack(LevelPack pack) {
    std::vector<Layout> layouts;
    for (const PackLevel& level : pack.levels) layouts.push_back(level.layout);
    // The layouts are copied out because the pack itself is moved into the static next; if
    // PlayLayouts throws, the earlier pack is still there.
    PlayLayouts(std::move(layouts));
    Played() = std::move(pack);
}

// The pointer is to the static, whose contents the next PlayPack replaces: don't keep references
// into it across that call.
const LevelPack* PackInPlay() { return PlayingOtherLevels() ? &Played() : nullptr; }

std::optional<int> LevelPar(int level) {
    if (const LevelPack* pack = PackInPlay()) {
        if (level < 1 || level > static_cast<int>(pack->levels.size())) return std::nullopt;
        return pack->levels[static_cast<std::size_t>(level - 1)].par;
    }
    if (level < 1 || level > kLevelCount) return std::nullopt;
    return ParOf(level).par;
}

std::string PackScorePath(const std::string& packPath) {
    namespace fs = std::filesystem;
    fs::path folder;
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG convention asks.
    if (data != nullptr && fs::path(data).is_absolute()) {
        folder = data;
    } else if (home != nullptr && *home != '\0') {
        folder = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    folder /= "wendeloop";
    std::error_code error;
    // With an error_code a folder that can't be made doesn't throw; the path is returned all the
    // same.
    fs::create_directories(folder, error);
    std::string name = fs::path(packPath).stem().string();
    // A path such as "packs/" has no file name and gives "levels.score", while "caves.v2.txt"
    // gives "caves.v2.score".
    if (name.empty() || name == "." || name == "..") name = "levels";
    return (folder / (name + ".score")).string();
}

std::vector<std::string> PackScoreLines(const std::vector<std::string>& lines, int count,
                                        std::string& problem) {
    problem.clear();
    std::vector<std::string> shown;
    for (int level = 1; level <= count; ++level) {
        const std::size_t i = static_cast<std::size_t>(level - 1);
        // With 3 lines for 5 levels, levels 4 and 5 get the no-score line and the problem names
        // index 3, the first one missing.
        if (i >= lines.size()) {
            // As the list reports a line that it does not have.
            if (problem.empty()) problem = "List index out of bounds (" + std::to_string(i) + ")";
            shown.push_back(ScoreLine(level, kPackNoScore));
            continue;
        }
        try {
            // Parsed only to see whether it throws; a good line is kept as it was written.
            ParseScoreLine(lines[i]);
            shown.push_back(lines[i]);
        } catch (const EConvertError& error) {
            if (problem.empty()) problem = error.what();
            shown.push_back(ScoreLine(level, kPackNoScore));
        }
    }
    if (problem.empty() && lines.size() > static_cast<std::size_t>(count)) {
        problem = "The score file holds " + std::to_string(lines.size()) + " lines for a pack of " +
                  std::to_string(count) + " levels";
    }
    return shown;
}
