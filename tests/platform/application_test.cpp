// application_test.cpp: the error report's title and text, and the guard around handlers.
#include "platform/qt/application.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/exceptions.h"

namespace {

struct TextCase {
    const char* message;
    const char* shown;
};

class MessageTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MessageTextTest, AddsAFullStopOnlyAfterACharacterSortingAfterThePeriod) {
    EXPECT_EQ(MessageText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, MessageTextTest,
    ::testing::Values(TextCase{"List index out of bounds (19)", "List index out of bounds (19)"},
                      TextCase{"'' is not a valid integer value",
                               "'' is not a valid integer value."},
                      TextCase{"Bitmap image is not valid", "Bitmap image is not valid."},
                      TextCase{"Cannot open file \"/a/score\". No such file or directory",
                               "Cannot open file \"/a/score\". No such file or directory."},
                      TextCase{"ends with a stop.", "ends with a stop."},
                      TextCase{"ends with a dash -", "ends with a dash -"},
                      TextCase{"ends with a digit 7", "ends with a digit 7."},
                      TextCase{"geëlimineerd ë", "geëlimineerd ë."}, TextCase{"", ""}));

TEST(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotCapitalisedOnce) {
    EXPECT_EQ(ApplicationTitle("/usr/games/wendeloop"), "Wendeloop");
    EXPECT_EQ(ApplicationTitle("C:\\Games\\WENDELOOP.EXE"), "Wendeloop");
    EXPECT_EQ(ApplicationTitle("./my.game.bin"), "My");
    EXPECT_EQ(ApplicationTitle(""), "");
}

class GuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = SetReporter([this](const std::string& title, const std::string& text) {
            reports_.push_back(title + "|" + text);
        });
    }
    void TearDown() override { SetReporter(old_); }

    Reporter old_;
    std::vector<std::string> reports_;
};

TEST_F(GuardTest, ReportsAnErrorThatLeavesTheBodyAndSkipsTheRestOfIt) {
    bool after = false;
    Guard([&] {
        throw EStringListError("List index out of bounds (3)");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], ApplicationTitle() + "|List index out of bounds (3)");
}

TEST_F(GuardTest, ReportsNothingWhenTheBodyEndsNormally) {
    int runs = 0;
    Guard([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
