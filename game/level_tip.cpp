// level_tip.cpp: a level line's tooltip from the par table.
#include "game/level_tip.h"

#include "game/par_scores.h"

std::string LevelTip(int level, std::int32_t best, Language language) {
    const int par = ParOf(level).par;
    // Fewer presses are better: a best below par beats it.
    const TextId id = best < par    ? TextId::LevelTipBeatsPar
                      : best == par ? TextId::LevelTipMatchesPar
                                    : TextId::LevelTipMissesPar;
    return Format(Tr(id, language),
                  {std::to_string(level), std::to_string(par), std::to_string(best)});
}
