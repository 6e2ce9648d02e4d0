// script.h: the simulator's script language, one event per line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One parsed script line.
struct ScriptEvent {
    enum class Kind { Select, Key, Tick, Dump, Shot };
    Kind kind = Kind::Dump;
    std::int64_t number = 0;  // level for Select, key code for Key, count for Tick
    std::string path;         // for Shot
};

// Parses one line; returns nothing for a blank or comment line; throws ScriptError when malformed.
std::optional<ScriptEvent> ParseScriptLine(std::string_view line);

// A line that the script reader cannot take.
class ScriptError : public std::exception {
  public:
    explicit ScriptError(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::string what_;
};
