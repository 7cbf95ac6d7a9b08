// The layer command that exports a curve profile saves the volume's surface into the current
// folder of the spline profiles under its stamp and lists it there.
#include "paint/brush/BrushInstall.h"
#include "paint/brush/GeneralPen.h"

#include "MC/volume/LayerCommandHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class CurveProfileSave : public ::testing::Test {
protected:
    void SetUp() override {
        InstallBrushHooks();
        GeneralPen::SplFolder.RootPath.Assign((folder.Path() + "/").c_str());
        GeneralPen::SplFolder.CurrentFolder = 0;
        GeneralPen::SplFolder.InitItems();
    }
    void TearDown() override {
        GeneralPen::SplFolder.InitItems();
        GeneralPen::SplFolder.RootPath.Assign("");
    }
    TempFolder folder{"morv_splines"};
};

TEST_F(CurveProfileSave, TheSurfaceIsSavedUnderItsStampAndListed) {
    ASSERT_NE(LayerCommandHooks::SaveCurveProfile, nullptr);
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    ModalAnswers::Script({{ModalAnswers::kEnter}});  // the reduction it asks for, as offered
    VolumeObject v;
    surftest::MakeSphere(v, 16, 10, 0, 3);
    v.UpdateMesh(true);
    const comms::cMat4 half = comms::cMat4().Scaling(0.5f);
    ASSERT_TRUE(LayerCommandHooks::SaveCurveProfile(v, half, 0x1A2B3Cu));
    const std::string path = folder / "zvox_spl_001A2B3C.obj";
    ASSERT_TRUE(std::filesystem::exists(path));
    std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh(path.c_str()));
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->Positions.Count(), 0);
    for (int i = 0; i < mesh->Positions.Count(); ++i) {
        // The sphere of radius 10 about (16, 16, 16), scaled by a half on the way out.
        const comms::cVec3 d = mesh->Positions[i] - comms::cVec3(8, 8, 8);
        ASSERT_NEAR(d.Length(), 5.0f, 0.5f) << i;
    }
    ASSERT_EQ(GeneralPen::SplFolder.Items.NValues, 1);
    EXPECT_NE(std::string(GeneralPen::SplFolder.Items[0]->FileName.GetText()).find("zvox_spl_001A2B3C.obj"),
              std::string::npos);
    EXPECT_EQ(ModalAnswers::Texts().size(), 1u);
    ModalAnswers::Stop();
}

TEST_F(CurveProfileSave, AVolumeWithoutSurfaceSavesAndListsNothing) {
    VolumeObject empty;
    EXPECT_FALSE(LayerCommandHooks::SaveCurveProfile(empty, comms::cMat4::Identity, 7));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_EQ(GeneralPen::SplFolder.Items.NValues, 0);
}

} // namespace
