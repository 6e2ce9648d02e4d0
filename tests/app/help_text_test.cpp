// help_text_test.cpp: the help text keeps its blanks, its empty lines and its one accent.
#include "app/help_text.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

TEST(HelpTextTest, KeepsTrailingBlanksOnExactlyTheWrappedLines) {
    for (int i = 0; i < kHelpLineCount; ++i) {
        const std::string_view line = HelpLines()[static_cast<size_t>(i)];
        const bool blank = line.ends_with(' ');
        const bool expected =
            i + 1 == 3 || i + 1 == 6 || i + 1 == 9 || i + 1 == 10 || i + 1 == 12 || i + 1 == 13;
        EXPECT_EQ(blank, expected) << "line " << i + 1;
    }
}

TEST(HelpTextTest, JoinsItsLinesSoTheyCanBeSplitBackUnchanged) {
    const QStringList lines = QString::fromStdString(HelpText()).split('\n');
    ASSERT_EQ(lines.size(), kHelpLineCount);
    EXPECT_EQ(lines[19],
              QStringLiteral("* antiblokjes die door blokjes ge\u00eblimineerd kunnen worden"));
    for (int i : {1, 4, 7, 10, 14, 16, 18, 20, 22, 23, 24})
        EXPECT_TRUE(lines[i].isEmpty()) << i + 1;
    // The credit on the last line is indented by exactly nineteen blanks.
    EXPECT_TRUE(lines[25].startsWith(QString(19, ' ')));
    EXPECT_NE(lines[25][19], ' ');
}

}  // namespace
