// The paint shift of square quad grids: whole faces' paint moves by the shift and back on undo,
// and meshes that are not square grids of equal square quads get the message and keep their paint.
#include "../texels/PtexFixture.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "paint/aux/WrapTool.h"
#include "paint/mesh/PolyMesh.h"

#include "UndoFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using A = ModalAnswers;

// The colour that names a face's original paint.
unsigned Paint(int face) { return 0xFF000000u | unsigned(face + 1); }

class WrapShift : public ::testing::Test {
protected:
    void SetUp() override {
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        undo = std::make_unique<UndoFolder>(std::initializer_list<BasicUndoMaker*>{new Offset_Undo});
        PMS.Clear(true);
    }
    void TearDown() override {
        A::Stop();
        A::Texts().clear();
        PMS.Clear(true);
        undo.reset();
    }
    // side x side quads with consistent texture coordinates; every face a w x w grid and a second
    // layer record, both painted with the face's colour.
    static void Grid(int side, int w) {
        ptextest::BuildRow(PMS, side * side, 0, 1, side);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            OneFace& face = PMS.Faces[f];
            face.TexW = face.TexH = short(w);
            face.Points = new SurfPoint3D[size_t(w * w)]();
            for (int i = 0; i < w * w; ++i) face.Points[i].Color = Paint(f);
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
            out.push_back(layer ? (face.NumLayers > 1 ? face.Layers[1].Points[0].Color : 0) : face.Points[0].Color);
        }
        return out;
    }
    std::unique_ptr<UndoFolder> undo;
};

TEST_F(WrapShift, HalfAlongUMovesColumnTwoOnAndUndoMovesItBack) {
    Grid(4, 4);
    const std::vector<unsigned> before = PaintOf(false);
    Offset_Undo::Drop(0.5f, 0);
    m_WrapTool.PerformShift(0.5f, 0, false);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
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
    m_WrapTool.PerformShift(0.1f, 0.5f, false);  // du 0, dv 2: only the rows move
    for (int f = 0; f < 16; ++f) EXPECT_EQ(PaintOf(false)[size_t(f)], Paint((f + 8) % 16)) << f;
    PMS.Clear(true);
    Grid(8, 2);
    m_WrapTool.PerformShift(-0.25f, 0, false);  // du -2
    for (int c = 0; c < 8; ++c) EXPECT_EQ(PaintOf(false)[size_t(c)], Paint((c + 6) % 8)) << c;
}

TEST_F(WrapShift, MeshesThatAreNotSquareGridsGetTheMessageAndKeepTheirPaint) {
    const std::string wanted = TextManager::GetText("NO_SQUARE");
    struct Case {
        const char* what;
        int side, w;
        void (*spoil)();
    };
    const Case cases[] = {
        {"15 faces", 4, 2, [] { PMS.Faces.NValues = 15; }},
        {"faces of different texel sizes", 4, 2, [] { PMS.Faces[3].TexW = PMS.Faces[3].TexH = 1; }},
        {"a face that is not square", 4, 2, [] { PMS.Faces[5].TexH = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PMS.Clear(true);
        Grid(c.side, c.w);
        c.spoil();
        const std::vector<unsigned> before = PaintOf(false);
        A::Texts().clear();
        A::Script({{A::kEnter}});
        m_WrapTool.PerformShift(0.5f, 0.5f, false);
        EXPECT_EQ(PaintOf(false), before);
        ASSERT_EQ(A::Texts().size(), 1u);
        EXPECT_NE(A::Texts()[0].find(wanted), std::string::npos) << A::Texts()[0];
        PMS.Faces.NValues = c.side * c.side;
    }
}

} // namespace
