// qt_words_test.cpp: Qt's command line words in the game's language: English as Qt's own, byte
// for byte, Dutch throughout.
#include "app/qt_words.h"

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>
#include <memory>

#include "game/texts.h"
#include "tests/support/qt_test_app.h"

namespace {

// A parser as the program's, with the help of its options and the errors of a command line.
struct ParserWords {
    QString help;
    QString unknownOne;
    // Kept apart from the single case because Qt has a separate text for several unknown options.
    QString unknownTwo;
    QString missingValue;
    QString unexpectedValue;
};

// Builds the parser anew on each call, because the help and version options get their descriptions
// in the language in force when they are added. Equal input on each call makes the results
// comparable between languages.
ParserWords WordsOfAParser() {
    ParserWords words;
    const QString program = QStringLiteral("wendeloop");
    const auto makeParser = [] {
        // Held by pointer, as a QCommandLineParser can be neither copied nor moved.
        auto parser = std::make_unique<QCommandLineParser>();
        parser->setApplicationDescription(QStringLiteral("description"));
        parser->addHelpOption();
        parser->addVersionOption();
        parser->addOption(QCommandLineOption(QStringLiteral("replay"), QStringLiteral("replays"),
                                             QStringLiteral("FILE")));
        parser->addPositionalArgument(QStringLiteral("name"), QStringLiteral("a name"));
        return parser;
    };
    auto parser = makeParser();
    words.help = parser->helpText();
    // parse() only leaves its error for errorText(), where process() would print it and end the
    // test program.
    parser->parse({program, QStringLiteral("--nope")});
    words.unknownOne = parser->errorText();
    parser->parse({program, QStringLiteral("--nope"), QStringLiteral("-x")});
    words.unknownTwo = parser->errorText();
    // The option takes a FILE and nothing follows it.
    parser->parse({program, QStringLiteral("--replay")});
    words.missingValue = parser->errorText();
    // The version option takes no value, so "=2" is one too many.
    parser->parse({program, QStringLiteral("--version=2")});
    words.unexpectedValue = parser->errorText();
    return words;
}

class QtWordsTest : public ::testing::Test {
  protected:
    void SetUp() override { TestApp(); }
    // Runs after a failed assertion too, so English does not leak into later tests.
    void TearDown() override { SetLanguage(Language::Dutch); }
};

// In English the words are Qt's own, as if nothing translated them; in Dutch not one of Qt's
// English words is left, and each Dutch one stands where Qt's did.
TEST_F(QtWordsTest, ParserSpeaksEnglishAsQtDoesAndDutchThroughout) {
    // Taken before the translator is installed, so these are Qt's own words to compare with.
    const ParserWords qt = WordsOfAParser();
    ASSERT_TRUE(qt.help.contains(QStringLiteral("Displays help on commandline options.")))
        << qt.help.toStdString();

    // A translator removes itself from the application when destroyed, so this one is gone when
    // the test ends.
    QtWords words;
    ASSERT_TRUE(QCoreApplication::installTranslator(&words));
    SetLanguage(Language::English);
    const ParserWords english = WordsOfAParser();
    EXPECT_EQ(english.help, qt.help);
    EXPECT_EQ(english.unknownOne, qt.unknownOne);
    EXPECT_EQ(english.unknownTwo, qt.unknownTwo);
    EXPECT_EQ(english.missingValue, qt.missingValue);
    EXPECT_EQ(english.unexpectedValue, qt.unexpectedValue);

    // The translator stays installed: a change of language alone must change the words it gives.
    SetLanguage(Language::Dutch);
    const ParserWords dutch = WordsOfAParser();
    const auto text = [](TextId id) { return QString::fromStdString(Tr(id)); };
    const QString all = dutch.help + dutch.unknownOne + dutch.unknownTwo + dutch.missingValue +
                        dutch.unexpectedValue;
    for (const char* english :
         {"Usage", "[options]", "Options:", "Arguments:", "Displays", "Unknown", "value"}) {
        EXPECT_FALSE(all.contains(QLatin1String(english))) << english;
    }
    // The usage line starts with the application's own first argument, not the "wendeloop" given
    // to parse(). The last word, "name", comes from the parser's positional argument and is not
    // translated.
    EXPECT_TRUE(dutch.help.startsWith(
        text(TextId::QtUsage)
            .arg(QCoreApplication::arguments().constFirst() + QLatin1Char(' ') +
                 text(TextId::QtOptionsPlaceholder) + QStringLiteral(" name"))))
        << dutch.help.toStdString();
    for (TextId id : {TextId::QtOptions, TextId::QtArguments, TextId::QtHelpOption,
                      TextId::QtHelpAllOption, TextId::QtVersionOption}) {
        EXPECT_TRUE(dutch.help.contains(text(id))) << Tr(id);
    }
    EXPECT_EQ(dutch.unknownOne, text(TextId::QtUnknownOption).arg(QStringLiteral("nope")));
    // Unknown options are named without dashes and joined by a comma, "--nope" and "-x" giving
    // "nope, x", while the two errors about values keep the dashes.
    EXPECT_EQ(dutch.unknownTwo, text(TextId::QtUnknownOptions).arg(QStringLiteral("nope, x")));
    EXPECT_EQ(dutch.missingValue, text(TextId::QtMissingValue).arg(QStringLiteral("--replay")));
    EXPECT_EQ(dutch.unexpectedValue,
              text(TextId::QtUnexpectedValue).arg(QStringLiteral("--version")));

    // Other texts of Qt are left to Qt.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
    // Even in the parser's own context, a text without a Dutch counterpart must come back as it
    // went in.
    EXPECT_EQ(QCoreApplication::translate("QCommandLineParser", "something else"),
              QStringLiteral("something else"));
}

}  // namespace
