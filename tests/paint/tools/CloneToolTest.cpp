// The clone tool: its mapping of destination to source positions, the picking of the source
// relation, the members its panel shows, and its per-point callbacks sampling a source picture
// whose cells the tests fill by hand.
#include "tests/paint/tools/PenPointRecords.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/IRenderSystem.h"
#include "paint/tools/CloneTool.h"
#include "paint/tools/TopoSymmTool.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/modificator/RecordingRender.h"

#include <cmath>

namespace {

using C = CloneTool;
using comms::cVec3;
using pentest::TexelRecord;
using pentest::VertexRecord;

// The tool's settings are static and would carry over from one test to the next, so the fixtures
// call this both before and after each test. The symmetry mask belongs to the general pen but
// decides what the clone tool does, so it is reset here too.
void ResetClone() {
    C::CloneType = C::kTranslate;
    C::Dx = 0;
    // This offset moves the source far above the screen. Tests that sample the picture have to set
    // their own.
    C::Dy = -5000;
    C::SymmCx = C::SymmCy = 0;
    C::NumSectors = 4;
    C::CCW = true;
    C::DepthOpacity = C::ColorOpacity = 1;
    C::ThroughAllLayers = false;
    C::IncludingLayer0 = true;
    C::DirX = 1;
    C::DirY = 0;
    C::AltCx = C::AltCy = 0;
    // Drops the captured cells, so no test can sample a picture filled by another.
    C::PBUFF.Clear();
    GeneralPen::SymmetryMask = 0;
}

void ExpectAt(Vector2D got, float x, float y, const char* what) {
    // The rotations go through rounded sines and cosines, so an exact comparison would fail.
    EXPECT_NEAR(got.x, x, 1e-3) << what;
    EXPECT_NEAR(got.y, y, 1e-3) << what;
}

class CloneMapping : public ::testing::Test {
protected:
    void SetUp() override { ResetClone(); }
    void TearDown() override { ResetClone(); }
};

TEST_F(CloneMapping, EachTypeMapsADestinationToItsSource) {
    struct Case {
        int Type;
        float Dx, Dy, Cx, Cy, DirX, DirY;
        int Sectors;
        bool Ccw;
        Vector2D P, Want;
        const char* What;
    };
    // The mirror keeps the part of P - C along the direction and negates the rest: (10, 20)
    // becomes (10, -20), which gives (60, 30). A sector turn is a full circle divided by the
    // sector count, so 4 sectors take (10, 0) to (0, 10). The order of the type 3 rows matters:
    // sectors go 4, 4, 2, 4 and the turn changes sides, so a rotation kept from the row before
    // would fail.
    const Case cases[] = {
        {0, 30, -20, 0, 0, 1, 0, 4, true, {100, 100}, {130, 80}, "translation by the offset"},
        {1, 0, 0, 50, 50, 1, 0, 4, true, {60, 70}, {60, 30}, "mirror in the horizontal line through the centre"},
        {1, 0, 0, 50, 50, 0, 1, 4, true, {60, 70}, {40, 70}, "mirror in the vertical line"},
        {1, 0, 0, 50, 50, 0, 0, 4, true, {60, 70}, {60, 70}, "a mirror without direction is the identity"},
        {2, 0, 0, 50, 50, 1, 0, 4, true, {60, 70}, {40, 30}, "point inversion through the centre"},
        {3, 0, 0, 50, 50, 1, 0, 4, true, {60, 50}, {50, 60}, "a quarter turn counter-clockwise"},
        {3, 0, 0, 50, 50, 1, 0, 4, false, {60, 50}, {50, 40}, "a quarter turn the other way"},
        {3, 0, 0, 50, 50, 1, 0, 2, true, {60, 50}, {40, 50}, "a half turn: the cache follows the sector count"},
        {3, 0, 0, 50, 50, 1, 0, 4, true, {60, 50}, {50, 60}, "and returns to the quarter turn"},
        {4, 30, 30, 50, 50, 1, 0, 4, true, {60, 70}, {60, 70}, "symmetry copy samples in place"},
        {5, 30, 30, 50, 50, 1, 0, 4, true, {60, 70}, {0, 0}, "pen copy has no screen mapping"},
        {9, 30, 30, 50, 50, 1, 0, 4, true, {60, 70}, {0, 0}, "an unknown type maps to the origin"},
    };
    for (const Case& c : cases) {
        C::CloneType = c.Type;
        C::Dx = c.Dx;
        C::Dy = c.Dy;
        C::SymmCx = c.Cx;
        C::SymmCy = c.Cy;
        C::DirX = c.DirX;
        C::DirY = c.DirY;
        C::NumSectors = c.Sectors;
        C::CCW = c.Ccw;
        ExpectAt(C::GetClonePos(c.P), c.Want.x, c.Want.y, c.What);
        // The in-place form has to agree with the one that returns its result, also for the types
        // that map to the origin.
        Vector2D p = c.P;
        C::TransformClonePos(p);
        ExpectAt(p, c.Want.x, c.Want.y, c.What);
    }
}

TEST_F(CloneMapping, ACtrlClickAndTheFirstPressFixTheTranslation) {
    // Before any Ctrl click the source is the screen origin.
    C::OnFirstClick(Vector2D{40, 25});
    // The press sets the offset to the picked point less the cursor, here (0, 0) - (40, 25) =
    // (-40, -25).
    ExpectAt(C::GetClonePos(Vector2D{40, 25}), 0, 0, "the first stroke takes its paint from (0, 0)");

    C::OnCtrlClick(Vector2D{300, 200});
    EXPECT_EQ(C::SymmCx, 0) << "a translation's Ctrl click does not move the centre";
    // The relation follows the cursor until the press: the cursor's source is the picked point.
    for (Vector2D cursor : {Vector2D{10, 10}, Vector2D{120, 60}}) {
        // Each call works the offset out again from the same picked point: first (290, 190), then
        // (180, 140). The last one stays in force.
        C::OnFirstClick(cursor);
        ExpectAt(C::GetClonePos(cursor), 300, 200, "the marker stays on the picked source");
    }
    EXPECT_FLOAT_EQ(C::Dx, 180);
    EXPECT_FLOAT_EQ(C::Dy, 140);
    ExpectAt(C::GetClonePos(Vector2D{0, 0}), 180, 140, "the offset holds everywhere");
}

TEST_F(CloneMapping, TheMirrorLineRunsThroughTheCentreAtRightAnglesToTheFirstPress) {
    C::CloneType = C::kMirror;
    C::OnCtrlClick(Vector2D{50, 50});
    EXPECT_FLOAT_EQ(C::SymmCx, 50);
    EXPECT_FLOAT_EQ(C::SymmCy, 50);
    // The press lies (10, 0) from the centre. Turned by a right angle and brought to length 1,
    // this gives the line's direction (0, -1), so the mirror flips x and leaves y alone.
    C::OnFirstClick(Vector2D{60, 50});
    EXPECT_NEAR(C::DirX, 0, 1e-6);
    EXPECT_NEAR(C::DirY, -1, 1e-6);
    ExpectAt(C::GetClonePos(Vector2D{60, 50}), 40, 50, "the press point takes paint across the line");
    ExpectAt(C::GetClonePos(Vector2D{50, 80}), 50, 80, "points on the line are their own source");
    Vector2D d{0, 0};
    EXPECT_TRUE(C::GetBasicDir(d));
    // A first press exactly on the centre leaves no direction: the mapping is the identity.
    C::OnFirstClick(Vector2D{50, 50});
    // A press on the centre has length 0 and cannot be normalised. The direction has to become
    // exactly zero, which the mapping takes as no mirror.
    EXPECT_EQ(C::DirX, 0);
    EXPECT_EQ(C::DirY, 0);
    ExpectAt(C::GetClonePos(Vector2D{70, 20}), 70, 20, "identity");
}

TEST_F(CloneMapping, CentreAndDirectionAreShownOnlyWhereTheTypeHasThem) {
    struct Case {
        int Type;
        bool Point, Dir;
    };
    // Only the mirror has a direction. Symmetry copy does show a centre, although a Ctrl click
    // does not move it, as the loop further down checks.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {3, true, false}, {4, true, false}};
    C::SymmCx = 7;
    C::SymmCy = 8;
    for (const Case& c : cases) {
        C::CloneType = c.Type;
        Vector2D p{0, 0}, d{0, 0};
        EXPECT_EQ(C::GetBasicPoint(p), c.Point) << c.Type;
        EXPECT_EQ(C::GetBasicDir(d), c.Dir) << c.Type;
        // The point is compared only where the type has one.
        if (c.Point) ExpectAt(p, 7, 8, "the centre");
    }
    // Ctrl clicks of symmetry copy and pen copy change nothing.
    for (int type : {4, 5}) {
        C::CloneType = type;
        C::OnCtrlClick(Vector2D{1, 2});
        C::OnFirstClick(Vector2D{3, 4});
    }
    // The values expected here are the 7 set above and the defaults from ResetClone.
    EXPECT_EQ(C::SymmCx, 7);
    EXPECT_EQ(C::AltCx, 0);
    EXPECT_EQ(C::Dx, 0);
    EXPECT_EQ(C::DirX, 1);
}

TEST_F(CloneMapping, ThePanelShowsTheMembersOfTheCurrentType) {
    struct Case {
        int Type, SymmMask;
        bool AllLayers;
        unsigned Want;
    };
    // Bits 1 and 4 are in each row. Bit 8 comes with translation, 16 with inversion and sectors,
    // 32 with sectors, and 64 with the types other than pen copy. Bit 2 appears in the two rows
    // with a symmetry mask, 128 in the row with all layers on. The last row is therefore 1 + 2 + 4
    // + 8 + 64 + 128 = 207.
    const Case cases[] = {
        {0, 0, false, 1 | 4 | 8 | 64},   {1, 0, false, 1 | 4 | 64},       {2, 0, false, 1 | 4 | 16 | 64},
        {3, 0, false, 1 | 4 | 16 | 32 | 64}, {4, 1, false, 3 | 4 | 64},   {5, 0, false, 1 | 4},
        {0, 2, true, 3 | 4 | 8 | 64 | 128},
    };
    for (const Case& c : cases) {
        C::CloneType = c.Type;
        GeneralPen::SymmetryMask = c.SymmMask;
        C::ThroughAllLayers = c.AllLayers;
        EXPECT_EQ(m_CloneTool.GetClassMask(), c.Want) << "type " << c.Type;
    }
}

TEST_F(CloneMapping, TheTypesAreTheEnumeratorsPositions) {
    C::FillCloneTypes();
    // A second call must not add the names again, or there would be twelve.
    C::FillCloneTypes();
    Enumerator* e = ENUM.Get("CLONE_TYPE");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetAmount(), 6) << "filled once";
    const char* names[] = {"CLONE_TRANSLATE", "CLONE_MIRROR", "CLONE_INVERT", "CLONE_SECTOR", "SymmetryCopyMode",
                           "SC_PEN_COPY"};
    // The position in the list is the number stored in CloneType, so changing the order would give
    // a stored type another meaning.
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(e->GetStr(i), names[i]);
}

// The callbacks on a point at the scene origin, which the orthographic view puts at screen
// pixel (400, 300), in cell (12, 9) of the picture.
class ClonePoints : public pentest::PenPoints {
protected:
    void SetUp() override {
        PenPoints::SetUp();
        ResetClone();
        // With both offsets at 0 the source is the point's own pixel.
        C::Dy = 0;
        InitVP = Rct{0, 0, 800, 600};
        // The origin projects to the middle of the 800 by 600 viewport. Cells are 32 pixels wide,
        // so 400 / 32 = 12.5 and 300 / 32 = 9.375 give cell (12, 9).
        IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, 0, 0, 0, 1));
        PMS.Scale = 1;
        // Each test switches on only the channels it checks, so the others cannot alter the point.
        GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = false;
    }
    void TearDown() override {
        ResetClone();
        GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = true;
        PenPoints::TearDown();
    }
    /// Every pixel of cell (kx, ky) holds `pix`, and the cell counts as captured.
    static void FillCell(unsigned kx, unsigned ky, const PixCell& pix) {
        // The whole cell gets one value, so a sample between pixels gives that value too.
        for (unsigned y = 0; y < 32; ++y)
            for (unsigned x = 0; x < 32; ++x) *C::PBUFF.GetPix0(kx * 32 + x, ky * 32 + y) = pix;
        (*C::PBUFF.Cells.get(bi_DWORD{kx, ky}, 0, false))->Valid = true;
    }
    // Colours run blue, green, red and, like the specular, from 0 to 255; opacity runs from 0 to
    // 1.
    static PixCell Pix(float depth, float b, float g, float r, float specular, float opacity) {
        PixCell p;
        p.Depth = depth;
        p.Color[0] = b;
        p.Color[1] = g;
        p.Color[2] = r;
        p.Specular = specular;
        p.Opacity = opacity;
        return p;
    }
};

TEST_F(ClonePoints, APointTakesTheSampleAtItsSourcePosition) {
    FillCell(12, 9, Pix(1, 0, 0, 0, 0, 1));
    FillCell(14, 9, Pix(3, 0, 0, 0, 0, 1));
    GeneralPen::EnableChannel[0] = true;
    struct Case {
        float Dx;
        float Want;
    };
    // An offset of 64 pixels is two cells: 464 / 32 = 14.5, so cell 14 with depth 3 is read. With
    // -5000 the source lies off the picture and gives depth 0, though the point still counts as
    // reached with weight 1.
    for (const Case& c : {Case{0, 1}, Case{64, 3}, Case{-5000, 0}}) {
        C::Dx = c.Dx;
        TexelRecord t;
        t.StartStroke();
        EXPECT_FLOAT_EQ(C::ModifyPointPL(1, t.P, 1, 1), 1);
        EXPECT_FLOAT_EQ(t.Layer.Depth, c.Want) << "offset " << c.Dx;
    }
}

TEST_F(ClonePoints, FrozenTexelsTakeLessAndAFullyFrozenOneNothing) {
    FillCell(12, 9, Pix(2, 0, 0, 0, 0, 1));
    GeneralPen::EnableChannel[0] = true;
    struct Case {
        unsigned short Freeze;
        float Weight;
    };
    // The weight is 1 - Freeze / 65535. For 32768 that is just under 0.5, hence the tolerance.
    for (const Case& c : {Case{0, 1}, Case{32768, 0.5f}, Case{65535, 0}}) {
        TexelRecord t;
        t.Sum.Freeze = c.Freeze;
        t.StartStroke();
        EXPECT_NEAR(C::ModifyPointPL(1, t.P, 1, 1), c.Weight, 1e-4) << c.Freeze;
        EXPECT_NEAR(t.Layer.Depth, 2 * c.Weight, 1e-4) << c.Freeze;
    }
    // Outside the pen disc nothing changes.
    TexelRecord out;
    // The rim of the disc, where the callback returns 0 before it changes the texel.
    out.P.X = 1;
    out.StartStroke();
    EXPECT_EQ(C::ModifyPointPL(1, out.P, 1, 1), 0);
    EXPECT_EQ(out.Layer.Depth, 0);
}

TEST_F(ClonePoints, WithSpecularOnTheColourOfATexelGetsHalfTheWeight) {
    // White at full opacity laid over opaque black, at half colour opacity.
    FillCell(12, 9, Pix(0, 255, 255, 255, 200, 1));
    C::ColorOpacity = 0.5f;
    GeneralPen::EnableChannel[1] = true;
    int blue[2] = {0, 0};
    for (int specular = 0; specular < 2; ++specular) {
        // Both rounds use the same picture and the same opacity, so the channel alone makes the
        // difference. Without specular, blue is 255 * 0.5 = 127.5, cut to 127. With it the weight
        // halves again: 255 * 0.25 = 63.75, cut to 63, and the specular is 200 * 0.25 = 50.
        GeneralPen::EnableChannel[3] = specular != 0;
        TexelRecord t;
        t.Layer.Color = 0xFF000000u;
        t.StartStroke();
        const float w = C::ModifyPointPL(1, t.P, 1, 1);
        EXPECT_FLOAT_EQ(w, specular ? 0.5f : 1.0f);
        blue[specular] = int(t.Layer.Color & 0xFF);
        EXPECT_EQ(t.Layer.Color >> 24, 255u) << "stays opaque";
        if (specular) {
            EXPECT_EQ(t.Layer.Specular, 50) << "half of the way to half the source";
        }
    }
    EXPECT_EQ(blue[0], 127);
    EXPECT_EQ(blue[1], 63);
}

TEST_F(ClonePoints, AnEmptyTexelTakesTheSourceColourAtTheSourceOpacity) {
    FillCell(12, 9, Pix(0, 10, 20, 30, 0, 0.5f));
    GeneralPen::EnableChannel[1] = true;
    TexelRecord t;
    // The texel is black but fully transparent, so its black must not darken the result. The
    // colour arrives whole, and only the opacity is scaled: 255 * 0.5 = 127.5, cut to 127.
    t.Layer.Color = 0x00000000u;
    t.StartStroke();
    C::ModifyPointPL(1, t.P, 1, 1);
    EXPECT_EQ(t.Layer.Color, 0x7F1E140Au) << "opacity 127, red 30, green 20, blue 10";
}

TEST_F(ClonePoints, VertexDepthIsClonedOnlyAboveTheBaseLayer) {
    FillCell(12, 9, Pix(2, 0, 0, 0, 0, 1));
    GeneralPen::EnableChannel[0] = true;
    struct Case {
        int Layer;
        float DepthOpacity, Start, Want;
    };
    // On layer 0 the vertex keeps its depth although the callback still returns 1. The last row
    // blends half way from the start depth 4 to the sampled 2, which gives 3.
    const Case cases[] = {{0, 1, 0, 0}, {1, 1, 0, 2}, {1, 0.5f, 4, 3}};
    for (const Case& c : cases) {
        PMS.CurrLayer = c.Layer;
        C::DepthOpacity = c.DepthOpacity;
        VertexRecord v;
        v.Start.Disp = cVec3(0, 0, c.Start);
        EXPECT_FLOAT_EQ(C::ModifyPoint(1, v.P, 1, 1), 1);
        EXPECT_FLOAT_EQ(v.Layer.Disp.z, c.Want) << "layer " << c.Layer;
    }
    // The texel depth is cloned whatever the layer.
    PMS.CurrLayer = 0;
    // The last case left 0.5 here, which would give a depth of 1 instead of 2.
    C::DepthOpacity = 1;
    TexelRecord t;
    t.StartStroke();
    C::ModifyPointPL(1, t.P, 1, 1);
    EXPECT_FLOAT_EQ(t.Layer.Depth, 2);
}

TEST_F(ClonePoints, VertexColourBlendsByTheOpacityOfThePoint) {
    FillCell(12, 9, Pix(0, 200, 100, 50, 40, 1));
    struct Case {
        bool Colour, Specular;
        float Opacity;
        unsigned Want;
        float WantWeight;
    };
    // The point starts at blue 0, green 0, red 0, specular 0x10 with weight 1 from the pen; a
    // half-opaque point still takes the whole sample (w2 = 1 - 0 * A).
    const Case cases[] = {
        {true, true, 0, 0x283264C8u, 1},
        {true, false, 0.5f, 0x103264C8u, 1},
        {false, true, 1, 0x28000000u, 1},
    };
    for (const Case& c : cases) {
        GeneralPen::EnableChannel[1] = c.Colour;
        GeneralPen::EnableChannel[3] = c.Specular;
        VertexRecord v;
        // For a vertex the top byte is the specular. The sample's 40, 50, 100, 200 read as
        // 0x283264C8; with the specular channel off the point's own 0x10 stays on top, and with
        // colour off the lower three bytes stay zero.
        v.Layer.Color = 0x10000000u;
        v.Layer.Opacity = c.Opacity;
        v.StartStroke();
        EXPECT_FLOAT_EQ(C::ModifyPoint(1, v.P, 1, 1), c.WantWeight);
        EXPECT_EQ(v.Layer.Color, c.Want) << c.Colour << c.Specular;
        // The opacity ends at 1 whether the point started at 0, 0.5 or 1.
        EXPECT_FLOAT_EQ(v.Layer.Opacity, 1);
    }
    // Half-frozen: w = 0.5, so a transparent point blends by 1 - 0.5 * 0 = 1, an opaque one by
    // 1 - 0.5 * 1 = 0.5.
    GeneralPen::EnableChannel[1] = true;
    GeneralPen::EnableChannel[3] = false;
    VertexRecord v;
    v.Surface.Freeze = 0.5f;
    v.Layer.Opacity = 1;
    v.StartStroke();
    EXPECT_FLOAT_EQ(C::ModifyPoint(1, v.P, 1, 1), 0.5f);
    // Blue goes half way from 0 to the sampled 200.
    EXPECT_EQ(v.Layer.Color & 0xFFu, 100u);
}

// The frame step's fallbacks on a one-quad scene mesh.
class CloneFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClone();
        PMS.Clear(true);
        meshtest::BuildGrid(PMS, 1, 1, 0);
        // Leaves the mesh without a topological symmetry, the state that pen copy has to fall back
        // from.
        TopoSymmTool::Order1.Clear();
        BasicTool::InstallTool(&m_TopoSymmTool, "TopoSymmTool");
        // No tool is active at the start, so a tool found active later was opened by the code
        // under test.
        BasicTool::DeactivateAll();
    }
    void TearDown() override {
        // Drops answers that a test scripted but did not use, so they cannot answer a later test's
        // box.
        comms::cMessageBoxHost::ClearScript();
        BasicTool::DeactivateAll();
        // ResetClone resets only the symmetry mask, not the type.
        GeneralPen::SymmetryType = 0;
        PMS.Clear(true);
        ResetClone();
    }
};

TEST_F(CloneFrame, PenCopyWithoutATopologicalSymmetryFallsBackAndOffersItsTool) {
    struct Case {
        int Answer;
        bool Opened;
    };
    // Answer 1 accepts the offer and opens the tool, 2 declines it. The type goes back to
    // translation either way.
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        // Closes the tool that the round before may have opened.
        BasicTool::DeactivateAll();
        C::CloneType = C::kPenCopy;
        comms::cMessageBoxHost::ScriptAnswers({c.Answer});
        m_CloneTool.Process();
        EXPECT_EQ(C::CloneType, C::kTranslate) << "answer " << c.Answer;
        EXPECT_EQ(m_TopoSymmTool.IsActive(), c.Opened) << "answer " << c.Answer;
    }
    // An empty scene mesh: the frame does nothing.
    PMS.Clear(true);
    // The type has to survive, which shows that the empty mesh is noticed before the fallback is
    // tried.
    C::CloneType = C::kPenCopy;
    m_CloneTool.Process();
    EXPECT_EQ(C::CloneType, C::kPenCopy);
}

TEST_F(CloneFrame, SymmetryCopyWithoutASymmetryTurnsOnTheMirrorInX) {
    RecordingRender render;
    C::CloneType = C::kSymmetryCopy;
    GeneralPen::SymmetryMask = 0;
    // Accepting the offer sets the mask to 1, the mirror in x, so the copy has a source to take
    // from.
    comms::cMessageBoxHost::ScriptAnswers({1});
    m_CloneTool.Draw();
    EXPECT_EQ(GeneralPen::SymmetryMask, 1);
    EXPECT_EQ(GeneralPen::SymmetryType, 1);
    EXPECT_STREQ(m_CloneTool.GetWorkHint(), "CLONE_SYMM_TOOL_WORK_HINT") << "symmetry copy is in force";
    C::CloneType = C::kTranslate;
    m_CloneTool.Draw();
    EXPECT_STREQ(m_CloneTool.GetWorkHint(), "CLONE_TOOL_WORK_HINT");
}

// The view of mirror copy `flags` as the pen switches to it.
comms::cMat4 MirroredView(int flags) {
    // The view is copied while the mirror is pushed, because the renderer hands out a pointer and
    // the pop changes the view back. Push and pop must be given the same flags.
    GeneralPen::PushSymmParam(flags);
    const comms::cMat4 m = *IRS->GetWorldViewProjTM();
    GeneralPen::PopSymmParam(flags);
    return m;
}

TEST_F(CloneFrame, SymmetryCopyTakesItsSourceFromTheLastMirrorCopyInOrder) {
    InitVP = Rct{0, 0, 800, 600};
    // The view is shifted and the symmetry centre lies off the origin, so the mirror copies get
    // different matrices and a wrong choice shows.
    IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, 0.1f, 0.2f, 0, 1));
    GeneralPen::SymmCenter = comms::cVec3(0.5f, 0.5f, 0);
    C::CloneType = C::kSymmetryCopy;
    struct Case {
        int Mask, Last;
    };
    // The last copy is not simply the one with the highest flags: masks 5 and 6 end with the
    // single mirrors 1 and 2, while mask 3 ends with the double mirror 3.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{5, 1}, Case{6, 2}}) {
        GeneralPen::SymmetryMask = c.Mask;
        // This call makes the tool store the view of its source in PBUFF.Proj. The expected view
        // is worked out afterwards by the pen's own push.
        m_CloneTool.OnRectSelectionEnd(Rct{0, 0, 10, 10});
        const comms::cMat4 want = MirroredView(c.Last);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(C::PBUFF.Proj(i, j), want(i, j)) << "mask " << c.Mask;
    }
    // If these two were equal, the rows for masks 3 and 5 could not tell the right copy from the
    // wrong one.
    EXPECT_FALSE(MirroredView(3) == MirroredView(1)) << "the copies' views differ";
    // Neither TearDown nor ResetClone restores the centre, so it is put back here.
    GeneralPen::SymmCenter = comms::cVec3::Zero;
}

} // namespace
