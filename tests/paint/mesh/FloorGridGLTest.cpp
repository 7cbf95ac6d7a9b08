// The floor grid drawn through the shipped shaders on the OpenGL test device and read back, over a
// surface lying in the floor's plane: the surface shows whole wherever it lies, from views steep
// and grazing, and the grid keeps its lines around it.
#include "tests/framework/render/ShippedShaderView.h"

#include "framework/render/ImmediateBatches.h"
#include "framework/render/cVertex.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/MeshDrawing.h"
#include "ui/tools/OptionsState.h"

#include <vector>

using namespace gltest;
using comms::cVec3;

namespace {

using Options = AppOptionsFrameState;

constexpr uint32_t kSurface = 0xFF0000FFu;  // red, as the test context reads pixels

class FloorGridGL : public ShippedShaderView {
protected:
    FloorGridGL() { contextWidth = contextHeight = 160; }
    void SetUp() override {
        ShippedShaderView::SetUp();
        if (IsSkipped()) return;
        UseShipped({"Colored", "RenderSystem", "FloorGrid"});
        saved = {Options::ShowGrid, Options::CustomGrid, Options::ShowAxis, Options::ShowSymmtryPlane,
                 Options::GridStep3D, Options::GridStepsCount, Options::GridSubSections, GeneralPen::MeasureScale};
        Options::CustomGrid = true;
        Options::ShowAxis = Options::ShowSymmtryPlane = false;
        Options::GridStep3D = 0.25f;
        Options::GridStepsCount = 16;
        Options::GridSubSections = 0;
        GeneralPen::MeasureScale = 1;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            Options::ShowGrid = saved.grid, Options::CustomGrid = saved.custom, Options::ShowAxis = saved.axis;
            Options::ShowSymmtryPlane = saved.planes, Options::GridStep3D = saved.step;
            Options::GridStepsCount = saved.count, Options::GridSubSections = saved.sub;
            GeneralPen::MeasureScale = saved.scale;
        }
        ShippedShaderView::TearDown();
    }

    // The square [-1.5, 1.5] of the floor y = 0 in red, written into the depth buffer, then the
    // guides with or without the grid; the frame read back.
    std::vector<uint32_t> Frame(const cVec3& eye, bool grid) {
        viewer->SetLookAtViewProjection(eye, cVec3(0, 0, 0), 50, comms::cRect(0, 0, float(contextWidth), float(contextHeight)),
                                        0.5f, 100);
        comms::cRender::SetViewer(viewer.get());
        comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
        ClearWindow();
        comms::cRender::SetDepthState(comms::cRender::GetDepthStateID(true, true, comms::cDepthFunc::Less));
        const int shader = comms::cRender::GetShaderID("Colored", comms::cVertex::PositionColored::FormatID, nullptr);
        comms::cRender::SetShader(shader);
        comms::cVertex::PositionColored v[6];
        const float e = 1.5f;
        const cVec3 corners[6] = {{-e, 0, -e}, {e, 0, -e}, {e, 0, e}, {-e, 0, -e}, {e, 0, e}, {-e, 0, e}};
        for (int i = 0; i < 6; ++i) v[i].Pos = corners[i], v[i].Color = comms::rsVertexColor(0xFFFF0000u);
        comms::cRender::DrawArrays(comms::cTopology::TriangleList, v, 6);
        Options::ShowGrid = grid;
        RenderVisualGuides();
        glFinish();
        std::vector<uint32_t> pixels(size_t(contextWidth) * size_t(contextHeight));
        for (int y = 0; y < contextHeight; ++y)
            for (int x = 0; x < contextWidth; ++x) pixels[size_t(y) * size_t(contextWidth) + size_t(x)] = Pixel(x, y) | 0xFF000000u;
        return pixels;
    }

    struct Saved {
        bool grid, custom, axis, planes;
        float step;
        int count, sub;
        float scale;
    } saved{};
};

} // namespace

TEST_F(FloorGridGL, ASurfaceOnTheFloorWinsOverTheGridWhichShowsAroundIt) {
    const cVec3 eyes[] = {{0, 6, 3}, {2.5f, 3, 5}, {-4, 1.2f, 4.5f}, {5.5f, 0.8f, -1.5f}};
    for (const cVec3& eye : eyes) {
        SCOPED_TRACE(testing::Message() << "eye " << eye.x << ", " << eye.y << ", " << eye.z);
        const std::vector<uint32_t> bare = Frame(eye, false), gridded = Frame(eye, true);
        const int w = contextWidth, h = contextHeight;
        int inside = 0, covered = 0, around = 0;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const size_t at = size_t(y) * size_t(w) + size_t(x);
                bool whole = true;  // the surface here and on every side, away from its rim
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) whole = whole && bare[at + size_t(dy * w + dx)] == kSurface;
                if (whole) {
                    ++inside;
                    covered += gridded[at] != kSurface ? 1 : 0;
                } else if (bare[at] != kSurface) {
                    around += gridded[at] != bare[at] ? 1 : 0;
                }
            }
        ASSERT_GT(inside, 200) << "the surface is in view";
        EXPECT_EQ(covered, 0) << "grid pixels over the surface";
        EXPECT_GT(around, 50) << "the grid shows around the surface";
    }
}
