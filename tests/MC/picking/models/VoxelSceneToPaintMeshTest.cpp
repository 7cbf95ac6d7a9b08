// The voxel scene turned into the scene's paint mesh through its dialog: a cancel changes
// nothing; OK replaces every sub-object and material with one render target, one material and
// the volumes' welded surfaces, with face links across shared edges only; the simplified form
// is one object of fewer faces.
#include "ModelFixture.h"

#include "MC/tool/MergeParams.h"
#include "MC/tool/VoxelSculptTool.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/ModalAnswers.h"

#include <set>
#include <string>
#include <vector>

namespace {

using V = comms::cVec3;
using A = ModalAnswers;

// The paint mesh PMS and the dialog's parameters MrParams are globals that outlive a test, so both
// are reset before and after each one. The helpers write small meshes straight into a volume cell
// or into PMS and read the resulting faces back.
class SceneToPaintMesh : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // GTEST_SKIP returns from SetUp at once, so the resets below it do not run then; TearDown
        // still does and repeats them.
        if (!A::Start()) GTEST_SKIP() << "no display";
        PMS.Clear(true);
        MrParams.PerformSimplification = false;
        MrParams.SimpDegree = 1;
    }
    void TearDown() override {
        A::Stop();
        PMS.Clear(true);
        // A script that presses Enter accepts whatever MrParams holds, so a flag left on by one
        // test would make the next one simplify as well.
        MrParams.PerformSimplification = false;
        MrParams.SimpDegree = 1;
        VoxelScene::TearDown();
    }
    // Points and corners go straight into cell (0, 0, 0), so the mesh is known exactly and no
    // voxel surfacing takes part. Each three corners make a triangle, and each point gets the
    // normal (0, 0, 1).
    static void CellMesh(VolumeObject& v, const std::vector<V>& points, const std::vector<unsigned short>& corners) {
        VolumeCell* cell = v.GetCell(0, 0, 0, true, false, false);
        // A failed ASSERT leaves only this helper; the calling test would go on with an empty
        // volume.
        ASSERT_NE(cell, nullptr);
        cell->AllocAttributes();
        for (const V& p : points) cell->Attrib->Vertices.Add(MCVertex{p, V(0, 0, 1), 0});
        for (unsigned short c : corners) cell->Attrib->Indices.Add(c);
    }
    // An earlier model in the paint mesh: one triangle in sub-object "Old" and material "OldMtl".
    static void OldModel() {
        auto* object = new OneSubObject;
        object->Name.Assign("Old");
        PMS.AddSubObject(object);
        auto* material = new OneMaterial;
        material->Name.Assign("OldMtl");
        PMS.AddMaterial(material);
        // Position, normal and corner number i are added in step, so one index serves all three.
        // This holds only because SetUp has emptied the mesh first.
        for (int i = 0; i < 3; ++i) {
            PMS.AddVertexPos(V(float(i), 9, 9));
            PMS.AddVertexN(V(0, 0, 1));
            VertexUV corner{};
            corner.PosIndex = corner.NormalIndex = i;
            PMS.AddVertexUV(&corner);
            PMS.AddFaceVertex(0, unsigned(i));
        }
        // The first corner is added once more to close the loop, so the face holds corners 0, 1,
        // 2, 0.
        PMS.AddFaceVertex(0, 0);
        PMS.Faces[0].ObjIdx = PMS.Faces[0].MtlIdx = 0;
        PMS.FinalizeFace(0);
    }
    // The result keeps the closing corner, so a triangle gives four entries and the last equals
    // the first.
    static std::vector<unsigned> Loop(unsigned face) {
        std::vector<unsigned> out;
        hash_context ctx;
        PMS.FaceVerts.start_scan(face, ctx);
        while (const unsigned* c = PMS.FaceVerts.next(ctx)) out.push_back(*c);
        return out;
    }
    // A face holds corner numbers, not positions: the corner leads through UVVerts to a PosIndex,
    // and that to the point in Verts.
    static V Corner(unsigned corner) {
        const VertexPos& p = PMS.Verts[PMS.UVVerts[int(corner)].PosIndex];
        return V(p.x, p.y, p.z);
    }
};

TEST_F(SceneToPaintMesh, CancelLeavesThePaintMeshAsItWas) {
    OldModel();
    CellMesh(*NewVolume("A"), {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}, {0, 1, 2});
    // The answer is queued before the merge is called, because the merge opens its dialog and
    // waits for it inside the call.
    A::Script({{A::kEscape}});
    // Cancel gives a nonzero result; the tests that press Enter expect 0.
    EXPECT_NE(m_VoxelSculptTool.MergeRefMesh(), 0);
    ASSERT_EQ(A::Objects().size(), 1u);
    // The dialog shows the global object itself, so edits made in it stay in MrParams after it
    // closes.
    EXPECT_EQ(A::Objects()[0], &MrParams);
    EXPECT_EQ(PMS.Faces.NValues, 1);
    ASSERT_EQ(PMS.SubObjects.NValues, 1);
    EXPECT_STREQ(PMS.SubObjects[0]->Name.GetText(), "Old");
}

TEST_F(SceneToPaintMesh, EachVolumeBecomesASubObjectOfLinkedFaces) {
    OldModel();
    // Scale and shift get unusual values so that the checks for 1 and zero at the end prove that
    // the merge resets them.
    PMS.Scale = 3;
    PMS.Shift = V(1, 1, 1);
    // A quad of two triangles in "A"; "B" touches it along the edge (1, 0)-(1, 1).
    CellMesh(*NewVolume("A"), {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}, {0, 1, 2, 0, 2, 3});
    CellMesh(*NewVolume("B"), {V(1, 0, 0), V(2, 0, 0), V(1, 1, 0)}, {0, 1, 2});
    A::Script({{A::kEnter}});
    ASSERT_EQ(m_VoxelSculptTool.MergeRefMesh(), 0);

    ASSERT_EQ(PMS.RenderTargets.NValues, 1);
    const MRenderTarget& rt = *PMS.RenderTargets[0];
    EXPECT_STREQ(rt.Name.GetText(), "VoxObject");
    EXPECT_TRUE(rt.UseExternalTexture);
    EXPECT_STREQ(rt.ExtTextureName.GetText(), "Textures\\grey.dds");
    EXPECT_EQ(rt.rtSizeX, 0);
    ASSERT_EQ(PMS.Materials.NValues, 1);
    EXPECT_STREQ(PMS.Materials[0]->Name.GetText(), "VoxMtl");
    ASSERT_EQ(PMS.SubObjects.NValues, 2) << "the old sub-object went with its faces";
    EXPECT_STREQ(PMS.SubObjects[0]->Name.GetText(), "A");
    EXPECT_STREQ(PMS.SubObjects[1]->Name.GetText(), "B");
    EXPECT_TRUE(PMS.SubObjects[1]->Visible);
    EXPECT_FALSE(PMS.SubObjects[1]->Locked);

    ASSERT_EQ(PMS.Faces.NValues, 3);
    // B shares the positions (1, 0, 0) and (1, 1, 0) with A, and welding across volumes would
    // leave only 5 points. Welding therefore stays within a volume.
    EXPECT_EQ(PMS.Verts.NValues, 7) << "four welded points of A, three of B";
    const std::vector<int> objects{PMS.Faces[0].ObjIdx, PMS.Faces[1].ObjIdx, PMS.Faces[2].ObjIdx};
    EXPECT_EQ(objects, (std::vector<int>{0, 0, 1}));
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(PMS.Faces[f].MtlIdx, 0);
        EXPECT_EQ(PMS.Faces[f].RTIdx, 0);
        const std::vector<unsigned> loop = Loop(unsigned(f));
        ASSERT_EQ(loop.size(), 4u);
        EXPECT_EQ(loop[3], loop[0]) << "a closed loop";
    }
    const std::vector<unsigned> first = Loop(0);
    // The second corner is still the second point given to A, so the winding of the source
    // triangle is kept.
    EXPECT_EQ(Corner(first[1]), V(1, 0, 0));
    // The quad's diagonal, edge 2 of the first face's loop and edge 0 of the second's, links the
    // two; B lies along an edge of A but welds none of its vertices, so it links nothing.
    EXPECT_EQ(PMS.Faces[0].Neib[1], 1u) << "edge 2 of the loop keeps slot 1";
    EXPECT_EQ(PMS.Faces[1].Neib[0], 0u) << "edge 0 keeps slot 0";
    // 0xFFFFFFFF marks an edge without a neighbour.
    for (unsigned n : PMS.Faces[2].Neib) EXPECT_EQ(n, 0xFFFFFFFFu);

    EXPECT_EQ(PMS.Scale, 1);
    EXPECT_EQ(PMS.Shift, V(0, 0, 0));
    EXPECT_FLOAT_EQ(PMS.Bounds.Max.x, 2);
    EXPECT_FLOAT_EQ(PMS.Bounds.Min.y, 0);
    EXPECT_GT(PMS.CellSize, 0);
    // Squaring z accepts a normal pointing either way along the axis; for a unit normal, 0.99
    // allows a tilt of just under 6 degrees.
    EXPECT_GT(PMS.Normals[0].z * PMS.Normals[0].z, 0.99f) << "normals from the faces";
}

TEST_F(SceneToPaintMesh, AnEmptySceneLeavesTheRecordsAndNoFaces) {
    OldModel();
    // Simplification is asked for with nothing to simplify, so the merge has to cope with an empty
    // mesh and still return 0.
    MrParams.PerformSimplification = true;
    A::Script({{A::kEnter}});
    ASSERT_EQ(m_VoxelSculptTool.MergeRefMesh(), 0);
    EXPECT_EQ(PMS.Faces.NValues, 0);
    EXPECT_EQ(PMS.RenderTargets.NValues, 1);
    EXPECT_EQ(PMS.Materials.NValues, 1);
    ASSERT_EQ(PMS.SubObjects.NValues, 1);
    EXPECT_STREQ(PMS.SubObjects[0]->Name.GetText(), "VoxObject");
}

TEST_F(SceneToPaintMesh, SimplifyingAVolumeGivesOneObjectOfFewerFaces) {
    VolumeObject* ball = NewVolume("Ball");
    surftest::MakeSphere(*ball, 20, 10, 0, 4);
    // The sphere's surface has to be built before the merge, which takes its faces from the cells'
    // meshes.
    ball->UpdateMesh(false);
    A::Script({{A::kEnter}});
    ASSERT_EQ(m_VoxelSculptTool.MergeRefMesh(), 0);
    const int plain = PMS.Faces.NValues;
    // The plain count is the yardstick for the simplified one, and the lower bound makes sure
    // there is enough to reduce.
    ASSERT_GT(plain, 500);
    // The callback sets the flag on the dialog's object before Enter accepts it. The cast is valid
    // because the dialog shows MrParams.
    A::Script({{A::kEnter, [](BaseClass* o) { static_cast<MergeParams*>(o)->PerformSimplification = true; }}});
    ASSERT_EQ(m_VoxelSculptTool.MergeRefMesh(), 0);
    ASSERT_EQ(PMS.SubObjects.NValues, 1);
    EXPECT_STREQ(PMS.SubObjects[0]->Name.GetText(), "VoxObject");
    EXPECT_GT(PMS.Faces.NValues, 0);
    EXPECT_LT(PMS.Faces.NValues, plain);
    std::set<int> objects;
    // The set gathers the distinct object indices, so comparing it with {0} shows that no face
    // refers to another sub-object.
    for (int f = 0; f < PMS.Faces.NValues; ++f) objects.insert(PMS.Faces[f].ObjIdx);
    EXPECT_EQ(objects, std::set<int>{0});
}

} // namespace
