// The texture preview's UV wireframe: which faces it walks in the two modes, the colour of each
// edge, the edges it leaves out because both ends lie outside the view, and corners the mesh
// does not hold.
#include "InterfaceFixture.h"

#include "framework/render/ImmediateBatches.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/UVReference.h"
#include "ui/interface/TexPreview.h"
#include "ui/interface/TexPreviewMapping.h"
#include "ui/interface/TexPreviewWires.h"

#include <cmath>
#include <vector>

namespace {

constexpr unsigned kCyan = 0xFF00FFFFu, kYellow = 0xFFFFFF00u;

struct Segment {
    float x1, y1, x2, y2;
    unsigned colour;
    // Ends within a thousandth of a pixel.
    bool operator==(const Segment& o) const {
        auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        return near(x1, o.x1) && near(y1, o.y1) && near(x2, o.x2) && near(y2, o.y2) && colour == o.colour;
    }
};

std::ostream& operator<<(std::ostream& os, const Segment& s) {
    return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") " << std::hex << s.colour;
}

class UVWires : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // A 100 x 100 view at (10, 20) over a 100 x 100 texel target: uv (u, v) is drawn at
        // (10 + 100 u, 20 + 100 (1 - v)).
        GlobalRTX = GlobalRTY = 100;
        TexPreviewL = TexPreviewH = 100;
        ScaleUV = 1;
        ShiftU = ShiftV = 0;
        BaseUVX = 10;
        BaseUVY = 20;
        CurViewRT = 0;
        comms::s_RsLines2D.SetCount(0);
    }
    void TearDown() override {
        PMS.FaceVerts.reset();
        PMS.BaseFaceVerts.reset();
        PMS.UVVerts.Clear();
        PMS.Faces.Clear();
        PMS.ParentList.Clear();
        PMS.InvParentList.Clear();
        comms::s_RsLines2D.SetCount(0);
        DrawWF = 0;
        InterfaceFixture::TearDown();
    }
    static unsigned Corner(float u, float v) {
        VertexUV c{};
        c.u = u;
        c.v = v;
        return unsigned(PMS.UVVerts.Add(c));
    }
    // A face of the paint mesh with its loop (first corner repeated at the end) under `loops`.
    static void Loop(uni_hash<unsigned int, unsigned int, 1470993, 512>& loops, unsigned key,
                     const std::vector<unsigned>& corners) {
        for (unsigned c : corners) loops.add(key, c);
        loops.add(key, corners.front());
    }
    static OneFace& Face(int rt, bool visible, unsigned char openEdges) {
        OneFace f = OneFace::Fresh();
        f.RTIdx = short(rt);
        f.Visible = visible;
        f.UVBorder = openEdges;
        return PMS.Faces[PMS.Faces.Add(f)];
    }
    static std::vector<Segment> Drawn() {
        std::vector<Segment> out;
        const float h = comms::rsScreenHeight();
        for (int k = 0; k + 1 < comms::s_RsLines2D.Count(); k += 2) {
            const auto &a = comms::s_RsLines2D[k], &b = comms::s_RsLines2D[k + 1];
            // Back from the vertex colour to the packed colour (red and blue swap places).
            out.push_back({a.Pos.x, h - a.Pos.y, b.Pos.x, h - b.Pos.y, comms::rsVertexColor(a.Color)});
        }
        return out;
    }
};

TEST_F(UVWires, PaintFacesOfTheTargetShownWithTheirOpenEdgesInCyan) {
    const unsigned a = Corner(0.2f, 0.8f), b = Corner(0.6f, 0.8f), c = Corner(0.6f, 0.4f), d = Corner(0.2f, 0.4f);
    Face(0, true, 0x05);  // edges 0 and 2 open
    Loop(PMS.FaceVerts, 0, {a, b, c, d});
    Face(1, true, 0);     // another target
    Loop(PMS.FaceVerts, 1, {a, b, c});
    Face(0, false, 0);    // hidden
    Loop(PMS.FaceVerts, 2, {a, b, c});
    DrawWF = 2;
    DrawUVWires();
    const std::vector<Segment> want = {{30, 40, 70, 40, kCyan},
                                       {70, 40, 70, 80, kYellow},
                                       {70, 80, 30, 80, kCyan},
                                       {30, 80, 30, 40, kYellow}};
    EXPECT_EQ(Drawn(), want);
}

TEST_F(UVWires, BaseFacesStandForTheirFirstPaintFace) {
    const unsigned a = Corner(0.1f, 0.9f), b = Corner(0.5f, 0.9f), c = Corner(0.5f, 0.5f);
    Face(0, true, 0x01);
    Face(0, false, 0x01);
    Face(0, true, 0x07);
    // Base face 0 became paint face 2 (visible, its open edges not its own); base face 1 has no
    // paint face and stands for face 1, which is hidden.
    PMS.ParentList.Add(0u);
    PMS.ParentList.Add(0xFFFFFFFFu);
    PMS.ParentList.Add(0u);
    PMS.InvParentList.Add(2);
    PMS.InvParentList.Add(-1);
    Loop(PMS.BaseFaceVerts, 0, {a, b, c});
    Loop(PMS.BaseFaceVerts, 1, {a, c, b});
    DrawWF = 1;
    DrawUVWires();
    const std::vector<Segment> want = {{20, 30, 60, 30, kYellow}, {60, 30, 60, 70, kYellow}, {60, 70, 20, 30, kYellow}};
    EXPECT_EQ(Drawn(), want);
}

TEST_F(UVWires, EdgesWithBothEndsOutsideTheViewAndMissingCornersAreLeftOut) {
    // Inside (0.5, 0.5), then two corners beyond the right edge, then one the mesh lacks.
    const unsigned in = Corner(0.5f, 0.5f), out1 = Corner(1.5f, 0.5f), out2 = Corner(1.5f, 0.2f);
    Face(0, true, 0);
    Loop(PMS.FaceVerts, 0, {in, out1, out2, 999});
    DrawWF = 2;
    DrawUVWires();
    // in-out1 crosses the edge; out1-out2 is outside; out2-999 and 999-in are broken off.
    const std::vector<Segment> want = {{60, 70, 160, 70, kYellow}};
    EXPECT_EQ(Drawn(), want);
}

TEST_F(UVWires, NothingWithoutAWireMode) {
    const unsigned a = Corner(0.2f, 0.2f), b = Corner(0.4f, 0.4f);
    Face(0, true, 0);
    Loop(PMS.FaceVerts, 0, {a, b});
    DrawWF = 0;
    DrawUVWires();
    EXPECT_TRUE(Drawn().empty());
}

} // namespace
