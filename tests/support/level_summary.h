// level_summary.h: the known numbers and key cells of each of the twenty levels.
#pragma once

#include <utility>
#include <vector>

// What a level holds: counts of each code in the field, its door and its buttons.
struct LevelSummary {
    int level;
    int stars, blocks, antiBlocks, walls, empty;
    bool hasDoor;
    std::pair<int, int> door;
    std::vector<std::pair<int, int>> buttons;  // in the builder's x-major, y-minor order
};

inline const std::vector<LevelSummary>& LevelSummaries() {
    static const std::vector<LevelSummary> table = {
        {1, 2, 0, 0, 44, 269, false, {}, {}},
        {2, 6, 0, 0, 14, 293, true, {10, 8}, {{1, 15}}},
        {3, 4, 0, 0, 44, 264, true, {2, 3}, {{11, 8}, {21, 15}}},
        {4, 2, 3, 0, 297, 13, false, {}, {}},
        {5, 4, 6, 0, 274, 31, false, {}, {}},
        {6, 1, 2, 0, 302, 10, false, {}, {}},
        {7, 2, 2, 0, 292, 17, true, {5, 5}, {{5, 2}}},
        {8, 9, 18, 0, 244, 44, false, {}, {}},
        {9, 2, 28, 0, 88, 195, true, {20, 5}, {{3, 15}}},
        {10, 3, 61, 0, 150, 101, false, {}, {}},
        {11, 3, 21, 10, 123, 158, false, {}, {}},
        {12, 2, 5, 5, 128, 175, false, {}, {}},
        {13, 1, 1, 1, 199, 111, true, {5, 15}, {{4, 1}}},
        {14, 1, 4, 2, 233, 75, false, {}, {}},
        {15, 8, 25, 4, 187, 91, false, {}, {}},
        {16, 6, 12, 8, 206, 83, false, {}, {}},
        {17, 1, 13, 0, 269, 30, true, {16, 1}, {{21, 4}}},
        {18, 4, 5, 4, 272, 28, true, {6, 6}, {{6, 2}}},
        {19, 3, 11, 2, 266, 33, false, {}, {}},
        {20, 1, 11, 9, 144, 148, true, {9, 15}, {{14, 9}}},
    };
    return table;
}
