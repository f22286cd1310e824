/*
 * Tests a 2D integer grid layer. Creating it zeroes every cell and writes one trace line. Cell
 * reads and writes are checked against its width and height, and each refused cell access adds a
 * trace that names the point. The fixture's numbered() layer gives each cell its own nonzero
 * value, so a write that lands in the wrong cell or clears one shows up. Traces are read back
 * through traceTexts(), so every expected trace list starts with the creation line.
 */
#include "framework/layer2d.h"
#include "tests/framework/types_fixture.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// An outside cell's trace is this text followed directly by the point as "P(x|y)", with no
// separator, as traces[1] to traces[3] below show.
const std::string kOutside =
    "vurkTLayer2D.checkCoord: Koordinaten ausserhalb des zulaessigen Bereichs (grid)";
// The distance checks trace this text on its own, without the point.
const std::string kOutsideX =
    "vurkTLayer2D.checkX: X-Koordinate ausserhalb des zulaessigen Bereichs";
const std::string kOutsideY =
    "vurkTLayer2D.checkY: Y-Koordinate ausserhalb des zulaessigen Bereichs";

class Layer2DTest : public FrameworkTest {
  protected:
    // A 4 x 3 layer whose cell (x, y) holds 10 * x + y + 1.
    vurkTLayer2D numbered() {
        // Values run from 1 at (0,0) to 10*3+2+1 = 33 at (3,2); none is zero, so a cleared cell is
        // told apart from a kept one.
        vurkTLayer2D layer = vurkTLayer2D::Create(4, 3, u"grid");
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 3; ++y)
                layer.setCellValue(x, y, 10 * x + y + 1);
        return layer;
    }
};

TEST_F(Layer2DTest, NewLayerIsZeroAndTraced) {
    vurkTLayer2D layer = vurkTLayer2D::Create(4, 3, u"grid");
    EXPECT_EQ(layer.w, 4);
    EXPECT_EQ(layer.h, 3);
    EXPECT_EQ(layer.caption, u"grid");
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(layer.getCellValue(x, y), 0);
    // One trace only: creation writes it, and reading inside cells writes none.
    EXPECT_EQ(traceTexts(), Strings{"Neuer Layer (grid) initialisiert (4,3)"});
}

TEST_F(Layer2DTest, EveryCellKeepsItsOwnValue) {
    vurkTLayer2D layer = numbered();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(layer.getCellValue(x, y), 10 * x + y + 1) << x << "," << y;
    EXPECT_EQ(layer.getCellValue(3, 2), 33);
    // resetMap returns 0 and zeroes the cells. The trace count stays 1, so the twelve inside
    // writes of numbered() traced nothing.
    EXPECT_EQ(layer.resetMap(), 0);
    EXPECT_EQ(layer.getCellValue(3, 2), 0);
    EXPECT_EQ(traceTexts().size(), 1u);
}

TEST_F(Layer2DTest, CoordinateChecksAtTheEdges) {
    vurkTLayer2D layer = vurkTLayer2D::Create(4, 3, u"grid");
    struct Case {
        int x, y;
        int inside;
    };
    // Inside means x in 0..3 and y in 0..2. (4,0) and (0,3) are one past the end, while (3,3) and
    // (4,2) have just one coordinate out.
    const Case cases[] = {{0, 0, 1}, {3, 2, 1},  {4, 0, 0}, {-1, 0, 0},
                          {0, 3, 0}, {0, -1, 0}, {3, 3, 0}, {4, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(layer.checkCoord(c.x, c.y), c.inside) << c.x << "," << c.y;
    const int xs[][2] = {{-1, 0}, {0, 1}, {3, 1}, {4, 0}};
    for (const auto& c : xs)
        EXPECT_EQ(layer.checkX(c[0]), c[1]) << c[0];
    const int ys[][2] = {{-1, 0}, {0, 1}, {2, 1}, {3, 0}};
    for (const auto& c : ys)
        EXPECT_EQ(layer.checkY(c[0]), c[1]) << c[0];
}

TEST_F(Layer2DTest, OutsideCellsAreRefusedWithATrace) {
    vurkTLayer2D layer = numbered();
    EXPECT_EQ(layer.getCellValue(4, 0), 0);
    // (0, 3) would land on (1, 0) in the storage without the check.
    EXPECT_EQ(layer.setCellValue(0, 3, 99), 0);
    // A refused write returns 0, also when both coordinates are negative.
    EXPECT_EQ(layer.setCellValue(-1, -7, 99), 0);
    EXPECT_EQ(layer.getCellValue(1, 0), 11);
    EXPECT_EQ(layer.getCellValue(3, 2), 33);
    EXPECT_EQ(layer.getCellValue(0, 0), 1);
    Strings traces = traceTexts();
    // One creation line plus one line per refused access: the read at (4,0) and the two writes.
    ASSERT_EQ(traces.size(), 4u);
    EXPECT_EQ(traces[1], kOutside + "P(4|0)");
    EXPECT_EQ(traces[2], kOutside + "P(0|3)");
    EXPECT_EQ(traces[3], kOutside + "P(-1|-7)");
}

TEST_F(Layer2DTest, SwapExchangesTwoCells) {
    vurkTLayer2D layer = numbered();
    EXPECT_EQ(layer.swapCell(0, 0, 3, 2), 1);
    EXPECT_EQ(layer.getCellValue(0, 0), 33);
    EXPECT_EQ(layer.getCellValue(3, 2), 1);
}

TEST_F(Layer2DTest, SwapWithAnOutsideCellClearsTheInsideOne) {
    vurkTLayer2D layer = numbered();
    // swapCell returns 1 even with (9,0) outside. The outside read gives 0, which goes into (1,1),
    // and the outside write is refused. Each refused access traces once.
    EXPECT_EQ(layer.swapCell(1, 1, 9, 0), 1);
    EXPECT_EQ(layer.getCellValue(1, 1), 0);
    // (2,0) keeps 21, so the refused write at (9,0) landed in no cell.
    EXPECT_EQ(layer.getCellValue(2, 0), 21);
    Strings traces = traceTexts();
    // Read once, written once.
    EXPECT_EQ(traces, (Strings{"Neuer Layer (grid) initialisiert (4,3)", kOutside + "P(9|0)",
                               kOutside + "P(9|0)"}));
}

TEST_F(Layer2DTest, DistancesCountOnlyInsideCoordinates) {
    vurkTLayer2D layer = vurkTLayer2D::Create(4, 3, u"grid");
    // Both distances are the absolute difference: 3-0 = 3 for x and 2-0 = 2 for y, whichever
    // argument is larger.
    EXPECT_EQ(layer.getDistanceX(3, 0), 3);
    EXPECT_EQ(layer.getDistanceY(0, 2), 2);
    // sqrt(3*3 + 2*2) = sqrt(13) ≈ 3.6055513.
    EXPECT_FLOAT_EQ(layer.getDistance(0, 0, 3, 2), 3.6055513f);
    // x = 4 is outside, so the distance is 0 and kOutsideX is traced.
    EXPECT_EQ(layer.getDistanceX(0, 4), 0);
    EXPECT_EQ(layer.getDistanceY(-1, 2), 0);
    // y = 5 is outside, so the y part counts 0 and the result is sqrt(9 + 0) = 3, with one
    // kOutsideY trace.
    EXPECT_FLOAT_EQ(layer.getDistance(0, 0, 3, 5), 3);
    Strings traces = traceTexts();
    EXPECT_EQ(traces,
              (Strings{"Neuer Layer (grid) initialisiert (4,3)", kOutsideX, kOutsideY, kOutsideY}));
}

TEST_F(Layer2DTest, EmptyLayerHoldsNoCell) {
    // Width 0 and height -2 give a layer with no cell: the read gives 0, and the trace still shows
    // the sizes as given.
    vurkTLayer2D layer = vurkTLayer2D::Create(0, -2, u"none");
    EXPECT_EQ(layer.getCellValue(0, 0), 0);
    layer.setCellValue(0, 0, 5);
    EXPECT_EQ(layer.resetMap(), 0);
    EXPECT_EQ(traceTexts().front(), "Neuer Layer (none) initialisiert (0,-2)");
}

} // namespace
