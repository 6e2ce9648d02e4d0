// level_start_test.cpp: starting a level from the list, and the backdrop behind it.
#include <tuple>

#include "tests/support/game_fixture.h"

namespace {

using Op = DrawCall::Op;

// Copies the matching calls in the order they were painted, so an index into the result is a place
// in that order. Being copies, they outlive a later Clear of the canvas, which the last test
// needs.
std::vector<DrawCall> CallsOf(const RecordingCanvas& canvas, Op op) {
    std::vector<DrawCall> calls;
    for (const DrawCall& c : canvas.Calls()) {
        if (c.op == op) calls.push_back(c);
    }
    return calls;
}

TEST_F(GameTest, LevelStartSetsUpTheFirstLifeAndLeavesTheBoardForTheClock) {
    // Each value set here differs from what a start writes, so a field that the click forgets to
    // reset shows up below. The fields checked as untouched hold values of their own for the same
    // reason.
    s.MoveCount = 17, s.TickCount = 40, s.TrackLength = 9, s.Phase = SecondLife, s.OrangeX = 7;
    s.DoorOpen = true, s.Direction = 'r', s.StarsLeft = 4, s.ReplayIndex = 5, s.DoorX = 2;
    s.Board[3][3] = CellBlock;
    label.SetCaption("17");
    list.Select(6);
    ListBox1Click(game);

    EXPECT_FALSE(memo.Visible());
    EXPECT_EQ(label.Caption(), "0");
    EXPECT_FALSE(list.Enabled());
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(s.Level, 7);
    EXPECT_TRUE(s.GameActive);
    EXPECT_EQ(s.MoveCount, 0);
    EXPECT_EQ(s.CellSize, kCellSize);
    EXPECT_EQ(s.OrangeX, 1);
    EXPECT_EQ(s.OrangeY, 1);
    EXPECT_EQ(s.Phase, FirstLife);
    EXPECT_EQ(s.TickCount, 0);
    EXPECT_EQ(s.TrackLength, 0);
    // Entry 0 holds the start cell at tick 0 while TrackLength is still 0; key presses are
    // recorded from entry 1 on.
    EXPECT_EQ(s.TrackX.at(0), 1);
    EXPECT_EQ(s.TrackY.at(0), 1);
    EXPECT_EQ(s.TrackTick.at(0), 0);
    // An open door from the last level must not open the new one's door.
    EXPECT_FALSE(s.DoorOpen);
    // Left as they were: the next build sets what it needs.
    EXPECT_EQ(s.Direction, 'r');
    EXPECT_EQ(s.StarsLeft, 4);
    EXPECT_EQ(s.ReplayIndex, 5);
    EXPECT_EQ(s.DoorX, 2);
    EXPECT_EQ(s.Board[3][3], CellBlock);

    // The window shows the fresh backdrop whole, and nothing else.
    ASSERT_EQ(form.Calls().size(), 1u);
    const DrawCall& copy = form.Calls()[0];
    EXPECT_EQ(copy.op, Op::CopyRect);
    EXPECT_EQ(copy.dest, kWindowRect);
    EXPECT_EQ(copy.src, kWindowRect);
    EXPECT_EQ(copy.source, &achter);
    EXPECT_EQ(form.PenWidth(), 1);
    EXPECT_EQ(form.PenColor(), clBlack);
}

TEST_F(GameTest, ListLinesPastTheTwentiethStartNothing) {
    std::vector<std::string> lines = list.Lines();
    lines.push_back("21 : 5");
    list.SetLines(lines);
    for (int line : {20, 21, -1}) {
        list.Select(line);
        ListBox1Click(game);
        EXPECT_FALSE(s.GameActive);
        EXPECT_FALSE(timer.Enabled());
        EXPECT_TRUE(memo.Visible());
        EXPECT_TRUE(form.Calls().empty());
        EXPECT_TRUE(achter.Calls().empty());
        // Painting a backdrop draws random numbers, so an unmoved seed shows that none was begun.
        EXPECT_EQ(s.Rng.seed, 0u);
    }
}

TEST_F(GameTest, BackdropGradientRunsFromBlueThroughWhiteToGreen) {
    list.Select(0);
    ListBox1Click(game);
    std::vector<DrawCall> gradient;
    for (const DrawCall& c : CallsOf(achter, Op::Line)) {
        // The backdrop may hold other lines too; only level ones, 8 wide and running from 0 to
        // 1000, belong to the gradient.
        if (c.penWidth == 8 && c.x1 == 0 && c.x2 == 1000 && c.y1 == c.y2) gradient.push_back(c);
    }
    ASSERT_EQ(gradient.size(), 100u);
    const std::pair<int, Color> rows[] = {{8, RGB(157, 157, 255)},
                                          {400, clWhite},
                                          {408, clWhite},
                                          {680, RGB(119, 255, 119)},
                                          {800, RGB(59, 255, 59)}};
    for (auto [y, colour] : rows) {
        // Lines lie 8 apart starting at y = 8, so y = 400 is entry 49 and y = 800 entry 99. Over
        // those first 49 steps red rises from 157 to 255, 2 a line; from entry 50 to 99 it falls
        // from 255 to 59, 4 a line.
        EXPECT_EQ(gradient[y / 8 - 1].y1, y);
        EXPECT_EQ(gradient[y / 8 - 1].penColor, colour) << "y = " << y;
    }
}

// Every backdrop must take the same numbers in the same order, or the same run would paint
// other backdrops and fans: one count, then eleven numbers per pass.
TEST_F(GameTest, BackdropTakesOneNumberPlusElevenPerPass) {
    Random expected;
    const int passes = expected(200) + 50;
    // Declarators are evaluated left to right, so blue is drawn before green and red, and the far
    // corner before the near one. Reordering them changes every expected value.
    const int b = 150 + expected(106), g = 150 + expected(106), r = 150 + expected(106);
    const int ex2 = 200 + expected(800), ey2 = 200 + expected(600);
    const int ey1 = expected(600), ex1 = expected(800);
    // Seven numbers of the first pass are already taken above, so 11 * passes - 7 remain: 543 for
    // 50 passes. Only the seed is compared afterwards, not these results.
    for (int i = 7; i < 11 * passes; ++i) expected(1000);

    list.Select(0);
    ListBox1Click(game);
    EXPECT_EQ(s.Rng.seed, expected.seed);

    const auto ellipses = CallsOf(achter, Op::Ellipse);
    const auto rectangles = CallsOf(achter, Op::Rectangle);
    ASSERT_EQ(int(ellipses.size()), passes + 1);
    ASSERT_EQ(int(rectangles.size()), passes);
    const DrawCall& first = ellipses[0];
    EXPECT_EQ(std::tie(first.x1, first.y1, first.x2, first.y2), std::tie(ex1, ey1, ex2, ey2));
    EXPECT_EQ(first.penColor, RGB(r, g, b));
    EXPECT_EQ(rectangles[0].penColor, RGB(r, g, b));
    for (const auto* calls : {&ellipses, &rectangles}) {
        // Stops before the last ellipse, the start ring, whose pen is 10 wide.
        for (int i = 0; i < passes; ++i) {
            EXPECT_EQ((*calls)[i].penWidth, 1);
            EXPECT_TRUE((*calls)[i].brushClear);
        }
    }
}

TEST_F(GameTest, BackdropEndsWithTheOuterWallsAndAHollowStartRing) {
    list.Select(0);
    ListBox1Click(game);
    const auto walls = CallsOf(achter, Op::Draw);
    // Top and bottom rows, the left column, then four columns on the right.
    ASSERT_EQ(walls.size(), 23u + 23u + 15u + 4u * 17u);
    for (const DrawCall& w : walls) EXPECT_EQ(w.picture, Picture::Wall);
    // Entries 0 to 22 are the top row, 23 to 45 the bottom, 46 to 60 the left column and 61 to 128
    // the right columns. Cells are 40 wide, so entry 22 stands at 22 * 40 = 880. The right columns
    // start at that x as well, so entry 61 paints the same cell again.
    EXPECT_EQ(std::pair(walls[22].x1, walls[22].y1), std::pair(880, 0));
    EXPECT_EQ(std::pair(walls[23].x1, walls[23].y1), std::pair(0, 640));
    EXPECT_EQ(std::pair(walls[46].x1, walls[46].y1), std::pair(0, 40));
    EXPECT_EQ(std::pair(walls[61].x1, walls[61].y1), std::pair(880, 0));
    EXPECT_EQ(std::pair(walls.back().x1, walls.back().y1), std::pair(1000, 640));

    const DrawCall& ring = achter.Calls().back();
    EXPECT_EQ(ring.op, Op::Ellipse);
    // The box is 50 wide around (60, 60), the middle of start cell (1, 1), which spans 40 to 80.
    EXPECT_EQ(std::tie(ring.x1, ring.y1, ring.x2, ring.y2), std::make_tuple(35, 35, 85, 85));
    EXPECT_EQ(ring.penWidth, 10);
    EXPECT_EQ(ring.penColor, clYellow);
    EXPECT_TRUE(ring.brushClear);
}

TEST_F(GameTest, EachLevelStartPaintsAnotherBackdrop) {
    list.Select(0);
    ListBox1Click(game);
    const auto first = CallsOf(achter, Op::Ellipse);
    achter.Clear();
    // The handler is called directly, so the list being disabled by the first start does not
    // matter. The seed is not reset, so this backdrop continues the number sequence.
    ListBox1Click(game);
    const auto second = CallsOf(achter, Op::Ellipse);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The first ellipse has random corners; the last is the ring, which is the same on every
    // backdrop and would prove nothing.
    EXPECT_NE(std::tie(first[0].x1, first[0].y1), std::tie(second[0].x1, second[0].y1));
}

}  // namespace
