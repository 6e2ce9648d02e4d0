// texts.cpp: the table of texts made from the .ts files, placeholders and the language choice.
#include "game/texts.h"

#include <array>
#include <cassert>
#include <utility>

namespace {

// One message of a .ts file: its id and its translation, in UTF-8.
struct TsMessage {
    // Matched letter for letter against the names in kNames.
    std::string_view id;
    // An empty translation counts as a missing one, and Complete then stops the build.
    std::string_view text;
};

// kMessagesNl and kMessagesEn, made at build time from translations/wendeloop_*.ts.
#include "game/text_table.inc"

// The .ts id of each text, in the order of TextId.
constexpr std::pair<TextId, std::string_view> kNames[] = {
    {TextId::Help, "help"},
    {TextId::HelpWindowTitle, "help_window_title"},
    {TextId::MenuHelp, "menu_help"},
    {TextId::MenuWatchPar, "menu_watch_par"},
    {TextId::MenuAbout, "menu_about"},
    {TextId::AboutTitle, "about_title"},
    {TextId::AboutText, "about_text"},
    {TextId::LevelTipBeatsPar, "level_tip_beats_par"},
    {TextId::LevelTipMatchesPar, "level_tip_matches_par"},
    {TextId::LevelTipMissesPar, "level_tip_misses_par"},
    {TextId::MoveCounterTip, "move_counter_tip"},
    {TextId::SolvedNewBest, "solved_new_best"},
    {TextId::Solved, "solved"},
    {TextId::FailedDoorOnOrange, "failed_door_on_orange"},
    {TextId::FailedDoorOnGreen, "failed_door_on_green"},
    {TextId::FailedDoorOnBlock, "failed_door_on_block"},
    {TextId::FailedDoorAlreadyShut, "failed_door_already_shut"},
    {TextId::FailedGreenPush, "failed_green_push"},
    {TextId::NoWayLeft, "no_way_left"},
    {TextId::WatchStopped, "watch_stopped"},
    {TextId::ExportScores, "export_scores"},
    {TextId::ImportScores, "import_scores"},
    {TextId::ProgramDescription, "program_description"},
    {TextId::OptionReplay, "option_replay"},
    {TextId::OptionReplayValue, "option_replay_value"},
    {TextId::StatusFirstLife, "status_first_life"},
    {TextId::StatusSecondLife, "status_second_life"},
    {TextId::PressesOne, "presses_one"},
    {TextId::PressesMany, "presses_many"},
    {TextId::FirstLifeOver, "first_life_over"},
    {TextId::FirstLifeOverAtOnce, "first_life_over_at_once"},
    {TextId::NextLevel, "next_level"},
    {TextId::SolvedPractice, "solved_practice"},
    {TextId::WatchTitlePar, "watch_title_par"},
    {TextId::WatchTitleReplay, "watch_title_replay"},
    {TextId::WatchEndPar, "watch_end_par"},
    {TextId::WatchEndReplay, "watch_end_replay"},
    {TextId::MenuWatchLevel, "menu_watch_level"},
    {TextId::MenuWatchEndsLevel, "menu_watch_ends_level"},
    {TextId::LevelTipUnsolved, "level_tip_unsolved"},
    {TextId::Progress, "progress"},
    {TextId::BoardName, "board_name"},
    {TextId::BoardNameFirstLife, "board_name_first_life"},
    {TextId::BoardNameSecondLife, "board_name_second_life"},
    {TextId::ListName, "list_name"},
    {TextId::CounterName, "counter_name"},
    {TextId::ButtonRewind, "button_rewind"},
    {TextId::RewindTip, "rewind_tip"},
    {TextId::ButtonSlower, "button_slower"},
    {TextId::ButtonFaster, "button_faster"},
    {TextId::ButtonWatch, "button_watch"},
    {TextId::ButtonClose, "button_close"},
    {TextId::WatchStopHint, "watch_stop_hint"},
    {TextId::WatchSpeedFull, "watch_speed_full"},
    {TextId::OptionFullSpeed, "option_full_speed"},
    {TextId::QtUsage, "qt_usage"},
    {TextId::QtOptionsPlaceholder, "qt_options_placeholder"},
    {TextId::QtOptions, "qt_options"},
    {TextId::QtArguments, "qt_arguments"},
    {TextId::QtHelpOption, "qt_help_option"},
    {TextId::QtHelpAllOption, "qt_help_all_option"},
    {TextId::QtVersionOption, "qt_version_option"},
    {TextId::QtUnknownOption, "qt_unknown_option"},
    {TextId::QtUnknownOptions, "qt_unknown_options"},
    {TextId::QtMissingValue, "qt_missing_value"},
    {TextId::QtUnexpectedValue, "qt_unexpected_value"},
    {TextId::UnexpectedArgument, "unexpected_argument"},
    {TextId::AboutTextWeb, "about_text_web"},
    {TextId::ImportBadLine, "import_bad_line"},
    {TextId::ImportEmptyLine, "import_empty_line"},
    {TextId::ImportShortFile, "import_short_file"},
    {TextId::ImportTooLarge, "import_too_large"},
    {TextId::ImportUnreadable, "import_unreadable"},
    {TextId::ImportAsk, "import_ask"},
    {TextId::ImportCounts, "import_counts"},
    {TextId::ButtonReplace, "button_replace"},
    {TextId::ButtonCancel, "button_cancel"},
    {TextId::LevelTipUnsolvedNoPar, "level_tip_unsolved_no_par"},
    {TextId::LevelTipBestNoPar, "level_tip_best_no_par"},
    {TextId::OptionLevels, "option_levels"},
    {TextId::HintSearching, "hint_searching"},
    {TextId::HintPress, "hint_press"},
    {TextId::HintWait, "hint_wait"},
    {TextId::HintNotFound, "hint_not_found"},
    {TextId::ButtonHint, "button_hint"},
    {TextId::HintTip, "hint_tip"},
    {TextId::LinkRefused, "link_refused"},
    {TextId::SharedLevelTitle, "shared_level_title"},
    {TextId::DailyLevelButton, "daily_level_button"},
    {TextId::DailyLevelTitle, "daily_level_title"},
    {TextId::EditorButton, "editor_button"},
    {TextId::EditorTry, "editor_try"},
    {TextId::EditorCheck, "editor_check"},
    {TextId::EditorWatch, "editor_watch"},
    {TextId::EditorShare, "editor_share"},
    {TextId::EditorKeep, "editor_keep"},
    {TextId::SavePack, "save_pack"},
    {TextId::OpenLevels, "open_levels"},
    {TextId::OwnLevels, "own_levels"},
    {TextId::TwentyLevels, "twenty_levels"},
    {TextId::EditorFaultAt, "editor_fault_at"},
    {TextId::EditorReady, "editor_ready"},
    {TextId::CheckSearching, "check_searching"},
    {TextId::CheckSolved, "check_solved"},
    {TextId::CheckUnsolvable, "check_unsolvable"},
    {TextId::CheckUndecided, "check_undecided"},
    {TextId::ShareLink, "share_link"},
    {TextId::KeptLevel, "kept_level"},
    {TextId::OwnLevelTitle, "own_level_title"},
    {TextId::LevelsFull, "levels_full"},
    {TextId::LevelsRefused, "levels_refused"},
    {TextId::NoOwnLevels, "no_own_levels"},
    {TextId::CellKinds, "cell_kinds"},
};

// Compares the sizes first, so the loop never reads past kNames. Each entry must then sit at the
// index of its own id: MenuHelp has the value 2 and so must come third. TextName relies on this
// when it indexes kNames directly.
consteval bool NamesInIdOrder() {
    if (std::size(kNames) != kTextCount) return false;
    for (int i = 0; i < kTextCount; ++i) {
        if (static_cast<int>(kNames[i].first) != i) return false;
    }
    return true;
}
// A TextId added without its name here, or put in at another place, stops the build.
static_assert(NamesInIdOrder(), "kNames must name every TextId once, in order");

using Table = std::array<std::string_view, kTextCount>;

// Orders a language's messages by TextId; a text without a message stays empty.
template <std::size_t N>
constexpr Table ByTextId(const TsMessage (&messages)[N]) {
    // Starts with empty views, which is how Complete recognises a text that no message gave.
    Table table{};
    for (const auto& [id, name] : kNames) {
        for (const TsMessage& message : messages) {
            // Stored by the id's value, so the order of the messages in the .ts file does not
            // matter. A message with an unknown id is passed over here, and of two with the same
            // id the later one wins; Complete turns down both cases.
            if (message.id == name) table[static_cast<int>(id)] = message.text;
        }
    }
    return table;
}

// Tells whether a .ts file gives every text and nothing more.
template <std::size_t N>
constexpr bool Complete(const TsMessage (&messages)[N]) {
    // The count and the test for empty texts work together. With exactly kTextCount messages, an
    // unknown or repeated id uses up a place, so some other text must stay empty and the loop
    // below finds it.
    if (N != kTextCount) return false;
    for (std::string_view text : ByTextId(messages)) {
        if (text.empty()) return false;
    }
    return true;
}
// These checks run while compiling, so a translation that lacks a text breaks the build instead of
// showing the player an empty string.
static_assert(Complete(kMessagesNl), "wendeloop_nl.ts must hold exactly the messages of TextId");
static_assert(Complete(kMessagesEn), "wendeloop_en.ts must hold exactly the messages of TextId");

// Both tables are constants built by the compiler, so the search through names and messages costs
// nothing at run time. Their views point to data that lives as long as the program.
constexpr Table kDutch = ByTextId(kMessagesNl);
constexpr Table kEnglish = ByTextId(kMessagesEn);

// The one language of a run, set by the front end at start.
Language currentLanguage = Language::Dutch;

// Returns the language part of a locale name: "nl_BE.UTF-8@euro" gives "nl".
std::string_view LanguagePart(std::string_view locale) {
    // Without any of the three marks find_first_of gives npos, and the whole name is returned. A
    // name that starts with a mark gives an empty part.
    return locale.substr(0, locale.find_first_of("_.@"));
}

// Looks at the language part alone, so "C.UTF-8" counts as plain C too. An empty name, which
// stands for a variable that is not set, counts likewise.
bool IsPlainCLocale(std::string_view locale) {
    const std::string_view language = LanguagePart(locale);
    return language.empty() || language == "C" || language == "POSIX";
}

}  // namespace

// Every language other than Dutch reads the English table, so a third language needs more than a
// new enum value. The returned view stays valid for the whole run.
std::string_view Tr(TextId id, Language language) {
    const int index = static_cast<int>(id);
    assert(index >= 0 && index < kTextCount);
    return (language == Language::Dutch ? kDutch : kEnglish)[index];
}

// Returns a copy of its own, so text fetched before a SetLanguage call keeps the old language
// until it is fetched again.
std::string Tr(TextId id) { return std::string(Tr(id, currentLanguage)); }

// Indexes kNames by the id's value, which holds only because NamesInIdOrder is checked at compile
// time.
std::string_view TextName(TextId id) {
    const int index = static_cast<int>(id);
    assert(index >= 0 && index < kTextCount);
    return kNames[index].second;
}

// A plain store without a lock, so it must not run while another thread calls CurrentLanguage or
// the Tr that takes no language.
void SetLanguage(Language language) { currentLanguage = language; }

Language CurrentLanguage() { return currentLanguage; }

// Copies the pattern in runs, with `from` marking the first character not yet copied. For "%1 of
// %2" with "3" and "20", the first placeholder adds "3" and sets `from` to 2; the second, at index
// 6, adds " of " and "20". The result is "3 of 20".
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    // Only a size to reserve: a pattern that uses one argument several times may need more, and
    // the string then grows by itself.
    std::size_t size = pattern.size();
    for (const std::string_view arg : args) size += arg.size();
    std::string out;
    out.reserve(size);
    // The text between placeholders goes in a run at a time: the strip's words are made so with
    // every key press.
    std::size_t from = 0;
    for (std::size_t i = pattern.find('%'); i != std::string_view::npos;
         i = pattern.find('%', i + 1)) {
        // The size test comes first, so a "%" at the very end is plain text. Only one digit is
        // read: "%10" is argument 1 followed by a "0". There is no escape for the percent sign:
        // "%%1" with "5" gives "%5".
        const bool placeholder =
            i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        const auto n = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        // Arguments go in as they are: a "%2" inside one is not a placeholder any more.
        if (!placeholder || n >= args.size()) continue;
        // A "%" that was skipped lies within this run, since `from` did not move for it, and so
        // comes out unchanged.
        out.append(pattern, from, i - from);
        out += *(args.begin() + n);
        from = i + 2;
        ++i;
    }
    // Adds what follows the last placeholder, or the whole pattern if there was none. `from` is at
    // most the pattern's size, and at exactly that size nothing is added.
    out.append(pattern, from);
    return out;
}

// The comparison is exact and in lower case: "nl_BE" gives Dutch, while "de_DE" and "NL" give
// English.
Language LanguageForLocale(std::string_view locale) {
    if (IsPlainCLocale(locale) || LanguagePart(locale) == "nl") return Language::Dutch;
    return Language::English;
}

// With only LANG set, to "de_DE.UTF-8", and the list "fr:nl:en", "fr" is passed over and "nl"
// gives Dutch. With LANG at "C.UTF-8" the same list is never read, and the result is Dutch for
// that reason.
Language LanguageForEnvironment(std::string_view lcAll, std::string_view lcMessages,
                                std::string_view lang, std::string_view languageList) {
    // A variable set to an empty string counts as not set, so the next one in order is asked.
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // As with gettext, the list counts only where the locale is not plain C.
    if (IsPlainCLocale(locale)) return Language::Dutch;
    // Each round cuts off one entry and its colon, so the loop ends. Empty entries and other
    // languages match neither test and are skipped.
    while (!languageList.empty()) {
        const std::size_t colon = languageList.find(':');
        const std::string_view entry = languageList.substr(0, colon);
        if (LanguagePart(entry) == "nl") return Language::Dutch;
        if (LanguagePart(entry) == "en") return Language::English;
        // The last entry has no colon; the empty view then ends the loop.
        languageList = colon == std::string_view::npos ? "" : languageList.substr(colon + 1);
    }
    // Reached when the list is empty or names neither language. Plain C has been dealt with above,
    // so here only a Dutch locale gives Dutch.
    return LanguageForLocale(locale);
}
