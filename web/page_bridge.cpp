// page_bridge.cpp: the game's calls into page.js, each a short piece of script over the Page
// object that page.js defines.
#include "web/page_bridge.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>

#include "game/session.h"

namespace {

// Texts cross as a pointer and a length in bytes of UTF-8, read by Page.text. The bodies are
// script, which the C++ formatter would break apart.
// clang-format off
EM_JS(void, JsSetLayout, (const char* text, int length),
      { Page.setLayout(Page.text(text, length)); });
EM_JS(void, JsSetText, (const char* id, int idLength, const char* text, int length),
      { Page.setText(Page.text(id, idLength), Page.text(text, length)); });
EM_JS(void, JsSetTitle, (const char* id, int idLength, const char* text, int length),
      { Page.setTitle(Page.text(id, idLength), Page.text(text, length)); });
EM_JS(void, JsSetLabel, (const char* id, int idLength, const char* text, int length),
      { Page.setLabel(Page.text(id, idLength), Page.text(text, length)); });
EM_JS(void, JsSetReflowed, (const char* id, int idLength, const char* text, int length),
      { Page.setReflowed(Page.text(id, idLength), Page.text(text, length)); });
// The twelve arguments must stand in the same order here and in PageShowStatus; four of them are
// plain flags among other ints, so a swap would still compile. Flags cross as 0 or 1, and `!= 0`
// gives the page real booleans.
EM_JS(void, JsShowStatus, (const char* board, int boardLength, const char* progress,
                           int progressLength, int canRewind, int watching, const char* speed,
                           int speedLength, int canHint, int hintKey, int hintX, int hintY),
      { Page.showStatus(Page.text(board, boardLength), Page.text(progress, progressLength),
                        canRewind != 0, watching != 0, Page.text(speed, speedLength),
                        canHint != 0, hintKey, hintX, hintY); });
EM_JS(void, JsSetWatchButton, (int enabled, const char* label, int length),
      { Page.setWatchButton(enabled != 0, Page.text(label, length)); });
EM_JS(void, JsAskImport, (const char* text, int length),
      { Page.askImport(Page.text(text, length)); });
EM_JS(void, JsShowHelp, (int visible), { Page.showHelp(visible != 0); });
EM_JS(void, JsSetOutcome, (const char* text, int length),
      { Page.setOutcome(Page.text(text, length)); });
EM_JS(void, JsSetCounter, (const char* text, int length),
      { Page.setCounter(Page.text(text, length)); });
EM_JS(void, JsSetCounterNumber, (int number), { Page.setCounter(String(number)); });
// The count settles what the joined text can't: in script, ''.split('\n') gives one empty line,
// not none. With count 0 the page gets an empty array, while a list of one empty line, which joins
// to the same empty text, has count 1 and arrives as [''].
EM_JS(void, JsSetLines, (const char* text, int length, int count),
      { Page.setLines(count ? Page.text(text, length).split('\n') : []); });
EM_JS(void, JsSetLine, (int i, const char* text, int length),
      { Page.setLine(i, Page.text(text, length)); });
EM_JS(void, JsSelectLine, (int i), { Page.selectLine(i); });
EM_JS(void, JsEnableList, (int enabled), { Page.enableList(enabled != 0); });
EM_JS(void, JsSetTip, (int i, const char* text, int length),
      { Page.setTip(i, Page.text(text, length)); });
EM_JS(int, JsListHasFocus, (), { return Page.listHasFocus() ? 1 : 0; });
EM_JS(void, JsRunClock, (int run, int periodMs), { Page.runClock(run != 0, periodMs); });
EM_JS(void, JsScheduleIdle, (), { Page.scheduleIdle(); });
// The pointer, width and height describe the whole surface, while the last four arguments are the
// edges of the part to show. Edges become a size here: left 40 and right 60 give a width of 20, so
// right and bottom lie just outside the part.
EM_JS(void, JsPutPixels,
      (const void* pixels, int width, int height, int left, int top, int right, int bottom),
      { Page.putPixels(pixels, width, height, left, top, right - left, bottom - top); });
EM_JS(void, JsShowMessage, (const char* title, int titleLength, const char* text, int length),
      { Page.showMessage(Page.text(title, titleLength), Page.text(text, length)); });
// The score text crosses as bytes, never decoded: returns a copy made with malloc, which the
// caller frees, and its length, or null.
EM_JS(char*, JsStoredScore, (int* length), {
    const bytes = Page.storedScore();
    if (!bytes) return 0;
    const copy = _malloc(bytes.length || 1);
    HEAPU8.set(bytes, copy);
    HEAP32[length >> 2] = bytes.length;
    return copy;
});
// slice copies the bytes out of the program's memory, so the page's array stays valid after the
// C++ text is freed or the memory grows. A subarray would only be a view onto that memory.
EM_JS(void, JsStoreScore, (const char* bytes, int length),
      { Page.storeScore(HEAPU8.slice(bytes, bytes + length)); });
EM_JS(void, JsDownload, (const char* name, int nameLength, const char* bytes, int length),
      { Page.download(Page.text(name, nameLength), HEAPU8.slice(bytes, bytes + length)); });
// allocateUTF8 makes a copy with malloc that ends in a zero byte; the caller owns it, and
// PageLanguages hands it to Take to be freed.
EM_JS(char*, JsLanguages, (), { return allocateUTF8(Page.languages()); });
EM_JS(void, JsAfterPaint, (), { Page.afterPaint(); });
EM_JS(void, JsOpenDialog, (const char* id, int length),
      { Page.openDialog(Page.text(id, length)); });
EM_JS(void, JsActivated, (), { Page.activated(); });
// The brush crosses as a character code and becomes a text of one character here: 42 arrives as
// "*".
EM_JS(void, JsShowEditor, (int open, int brush, int playable, int checking, int solved),
      { Page.showEditor(open != 0, String.fromCharCode(brush), playable != 0, checking != 0,
                        solved != 0); });
EM_JS(void, JsPutPalette, (int index, const void* pixels, int width, int height),
      { Page.putPalette(index, pixels, width, height); });
// Follows the same contract as JsStoredScore: 0 means that nothing is kept, else the caller frees
// the copy. An empty value still gets one byte, since malloc(0) may return null and would then
// read as nothing kept. `length` is a byte address, and shifting it by 2 gives its index among the
// 32-bit ints: address 5008 is index 1252.
EM_JS(char*, JsStoredBytes, (const char* key, int keyLength, int* length), {
    const bytes = Page.storedBytes(Page.text(key, keyLength));
    if (!bytes) return 0;
    const copy = _malloc(bytes.length || 1);
    HEAPU8.set(bytes, copy);
    HEAP32[length >> 2] = bytes.length;
    return copy;
});
EM_JS(void, JsStoreBytes, (const char* key, int keyLength, const char* bytes, int length),
      { Page.storeBytes(Page.text(key, keyLength), HEAPU8.slice(bytes, bytes + length)); });
EM_JS(void, JsShareLink, (const char* words, int wordsLength, const char* link, int length),
      { Page.shareLink(Page.text(words, wordsLength), Page.text(link, length)); });
EM_JS(void, JsSetLanguage, (const char* code, int length),
      { document.documentElement.lang = Page.text(code, length); });
// clang-format on

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// Takes a string that the page made with malloc.
std::optional<std::string> Take(char* text) {
    if (text == nullptr) return std::nullopt;
    // Copies up to the first zero byte, which suits texts only. Kept bytes may hold zeros, so
    // PageStoredScore and PageStoredBytes go by a length instead. The copy must be made before the
    // free below.
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace

void PageSetLayout(const std::vector<PageLength>& lengths) {
    // One line a length, its name and its pixels: "board-width 920".
    std::string text;
    // Every length ends its line, the last one too: two lengths of 920 and 40 pixels give
    // "board-width 920\ncell 40\n".
    for (const PageLength& length : lengths)
        text += std::string(length.name) + " " + std::to_string(length.pixels) + "\n";
    // The pointer is good only during the call, as `text` dies when this function returns; the
    // script has to read it before it comes back.
    JsSetLayout(text.data(), Length(text));
}

void PageSetText(std::string_view id, std::string_view text) {
    JsSetText(id.data(), Length(id), text.data(), Length(text));
}

void PageSetTitle(std::string_view id, std::string_view text) {
    JsSetTitle(id.data(), Length(id), text.data(), Length(text));
}

void PageSetLabel(std::string_view id, std::string_view text) {
    JsSetLabel(id.data(), Length(id), text.data(), Length(text));
}

void PageSetReflowed(std::string_view id, std::string_view text) {
    JsSetReflowed(id.data(), Length(id), text.data(), Length(text));
}

void PageShowStatus(const SessionStatus& status) {
    JsShowStatus(status.boardName.data(), Length(status.boardName), status.progress.data(),
                 Length(status.progress), status.canRewind, status.watching,
                 status.watchSpeed.data(), Length(status.watchSpeed), status.canHint,
                 status.hintKey, status.hintX, status.hintY);
}

void PageSetWatchButton(bool enabled, std::string_view label) {
    JsSetWatchButton(enabled, label.data(), Length(label));
}

void PageAskImport(std::string_view question) { JsAskImport(question.data(), Length(question)); }

void PageShowHelp(bool visible) { JsShowHelp(visible); }

void PageSetOutcome(std::string_view text) { JsSetOutcome(text.data(), Length(text)); }

void PageSetCounter(std::string_view text) {
    // The caption is the number of presses: a number crosses to the page as one, which spares
    // reading its digits as text with every key.
    int number = 0;
    const char* end = text.data() + text.size();
    // Nine digits at most keep the number within an int, the largest being 999999999. A leading
    // zero would be lost on the way, "007" coming back as "7", so such a text crosses as text; "0"
    // alone is fine.
    const bool plain = !text.empty() && text.size() <= 9 && (text.size() == 1 || text[0] != '0');
    // from_chars stops at the first character that is no digit, so reaching `end` proves that the
    // whole text was a number: "12" passes, while "12a" stops at the "a" and goes to the page as
    // text.
    if (plain && std::from_chars(text.data(), end, number).ptr == end && number >= 0) {
        JsSetCounterNumber(number);
    } else {
        JsSetCounter(text.data(), Length(text));
    }
}

void PageSetLines(const std::vector<std::string>& lines) {
    // No line holds a line end, so one joins them without doubt.
    std::string joined;
    // The line end goes before every line but the first, so none trails: "A", "" and "C" become
    // "A\n\nC", which the page splits into three lines again. A line end within a line would shift
    // all the lines after it by one.
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    JsSetLines(joined.data(), Length(joined), static_cast<int>(lines.size()));
}

void PageSetLine(int i, std::string_view text) { JsSetLine(i, text.data(), Length(text)); }

void PageSelectLine(int i) { JsSelectLine(i); }

void PageEnableList(bool enabled) { JsEnableList(enabled); }

void PageSetTip(int i, std::string_view text) { JsSetTip(i, text.data(), Length(text)); }

bool PageListHasFocus() { return JsListHasFocus() != 0; }

void PageRunClock(bool run) { JsRunClock(run, kClockIntervalMs); }

void PageScheduleIdle() { JsScheduleIdle(); }

// The area is passed on without clipping, in the surface's own pixels, so the caller keeps it
// within the surface.
void PagePutPixels(const Raster& surface, const Rect& area) {
    JsPutPixels(surface.pixels.data(), surface.width, surface.height, area.left, area.top,
                area.right, area.bottom);
}

void PageShowMessage(std::string_view title, std::string_view text) {
    JsShowMessage(title.data(), Length(title), text.data(), Length(text));
}

std::optional<std::string> PageStoredScore() {
    int length = 0;
    // The script writes `length` only when it returns a copy, so the length means something only
    // after the null check.
    char* bytes = JsStoredScore(&length);
    if (bytes == nullptr) return std::nullopt;
    // Built by length, so zero bytes survive. A kept but empty text comes back as an empty string,
    // not as nothing, and PrepareScoreFile relies on that difference to choose between the kept
    // and the shipped scores.
    std::string copy(bytes, static_cast<std::size_t>(length));
    // Pairs with the _malloc in the script: the copy belongs to this side, and each call would
    // leak one without this.
    std::free(bytes);
    return copy;
}

void PageStoreScore(std::string_view bytes) { JsStoreScore(bytes.data(), Length(bytes)); }

void PageDownload(std::string_view fileName, std::string_view bytes) {
    JsDownload(fileName.data(), Length(fileName), bytes.data(), Length(bytes));
}

void PageAfterPaint() { JsAfterPaint(); }

void PageOpenDialog(std::string_view id) { JsOpenDialog(id.data(), Length(id)); }

void PageActivated() { JsActivated(); }

void PageSetLanguage(std::string_view code) { JsSetLanguage(code.data(), Length(code)); }

// A null from the script becomes an empty text, so callers needn't tell the two apart.
std::string PageLanguages() { return Take(JsLanguages()).value_or(""); }

void PageShowEditor(const EditorStatus& status) {
    // A plain char may be signed, and a code above 127 would then cross as a negative number: byte
    // 233 would be -23, which fromCharCode turns into 65513. The cast keeps it at 233.
    JsShowEditor(status.open, static_cast<unsigned char>(status.brush), status.playable,
                 status.checking, status.solved);
}

// The picture crosses whole, so its width and height are also what the page needs to find the rows
// in the pixels.
void PagePutPalette(int index, const Raster& picture) {
    JsPutPalette(index, picture.pixels.data(), picture.width, picture.height);
}

// Works as PageStoredScore does, for any key: nothing when the key holds nothing, an empty string
// when it holds no bytes. The key needs no closing zero, as its length goes along.
std::optional<std::string> PageStoredBytes(std::string_view key) {
    int length = 0;
    char* bytes = JsStoredBytes(key.data(), Length(key), &length);
    if (bytes == nullptr) return std::nullopt;
    std::string copy(bytes, static_cast<std::size_t>(length));
    std::free(bytes);
    return copy;
}

void PageStoreBytes(std::string_view key, std::string_view bytes) {
    JsStoreBytes(key.data(), Length(key), bytes.data(), Length(bytes));
}

void PageShareLink(std::string_view words, std::string_view fragment) {
    JsShareLink(words.data(), Length(words), fragment.data(), Length(fragment));
}
