// Border shapes of small cell layouts.
#include "match3/border_shapes.h"
#include "tests/match3/board_fixture.h"

namespace {

struct ShapeCase {
    const char* name;
    std::vector<std::pair<int, int>> cells; // (row, col)
    std::vector<int> shapes;                // in the same order
};

class BorderShapeTest : public BoardFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(BorderShapeTest, CellsGetTheHighestRuleThatHolds) {
    const ShapeCase& sc = GetParam();
    for (auto [row, col] : sc.cells)
        Match3_AddCell(placeX(col), placeY(row), 1, 0, 0, 0, 0);
    Match3_ComputeBorders();
    for (size_t i = 0; i < sc.cells.size(); ++i)
        EXPECT_EQ(gCellBorder[i + 1], sc.shapes[i])
            << "cell at row " << sc.cells[i].first << ", column " << sc.cells[i].second;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BorderShapeTest,
    ::testing::Values(ShapeCase{"Single", {{5, 5}}, {0}},
                      ShapeCase{"HorizontalStrip", {{5, 4}, {5, 5}, {5, 6}}, {8, 2, 7}},
                      ShapeCase{"VerticalStrip", {{4, 5}, {5, 5}, {6, 5}}, {0, 4, 0}},
                      ShapeCase{"Block", {{4, 4}, {4, 5}, {5, 5}, {5, 4}}, {5, 6, 7, 8}},
                      ShapeCase{
                          "FullSquareCentre",
                          {{5, 5}, {4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}, {6, 6}},
                          {0, 5, 1, 6, 3, 4, 8, 2, 7}},
                      // A staircase: the two middle cells turn at their diagonal neighbours.
                      ShapeCase{"Staircase", {{4, 4}, {5, 4}, {5, 5}, {6, 5}}, {0, 23, 21, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BorderShape, RulesAgreeWithTheirFlags) {
    TBorderNeighbours f;
    f.N = true;
    f.SE = true;
    EXPECT_EQ(border_shape(f), 23); // 9 (N, !E, SE) and 23 both hold
    f = {};
    f.S = true;
    f.NE = true;
    EXPECT_EQ(border_shape(f), 22); // 13 and 22
    f = {};
    f.E = true;
    f.NW = true;
    EXPECT_EQ(border_shape(f), 17); // 11 and 17
}

// The pieces that frame every open side and corner, under the cell's shape.
TEST(BorderShape, SidePiecesFrameEveryOpenSideAndCorner) {
    const auto pieces = [](const TBorderNeighbours& f) {
        int p[8];
        return std::vector<int>(p, p + border_side_pieces(f, p));
    };
    TBorderNeighbours f;
    EXPECT_EQ(pieces(f), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "a lone cell";
    f = {true, true, true, true, true, true, true, true};
    EXPECT_TRUE(pieces(f).empty()) << "an inner cell";
    // A step of a single-step stair: no rule gives it a shape.
    f = {};
    f.E = f.S = f.NE = f.SW = true;
    EXPECT_EQ(border_shape(f), 0);
    EXPECT_EQ(pieces(f), (std::vector<int>{1, 3, 5}));
    // A cell below a notch one cell wide: its top is open, its upper corners
    // are not outer corners.
    f = {false, true, true, true, true, true, true, true};
    EXPECT_EQ(pieces(f), (std::vector<int>{1}));
}

} // namespace
