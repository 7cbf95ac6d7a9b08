// A whole scene as the user keeps it: a painted model with two layers, a volume in surface mode
// whose surface holds a freeze, a second volume with densities, and a curve set. Opened, then
// saved, loaded, saved, loaded and saved again, it gives the same bytes each time, and what it
// holds comes back.
#include "SceneFileFixture.h"

#include "MC/surface/MCVertexFields.h"
#include "MC/volume/VolumeCell.h"
#include "tools/io/TangentSpace.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;
using comms::cVec3;

class SceneWhole : public SceneFile {
protected:
    void TearDown() override {
        m_VoxelSculptTool.CurvesBox.Clear();
        SceneFile::TearDown();
    }

    // One cell of surface: a triangle whose second vertex is frozen half, its normal carrying it.
    static void FrozenSurface(VolumeObject& v) {
        VolumeCell* cell = UniformCell(v, 0, 0, 0, 0);
        cell->AllocAttributes();
        for (int i = 0; i < 3; ++i) {
            MCVertex m{cVec3(float(i), float(i % 2), 1), cVec3(0, 0, 1), 0xFFFFu};
            if (i == 1) {
                SetFreezeWeight(m, 32768);
                m.N = cVec3(0, 0, 1.0f + 32768.0f / 65535.0f);
            }
            cell->Attrib->Vertices.Add(m);
            cell->Attrib->Indices.Add(static_cast<unsigned short>(i));
        }
        v.SurfMode = true;
    }

    static unsigned FreezeOfTheSurface() {
        for (int i = 0; i < CurVTree->NValues; ++i) {
            VolumeObject* v = (*CurVTree)[i];
            if (v == nullptr || std::string(v->Name.GetText()) != "shell") continue;
            VolumeCell* cell = v->GetCell(0, 0, 0, false, false, false);
            if (cell == nullptr || cell->Attrib == nullptr || cell->Attrib->Vertices.NValues < 2) return 0;
            return GetFreezeWeight(cell->Attrib->Vertices[1]);
        }
        return 0;
    }
};

TEST_F(SceneWhole, APaintedModelVolumesAndCurvesGiveTheSameBytesAtEverySave) {
    BuildPainted(PMS);
    PMS.CellSize = PMS.GetBestCellSize(PMS.Bounds);
    PMS.PutFacesInCells();
    CreateTangentSpaceFromBasicNormals(PMS, false);
    // Built, its vertices wait to be placed on the painted surface, as after an edit.
    for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = true;
    VolumeObject* shell = NewVolume("shell");
    NewLayer(&RootVTree, shell);
    FrozenSurface(*shell);
    VolumeObject* stone = NewVolume("stone");
    NewLayer(&RootVTree, stone);
    BlockCell(*stone, 1, 0, 0, 11);
    BlockCell(*stone, 2, 0, 0, 23);
    CurVObj = stone;
    SplineBox& curves = m_VoxelSculptTool.CurvesBox;
    for (int i = 0; i < 3; ++i) curves.AddPoint(cVec3(float(i), 2, 0), cVec3(1, 1, 1));
    const int curve = curves.AddCurve();
    for (int i = 0; i < 3; ++i) curves.AddPointToCurve(curve, i, nullptr);

    // The scene as the program holds it once opened: the load places the paint mesh's vertices on
    // the composed surface and marks them.
    Saved("made.hrb");
    ASSERT_TRUE(LoadMesh(PMS, Path("made.hrb").c_str())) << LogSince();
    const Bytes first = Saved("first.hrb");
    ASSERT_TRUE(LoadMesh(PMS, Path("first.hrb").c_str())) << LogSince();
    const Bytes second = Saved("second.hrb");
    ASSERT_TRUE(LoadMesh(PMS, Path("second.hrb").c_str())) << LogSince();
    const Bytes third = Saved("third.hrb");

    for (const char* tag : {"VCUR", "LR01", "MTLS", "UVST"}) EXPECT_NE(Find(BlocksOf(first), tag), nullptr) << tag;
    EXPECT_EQ(FirstDifference(second, first), "");
    EXPECT_TRUE(second == first);
    EXPECT_EQ(FirstDifference(third, second), "");
    EXPECT_TRUE(third == second);

    // What the file holds came back with it.
    EXPECT_EQ(PMS.Layers.NValues, 2);
    EXPECT_EQ(CurVTree->NValues, 2);
    EXPECT_EQ(FreezeOfTheSurface(), 32768u);
    EXPECT_EQ(curves.SharedPoints.size(), 3u);
    ASSERT_EQ(curves.Curves.size(), 1u);
}

} // namespace
