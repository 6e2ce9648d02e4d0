// score_file.cpp: reading the best scores from the score file's lines.
#include "app/score_file.h"

void ReadBestScores(GameState& state, const ListBox& list) {
    for (int level = 1; level <= kLevelCount; ++level) {
        state.BestScores[static_cast<size_t>(level)] = ParseScoreLine(list.Item(level - 1));
    }
}
