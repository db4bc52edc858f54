// The About window's games as rules: the snake's start, growth, walls and
// keys; the falling blocks' pieces, scoring, speed and end. Time comes from a
// clock the test moves, draws from a list the test writes.
#include "gui/core/snake_game.h"
#include "gui/core/tetris_game.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// The games keep a reference to this clock, so raising now is how a test lets time pass for them.
class HandClock : public GameClock {
public:
    std::int64_t milliseconds() const override { return now; }
    std::int64_t now = 1000;
};

// The draw that lands on value of 0 .. count - 1.
std::uint32_t drawFor(int value, int count)
{
    // Rounded up, so the draw does not fall just below the border into the value before. For 10 of
    // 20 the border is 2147483647.5 and the draw 2147483648.
    return std::uint32_t(std::ceil(value * 4294967295.0 / count));
}

// Draws from the list, then 0.
struct Draws {
    // Shared with the sources handed out, so a test can still fill the list after a game has taken
    // its source.
    std::shared_ptr<std::deque<std::uint32_t>> queue = std::make_shared<std::deque<std::uint32_t>>();
    GameRandom source() const
    {
        return [queue = queue] {
            if (queue->empty()) {
                return std::uint32_t(0);
            }
            const std::uint32_t next = queue->front();
            queue->pop_front();
            return next;
        };
    }
};

// Runs the test's own steps while the game-over box is up.
class BoxWatcher : public RecordingReporter {
public:
    int popupDialog(const std::string& caption, const std::string& message, long style,
                    const std::string& extraText) override
    {
        // The steps run before the box is recorded, so during them the list of boxes does not yet
        // hold the present one.
        if (whileUp) {
            whileUp();
        }
        return RecordingReporter::popupDialog(caption, message, style, extraText);
    }
    std::function<void()> whileUp;
};

using Segment = std::tuple<int, int, int>;

std::vector<Segment> segments(const SnakeGame& game)
{
    std::vector<Segment> found;
    for (int x = 0; x < SnakeGame::BOARD_SIZE; ++x) {
        for (int y = 0; y < SnakeGame::BOARD_SIZE; ++y) {
            // A positive cell is a segment of the snake; empty cells and food are not positive.
            // The result is ordered by x and then y, and the expected lists must follow that
            // order.
            if (game.cell(x, y) > 0) {
                found.emplace_back(x, y, game.cell(x, y));
            }
        }
    }
    return found;
}

// Moves the clock on by one frame and lets the game take its step.
bool stepOnce(Game& game, HandClock& clock)
{
    // The clock moves even when the game refuses the step, so a false result while paused or over
    // is not for lack of time.
    clock.now += game.frameInterval();
    return game.tick();
}

class SnakeGameTest : public testing::Test {
protected:
    // The clock, the draws and the reporter must stay declared above the game, since members are
    // built in that order and the game's constructor is given them.
    HandClock clock;
    Draws draws;
    RecordingReporter boxes;
    // The first food lies in the corner (0, 0), out of the snake's way.
    SnakeGame game{clock, draws.source(), boxes};
};

} // namespace

TEST_F(SnakeGameTest, StartsAsOneCellAtTheCentreAndGrowsToThreeCellsGoingUp)
{
    // The length is what the snake grows to, not the cells it has now: it starts as a single cell
    // that holds 3.
    EXPECT_EQ(game.length(), 3);
    EXPECT_EQ(game.title(), "Ostrel's Snake : 3 segments");
    EXPECT_EQ(game.cell(0, 0), SnakeGame::FOOD);
    EXPECT_EQ(game.frameInterval(), 142);
    // The head's cell gets the length and the other cells count down by one per step. A cell that
    // reaches 0 is free again, which is how (10, 10) leaves the list in the last row.
    const std::vector<std::vector<Segment>> afterSteps = {
        {{10, 10, 3}},
        {{10, 9, 3}, {10, 10, 2}},
        {{10, 8, 3}, {10, 9, 2}, {10, 10, 1}},
        {{10, 7, 3}, {10, 8, 2}, {10, 9, 1}},
    };
    for (size_t step = 0; step < afterSteps.size(); ++step) {
        EXPECT_EQ(segments(game), afterSteps[step]) << "after " << step << " steps";
        // The step is due exactly at the interval: one millisecond earlier the tick must do
        // nothing.
        clock.now += game.frameInterval() - 1;
        EXPECT_FALSE(game.tick()) << "a step before its frame's time";
        clock.now += 1;
        EXPECT_TRUE(game.tick());
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SnakeGameTest, FoodMakesTheSnakeOneLongerWithoutLosingItsTailAndComesBackElsewhere)
{
    // Start over with food right above the head, then at (3, 4).
    *draws.queue = {drawFor(10, 20), drawFor(9, 20), drawFor(3, 20), drawFor(4, 20)};
    // The constructor takes the first two draws for its food, x before y. The other two wait until
    // that food is eaten.
    SnakeGame fed(clock, draws.source(), boxes);
    ASSERT_EQ(fed.cell(10, 9), SnakeGame::FOOD);
    ASSERT_TRUE(stepOnce(fed, clock));
    EXPECT_EQ(fed.length(), 4);
    EXPECT_EQ(fed.title(), "Ostrel's Snake : 4 segments");
    // On the step that eats, the old cells do not count down: (10, 10) keeps its 3 while the new
    // head gets 4. The countdown goes on with the next step.
    EXPECT_EQ(segments(fed), (std::vector<Segment>{{10, 9, 4}, {10, 10, 3}}));
    EXPECT_EQ(fed.cell(3, 4), SnakeGame::FOOD);
    ASSERT_TRUE(stepOnce(fed, clock));
    EXPECT_EQ(segments(fed), (std::vector<Segment>{{10, 8, 4}, {10, 9, 3}, {10, 10, 2}}));
}

TEST_F(SnakeGameTest, LeavingTheBoardEndsTheGameAtLengthThreeAndTheNextGoesOnTheSameWay)
{
    struct Case {
        GameKey turn;
        SnakeGame::Direction direction;
        int cellsToTheWall;
    };
    // Down is left out because the snake starts upwards and does not turn straight back. From cell
    // 10 there are ten cells to the upper and left edges but nine to the right, up to cell 19.
    const Case cases[] = {
        {GameKey::Up, SnakeGame::UP, 10},
        {GameKey::Left, SnakeGame::LEFT, 10},
        {GameKey::Right, SnakeGame::RIGHT, 9},
    };
    for (const Case& c : cases) {
        RecordingReporter shown;
        SnakeGame snake(clock, draws.source(), shown);
        // The key press is already the first move, so the loop starts at 1. Going up, the press
        // reaches y 9 and nine steps reach y 0; the step after that leaves the board.
        snake.press(c.turn);
        for (int step = 1; step < c.cellsToTheWall; ++step) {
            ASSERT_TRUE(stepOnce(snake, clock));
        }
        EXPECT_TRUE(shown.boxes.empty());
        EXPECT_EQ(snake.gamesBegun(), 1);
        ASSERT_TRUE(stepOnce(snake, clock));
        EXPECT_EQ(shown.boxes, std::vector<std::string>{"Game Over: You reached a length of 3!"});
        // The same object starts the next game by itself once the box is closed, back at the
        // centre but in the old direction.
        EXPECT_EQ(snake.gamesBegun(), 2);
        EXPECT_FALSE(snake.isOver());
        EXPECT_EQ(segments(snake), (std::vector<Segment>{{10, 10, 3}}));
        EXPECT_EQ(snake.direction(), c.direction);
    }
}

TEST(GameOverBox, WhileItIsUpNoStepIsTakenAndNoKeyMovesOrPausesTheGame)
{
    HandClock clock;
    BoxWatcher box;
    SnakeGame snake(clock, [] { return 0u; }, box);
    TetrisGame tetris(clock, [] { return 0u; }, box);
    bool checked = false;
    box.whileUp = [&] {
        // Both games report to one box, so the steps first find out which of them has just ended.
        Game& game = snake.isOver() ? static_cast<Game&>(snake) : tetris;
        ASSERT_TRUE(game.isOver());
        EXPECT_FALSE(stepOnce(game, clock));
        game.press(GameKey::Space);
        EXPECT_FALSE(game.isPaused());
        for (GameKey key : {GameKey::Left, GameKey::Down, GameKey::Up}) {
            game.press(key);
        }
        // The box that is up is not recorded yet: the list is empty during the snake's and holds
        // one entry during the falling blocks'. A second game over from a key would make it
        // longer.
        EXPECT_EQ(box.boxes.size(), checked ? 1u : 0u) << "no second game over from a key";
        checked = true;
    };
    // Ten steps take the snake from y 10 to y 0 and the eleventh off the board.
    for (int step = 0; step < 11; ++step) {
        stepOnce(snake, clock);
    }
    ASSERT_EQ(box.boxes.size(), 1u);
    EXPECT_FALSE(snake.isOver());

    // A bar dropped onto a full column ends the falling blocks at once.
    TetrisGame::Board column{};
    for (int y = 4; y < TetrisGame::HEIGHT; ++y) {
        // The draw of 0 gives an upright bar at x 5 in column 1 of its grid, so it stands in board
        // column 6, rows 0 to 3. Filling from row 4 leaves it no room to fall.
        column[6][y] = 2;
    }
    tetris.setBoard(column);
    tetris.press(GameKey::Down);
    ASSERT_EQ(box.boxes.size(), 2u);
    EXPECT_EQ(box.boxes.back(), "Game Over: You reached a score of 0!");
    EXPECT_FALSE(tetris.isOver());
}

TEST_F(SnakeGameTest, BitingItselfEndsTheGame)
{
    // Food above the head three times makes it six long, then it turns back into itself.
    *draws.queue = {drawFor(10, 20), drawFor(9, 20), drawFor(10, 20), drawFor(8, 20),
                    drawFor(10, 20), drawFor(7, 20), drawFor(0, 20), drawFor(0, 20)};
    // Four pairs of draws are used: food at (10, 9), (10, 8) and (10, 7), eaten in a row, and then
    // one in the corner out of the way.
    SnakeGame snake(clock, draws.source(), boxes);
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(stepOnce(snake, clock));
    }
    ASSERT_EQ(snake.length(), 6);
    snake.press(GameKey::Left);
    snake.press(GameKey::Down);
    EXPECT_TRUE(boxes.boxes.empty());
    // The head goes from (10, 7) to (9, 7), (9, 8) and now (10, 8). That cell had 5 after the last
    // meal and two moves took it to 3, so it is still part of the snake.
    snake.press(GameKey::Right);
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Game Over: You reached a length of 6!"});
    EXPECT_EQ(snake.length(), 3);
}

TEST_F(SnakeGameTest, ArrowsMoveAtOnceExceptBackwardsAndSpacePausesAndResumes)
{
    // No time has passed: an arrow moves the snake by itself and does not wait for the frame.
    game.press(GameKey::Right);
    EXPECT_EQ(segments(game), (std::vector<Segment>{{10, 10, 2}, {11, 10, 3}}));
    game.press(GameKey::Left);
    // A key straight against the direction is dropped whole; it neither turns nor moves the snake.
    EXPECT_EQ(game.direction(), SnakeGame::RIGHT);
    EXPECT_EQ(segments(game), (std::vector<Segment>{{10, 10, 2}, {11, 10, 3}}));

    game.press(GameKey::Space);
    EXPECT_TRUE(game.isPaused());
    EXPECT_FALSE(stepOnce(game, clock));
    game.press(GameKey::Space);
    EXPECT_FALSE(game.isPaused());
    EXPECT_TRUE(stepOnce(game, clock));
    // The segments are ordered by x, so while the snake goes right the last one is its head.
    EXPECT_EQ(std::get<0>(segments(game).back()), 12);

    game.press(GameKey::Space);
    // An arrow during a pause does three things at once: it resumes, turns and moves. The head
    // goes from (12, 10) to (12, 11).
    game.press(GameKey::Down);
    EXPECT_FALSE(game.isPaused());
    EXPECT_EQ(game.direction(), SnakeGame::DOWN);
    EXPECT_EQ(game.cell(12, 11), 3);
}

TEST(SnakeColours, RunFromTheTailToAVioletHeadAndFoodIsRed)
{
    struct Case {
        int value;
        int length;
        bool drawn;
        GameColour colour;
    };
    // In the first three rows blue is the part value / length of 255, rounded down, and green the
    // part that is missing: 1 of 4 gives blue 63 and green 191.
    const Case cases[] = {
        {3, 3, true, {127, 0, 255}},
        {2, 4, true, {255, 127, 127}},
        {1, 4, true, {191, 191, 63}},
        {SnakeGame::FOOD, 3, true, {255, 0, 0}},
        {0, 3, false, {}},
    };
    for (const Case& c : cases) {
        GameColour colour;
        EXPECT_EQ(SnakeGame::cellColour(c.value, c.length, colour), c.drawn) << c.value << "/" << c.length;
        // For an empty cell the colour is not compared, as nothing is drawn with it.
        if (c.drawn) {
            EXPECT_EQ(colour, c.colour) << c.value << "/" << c.length;
        }
    }
}

namespace {

// The long bar, upright in the grid's column 1.
TetrisGame::Grid uprightBar()
{
    TetrisGame::Grid grid{};
    for (int y = 0; y < 4; ++y) {
        grid[1][y] = 1;
    }
    return grid;
}

// The bottom rows filled but for column 0, where an upright bar fits.
TetrisGame::Board rowsOpenInColumnZero(int rows)
{
    TetrisGame::Board board{};
    for (int x = 1; x < TetrisGame::WIDTH; ++x) {
        // y grows downwards, so the bottom rows start at HEIGHT - rows.
        for (int y = TetrisGame::HEIGHT - rows; y < TetrisGame::HEIGHT; ++y) {
            // The filling is 4 and the bar is 1, so a test can tell what is left of which.
            board[x][y] = 4;
        }
    }
    return board;
}

// Drops an upright bar into column 0 over the bottom rows filled but for it.
void clearRows(TetrisGame& game, int rows)
{
    game.setBoard(rowsOpenInColumnZero(rows));
    // The bar stands in column 1 of its grid, so a grid at x -1 puts it into board column 0. At
    // HEIGHT - 4 it already reaches the floor, and the Down that follows lands it at once.
    game.setPiece(uprightBar(), -1, TetrisGame::HEIGHT - 4);
    game.press(GameKey::Down);
}

class TetrisGameTest : public testing::Test {
protected:
    HandClock clock;
    Draws draws;
    RecordingReporter boxes;
    TetrisGame game{clock, draws.source(), boxes};
};

} // namespace

TEST_F(TetrisGameTest, ClearedRowsScoreTenTimesTheSquareOfTheirNumber)
{
    EXPECT_EQ(game.title(), "Ostrel's Tetris : 0 points  0 lines");
    struct Case {
        int rows;
        int points;
    };
    const Case cases[] = {{1, 10}, {2, 40}, {3, 90}, {4, 160}};
    for (const Case& c : cases) {
        // A new game for each case, because score and lines would add up otherwise.
        TetrisGame fresh(clock, draws.source(), boxes);
        clearRows(fresh, c.rows);
        EXPECT_EQ(fresh.score(), c.points) << c.rows;
        EXPECT_EQ(fresh.lines(), c.rows) << c.rows;
        // What the bar left above the cleared rows came down to the bottom.
        for (int y = 0; y < TetrisGame::HEIGHT; ++y) {
            // The bar loses one cell per cleared row. With 3 rows, 4 - 3 = 1 cell is left, and it
            // lies in the bottom row.
            const bool barLeft = y >= TetrisGame::HEIGHT - (4 - c.rows);
            EXPECT_EQ(fresh.boardCell(0, y), barLeft ? 1 : 0) << c.rows << " rows, y " << y;
            EXPECT_EQ(fresh.boardCell(1, y), 0) << c.rows << " rows, y " << y;
        }
    }
    clearRows(game, 2);
    EXPECT_EQ(game.title(), "Ostrel's Tetris : 40 points  2 lines");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(TetrisGameTest, TenLinesMakeTheStepsComeFourTimesASecond)
{
    EXPECT_EQ(game.framesPerSecond(), 3);
    EXPECT_EQ(game.frameInterval(), 333);
    clearRows(game, 4);
    clearRows(game, 4);
    // 4 + 4 + 1 = 9 lines, the last count at the old speed. The tenth line below brings 4 steps a
    // second, or 1000 / 4 = 250 milliseconds between them.
    clearRows(game, 1);
    EXPECT_EQ(game.framesPerSecond(), 3);
    clearRows(game, 1);
    ASSERT_EQ(game.lines(), 10);
    // 160 + 160 + 10 + 10: the square counts per landing, so four rows at once are worth more than
    // four single ones.
    EXPECT_EQ(game.score(), 340);
    EXPECT_EQ(game.framesPerSecond(), 4);

    game.setBoard({});
    game.setPiece(uprightBar(), 3, 5);
    // A long wait brings a single step, not four, and the next interval is counted from this tick.
    clock.now += 1000;
    ASSERT_TRUE(game.tick());
    ASSERT_EQ(game.pieceY(), 6);
    clock.now += 249;
    EXPECT_FALSE(game.tick());
    clock.now += 1;
    EXPECT_TRUE(game.tick());
    EXPECT_EQ(game.pieceY(), 7);
}

TEST_F(TetrisGameTest, APieceBlockedWhileItsCornerIsAboveRowOneEndsTheGame)
{
    struct Case {
        int y;
        bool ends;
    };
    for (const Case c : {Case{0, true}, Case{-1, true}, Case{1, false}}) {
        RecordingReporter shown;
        TetrisGame blocked(clock, draws.source(), shown);
        // A row is cleared first to have 10 points, so the message shows a score and the fall back
        // to 0 can be seen.
        clearRows(blocked, 1);
        TetrisGame::Board board{};
        // The bar at x 5 covers board column 6 from row y to y + 3, so this block lies right under
        // it.
        board[6][c.y + 4] = 3;
        blocked.setBoard(board);
        blocked.setPiece(uprightBar(), 5, c.y);
        blocked.press(GameKey::Down);
        if (c.ends) {
            EXPECT_EQ(shown.boxes, std::vector<std::string>{"Game Over: You reached a score of 10!"}) << c.y;
            EXPECT_EQ(blocked.gamesBegun(), 2) << c.y;
            EXPECT_EQ(blocked.score(), 0) << c.y;
            EXPECT_EQ(blocked.boardCell(6, c.y + 4), 0) << c.y;
        } else {
            EXPECT_TRUE(shown.boxes.empty());
            // From row 1 on the blocked bar simply lands: its cells become part of the board, its
            // top one in row 1.
            EXPECT_EQ(blocked.boardCell(6, c.y), 1) << "landed";
        }
    }
}

TEST(TetrisPieces, TheDrawChoosesTheKindItsColourAndWhereItStarts)
{
    struct Case {
        std::uint32_t draw;
        std::vector<std::pair<int, int>> cells;
        int colour;
        int startY;
    };
    // The seven kinds share the range of the draws evenly. The last row is the largest possible
    // draw, which must still give the seventh kind and not run past it.
    const Case cases[] = {
        {0, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, 1, 0},
        {drawFor(1, 7), {{1, 1}, {1, 2}, {2, 1}, {2, 2}}, 2, -1},
        {drawFor(2, 7), {{0, 2}, {1, 1}, {1, 2}, {2, 2}}, 4, -1},
        {drawFor(3, 7), {{1, 1}, {1, 2}, {1, 3}, {2, 1}}, 6, -1},
        {drawFor(4, 7), {{1, 1}, {2, 1}, {2, 2}, {2, 3}}, 7, -1},
        {drawFor(5, 7), {{0, 1}, {1, 1}, {1, 2}, {2, 2}}, 5, -1},
        {drawFor(6, 7), {{0, 2}, {1, 1}, {1, 2}, {2, 1}}, 3, -1},
        {4294967295u, {{0, 2}, {1, 1}, {1, 2}, {2, 1}}, 3, -1},
    };
    HandClock clock;
    RecordingReporter boxes;
    for (const Case& c : cases) {
        TetrisGame game(clock, [draw = c.draw] { return draw; }, boxes);
        std::vector<std::pair<int, int>> cells;
        // Going by x and then y finds the cells in the order the table lists them.
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                if (game.pieceCell(x, y) != 0) {
                    EXPECT_EQ(game.pieceCell(x, y), c.colour) << c.draw;
                    cells.emplace_back(x, y);
                }
            }
        }
        EXPECT_EQ(cells, c.cells) << c.draw;
        EXPECT_EQ(game.pieceX(), 5) << c.draw;
        // The bar fills row 0 of its grid, the other kinds begin in row 1. Starting those one row
        // higher puts the top cells of every kind into board row 0.
        EXPECT_EQ(game.pieceY(), c.startY) << c.draw;
    }
}

TEST_F(TetrisGameTest, UpTurnsThePieceClockwiseWhereItFitsAndLeftRightStopAtTheWalls)
{
    game.setPiece(uprightBar(), 3, 5);
    game.press(GameKey::Up);
    for (int x = 0; x < 4; ++x) {
        // Turning clockwise takes a cell (1, y) to (3 - y, 1), so the bar from column 1 now lies
        // in row 1.
        EXPECT_EQ(game.pieceCell(x, 1), 1) << x;
    }
    // Flat against the left wall, a turn back would still fit; one column
    // further it would not, so the piece keeps its shape.
    game.setPiece(uprightBar(), 7, 5);
    game.press(GameKey::Up);
    EXPECT_EQ(game.pieceCell(1, 0), 1) << "a flat bar would stick out to the right";
    game.press(GameKey::Right);
    game.press(GameKey::Right);
    game.press(GameKey::Right);
    // At x 8 the bar stands in board column 9, the last one. The first press got it there from 7
    // and the other two were refused.
    EXPECT_EQ(game.pieceX(), 8);
    game.setPiece(uprightBar(), -1, 5);
    game.press(GameKey::Left);
    // x -1 is the leftmost place for this shape, since its cells are in column 0; the walls count
    // for the cells and not for the grid's corner.
    EXPECT_EQ(game.pieceX(), -1);
}

TEST_F(TetrisGameTest, SpacePausesAndAnyArrowResumesAndActs)
{
    game.setPiece(uprightBar(), 3, 5);
    game.press(GameKey::Space);
    ASSERT_TRUE(game.isPaused());
    EXPECT_FALSE(stepOnce(game, clock));
    // A whole frame went by during the pause and the piece did not fall.
    EXPECT_EQ(game.pieceY(), 5);
    game.press(GameKey::Down);
    EXPECT_FALSE(game.isPaused());
    // The arrow that ends the pause is not lost: the piece moves from 5 to 6 without any time
    // passing.
    EXPECT_EQ(game.pieceY(), 6);
    EXPECT_TRUE(stepOnce(game, clock));
    EXPECT_EQ(game.pieceY(), 7);
    game.press(GameKey::Space);
    game.press(GameKey::Space);
    EXPECT_FALSE(game.isPaused());
}
