// activation.cpp: what a run loads once: the pictures, then the level list and best scores.
#include "game/rules.h"
#include "game/score_line.h"
#include "platform/picture.h"

void ReadBestScores(GameState& state, const ListBox& list) {
    for (int level = 1; level <= kLevelCount; ++level) {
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
    if (!scorePath.empty()) game.ui.listBox1.LoadFromFile(scorePath);
    ReadBestScores(game.state, game.ui.listBox1);
}
