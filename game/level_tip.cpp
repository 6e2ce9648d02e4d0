// level_tip.cpp: a level line's tooltip, the presses and the progress in words.
#include "game/level_tip.h"

#include <algorithm>
#include <optional>

#include "game/level_pack.h"
#include "game/par_scores.h"

// Puts a level's best, its par and the player's progress into words of the chosen language. A best
// of kNoScoreYet or more counts as unsolved throughout. LevelTip takes its par from the built-in
// table, PackLevelTip from the pack in play, and CountProgress asks LevelPar, which covers both.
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

std::string PackLevelTip(int level, std::int32_t best, Language language) {
    const LevelPack* pack = PackInPlay();
    // Without a pack, or for a level outside it, the built-in wording is used, with no title line.
    if (pack == nullptr || level < 1 || level > static_cast<int>(pack->levels.size()))
        return LevelTip(level, best, language);
    const PackLevel& entry = pack->levels[static_cast<std::size_t>(level - 1)];
    std::string words;
    // A pack's level may lack a par, so the best is then told alone, with nothing to compare it
    // with.
    if (!entry.par) {
        words = best >= kNoScoreYet
                    ? std::string(Tr(TextId::LevelTipUnsolvedNoPar, language))
                    : Format(Tr(TextId::LevelTipBestNoPar, language), {std::to_string(best)});
    } else if (best >= kNoScoreYet) {
        words = Format(Tr(TextId::LevelTipUnsolved, language),
                       {std::to_string(level), std::to_string(*entry.par)});
    } else {
        // With a par of 12, a best of 10 beats it, 12 matches it and 13 misses it.
        const TextId id = best < *entry.par    ? TextId::LevelTipBeatsPar
                          : best == *entry.par ? TextId::LevelTipMatchesPar
                                               : TextId::LevelTipMissesPar;
        words = Format(Tr(id, language),
                       {std::to_string(level), std::to_string(*entry.par), std::to_string(best)});
    }
    return entry.title + "\n" + words;
}

std::string PressesText(std::int64_t presses, Language language) {
    // Only 1 takes the singular text; 0 goes with the plural.
    if (presses == 1) return std::string(Tr(TextId::PressesOne, language));
    return Format(Tr(TextId::PressesMany, language), {std::to_string(presses)});
}

Progress CountProgress(std::span<const std::int32_t> bests) {
    Progress progress;
    progress.levels = LevelCount();
    // Bests are indexed by level number, entry 0 being unused: 21 entries cover levels 1 to 20. An
    // empty span gives -1, so the loop doesn't run, and a short one leaves the later levels
    // unsolved while `levels` still counts them.
    const int count = std::min(progress.levels, static_cast<int>(bests.size()) - 1);
    for (int level = 1; level <= count; ++level) {
        const std::size_t i = static_cast<std::size_t>(level);
        if (bests[i] >= kNoScoreYet) continue;
        ++progress.solved;
        const std::optional<int> par = LevelPar(level);
        // A best below par counts here as well as one equal to it. A solved level without a par
        // adds to `solved` alone, so a pack lacking pars can't reach its full count at par.
        if (par && bests[i] <= *par) ++progress.atPar;
    }
    return progress;
}

std::string ProgressText(const Progress& progress, Language language) {
    return Format(Tr(TextId::Progress, language),
                  {std::to_string(progress.solved), std::to_string(progress.levels),
                   std::to_string(progress.atPar)});
}

std::string ProgressText(std::span<const std::int32_t> bests, Language language) {
    return ProgressText(CountProgress(bests), language);
}
