// qt_words.cpp: which of Qt's texts the game's table translates.
#include "app/qt_words.h"

#include <cstring>

#include "game/texts.h"

namespace {

// Context and source together form the key, and the id picks the words that Tr returns in their
// place.
struct QtText {
    const char* context;
    const char* source;  // Qt's English, as Qt asks for it
    TextId id;
};

// Each source must equal Qt's own string byte for byte, %1 included; an entry that differs is
// never matched, and Qt's English stays.
constexpr QtText kQtTexts[] = {
    {"QCommandLineParser", "Usage: %1", TextId::QtUsage},
    {"QCommandLineParser", "[options]", TextId::QtOptionsPlaceholder},
    {"QCommandLineParser", "Options:", TextId::QtOptions},
    {"QCommandLineParser", "Arguments:", TextId::QtArguments},
    {"QCommandLineParser", "Displays help on commandline options.", TextId::QtHelpOption},
    {"QCommandLineParser", "Displays help including Qt specific options.", TextId::QtHelpAllOption},
    {"QCommandLineParser", "Displays version information.", TextId::QtVersionOption},
    {"QCommandLineParser", "Unknown option '%1'.", TextId::QtUnknownOption},
    {"QCommandLineParser", "Unknown options: %1.", TextId::QtUnknownOptions},
    {"QCommandLineParser", "Missing value after '%1'.", TextId::QtMissingValue},
    {"QCommandLineParser", "Unexpected value after '%1'.", TextId::QtUnexpectedValue},
};

}  // namespace

// The unnamed parameters, the disambiguation and the plural count, play no part in the choice.
QString QtWords::translate(const char* context, const char* sourceText, const char*, int) const {
    if (context == nullptr || sourceText == nullptr) return {};
    for (const QtText& text : kQtTexts) {
        // The characters are compared, not the pointers, as Qt passes its own copies. "Options:"
        // asked for under another context fails the first test and ends as a null string.
        if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
            return QString::fromStdString(Tr(text.id));
    }
    // A null string lets Qt go on to its own words.
    return {};
}
