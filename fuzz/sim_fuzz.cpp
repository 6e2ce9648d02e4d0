// sim_fuzz.cpp: arbitrary script lines played through the game, invariants checked after each.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/support/checked_run.h"

namespace {

// Clock events and key presses per input: long lives are the long-play test's job, not the
// fuzzer's.
constexpr std::int64_t kBudget = 4000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckedRun run(CheckedRun::Headless(), kBudget);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (const std::string broken = run.PlayLine(line); !broken.empty()) {
            std::fprintf(stderr, "invariant broken after \"%.*s\": %s\n",
                         static_cast<int>(line.size()), line.data(), broken.c_str());
            std::abort();
        }
    }
    return 0;
}
