// A model in FBX form reaches the paint mesh as an OBJ does: the FBX mesh codec gives the
// container and the model reader turns it into faces, materials and UV sets.
#include "SceneFileFixture.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "tools/io/ImportQuestionHooks.h"
#include "tools/io/ModelImports.h"
#include "ui/tools/FrameStep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace scenetest;

// Keeps the model's UVs and asks for no subdivision beyond its own faces.
int KeepUVs(float& resolution, bool&, float&, bool&, int&, int&, PolyMesh*) {
    resolution = 0.002f;
    // The face count is left as passed in, so the two quads of the test model already meet the
    // target and gain no level. In the answer word, 1 keeps the UVs and the clear bit 3 means no
    // smoothing.
    return 1;
}

class FbxModelReading : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        // The hook is a global that outlives the fixture, so the installed one is kept here and
        // put back in TearDown; otherwise later tests would get this answer.
        kept = ImportQuestionHooks::AskAboutUV;
        ImportQuestionHooks::AskAboutUV = KeepUVs;
    }
    void TearDown() override {
        ImportQuestionHooks::AskAboutUV = kept;
        LastMeshName[0] = 0;
        SceneFile::TearDown();
    }
    int (*kept)(float&, bool&, float&, bool&, int&, int&, PolyMesh*) = nullptr;
};

TEST_F(FbxModelReading, AModelWrittenAsFbxImportsWithItsFacesAndMaterials) {
    const std::string obj = std::string(MORV_TEST_DATA) + "/models/hand_made.obj";
    std::unique_ptr<comms::cMeshConatainer> model(comms::cMeshIO::LoadMesh(obj.c_str()));
    ASSERT_NE(model, nullptr);
    const std::string fbx = Path("hand_made.fbx");
    // The FBX is written from the OBJ's container, so the counts and names expected below are
    // those of the OBJ.
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(*model, fbx.c_str()));

    ASSERT_TRUE(ReadObj(PMS, fbx.c_str(), false, nullptr, false));
    EXPECT_EQ(PMS.Faces.NValues, 2);
    ASSERT_EQ(PMS.Materials.NValues, 2);
    EXPECT_STREQ(PMS.Materials[0]->Name.GetText(), "Wood");
    EXPECT_STREQ(PMS.Materials[1]->Name.GetText(), "Metal");
    EXPECT_EQ(PMS.UVSets.NValues, 2);
    EXPECT_GT(PMS.Faces[0].TexW, 0) << "the faces have surface points";
    // The mesh is named after the file it was read from, the FBX, not the OBJ behind it.
    EXPECT_STREQ(PMS.MeshName.GetText(), fbx.c_str());
}

TEST_F(FbxModelReading, ADamagedFbxLeavesTheOpenSceneAsItWas) {
    const std::string obj = std::string(MORV_TEST_DATA) + "/models/hand_made.obj";
    // An intact import first gives the scene faces and a name that the failed one could disturb.
    ASSERT_TRUE(ReadObj(PMS, obj.c_str(), false, nullptr, false));
    const int faces = PMS.Faces.NValues;
    const std::string bad = Path("cut.fbx");
    {
        std::unique_ptr<comms::cMeshConatainer> model(comms::cMeshIO::LoadMesh(obj.c_str()));
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(comms::cMeshIO::SaveMesh(*model, bad.c_str()));
    }
    const Bytes bytes = ReadFile(bad);
    // Over 64 bytes, the half kept below is at least 32 bytes, so the reader meets a truncated
    // file and not an empty one.
    ASSERT_GT(bytes.size(), 64u);
    WriteFile(bad, Bytes(bytes.begin(), bytes.begin() + long(bytes.size() / 2)));
    EXPECT_FALSE(ReadObj(PMS, bad.c_str(), false, nullptr, false));
    EXPECT_EQ(PMS.Faces.NValues, faces);
    // The cut file came from the same two-quad model, so an equal face count alone would not show
    // that the scene stayed; the name still being the OBJ's path does.
    EXPECT_STREQ(PMS.MeshName.GetText(), obj.c_str());
}

} // namespace
