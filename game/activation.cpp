// activation.cpp: what a run loads once: the pictures, then the level list and best scores.

#include "game/level_pack.h"
#include "game/rules.h"
#include "game/score_line.h"
#include "platform/exceptions.h"
#include "platform/picture.h"
#include "platform/text_file.h"

void ReadBestScores(GameState& state, const ListBox& list) {
    for (int level = 1; level <= LevelCount(); ++level) {
        state.BestScores[static_cast<size_t>(level)] = ParseScoreLine(list.Item(level - 1));
    }
}

void FormActivate(Game& game, PictureLoader* pictures, const std::string& scorePath) {
    // The order matters to a player: a picture that fails stops the rest, and then the list
    // stays empty, so no level can start without its pictures.
    if (pictures != nullptr) {
        for (const PictureFile& entry : kPictureFiles) pictures->Load(entry);
    }
    game.state.GameActive = false;
    if (scorePath.empty() || !PlayingOtherLevels()) {
        if (!scorePath.empty()) game.ui.listBox1.LoadFromFile(scorePath);
        ReadBestScores(game.state, game.ui.listBox1);
        return;
    }
    // A pack's score file is its own, made when missing; a line that it lacks or cannot give
    // is shown as a level not solved yet, and the fault is told as the score file's is.
    ListBox& list = game.ui.listBox1;
    std::vector<std::string> lines;
    bool missing = false;
    std::string unreadable;
    try {
        lines = ReadTextLines(scorePath);
    } catch (const EFOpenError& error) {
        missing = !PathTaken(scorePath);
        if (!missing) unreadable = error.what();
    }
    std::string problem;
    list.SetLines(PackScoreLines(lines, LevelCount(), problem));
    ReadBestScores(game.state, list);
    if (missing) {
        WriteTextLines(scorePath, list.Lines());
        return;
    }
    if (!unreadable.empty()) throw EFOpenError(unreadable);
    if (!problem.empty()) throw EConvertError(problem);
}
