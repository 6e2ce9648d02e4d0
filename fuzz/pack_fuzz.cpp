// pack_fuzz.cpp: arbitrary bytes read as a pack of levels and as a link's fragment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "levels/pack.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A refusal quotes at most an excerpt of the input, so its message stays short.
void CheckMessage(const PackError& error) { Require(std::string_view(error.what()).size() < 2048); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // A pack that reads is one the rules can play, and writes back to itself.
        const LevelPack pack = ReadPack(text);
        Require(!pack.levels.empty() && pack.levels.size() <= kMostLevels);
        for (const PackLevel& level : pack.levels) Require(!CheckLayout(level.layout));
        Require(ReadPack(WritePack(pack)) == pack);
    } catch (const PackError& error) {
        CheckMessage(error);
    }
    try {
        const LinkedLevel level = ReadLevelLink(text);
        Require(!CheckLayout(level.layout));
        const std::string link = LevelLink(level.layout, level.par);
        Require(link.size() <= 200);
        const LinkedLevel again = ReadLevelLink(link);
        Require(again.layout == level.layout && again.par == level.par);
    } catch (const PackError& error) {
        CheckMessage(error);
    }
    return 0;
}
