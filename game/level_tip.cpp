// level_tip.cpp: a level line's tooltip, the presses and the progress in words.
#include "game/level_tip.h"

#include "game/par_scores.h"

std::string LevelTip(int level, std::int32_t best, Language language) {
    const int par = ParOf(level).par;
    // A best the shipped file already holds is no best at all: nothing to compare with par.
    if (best >= kNoScoreYet)
        return Format(Tr(TextId::LevelTipUnsolved, language),
                      {std::to_string(level), std::to_string(par)});
    // Fewer presses are better: a best below par beats it.
    const TextId id = best < par    ? TextId::LevelTipBeatsPar
                      : best == par ? TextId::LevelTipMatchesPar
                                    : TextId::LevelTipMissesPar;
    return Format(Tr(id, language),
                  {std::to_string(level), std::to_string(par), std::to_string(best)});
}

std::string PressesText(std::int64_t presses, Language language) {
    if (presses == 1) return std::string(Tr(TextId::PressesOne, language));
    return Format(Tr(TextId::PressesMany, language), {std::to_string(presses)});
}

std::string ProgressText(const std::array<std::int32_t, kLevelCount + 1>& bests,
                         Language language) {
    int solved = 0;
    int atPar = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (bests[level] >= kNoScoreYet) continue;
        ++solved;
        if (bests[level] <= ParOf(level).par) ++atPar;
    }
    return Format(Tr(TextId::Progress, language),
                  {std::to_string(solved), std::to_string(kLevelCount), std::to_string(atPar)});
}
