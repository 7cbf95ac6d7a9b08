// A model file end to end: read by the mesh codecs, merged into a new layer, meshed, stored and
// restored with the same cells and surface; damaged files are refused before anything changes.
#include "ModelFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/picking/models/AutoretopoMesh.h"
#include "MC/surface/QuadWizard.h"
#include "MC/volume/LayerCommandHooks.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/PolyMesh.h"

#include <cmath>
#include <fstream>
#include <memory>

namespace {

using namespace modeltest;

// A closed box of 2 x 2 x 2 model units, its faces as quads with texture and normal slots.
const char* kRock =
    "o rock\n"
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vt 0 0\n"
    "f 1/1 4/1 3/1 2/1\nf 5/1 6/1 7/1 8/1\nf 1/1 2/1 6/1 5/1\nf 2/1 3/1 7/1 6/1\nf 3/1 4/1 8/1 7/1\nf 4/1 1/1 5/1 8/1\n";

class ModelFile : public ModelScene {
protected:
    std::string Write(const char* name, const std::string& text) {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ModelFile, ARockMergedIntoANewLayerKeepsItsCellsAndSurfaceThroughStoreAndRestore) {
    std::unique_ptr<comms::cMeshConatainer> rock(comms::cMeshIO::LoadMesh(Write("rock.obj", kRock).c_str()));
    ASSERT_NE(rock, nullptr);
    VoxTreeBranch* layer = RootVTree.Add("rock", false, nullptr);
    ASSERT_NE(layer, nullptr);
    VolumeObject* v = layer->Volume;
    layer->MergeModel(rock.get(), comms::cMat4().Scaling(10) * comms::cMat4().Translation(16, 16, 16), false, false,
                      false, 0, -1);
    ASSERT_TRUE(Inside(*v, 16, 16, 16));
    EXPECT_FALSE(Inside(*v, 30, 16, 16));
    v->UpdateMesh(false);
    const int triangles = v->GetPolycount();
    ASSERT_GT(triangles, 100);
    const int inside = CountInside(*v, 0, 32);

    MemoryBinStream saved;
    v->Store(saved, nullptr, false);
    ClearScene();
    MemoryBinStream in;
    in.Write(saved.GetData(), saved.Size());
    ASSERT_TRUE(VolumeObject::Restore(in, "rock record"));
    ASSERT_EQ(VTree.NValues, 1);
    VolumeObject* back = VTree[0];
    EXPECT_EQ(CountInside(*back, 0, 32), inside);
    back->UpdateMesh(false);
    EXPECT_NEAR(back->GetPolycount(), triangles, 0.05 * triangles);
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    EXPECT_STREQ(RootVTree.ChildObjects[0]->Name.GetText(), "rock");
}

TEST_F(ModelFile, TruncatedFilesAndIndicesPastTheVerticesAreRefused) {
    const std::string full = kRock;
    // Cut inside a vertex line, and a face naming vertex 99 of 8.
    const std::string cases[] = {full.substr(0, full.find("v -1 1 1")) + "v -1 1", full + "f 1 2 99\n"};
    for (const std::string& text : cases) {
        std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh(Write("rock.obj", text).c_str()));
        EXPECT_EQ(mesh, nullptr) << text.substr(text.size() - 12);
    }
    EXPECT_EQ(VTree.NValues, 0);
}

TEST_F(ModelFile, RemeshingAModelFileVoxelizesItIntoANewLayerAtTheWizardsScale) {
    static int started = 0;
    started = 0;
    LayerCommandHooks::EdgeLoopQuadParams = [] { return true; };
    LayerCommandHooks::QuadWizard1 = [] { ++started; };
    const float oldScale = PMS.Scale;

    AutoretopoMesh(Write("broken.obj", "v 0 0 0\nf 1 2 3\n").c_str());
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 0);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(PMS.Scale, oldScale);

    AutoretopoMesh(Write("rock.obj", kRock).c_str());
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    VoxTreeBranch* layer = RootVTree.ChildObjects[0];
    EXPECT_STREQ(layer->Name.GetText(), "rock.obj");
    EXPECT_EQ(CurVObj, layer->Volume);
    // Two faces of area 4 project onto each axis plane: the areas sum to 24, so e = 48.
    const float s = std::sqrt(1000 * VxQPR2.IntermediateKFaces / 48);
    EXPECT_NEAR(PMS.Scale, s, 1e-3);
    EXPECT_TRUE(Inside(*layer->Volume, 0, 0, 0));
    EXPECT_TRUE(Inside(*layer->Volume, static_cast<int>(s) - 4, 0, 0));
    EXPECT_FALSE(Inside(*layer->Volume, static_cast<int>(s) + 4, 0, 0));
    EXPECT_GT(layer->Volume->GetPolycount(), 0);
    EXPECT_EQ(started, 1);

    LayerCommandHooks::EdgeLoopQuadParams = nullptr;
    LayerCommandHooks::QuadWizard1 = nullptr;
    PMS.Scale = oldScale;
}

} // namespace
