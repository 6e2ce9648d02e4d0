// web_editor.cpp: the page's side of levels of one's own: the editor's controls and palette,
// and the player's levels kept in the browser as a pack with its own score file.
#include "game/level_pack.h"
#include "game/texts.h"
#include "platform/exceptions.h"
#include "platform/file_bytes.h"
#include "platform/text_file.h"
#include "web/page_bridge.h"
#include "web/web_game.h"

namespace {

// The error box's title, as the game's own.
constexpr std::string_view kMessageTitle = "Wendeloop";
// The name a saved pack of the player's levels is offered under.
constexpr std::string_view kPackFileName = "wendeloop-levels.txt";
// The palette's floor, where the board shows its backdrop.
constexpr Color kFloor = RGB(224, 224, 224);
// The palette's pictures, in the order of the map characters.
constexpr Picture kPalettePictures[] = {Picture::Wall,     Picture::Wall,   Picture::Star,
                                        Picture::Door,     Picture::Button, Picture::Block,
                                        Picture::AntiBlock};

}  // namespace

void WebGame::ShowEditor(const EditorStatus& status) { PageShowEditor(status); }

// Draws one picture for each map character and sends it under the character's index, then sets the
// words of the editor's controls. FinishStart calls it, so none of this delays the first board.
void WebGame::ShowPalette() {
    for (int i = 0; i < static_cast<int>(kLevelMapChars.size()); ++i) {
        // Each cell gets a fresh canvas filled with the floor colour, so nothing of the last
        // picture shows through the next one.
        RasterCanvas cell(kCellSize, kCellSize, kFloor, &pictures_.Rasters());
        // Index 0 is the bare floor and draws nothing. The first entry of kPalettePictures is
        // therefore never read; it only keeps the others at the index of their character.
        if (i > 0) cell.Draw(0, 0, kPalettePictures[i]);
        PagePutPalette(i, cell.Image());
    }
    PageSetText("palette-names", Tr(TextId::CellKinds));
    PageSetText("editor-try", Tr(TextId::EditorTry));
    PageSetText("editor-check", Tr(TextId::EditorCheck));
    PageSetText("editor-watch", Tr(TextId::EditorWatch));
    PageSetText("editor-share", Tr(TextId::EditorShare));
    PageSetText("editor-keep", Tr(TextId::EditorKeep));
    PageSetText("save-pack", Tr(TextId::SavePack));
    PageSetText("open-levels", Tr(TextId::OpenLevels));
    PageSetText("own-levels", Tr(TextId::OwnLevels));
    PageSetText("twenty-levels", Tr(TextId::TwentyLevels));
}

void WebGame::ShareLevel() {
    // A level with a fault is passed over without a word, here and in KeepLevel.
    if (session_.Editor().Fault()) return;
    PageShareLink(Tr(TextId::ShareLink), session_.Editor().Link());
}

// Nothing kept yet counts as an empty pack. A kept text that can't be read may throw PackError, so
// callers keep this call within a try.
LevelPack WebGame::OwnPack() {
    const std::optional<std::string> kept = PageStoredBytes(kOwnPackKey);
    if (!kept) return {};
    return ReadPack(*kept);
}

void WebGame::KeepOwnPack(const LevelPack& pack) {
    // A level added has no line yet: it starts from 999, and lines past the last are dropped.
    std::vector<std::string> lines;
    if (const std::optional<std::string> scores = PageStoredBytes(kOwnScoreKey)) {
        // The browser's scores replace the file in the page's memory first, as that file may be
        // missing or older than what is kept.
        ReplaceFileBytes(kOwnScoreFile, *scores);
        lines = ReadTextLines(kOwnScoreFile);
    }
    std::string problem;
    WriteTextLines(kOwnScoreFile,
                   PackScoreLines(lines, static_cast<int>(pack.levels.size()), problem));
    // Nothing is stored before this line, so a failure while reading or writing the score lines
    // above leaves the kept pack as it was.
    PageStoreBytes(kOwnPackKey, WritePack(pack));
    PageStoreBytes(kOwnScoreKey, ReadFileBytes(kOwnScoreFile, kMaxTextFileBytes));
}

void WebGame::KeepLevel() {
    const LevelEditor& editor = session_.Editor();
    if (editor.Fault()) return;
    try {
        LevelPack pack = OwnPack();
        // The new level's number is also the size the pack will have: with 3 levels kept it is 4.
        // A number equal to kMostLevels still fits.
        const int number = static_cast<int>(pack.levels.size()) + 1;
        if (number > kMostLevels) {
            ShowError(Format(Tr(TextId::LevelsFull), {std::to_string(kMostLevels)}));
            return;
        }
        pack.levels.push_back(PackLevel{Format(Tr(TextId::OwnLevelTitle), {std::to_string(number)}),
                                        editor.Par(), editor.Level()});
        KeepOwnPack(pack);
        // Reached only once KeepOwnPack has returned, so the player isn't told of a level that
        // failed to be kept.
        PageShowMessage(kMessageTitle, Format(Tr(TextId::KeptLevel), {std::to_string(number)}));
    } catch (const PackError& error) {
        ShowError(Format(Tr(TextId::LevelsRefused), {error.what()}));
    } catch (const std::exception& error) {
        ShowError(MessageText(error.what()));
    }
}

void WebGame::SavePack() {
    try {
        const LevelPack pack = OwnPack();
        if (pack.levels.empty()) {
            ShowError(Tr(TextId::NoOwnLevels));
            return;
        }
        // The file is written anew from the pack as read, not copied from the kept bytes.
        PageDownload(kPackFileName, WritePack(pack));
    } catch (const PackError& error) {
        ShowError(Format(Tr(TextId::LevelsRefused), {error.what()}));
    }
}

void WebGame::OpenLevels(std::string_view bytes) {
    try {
        // Read with the limit of every file the game reads.
        if (bytes.size() > kMaxTextFileBytes) throw EFOpenError("the file is larger than 1 MiB");
        const LevelPack opened = ReadPack(bytes);
        LevelPack pack = OwnPack();
        // All or nothing: a sum of exactly kMostLevels fits, and one more refuses the whole file,
        // with none of its levels added.
        if (pack.levels.size() + opened.levels.size() > static_cast<std::size_t>(kMostLevels)) {
            ShowError(Format(Tr(TextId::LevelsFull), {std::to_string(kMostLevels)}));
            return;
        }
        // Opened levels go after the kept ones, so those keep their places and with them their
        // score lines.
        pack.levels.insert(pack.levels.end(), opened.levels.begin(), opened.levels.end());
        KeepOwnPack(pack);
    } catch (const PackError& error) {
        ShowError(Format(Tr(TextId::LevelsRefused), {error.what()}));
        return;
    } catch (const std::exception& error) {
        ShowError(Format(Tr(TextId::LevelsRefused), {MessageText(error.what())}));
        return;
    }
    // Every failure above has returned, so the pack is already kept here; PlayOwnLevels reads it
    // back from the browser.
    PlayOwnLevels();
}

void WebGame::PlayOwnLevels() {
    LevelPack pack;
    try {
        pack = OwnPack();
        if (pack.levels.empty()) {
            ShowError(Tr(TextId::NoOwnLevels));
            return;
        }
        const std::optional<std::string> scores = PageStoredBytes(kOwnScoreKey);
        if (scores) {
            ReplaceFileBytes(kOwnScoreFile, *scores);
        } else {
            // Without kept scores, a file left in the page's memory must go, or its lines would
            // count for this pack.
            RemoveFile(kOwnScoreFile);
        }
    } catch (const PackError& error) {
        ShowError(Format(Tr(TextId::LevelsRefused), {error.what()}));
        return;
    } catch (const std::exception& error) {
        ShowError(MessageText(error.what()));
        return;
    }
    // The session takes the pack over, so `pack` must not be read after this. Bests it saves to
    // this file reach the browser through KeepScoreFile.
    session_.PlayOwnLevels(std::move(pack), kOwnScoreFile);
}
