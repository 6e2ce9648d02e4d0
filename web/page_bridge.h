// page_bridge.h: the calls from the game into the web page's script, page.js; the only place
// where C++ reaches the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster/raster.h"

struct EditorStatus;
struct SessionStatus;

// A length of the page's layout in surface pixels, by the name of its CSS custom property.
struct PageLength {
    std::string_view name;
    int pixels;
};
// Lays the page out before it shows anything: each length becomes the custom property
// `--name`, the lengths "surface-width" and "surface-height" are the board canvas's size too,
// and the stage is fitted to the screen.
void PageSetLayout(const std::vector<PageLength>& lengths);

// Sets the text of the page element with the given id.
void PageSetText(std::string_view id, std::string_view text);
// Sets the tooltip of the page element with the given id.
void PageSetTitle(std::string_view id, std::string_view text);
// Sets the accessible name of the page element with the given id.
void PageSetLabel(std::string_view id, std::string_view text);
// Sets the text of the page element with the given id as paragraphs that the page wraps: the
// text's blank lines part them, and a line that ends in a blank runs on into the next.
void PageSetReflowed(std::string_view id, std::string_view text);
// Shows the session's status: the board's name, the progress, and the controls' states.
void PageShowStatus(const SessionStatus& status);
// Lets the watch button play a par solution or not; `label` says which, as its tooltip.
void PageSetWatchButton(bool enabled, std::string_view label);
// Asks the player, in the page's own modal dialog, whether a chosen score file replaces the
// kept scores; the answer comes as one WebImportAnswer call.
void PageAskImport(std::string_view question);
// Shows or hides the help text over the board.
void PageShowHelp(bool visible);
// Shows the strip's words under the board; empty text leaves it empty.
void PageSetOutcome(std::string_view text);
// Shows the move counter's text.
void PageSetCounter(std::string_view text);

// Puts every line of the level list on the page, with no line selected.
void PageSetLines(const std::vector<std::string>& lines);
// Replaces the text of line i.
void PageSetLine(int i, std::string_view text);
// Shows line i as the selected one, or none with -1.
void PageSelectLine(int i);
// Lets the list take clicks and the focus, or not; a disabled list gives its focus up.
void PageEnableList(bool enabled);
// Sets the tooltip of line i.
void PageSetTip(int i, std::string_view text);
// Returns whether the list has the keyboard's focus.
bool PageListHasFocus();

// Starts the page's interval of the game clock's period, which calls WebClockEvent, or stops it.
void PageRunClock(bool run);
// Asks for one WebIdleSlice call in a task of its own, after the input and painting due.
void PageScheduleIdle();

// Copies the rectangle `area` of the window surface's pixels onto the board canvas.
void PagePutPixels(const Raster& surface, const Rect& area);
// Opens the page's modal dialog with the given id.
void PageOpenDialog(std::string_view id);
// Shows the error box with its title and text; it is modal, and OK closes it.
void PageShowMessage(std::string_view title, std::string_view text);

// Returns the score text kept by the browser, byte for byte, or nothing on a first visit.
std::optional<std::string> PageStoredScore();
// Keeps the score text in the browser, byte for byte.
void PageStoreScore(std::string_view bytes);
// Offers bytes to the player as a file to download.
void PageDownload(std::string_view fileName, std::string_view bytes);
// Asks for one WebFinishStart call once the page has had the chance to show the board.
void PageAfterPaint();
// Tells the page that the game is activated and its board painted.
void PageActivated();
// Shows the editor's controls: the panel while the editor is open, the brush chosen, and what
// its buttons can do now.
void PageShowEditor(const EditorStatus& status);
// Shows the picture of the palette's cell kind `index` (in the order of ". X * D b B A").
void PagePutPalette(int index, const Raster& picture);
// Returns the bytes the browser keeps under `key`, or nothing.
std::optional<std::string> PageStoredBytes(std::string_view key);
// Keeps bytes in the browser under `key`.
void PageStoreBytes(std::string_view key, std::string_view bytes);
// Shows a level's link, the page's own address with `fragment`, after `words`, and copies it to
// the clipboard where the browser lets it.
void PageShareLink(std::string_view words, std::string_view fragment);
// Names the language of the page's texts by its code, "nl" or "en".
void PageSetLanguage(std::string_view code);
// Returns the browser's languages in order of preference, as locale names joined by ':'
// ("nl_BE:en_US").
std::string PageLanguages();
