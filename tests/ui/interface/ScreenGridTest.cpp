// The 2D screen grid: its matrix and inverse, the snapping tolerance of cells of different sizes
// and of a turned grid, the lines it draws over the viewport, and the 3D grid snapping of x and z.
#include "tests/framework/render/FacadeFixture.h"

#include "framework/render/cVertex.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/GridNavigator.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/ScreenGrid.h"
#include "ui/options/AppOptions.h"

#include <cmath>
#include <vector>

namespace {

using A = AppOptions;

// Fixture for the screen grid. It switches the grid on with cells of 100 pixels and no sub-lines,
// and reads what was drawn from the recorded device calls. The grid's options and its offset,
// angle and scale are global, so TearDown puts them back.
class ScreenGrid : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        WriteShader("LinesPointsUI");
        A::ShowGrid2D = true;
        A::Grid2DSize = 100;
        A::Grid2DSub = 0;
        // Calls made during the set-up are dropped, so that Lines sees only what the test itself
        // draws.
        device->ClearCalls();
    }
    void TearDown() override {
        A::ShowGrid2D = false;
        A::Grid2DSize = 64;
        A::Grid2DSub = 0;
        Grid_trX = Grid_trY = Grid_AngleD = Grid_Angle = 0;
        Grid_Scale = 1;
        GeneralPen::VisibleGrid = 1;
        FacadeFixture::TearDown();
    }
    // Screen lines drawn since the last clear: both ends and the stored colour of the first.
    struct Line {
        float x1, y1, x2, y2;
        unsigned colour;
    };
    // Rebuilds the lines from the vertex data of the recorded draws. It turns y over against the
    // view's height of 600, so that the tests can count from the top.
    std::vector<Line> Lines() const {
        std::vector<Line> out;
        for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) {
            if (c->Args[0] != comms::cTopology::LineList) continue;
            const auto* v = reinterpret_cast<const comms::cVertex::PositionColored*>(c->Vertices.data());
            // The vertices are taken in pairs. Comparing k + 1 with the count keeps a lone last
            // vertex, or an empty buffer, from being read past its end.
            for (size_t k = 0; k + 1 < c->Vertices.size() / sizeof(*v); k += 2)
                out.push_back({v[k].Pos.x, 600 - v[k].Pos.y, v[k + 1].Pos.x, 600 - v[k + 1].Pos.y, v[k].Color});
        }
        return out;
    }
};

TEST_F(ScreenGrid, MatrixMapsIndicesToScreenAndBack) {
    Grid_trX = 30;
    Grid_trY = -12;
    Grid_AngleD = 0.4f;
    Grid_Scale = 1.5f;
    // The matrix is made from the offset, angle and scale above, so it has to be built after they
    // are set.
    CreateGridMatrix();
    // A cell is 100 x 1.5 = 150 pixels, so c is about 138.16 and s about 58.41. Node (2, 1) then
    // lands near (364.73, 9.33).
    const float c = std::cos(0.4f) * 150, s = std::sin(0.4f) * 150;
    const comms::cVec2 p = GetGridPoint(comms::cVec2(2, 1));
    EXPECT_NEAR(p.x, 2 * c + s + 30, 1e-3);
    EXPECT_NEAR(p.y, -2 * s + c - 12, 1e-3);
    const comms::cVec2 back = GetGridIdxs(p);
    EXPECT_NEAR(back.x, 2, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
}

TEST_F(ScreenGrid, SnapTolerancesFollowTheCellSize) {
    struct Case {
        int cell;
        float offset;  // in cells from the line at 2 cells
        bool snaps;
    };
    // 20 pixels at most, and 0.4 of a cell for small cells.
    const Case cases[] = {{100, 0.3f, false}, {100, 0.19f, true}, {100, -0.19f, true}, {100, 0.21f, false},
                          {40, 0.39f, true},  {40, -0.39f, true}, {40, 0.41f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.cell << " px, " << k.offset);
        A::Grid2DSize = k.cell;
        const float x = (2 + k.offset) * static_cast<float>(k.cell);
        comms::cVec2 p(x, 0.5f * static_cast<float>(k.cell));
        SnapToGrid(p);
        EXPECT_NEAR(p.x, k.snaps ? 2.0f * static_cast<float>(k.cell) : x, 1e-3);
        EXPECT_NEAR(p.y, 0.5f * static_cast<float>(k.cell), 1e-3) << "half way between lines: not snapped";
    }
}

TEST_F(ScreenGrid, TurnedGridSnapsAlongItsOwnAxes) {
    Grid_AngleD = 0.5f;
    Grid_trX = 10;
    Grid_trY = 20;
    CreateGridMatrix();
    const comms::cVec2 node = GetGridPoint(comms::cVec2(3, -2));
    // A tenth of a cell is 10 pixels along each grid axis, within the tolerance of 20, so both
    // coordinates must snap to the node.
    const comms::cVec2 near = GetGridPoint(comms::cVec2(3.1f, -1.9f));
    comms::cVec2 p = near;
    SnapToGrid(p);
    EXPECT_NEAR(p.x, node.x, 1e-3);
    EXPECT_NEAR(p.y, node.y, 1e-3);
}

TEST_F(ScreenGrid, NoSnappingWhileHiddenOrWithoutCells) {
    // The first pass hides a grid with normal cells, and the second shows one whose cell size is
    // 0. The point is 5 and 3 pixels from a node of the 100-pixel grid, so it would move if
    // snapping were on.
    for (int pass = 0; pass < 2; ++pass) {
        A::ShowGrid2D = pass == 1;
        A::Grid2DSize = pass == 1 ? 0 : 100;
        comms::cVec2 p(205, 3);
        SnapToGrid(p);
        EXPECT_EQ(p.x, 205);
        EXPECT_EQ(p.y, 3);
    }
}

TEST_F(ScreenGrid, DrawsMainLinesAcrossTheViewAndSubLinesFainter) {
    A::Grid2DColor = 0xFF00FFFF;
    DrawGrid();
    std::vector<Line> lines = Lines();
    // Columns 0..9 and rows 0..7 over the 800 x 600 view.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0].x1, 0);
    EXPECT_EQ(lines[0].y1, 0);
    EXPECT_EQ(lines[0].x2, 0);
    // The lines run on to the next whole cell past the view: to 700 for a height of 600 and to 900
    // for a width of 800.
    EXPECT_EQ(lines[0].y2, 700);
    EXPECT_EQ(lines[9].x1, 900);
    EXPECT_EQ(lines[10].y1, 0);
    EXPECT_EQ(lines[10].x2, 900);
    // Main lines take the grid colour with its alpha halved, from FF to 80, and sub-lines below
    // halve it again to 40. The expected colour goes through rsVertexColor to match the form
    // stored in the vertices.
    for (const Line& l : lines) EXPECT_EQ(l.colour, comms::rsVertexColor(0x8000FFFF));

    device->ClearCalls();
    A::Grid2DSub = 1;
    DrawGrid();
    lines = Lines();
    // One sub-line follows each of the 18 main lines, which doubles the count and puts the first
    // sub-line at index 1.
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[1].x1, 50) << "the sub-line half way through the first cell";
    EXPECT_EQ(lines[1].colour, comms::rsVertexColor(0x4000FFFF));
}

TEST_F(ScreenGrid, ThreeDSnapMovesXAndZOnly) {
    struct Case {
        float fraction, expected;
    };
    // Offsets of 0.32 and 0.68 still snap to the nearer line, while 0.5 stays. With a step of 2,
    // the fraction 0.2 puts x at 6.4, which goes to 6, and z at -3.6, which goes to -4.
    const Case cases[] = {{0.2f, 0}, {0.8f, 1}, {0.5f, 0.5f}, {0.32f, 0}, {0.68f, 1}};
    GeneralPen::VisibleGrid = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fraction);
        // No surface to put the point on: only the snap acts.
        comms::cVec3 p(2 * (3 + k.fraction), 7.3f, 2 * (-2 + k.fraction));
        SnapToGrid3D(p);
        EXPECT_NEAR(p.x, 2 * (3 + k.expected), 1e-4);
        EXPECT_NEAR(p.z, 2 * (-2 + k.expected), 1e-4);
        // Compared exactly, because the height must pass through untouched and not merely stay
        // close.
        EXPECT_EQ(p.y, 7.3f);
    }
}

TEST_F(ScreenGrid, ViewTypesStoreTheirNumbersAndTheGridSwitchLeavesTheViewType) {
    auto* ui = PenInterface::instance();
    GeneralPen::ViewType = 4;
    // SetUp has switched the grid on, so one flip must leave it off.
    EXPECT_FALSE(ui->SelectViewType(9));
    EXPECT_FALSE(A::ShowGrid2D) << "the grid switch flips the grid";
    EXPECT_EQ(GeneralPen::ViewType, 4);
    for (int type = 3; type <= 8; ++type) {
        // The view type is set anew in each pass, so the -1 has to come from this call and not
        // from the one before.
        GeneralPen::ViewType = 4;
        ui->SelectViewType(type);
        EXPECT_EQ(PenInterface::ShadeMode, type - 3);
        EXPECT_EQ(GeneralPen::ViewType, -1);
    }
    // The shade mode is static and TearDown does not reset it, so the test puts it back itself.
    PenInterface::ShadeMode = 0;
}

} // namespace
