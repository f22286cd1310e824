// Border shapes of small cell layouts.
#include "match3/border_shapes.h"
#include "tests/match3/board_fixture.h"

namespace {

// Cells are added in the listed order, and shapes[i] is compared with gCellBorder[i + 1], so the
// first cell added is read at index 1.
struct ShapeCase {
    const char* name;
    std::vector<std::pair<int, int>> cells; // (row, col)
    std::vector<int> shapes;                // in the same order
};

class BorderShapeTest : public BoardFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(BorderShapeTest, CellsGetTheHighestRuleThatHolds) {
    const ShapeCase& sc = GetParam();
    // placeX takes the column and placeY the row.
    for (auto [row, col] : sc.cells)
        Match3_AddCell(placeX(col), placeY(row), 1, 0, 0, 0, 0);
    // Borders are computed once every cell is in, since each shape depends on the cell's
    // neighbours.
    Match3_ComputeBorders();
    for (size_t i = 0; i < sc.cells.size(); ++i)
        EXPECT_EQ(gCellBorder[i + 1], sc.shapes[i])
            << "cell at row " << sc.cells[i].first << ", column " << sc.cells[i].second;
}

// Each instance is named after its case. A horizontal strip gives its ends 8 and 7 and its middle
// 2, while a vertical strip gives ends 0 and middle 4.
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

// Where several rules hold, the highest-numbered one wins: N with SE satisfies both 9 and 23, and
// the result is 23.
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

// The pieces laid under the cell's shape: every open side and outer corner
// that the shape's own piece leaves open, none where it frames them all.
TEST(BorderShape, SidePiecesFrameWhatTheShapeLeavesOpen) {
    // Builds a neighbour set with the listed members true and all others false. An empty list is a
    // lone cell.
    const auto flags = [](std::initializer_list<bool TBorderNeighbours::*> set) {
        TBorderNeighbours f;
        for (bool TBorderNeighbours::*m : set)
            f.*m = true;
        return f;
    };
    using F = TBorderNeighbours;
    const struct {
        const char* what;
        TBorderNeighbours f;
        int shape;
        // The side and corner pieces border_side_pieces should give for that shape, in order. An
        // empty list means the shape's own piece frames everything.
        std::vector<int> pieces;
    } cases[] = {
        {"a lone cell", flags({}), 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"an inner cell",
         flags({&F::N, &F::S, &F::W, &F::E, &F::NW, &F::NE, &F::SW, &F::SE}),
         0,
         {}},
        {"a step of a single-step stair", flags({&F::E, &F::S, &F::NE, &F::SW}), 0, {1, 3, 5}},
        {"the middle of a row one cell high", flags({&F::W, &F::E}), 2, {1}},
        {"the middle of a column one cell wide", flags({&F::N, &F::S}), 4, {3}},
        {"the top of a column one cell wide", flags({&F::S}), 0, {1, 3, 4, 5, 6}},
        {"a cell sticking out below a row", flags({&F::N, &F::NW, &F::NE}), 0, {2, 3, 4, 7, 8}},
        {"the top-left of a block", flags({&F::E, &F::S, &F::SE}), 5, {}},
        {"a top edge cell", flags({&F::W, &F::E, &F::S, &F::SW, &F::SE}), 1, {}},
        {"a cell below a notch one cell wide",
         flags({&F::S, &F::W, &F::E, &F::NW, &F::NE, &F::SW, &F::SE}),
         12,
         {}},
        {"a right edge cell above an inner turn", flags({&F::N, &F::S, &F::W, &F::SE}), 9, {}},
        {"a top-left corner beside a turn", flags({&F::E, &F::S, &F::SE, &F::SW}), 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shape is checked first, because the pieces are asked for under that shape.
        EXPECT_EQ(border_shape(c.f), c.shape);
        // Eight entries, as many as the lone cell's list. border_side_pieces fills a prefix and
        // returns its length, and the vector is built from that prefix.
        int p[8];
        EXPECT_EQ(std::vector<int>(p, p + border_side_pieces(c.f, border_shape(c.f), p)), c.pieces);
    }
}

} // namespace
