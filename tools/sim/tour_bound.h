// tour_bound.h: a lower bound on the presses that still solve a level from a state of both lives.
//
// Two walkers remain: the first life's orange figure, whose presses the green figure replays
// for free, and the second life's orange figure. Each press moves a walker at most one cell,
// every star left on the second board must be stepped on by one of them, and each must end on
// the start cell; so the cheapest split of the stars into two tours, on the walls alone, bounds
// the presses from below. The first life never passes the door (only a figure on a button
// holds it open, and the first life has one figure), so a star or a second-life figure behind
// it sends the first life's tour over a button as well.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sim/life_pair.h"

// The tour bound of one level, with its distance and tour tables made once.
class TourBound {
  public:
    // The estimate of a state from which the level cannot be solved.
    static constexpr int kHopeless = 1 << 20;

    explicit TourBound(const LifePair& pair);

    // Returns a lower bound on the presses that solve the level from `state`, or kHopeless.
    int Estimate(const std::uint8_t* state) const;

  private:
    // Shortest tours of one walker on one graph: from any open cell over a set of targets to
    // the start cell, by the cells' index and the targets' bit mask.
    struct Tours {
        int targets = 0;
        std::vector<std::uint16_t> cost;  // [cell * 2^targets + mask]

        std::uint16_t At(int cell, unsigned mask) const {
            return cost[(static_cast<std::size_t>(cell) << targets) + mask];
        }
    };

    std::vector<std::uint16_t> Distances(int fromX, int fromY, bool doorPasses) const;
    Tours MakeTours(const std::vector<std::pair<int, int>>& targets, bool doorPasses) const;
    int Split(int first, int second, unsigned stars, bool needButton) const;

    const LifePair& pair_;
    std::vector<std::pair<int, int>> stars_;
    int buttons_ = 0;
    // The cells from which the start is reached without passing the door.
    std::vector<bool> nearStart_;
    // Stars that only a walk through the door reaches.
    unsigned behindDoor_ = 0;
    // Tours without the door over the stars and then the buttons; tours through it, stars only.
    Tours firstLife_;
    Tours secondLife_;

    // Estimates already made, by walkers and stars.
    struct Remembered {
        std::uint64_t key = ~0ull;
        int value = 0;
    };
    mutable std::vector<Remembered> memo_;
};
