// The paint shift of square quad grids: whole faces' paint moves by the shift and back on undo,
// and meshes that are not square grids of equal square quads get the message and keep their paint.
#include "../texels/PtexFixture.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "paint/aux/WrapTool.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"

#include "UndoFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using A = ModalAnswers;

// The colour that names a face's original paint.
unsigned Paint(int face) { return 0xFF000000u | unsigned(face + 1); }

// The tests work on the one global mesh PMS, so each starts and ends with it cleared. Grid fills
// the mesh, PerformShift or PerformCommand of m_WrapTool changes it, and PaintOf reads back one
// colour per face for comparison. Message boxes are answered from the list given to A::Script, and
// what they said is collected in A::Texts.
class WrapShift : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves undo null. GoogleTest still runs TearDown after a skip, so
        // everything there has to work without the rest of SetUp.
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        // UndoFolder registers the maker, and its destructor deletes whatever is in
        // UndoMaster::Makers, so the test must not delete it.
        undo = std::make_unique<UndoFolder>(std::initializer_list<BasicUndoMaker*>{new Offset_Undo});
        PMS.Clear(true);
    }
    void TearDown() override {
        A::Stop();
        A::Texts().clear();
        PMS.Clear(true);
        // Destroying the folder removes the undo steps and puts the work path and the current
        // folder back, so the next test starts at its own step count.
        undo.reset();
    }
    // side x side quads with consistent texture coordinates; every face a w x w grid and a second
    // layer record, both painted with the face's colour.
    static void Grid(int side, int w) {
        ptextest::BuildRow(PMS, side * side, 0, 1, side);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            OneFace& face = PMS.Faces[f];
            // Points and each layer record hold w * w elements, so both sizes must be w for texel
            // indices to stay inside the arrays.
            face.TexW = face.TexH = short(w);
            face.Points = new SurfPoint3D[size_t(w * w)]();
            for (int i = 0; i < w * w; ++i) face.Points[i].Color = Paint(f);
            // Both records start with the face's own colour. A shift moves record 1 and leaves
            // record 0, so the same starting paint shows which of the two moved.
            for (int k = 0; k < 2; ++k) {
                OneFaceLayer record{new OneLayerPoint[size_t(w * w)](), k, nullptr};
                for (int i = 0; i < w * w; ++i) record.Points[i].Color = Paint(f);
                InsertFaceLayer(face, k, record);
            }
        }
    }
    static std::vector<unsigned> PaintOf(bool layer) {
        std::vector<unsigned> out;
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            const OneFace& face = PMS.Faces[f];
            // One texel stands for the whole face, which is enough only because Grid paints a face
            // in a single colour. A face without a second record reads as 0, which Paint never
            // returns.
            out.push_back(layer ? (face.NumLayers > 1 ? face.Layers[1].Points[0].Color : 0) : face.Points[0].Color);
        }
        return out;
    }
    std::unique_ptr<UndoFolder> undo;
};

TEST_F(WrapShift, HalfAlongUMovesColumnTwoOnAndUndoMovesItBack) {
    Grid(4, 4);
    const std::vector<unsigned> before = PaintOf(false);
    // PerformShift is called directly here, so the test drops the undo step itself, before the
    // shift and with the same amounts. The Undo below depends on it.
    Offset_Undo::Drop(0.5f, 0);
    m_WrapTool.PerformShift(0.5f, 0, false);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Half of four columns is two, and the column wraps within its row: face 3 (row 0,
            // column 3) takes the paint of column (3 + 2) % 4 = 1.
            const int d = r * 4 + c, s = r * 4 + (c + 2) % 4;
            EXPECT_EQ(PaintOf(false)[size_t(d)], Paint(s)) << r << ", " << c;
            EXPECT_EQ(PaintOf(true)[size_t(d)], Paint(s)) << r << ", " << c;
            EXPECT_EQ(PMS.Faces[d].Layers[0].Points[0].Color, Paint(d)) << "the first record stays";
        }
    UndoMaster::Undo();
    EXPECT_EQ(PaintOf(false), before);
    EXPECT_EQ(PaintOf(true), before);
    EXPECT_TRUE(A::Texts().empty());
}

TEST_F(WrapShift, ShiftsTruncateToWholeFacesAndInvertedShiftsGoTheOtherWay) {
    Grid(4, 2);
    // Along u, 0.1 * 4 = 0.4 truncates to no column; along v, 0.5 * 4 gives two rows.
    m_WrapTool.PerformShift(0.1f, 0.5f, false);  // du 0, dv 2: only the rows move
    // Two rows of four faces are eight places on, wrapped over the grid: face 12 takes the paint
    // of face (12 + 8) % 16 = 4.
    for (int f = 0; f < 16; ++f) EXPECT_EQ(PaintOf(false)[size_t(f)], Paint((f + 8) % 16)) << f;
    PMS.Clear(true);
    Grid(8, 2);
    m_WrapTool.PerformShift(-0.25f, 0, false);  // du -2
    // Adding 6 is the same as going back 2 modulo 8 and keeps the left side of % from being
    // negative: column 0 reads column 6, and column 2 reads column 0.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(PaintOf(false)[size_t(c)], Paint((c + 6) % 8)) << c;
}

TEST_F(WrapShift, MeshesThatAreNotSquareGridsGetTheMessageAndKeepTheirPaint) {
    const std::string wanted = TextManager::GetText("NO_SQUARE");
    struct Case {
        const char* what;
        int side, w;
        // A plain function pointer is enough because the lambdas capture nothing and work on the
        // global mesh.
        void (*spoil)();
    };
    const Case cases[] = {
        {"15 faces", 4, 2, [] { PMS.Faces.NValues = 15; }},
        {"faces of different texel sizes", 4, 2, [] { PMS.Faces[3].TexW = PMS.Faces[3].TexH = 1; }},
        {"a face that is not square", 4, 2, [] { PMS.Faces[5].TexH = 1; }},
        {"a triangle among the faces", 4, 2,
         [] {
             // The corners are read before RemoveFace takes the face away. The new ring then names
             // its first corner again at the end, as OrientedGrid does with five entries for a
             // quad, and FinalizeFace comes after the last corner.
             DynArray<unsigned int, 15> ring;
             PMS.GetFaceVerts(5u, ring);
             const unsigned a = ring[0], b = ring[1], c = ring[2];
             PMS.RemoveFace(5u);
             for (unsigned k : {a, b, c, a}) PMS.AddFaceVertex(5u, k);
             PMS.FinalizeFace(5u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PMS.Clear(true);
        Grid(c.side, c.w);
        c.spoil();
        // Taken after the spoiling, so the comparison covers only what PerformShift does, and the
        // list is as long as the spoiled face count.
        const std::vector<unsigned> before = PaintOf(false);
        A::Texts().clear();
        // One Enter closes the one message box that is expected.
        A::Script({{A::kEnter}});
        m_WrapTool.PerformShift(0.5f, 0.5f, false);
        EXPECT_EQ(PaintOf(false), before);
        // Must be an ASSERT, because the next line indexes the first text.
        ASSERT_EQ(A::Texts().size(), 1u);
        EXPECT_NE(A::Texts()[0].find(wanted), std::string::npos) << A::Texts()[0];
        // Undoes the shortened count of the first case, so that the Clear of the next round sees
        // all the faces again. For the other cases it changes nothing.
        PMS.Faces.NValues = c.side * c.side;
    }
}

// A side x side grid of unit quads in which face f's corner ring starts at corner rot(f) of its
// cell (counter-clockwise from the cell's lowest u and v), walked backwards when flip(f): every
// texture orientation a face of an imported grid may have. The corners are shared.
void OrientedGrid(int side, int w, int (*rot)(int), bool (*flip)(int)) {
    const int columns = side + 1;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) {
            PMS.AddVertexPos(comms::cVec3(float(x), float(y), 0));
            PMS.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            // One index serves position, normal and texture coordinate, since each is added once
            // per corner. This holds only if the mesh is empty at the start. With side 4, the
            // corner at x 2, y 1 is 1 * 5 + 2 = 7.
            c.PosIndex = c.NormalIndex = y * columns + x;
            c.u = c.U0 = float(x) / float(side);
            c.v = c.V0 = float(y) / float(side);
            PMS.AddVertexUV(&c);
        }
    for (int f = 0; f < side * side; ++f) {
        const int x = f % side, y = f / side;
        // For side 4, face 5 lies at x 1, y 1 and has the corners 6, 7, 12, 11.
        const unsigned cell[4] = {unsigned(y * columns + x), unsigned(y * columns + x + 1),
                                  unsigned((y + 1) * columns + x + 1), unsigned((y + 1) * columns + x)};
        unsigned ring[4];
        // Walking backwards adds 4 - k instead of k, so the sum never goes negative. From corner 3
        // the ring is 3, 0, 1, 2 forwards and 3, 2, 1, 0 when flipped.
        for (int k = 0; k < 4; ++k) ring[k] = cell[(rot(f) + (flip(f) ? 4 - k : k)) % 4];
        // The fifth entry repeats the first corner and closes the ring.
        for (int k = 0; k <= 4; ++k) PMS.AddFaceVertex(unsigned(f), ring[k % 4]);
        PMS.FinalizeFace(unsigned(f));
        OneFace& face = PMS.Faces[f];
        face.MtlIdx = 0xFFFF;
        face.RTIdx = -1;
        face.TexW = face.TexH = short(w);
        face.Points = new SurfPoint3D[size_t(w * w)]();
    }
}

// Where texel (x, y) of a face lies within its grid cell, in texture units: the face's texels
// run from its first corner towards its second (x) and towards its fourth (y).
comms::cVec2 InCell(int face, int x, int y, int side, int w) {
    DynArray<unsigned int, 15> ring;
    PMS.GetFaceVerts(unsigned(face), ring);
    const auto uv = [&](int k) { return comms::cVec2(PMS.UVVerts[int(ring[k])].u, PMS.UVVerts[int(ring[k])].v); };
    // The half addresses texel centres: with w 4, texel 0 lies at 0.125 of the edge. Centres still
    // coincide when a face is turned or mirrored, whereas texel corners would not.
    const float a = (float(x) + 0.5f) / float(w), b = (float(y) + 0.5f) / float(w);
    // In a 4 x 4 grid, a face whose ring starts at corner 1 unflipped has its x edge going up and
    // its y edge going left, so its texel (0, 0) lies at (0.21875, 0.03125) in the cell.
    const comms::cVec2 p = uv(0) + (uv(1) - uv(0)) * a + (uv(3) - uv(0)) * b;
    return comms::cVec2(p.x - float(face % side) / float(side), p.y - float(face / side) / float(side));
}

// The colour that names texel (x, y) of face f; `layer` tells the second layer record's apart.
unsigned TexelName(int f, int x, int y, bool layer) {
    // The face takes bits 16 to 29, y the next eight below and x the lowest eight, so x and y must
    // stay under 256. Texel (1, 2) of face 5 is 0x40050201 on the surface and 0x80050201 in the
    // layer.
    return (layer ? 0x80000000u : 0x40000000u) | unsigned(f) << 16 | unsigned(y) << 8 | unsigned(x);
}

TEST_F(WrapShift, PaintKeepsItsPlaceInTheCellWhateverTheFacesTextureOrientation) {
    constexpr int kSide = 4, kW = 4;
    // Eight orientations over the sixteen faces, neighbours differing.
    OrientedGrid(kSide, kW, [](int f) { return (f * 3) % 4; }, [](int f) { return (f / 2) % 2 == 1; });
    for (int f = 0; f < kSide * kSide; ++f) {
        OneFace& face = PMS.Faces[f];
        OneFaceLayer base{new OneLayerPoint[kW * kW](), 0, nullptr}, paint{new OneLayerPoint[kW * kW](), 1, nullptr};
        for (int y = 0; y < kW; ++y)
            for (int x = 0; x < kW; ++x) {
                face.Points[y * kW + x].Color = TexelName(f, x, y, false);
                paint.Points[y * kW + x].Color = TexelName(f, x, y, true);
                base.Points[y * kW + x].Color = 7;
            }
        InsertFaceLayer(face, 0, base);
        InsertFaceLayer(face, 1, paint);
    }
    m_WrapTool.PerformShift(0.25f, 0.5f, false);  // one column and two rows
    for (int d = 0; d < kSide * kSide; ++d) {
        // Face 15 (row 3, column 3) wraps both ways and takes its paint from row 1, column 0,
        // which is face 4. The two have different corner orders, so copying texels index by index
        // would fail below.
        const int s = ((d / kSide + 2) % kSide) * kSide + (d % kSide + 1) % kSide;
        const OneFace& face = PMS.Faces[d];
        ASSERT_EQ(face.NumLayers, 2) << d;
        for (int y = 0; y < kW; ++y)
            for (int x = 0; x < kW; ++x) {
                SCOPED_TRACE(testing::Message() << "face " << d << " texel " << x << ", " << y);
                const comms::cVec2 here = InCell(d, x, y, kSide, kW);
                for (const unsigned name : {face.Points[y * kW + x].Color, face.Layers[1].Points[y * kW + x].Color}) {
                    // The mask 0x3FFF drops the two marker bits, so surface and layer names decode
                    // alike.
                    const int from = int(name >> 16 & 0x3FFF), sx = int(name & 0xFF), sy = int(name >> 8 & 0xFF);
                    ASSERT_EQ(from, s) << "the paint comes from the face one column on and two rows up";
                    const comms::cVec2 there = InCell(s, sx, sy, kSide, kW);
                    // Neighbouring texel centres are 0.0625 apart here, so the tolerance cannot
                    // hide a wrong texel.
                    EXPECT_NEAR(there.x, here.x, 1e-5f);
                    EXPECT_NEAR(there.y, here.y, 1e-5f);
                }
                EXPECT_EQ(face.Layers[0].Points[y * kW + x].Color, 7u) << "the first record stays";
            }
    }
}

TEST_F(WrapShift, DisplacementComesBackFromTheVisibleLayersAlongTheAverageNormal) {
    Grid(2, 2);
    PMS.Scale = 2;
    // The odd normals are deliberately not of unit length. The expected direction is the
    // normalised plain sum, in which they weigh less than the leaning ones.
    for (int i = 0; i < PMS.Normals.NValues; ++i) PMS.Normals[i] = comms::cVec3(0, i % 2 == 0 ? 0.6f : 0, 0.8f);
    OneLayerInfo shown, hidden;
    shown.DepthTransparency = 0.5f;
    shown.EmbossPower = 3;
    hidden.Visible = false;
    hidden.EmbossPower = 5;
    for (int f = 0; f < 4; ++f) {
        OneFace& face = PMS.Faces[f];
        face.Layers[0].Layer = &shown;
        face.Layers[1].Layer = &hidden;
        for (int i = 0; i < 4; ++i) {
            face.Layers[0].Points[i].Disp = comms::cVec3(1, 2, float(f));
            face.Layers[0].Points[i].Opacity = 0.25f;
            // Large values, so that any contribution of the hidden layer would show clearly in the
            // position.
            face.Layers[1].Points[i].Disp = comms::cVec3(100, 100, 100);
            face.Layers[1].Points[i].Opacity = 1;
            // A position far from the result shows that it is computed anew and not added to the
            // old one.
            face.Points[i].Pos = comms::cVec3(9, 9, 9);
        }
    }
    m_WrapTool.PerformShift(0.5f, 0, false);
    // Five of the nine corner normals lean along y.
    comms::cVec3 n(0, 5 * 0.6f, 9 * 0.8f);
    // The sum (0, 3, 7.2) has length 7.8, which gives about (0, 0.385, 0.923).
    n.Normalize();
    const float t = 3 * 0.25f * 2 / 2;  // emboss power x the fifth value x 2 / the scale
    for (int f = 0; f < 4; ++f) {
        const OneFace& face = PMS.Faces[f];
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "face " << f << " texel " << i);
            // The displacement counts by the layer's DepthTransparency of one half, and t is 0.75.
            // Record 0 does not travel with the shift, so z still follows the face's own number:
            // face 3 gives about (0.5, 1.288, 2.192).
            const comms::cVec3 want = comms::cVec3(0.5f, 1, 0.5f * float(f)) + n * t;
            EXPECT_NEAR((face.Points[i].Pos - want).Length(), 0, 1e-5f);
            EXPECT_NEAR((face.Points[i].BaseN - n).Length(), 0, 1e-5f) << "the depth direction is the average normal";
            EXPECT_FLOAT_EQ(face.Layers[0].Points[i].Emboss, t);
            EXPECT_FLOAT_EQ(face.Layers[1].Points[i].Emboss, 0) << "a hidden layer is left as it was";
        }
    }
    PMS.Scale = 1;
}

TEST_F(WrapShift, TheCommandAsksForTheShiftAndCancelChangesNothing) {
    Grid(4, 2);
    const std::vector<unsigned> before = PaintOf(false);
    uv_shift::inv_shift = false;
    // Static so that the lambda can set it without a capture; the separate assignment resets it if
    // the test runs again in the same process.
    static bool shown;
    shown = false;
    A::Script({{A::kEscape, [](BaseClass* panel) { shown = dynamic_cast<uv_shift*>(panel) != nullptr; }}});
    m_WrapTool.PerformCommand(0);
    EXPECT_EQ(PaintOf(false), before);
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "cancel writes no undo step";
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_TRUE(shown) << "the box shows the shift's panel";
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("SHIFT_UV_MSG")), std::string::npos) << A::Texts()[0];

    // The user sets a quarter along u, inverted, and confirms: the paint moves one column back.
    A::Script({{A::kEnter, [](BaseClass*) {
                    // The shift settings are static members, so the callback can change them while
                    // the box is open, before Enter confirms it.
                    uv_shift::u_shift = 0.25f;
                    uv_shift::v_shift = 0;
                    uv_shift::inv_shift = true;
                }}});
    m_WrapTool.PerformCommand(0);
    // f / 4 * 4 is the start of the row and adding 3 modulo 4 steps one column back: face 4 takes
    // the paint of face 7, and face 5 that of face 4.
    for (int f = 0; f < 16; ++f) EXPECT_EQ(PaintOf(false)[size_t(f)], Paint(f / 4 * 4 + (f % 4 + 3) % 4)) << f;
    // PerformCommand writes the undo step itself, so there is no call of Offset_Undo::Drop here.
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    EXPECT_EQ(PaintOf(false), before);
    // These settings outlive the test, so they are set back for whatever runs next.
    uv_shift::u_shift = uv_shift::v_shift = 0.5f;
    uv_shift::inv_shift = false;
}

} // namespace
