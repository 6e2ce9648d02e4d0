// outcome_text.cpp: picks and fills in the words for a level's end.
#include "game/outcome_text.h"

namespace {

TextId FailureText(FailureCause cause) {
    switch (cause) {
        case FailureCause::DoorOnOrange:
            return TextId::FailedDoorOnOrange;
        case FailureCause::DoorOnGreen:
            return TextId::FailedDoorOnGreen;
        case FailureCause::DoorOnBlock:
            return TextId::FailedDoorOnBlock;
        case FailureCause::DoorAlreadyShut:
            return TextId::FailedDoorAlreadyShut;
        case FailureCause::GreenPushBlocked:
        case FailureCause::None:
            break;
    }
    return TextId::FailedGreenPush;
}

}  // namespace

std::string OutcomeText(const Game& game, Language language) {
    const GameState& s = game.state;
    const LevelEnding& ending = game.Ending;
    if (s.GameActive) return {};
    // A step that fails can still solve the level after it; then the success fan lies on top,
    // and a new best has been kept, so the success is what the player is told.
    if (ending.Solved) {
        const std::string moves = std::to_string(s.MoveCount);
        if (game.Practice) return Format(Tr(TextId::SolvedPractice, language), {moves});
        if (ending.NewBest) return Format(Tr(TextId::SolvedNewBest, language), {moves});
        const bool known = s.Level >= 1 && s.Level <= LevelCount();
        const std::string best = std::to_string(known ? s.BestScores[s.Level] : s.MoveCount);
        return Format(Tr(TextId::Solved, language), {moves, best});
    }
    if (ending.Failure == FailureCause::None) return {};
    return std::string(Tr(FailureText(ending.Failure), language));
}
