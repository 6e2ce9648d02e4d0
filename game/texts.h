// texts.h: every text the game shows a player, in Dutch and in English, and the choice between
// them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The languages the game speaks. Dutch is the game's own, and the one of the C locale.
enum class Language { Dutch, English };

// The texts, each a message of translations/wendeloop_*.ts; %1, %2 stand for what Format puts in.
enum class TextId {
    Help,                   // the help text, hand-wrapped for the memo's width
    HelpWindowTitle,        // the title of the separate help window
    MenuHelp,               // context menu: show the help window
    MenuWatchPar,           // context menu: watch the level's par solution
    MenuAbout,              // context menu: the About box
    AboutTitle,             // the About box's title
    AboutText,              // the About box; %1 the version
    LevelTipBeatsPar,       // a level line's tooltip; %1 level, %2 par, %3 best
    LevelTipMatchesPar,     // likewise, when the best equals par
    LevelTipMissesPar,      // likewise, when the best is above par
    MoveCounterTip,         // the move counter's tooltip
    SolvedNewBest,          // %1 key presses, a new best that was saved
    Solved,                 // %1 key presses, %2 the best as stored
    FailedDoorOnOrange,     // the door closed with the orange figure in the doorway
    FailedDoorOnGreen,      // the door closed with the green figure in the doorway
    FailedDoorOnBlock,      // the door closed with a block in the doorway
    FailedDoorAlreadyShut,  // a figure stepped off a button while the door was shut
    FailedGreenPush,        // the green figure could not make a push of its first life
    NoWayLeft,              // no key presses can solve the level any more
    WatchStopped,           // watching ended before the level did
    ExportScores,           // the web page: saves the best scores as a file
    ImportScores,           // the web page: reads the best scores from a file
    ProgramDescription,     // the first line of --help
    OptionReplay,           // --help: the --replay option
    OptionReplayValue,      // --help: the name of --replay's value
    StatusFirstLife,        // Strip while a level is played in its first life
    StatusSecondLife,       // Strip while a level is played in its second life
    PressesOne,             // One key press, in the strip's status
    PressesMany,            // A number of key presses other than one, in the strip's status
    FirstLifeOver,          // Strip when the first life ended and the second begins
    FirstLifeOverAtOnce,    // Strip when the first life ended with the level's first counted press
    NextLevel,              // Strip after a solved level
    SolvedPractice,         // Strip: a level solved after a rewind or a hint
    WatchTitlePar,          // Strip while a par solution is watched
    WatchTitleReplay,       // Strip while a script is watched
    WatchEndPar,            // Strip: a watched par solution solved its level
    WatchEndReplay,         // Strip: a watched script solved its level
    MenuWatchLevel,         // Context menu of a level line
    MenuWatchEndsLevel,     // Context menu while a level is played
    LevelTipUnsolved,       // A level line's tooltip while the level has no score yet
    Progress,               // Summary of the player's progress
    BoardName,              // Accessible name of the board before a level is played
    BoardNameFirstLife,     // Accessible name of the board in a level's first life
    BoardNameSecondLife,    // Accessible name of the board in a level's second life
    ListName,               // Accessible name of the level list
    CounterName,            // Accessible name and label of the key press counter
    ButtonRewind,           // Button: takes back the last counted key press
    RewindTip,              // Tooltip of the rewind button
    ButtonSlower,           // Button while watching: plays slower
    ButtonFaster,           // Button while watching: plays faster
    ButtonWatch,            // Button of the web page: watches the selected level's par solution
    ButtonClose,            // Button: closes the help window
    WatchStopHint,          // Beside the speed buttons while watching
    WatchSpeedFull,   // Speed control while watching: the script plays in the game's own time, the
                      // presses between two ticks at once
    OptionFullSpeed,  // --help: the --full-speed option
    QtUsage,          // --help, Qt's words: the first line; %1 the program and its options
    QtOptionsPlaceholder,  // --help, Qt's words: stands for the options in the usage line
    QtOptions,             // --help, Qt's words: the heading of the options
    QtArguments,           // --help, Qt's words: the heading of the arguments
    QtHelpOption,          // --help, Qt's words: the --help option
    QtHelpAllOption,       // --help, Qt's words: the --help-all option
    QtVersionOption,       // --help, Qt's words: the --version option
    QtUnknownOption,       // Command line error, Qt's words; %1 the option
    QtUnknownOptions,      // Command line error, Qt's words; %1 the options
    QtMissingValue,        // Command line error, Qt's words; %1 the option
    QtUnexpectedValue,     // Command line error, Qt's words; %1 the option
    UnexpectedArgument,    // Command line error: an argument that is no option; %1 the argument
    AboutTextWeb,          // The web page's About box
    ImportBadLine,         // A chosen score file holds a line that is not a level's line
    ImportEmptyLine,       // A chosen score file holds an empty line where a level's belongs
    ImportShortFile,       // A chosen score file ends before it has a line for every level
    ImportTooLarge,        // A chosen score file is too large
    ImportUnreadable,      // A chosen score file cannot be read
    ImportAsk,             // Asked before a chosen score file replaces the best scores
    ImportCounts,          // Under the import question: the bests it makes better and worse
    ButtonReplace,         // Button of the import question: replaces the best scores
    ButtonCancel,          // Button of the import question: keeps the best scores
    // A pack's level line's tooltip while its level has no par: no score yet, or its best.
    LevelTipUnsolvedNoPar,
    LevelTipBestNoPar,
    OptionLevels,   // wendeloop --help: the --levels option
    HintSearching,  // Strip while the hint's search runs, at most a second or so
    HintPress,  // Strip after a hint was asked: %1 is an arrow (←, ↑, → or ↓), the next key press
                // of a way to win
    HintWait,      // Strip after a hint was asked in the second life, when the way to win starts by
                   // waiting for the green figure
    HintNotFound,  // Strip when the hint's search found no way to win within its time; one may
                   // still exist
    ButtonHint,    // Button and list menu item: shows the next key press of a way to win
    HintTip,       // Tooltip of the hint button
    LinkRefused,   // A shared level's link that cannot be played
    SharedLevelTitle,  // The title of a level opened from a shared link
    DailyLevelButton,  // Button and menu item: plays today's solver-made level as practice
    DailyLevelTitle,   // The title of the level of the day; %1 is the date, as 2026-12-18
    EditorButton,      // Button: opens the level editor on the board
    EditorTry,         // Editor button: plays the level being made at once, as practice
    EditorCheck,       // Editor button: lets the solver search the level being made
    EditorWatch,       // Editor button: watches the way the check found
    EditorShare,       // Editor button: gives a link to the level being made
    EditorKeep,        // Editor button: adds the level being made to the player's own levels
    SavePack,          // Button: downloads the player's own levels as a level file
    OpenLevels,        // Button: reads a level file into the page
    OwnLevels,         // Button: plays the player's own levels
    TwentyLevels,      // Button: plays the twenty built-in levels again
    EditorFaultAt,     // Strip while editing: what keeps the level from play, at a cell (%3 is the
                       // check's own English words)
    EditorReady,       // Strip while editing: the level can be played
    CheckSearching,    // Strip while the solver searches the level being made
    CheckSolved,       // Strip: the check found a way to win
    CheckUnsolvable,   // Strip: the check proved that no way wins
    CheckUndecided,    // Strip: the check ran out of its budget
    ShareLink,         // Message box over the link to the level being made
    KeptLevel,         // Message: the level was added to the player's own levels
    OwnLevelTitle,     // Title of a level the player kept
    LevelsFull,        // Message: no room for more of the player's own levels
    LevelsRefused,     // Message: a level file that cannot be played, with the reason
    NoOwnLevels,       // Message: the player's own levels are empty
    CellKinds,         // The editor's palette: the cell kinds
};
inline constexpr int kTextCount = static_cast<int>(TextId::CellKinds) + 1;

// Returns a text in the given language.
std::string_view Tr(TextId id, Language language);
// Returns a text in the language set by SetLanguage.
std::string Tr(TextId id);
// Returns the id that the text has in the .ts files.
std::string_view TextName(TextId id);

// Sets the language of Tr for the rest of the run; Dutch until set.
void SetLanguage(Language language);
// Returns the language that Tr speaks.
Language CurrentLanguage();

// Returns the pattern with each %1..%9 replaced by that argument, in one pass; a placeholder
// without an argument stays as it is.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// Returns the language for a POSIX locale name such as "nl_BE.UTF-8": Dutch for a Dutch
// locale and for C, POSIX or none; English for every other.
Language LanguageForLocale(std::string_view locale);
// Returns the language for the environment as a POSIX program reads it: the first set of
// LC_ALL, LC_MESSAGES and LANG names the locale; unless that is C or POSIX, the first Dutch or
// English entry of the colon-separated LANGUAGE list wins over it.
Language LanguageForEnvironment(std::string_view lcAll, std::string_view lcMessages,
                                std::string_view lang, std::string_view languageList);
