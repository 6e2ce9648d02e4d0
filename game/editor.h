// editor.h: a level of the player's own in the making: its cells painted one at a time, what
// keeps it from play, and the check that searches it for a way to win, a slice at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/hint.h"
#include "game/script.h"
#include "levels/pack.h"

// The level being made, and what its check found. The ring of walls round the field and the
// start cell are no part of what can be painted: the ring is not in the layout, and the start
// cell stays empty, so that every layout painted keeps both.
class LevelEditor {
  public:
    // What a check tells of the level as it stands.
    enum class Verdict {
        Unchecked,   // no check since the last change
        Searching,   // call CheckStep again
        Solved,      // a way to win was found and played through: Par() and Solution()
        Unsolvable,  // every position was tried: no way wins
        Undecided,   // the budget ran out first
        Unplayable,  // the layout has a fault; nothing was searched
    };

    // Slices of the check before it gives up: some twenty seconds of the page's idle time.
    static constexpr int kCheckSlices = 20000;

    // Starts from an empty field.
    LevelEditor();

    const Layout& Level() const { return layout_; }
    // Takes a whole layout to go on from, such as a level in play; drops the check.
    void SetLevel(const Layout& layout);
    // Tells whether cell (x, y) can be painted: on the field, x = 1..21, y = 1..15, and not the
    // start cell.
    static bool Paintable(int x, int y);
    // Paints cell (x, y) with the cell of a map character of the notation (". X * D b B A");
    // returns whether the layout changed, which drops the check. Anything else changes nothing.
    bool Paint(int x, int y, char mapChar);
    // The map character of cell (x, y) of the field.
    char CellAt(int x, int y) const;
    // The first fault that keeps the level from play, as the pack reader finds it. Kept from
    // the last change: the session asks after every key press.
    const std::optional<LayoutFault>& Fault() const { return fault_; }

    // Starts a check: puts the level in play as the one level (as a shared level is played)
    // and searches both lives from its start, at most `budgetSlices` slices and `stateCap`
    // positions. A level with a fault is Unplayable at once.
    Verdict StartCheck(int budgetSlices = kCheckSlices,
                       int stateCap = HintSearch::kDefaultStateCap);
    // Searches one slice on (about a millisecond) and returns the verdict so far.
    Verdict CheckStep();
    // Drops a check under way, or its verdict.
    void DropCheck();
    Verdict Checked() const { return verdict_; }
    // The fewest presses the check found, once Solved; a level has a par only when checked.
    std::optional<int> Par() const;
    // A script that plays the way found from the level's start, "select 1" first, as the
    // simulator and a watch read it; empty unless Solved.
    const std::vector<ScriptEvent>& Solution() const { return solution_; }
    std::string SolutionText() const;
    // Slices searched by the check so far.
    int CheckSlices() const { return search_.Slices(); }
    // The level as a link's fragment, with its par when checked.
    std::string Link() const { return LevelLink(layout_, Par()); }

  private:
    // Plays the way the search found on the rules themselves, as a script; keeps it when it
    // solves the level.
    bool PlayWay();
    // Finds the changed layout's first fault and drops the check.
    void LayoutChanged();

    Layout layout_{};
    std::optional<LayoutFault> fault_ = CheckLayout(layout_);
    HintSearch search_;
    Verdict verdict_ = Verdict::Unchecked;
    int par_ = 0;
    std::vector<ScriptEvent> solution_;
};

// Plays `layout` as the one level in play, untitled and without a par.
void PlayOneLevel(const Layout& layout, const std::string& title, std::optional<int> par);
