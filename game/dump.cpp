// dump.cpp: writing the game state as JSON.
#include "game/dump.h"

#include <map>
#include <string_view>

namespace {

// Adds the quotes but escapes nothing, so the text must hold no quote, backslash or control
// character.
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Gives one string per row, top row first; the character at index x of string y is cell (x, y).
std::string BoardJson(const GameState& s) {
    std::string out = "[";
    for (int y = 0; y < kBoardHeight; ++y) {
        std::string row;
        for (int x = 0; x < kBoardWidth; ++x) row += CharFromCell(s.Cell(x, y));
        out += (y ? "," : "") + Quoted(row);
    }
    return out + "]";
}

// Levels count from 1 and the array from 0: level 3's best lies at index 2, and BestScores[0] is
// left out.
std::string ScoresJson(const GameState& s) {
    std::string out = "[";
    for (int i = 1; i <= LevelCount(); ++i)
        out += (i > 1 ? "," : "") + std::to_string(s.BestScores[i]);
    return out + "]";
}

// std::to_string would turn a bool into 1 or 0, which JSON reads as a number.
std::string Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

// Each map value is finished JSON that the loop copies unchanged, so a new text field must pass
// through Quoted first.
std::string DumpState(const Game& game) {
    const GameState& s = game.state;
    // A zero direction becomes an empty string, which keeps a NUL character out of the output.
    const char dir = s.Direction;
    // std::map keeps the keys sorted.
    const std::map<std::string_view, std::string> fields{
        {"BestScores", ScoresJson(s)},
        {"Board", BoardJson(s)},
        {"Direction", Quoted(dir ? std::string(1, dir) : std::string())},
        {"DoorOpen", Bool(s.DoorOpen)},
        {"DoorX", std::to_string(s.DoorX)},
        {"DoorY", std::to_string(s.DoorY)},
        {"Failures", std::to_string(game.Failures)},
        {"GameActive", Bool(s.GameActive)},
        {"Level", std::to_string(s.Level)},
        {"MoveCount", std::to_string(s.MoveCount)},
        {"OrangeX", std::to_string(s.OrangeX)},
        {"OrangeY", std::to_string(s.OrangeY)},
        {"Phase", std::to_string(s.Phase)},
        {"ReplayIndex", std::to_string(s.ReplayIndex)},
        {"Seed", std::to_string(s.Rng.seed)},
        {"StarsLeft", std::to_string(s.StarsLeft)},
        {"Successes", std::to_string(game.Successes)},
        {"TickCount", std::to_string(s.TickCount)},
        {"TimerEnabled", Bool(game.ui.timer1.Enabled())},
        {"TrackLength", std::to_string(s.TrackLength)},
    };
    std::string out = "{";
    for (const auto& [key, value] : fields) {
        // Only the opening brace is there before the first field, so the size is 1 and no comma is
        // written.
        if (out.size() > 1) out += ',';
        out += Quoted(key) + ":" + value;
    }
    return out + "}";
}
