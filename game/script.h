// script.h: the script language of the simulator and of a watched solution, one event per line,
// and a writer of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest script file read: 64 MiB, a million events many times over; longer runs of the
// simulator come through standard input, which is read as a stream.
inline constexpr std::size_t kMaxScriptBytes = 64 * 1024 * 1024;

// One parsed script line.
struct ScriptEvent {
    enum class Kind { Select, Key, Tick, Dump, Shot, Rewind };
    Kind kind = Kind::Dump;
    // level for Select, key code for Key, count for Tick, presses taken back for Rewind
    std::int64_t number = 0;
    std::string path;          // for Shot
    std::int64_t presses = 1;  // for Key: presses in a row, with no clock event between them
};

// Parses one line; returns nothing for a blank or comment line; throws ScriptError when malformed.
// Besides "key CODE", an arrow key may be written by its word with a count of presses, such as
// "down 3", and "wait K" is another word for "tick K". "rewind N" takes back the level's last N
// counted presses, "rewind" the last one.
std::optional<ScriptEvent> ParseScriptLine(std::string_view line);
// Returns a script line as an error quotes it: its Excerpt, without the carriage return of a
// CRLF line end, which belongs to the end rather than to the line.
std::string QuotedScriptLine(std::string_view line);
// Parses a whole script; throws ScriptError "line N: what: line" for its first malformed line.
std::vector<ScriptEvent> ParseScript(std::string_view text);
// Parses a whole script and hands each event to `take` in turn, so that a reader may keep less
// than every event; a ScriptError that `take` throws names its line as a malformed line does.
void ParseScript(std::string_view text, const std::function<void(ScriptEvent&&)>& take);
// Reads and parses a script file of at most kMaxScriptBytes; throws EFOpenError when the file
// cannot be read, and ScriptError as ParseScript does.
std::vector<ScriptEvent> ReadScriptFile(const std::string& path);

// Writes script lines, folding presses of one arrow key in a row into one line such as "down 3"
// and clock events in a row into one "tick K". Nothing is written until a different event
// comes, Line or Flush.
class ScriptWriter {
  public:
    explicit ScriptWriter(std::ostream& out) : out_(out) {}

    // Adds one key press.
    void Key(int code);
    // Adds clock events.
    void Ticks(std::int64_t count);
    // Writes what is pending, then a line of its own, such as "select 3" or "dump".
    void Line(std::string_view line);
    // Writes what is pending.
    void Flush();

  private:
    std::ostream& out_;
    int key_ = 0;
    std::int64_t presses_ = 0;
    std::int64_t ticks_ = 0;
};

// A line that the script reader cannot take.
class ScriptError : public std::exception {
  public:
    explicit ScriptError(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::string what_;
};
