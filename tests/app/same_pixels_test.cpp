// same_pixels_test.cpp: the window and the headless simulator show the same pixels.
#include <gtest/gtest.h>

#include <QListWidget>
#include <fstream>
#include <sstream>
#include <string>

#include "app/form1.h"
#include "game/script.h"
#include "tests/support/window_fixture.h"
#include "tools/sim/simulator.h"

namespace {

// Plays one script on a real window and on the simulator, comparing their surfaces after every
// event; any drawing that one front end does differently shows up here.
class SamePixelsTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void Report(const std::string& title, const std::string& text) override {
        ADD_FAILURE() << title << ": " << text;
    }

    // Carries out one event on the window as its controls and clock would.
    void RunOnWindow(TForm1& form, const ScriptEvent& event) {
        switch (event.kind) {
            case ScriptEvent::Kind::Select:
                if (form.ListBox1().Enabled()) {
                    form.ListView1().Widget()->setCurrentRow(static_cast<int>(event.number - 1));
                    form.ListBox1Click();
                }
                break;
            case ScriptEvent::Kind::Key:
                for (std::int64_t i = 0; i < event.presses; ++i) {
                    form.FormKeyDown(static_cast<int>(event.number));
                }
                break;
            case ScriptEvent::Kind::Tick:
                for (std::int64_t i = 0; i < event.number && form.Timer1().Enabled(); ++i) {
                    form.Timer1Timer();
                }
                break;
            default:
                break;
        }
    }
};

TEST_P(SamePixelsTest, WindowAndSimulatorDrawTheSameSurface) {
    TForm1& form = Start();
    std::ostringstream errors;
    SimulatorOptions options;
    options.assetsDir = WENDELOOP_ASSETS_DIR;
    options.scoreFile = FullPath("score");
    Simulator sim(options, errors);
    ASSERT_EQ(errors.str(), "");
    std::ifstream script(std::string(WENDELOOP_SOURCE_DIR) + "/" + GetParam());
    ASSERT_TRUE(script) << GetParam();
    std::string line;
    int compared = 0;
    for (int number = 1; std::getline(script, line); ++number) {
        const std::optional<ScriptEvent> event = ParseScriptLine(line);
        if (!event) continue;
        std::ostringstream dumps;
        sim.Run(*event, dumps);
        RunOnWindow(form, *event);
        ASSERT_TRUE(*sim.Surface() == form.Surface().Pixels()) << "line " << number << ": " << line;
        ++compared;
    }
    EXPECT_GT(compared, 10);
    EXPECT_EQ(sim.game().Successes, form.game().Successes);
    EXPECT_EQ(sim.game().Failures, form.game().Failures);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SamePixelsTest,
                         ::testing::Values("solutions/level01.txt", "solutions/level04.txt",
                                           "solutions/level20.txt",
                                           "fuzz/corpus/sim_fuzz/two_levels"));

}  // namespace
