// web_game.h: the page's front end: the surfaces it shows, the session it routes input to, and
// the scores the browser keeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/session.h"
#include "platform/picture_set.h"
#include "platform/raster/raster_canvas.h"
#include "web/dom_controls.h"

// The page's one game.
class WebGame : private SessionView {
  public:
    // The file that holds the shipped scores, for a first visit.
    static constexpr const char* kShippedScoreFile = "assets/score";
    // The player's levels: the pack and its score file in the browser, each under a key of its
    // own, and the score file while they are played.
    static constexpr const char* kOwnPackKey = "wendeloop.levels";
    static constexpr const char* kOwnScoreKey = "wendeloop.levels.score";
    static constexpr const char* kOwnScoreFile = "levels.score";

    // Makes the game and puts its fixed texts on the page; nothing is loaded yet.
    WebGame();

    // Paints the whole surface once, as it stands before anything is drawn on it.
    void PaintSurface();
    // Loads the pictures and the scores, as the window's first activation does.
    void Activate();
    // Puts on the page what the first paint does without: the tooltips, and the texts of the
    // menu and of the windows it opens.
    void FinishStart();
    // Returns the session that the page's input goes to.
    Session& session() { return session_; }
    // Runs an idle slice: a slice of a watch's presses, or the search for at most kSearchSliceMs.
    void IdleSlice();

    // Checks a score file that the player chose and, when it can be taken, asks the player
    // whether it replaces the kept scores; a bad one is told in plain words.
    void ChooseScores(const std::string& fileName, std::string_view bytes);
    // Takes the chosen score file when the player answered `replace`, and drops it either way.
    void AnswerImport(bool replace);
    // Watches the par solution of the selected line's level, as the watch button does.
    void WatchSelected();
    // Offers the score file for download.
    void ExportScores();
    // Follows the scores that another page of the site stored: the list shows them merged with
    // its own, level by level the better best, and the best scores follow the list.
    void FollowStoredScores();

    // ---- Levels of the player's own, kept in the browser as a pack with its score file.
    // Shows the link to the level being made, with its par when checked.
    void ShareLevel();
    // Adds the level being made to the player's levels.
    void KeepLevel();
    // Offers the player's levels for download as a level file.
    void SavePack();
    // Reads a level file that the player chose and adds its levels to the player's, which then
    // play; a file that cannot be played is told and changes nothing.
    void OpenLevels(std::string_view bytes);
    // Plays the player's levels in place of those in play.
    void PlayOwnLevels();

  private:
    // What the session asks of the page.
    void ShowOutcome(const std::string& words) override;
    void ShowStatus(const SessionStatus& status) override;
    void ShowDrawn() override;
    void ShowError(const std::string& message) override;
    void RunClock(bool run) override;
    void RequestIdleSlice() override;
    void OpenHelp() override;
    void OpenAbout() override;
    std::string SolutionPath(const std::string& fileName) override;

    // Shows whether the watch button has a par solution to play, and which.
    void ShowWatchButton();
    void ShowEditor(const EditorStatus& status) override;
    // Puts the cell kinds' pictures on the palette, once they are loaded.
    void ShowPalette();
    // Returns the player's levels as kept; none when the browser keeps none.
    LevelPack OwnPack();
    // Keeps `pack` as the player's levels, with a score line for every level.
    void KeepOwnPack(const LevelPack& pack);
    // Forgets the chosen score file that waits for the player's answer, if any.
    void DropChosenScores();

    // Writes the browser's score text, or the shipped one, to the score file.
    void PrepareScoreFile();
    // Writes the browser's score text as it is now to the score file, where there is one;
    // returns whether there was.
    bool TakeStoredScoreFile();
    // Keeps the score file in the browser after the list has written it.
    void KeepScoreFile(const std::string& path);

    PictureSet pictures_;
    RasterCanvas surface_;
    RasterCanvas achter_;
    DomLabel label_;
    DomMemo memo_;
    DomListView listView_;
    Session session_;
    // The copy of a chosen score file while the player is asked about it, or "".
    std::string chosenScores_;
};
