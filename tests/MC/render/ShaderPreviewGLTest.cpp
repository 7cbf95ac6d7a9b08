// Shader previews rendered with the OpenGL device: the two pictures written into the shader
// folder, reused while newer than the shader source (a changed variables file does not count),
// and a cut picture made anew instead of being shown.
#include "VolumeFrameFixture.h"

#include "MC/render/ShaderPreviews.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace rendertest;

// A closed box 200 units across, centred at the origin.
const char* kBox =
    "v -100 -100 -100\nv 100 -100 -100\nv 100 100 -100\nv -100 100 -100\n"
    "v -100 -100 100\nv 100 -100 100\nv 100 100 100\nv -100 100 100\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

const char* kName = "Custom/Stone/mcubes";

class ShaderPreview : public RenderFrame {
protected:
    void SetUp() override {
        RenderFrame::SetUp();
        if (IsSkipped()) return;
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        Forget();
        Write("Shaders/Custom/Stone/mcubes.glsl", gltest::ShippedDataFile("Shaders/mcubes.glsl"));
        Write("ToolsPresets/PreviewObject.obj", kBox);
    }
    void TearDown() override {
        Forget();
        RenderFrame::TearDown();
    }
    // The targets and the object belong to the device of one test.
    static void Forget() {
        ShPrevList.reset_class(&ShPrevList);
        ShaderPreviewRT = ShaderPreviewDB = ShaderPreviewDP = -1;
        delete static_cast<StaticMesh*>(MCVSphere);
        MCVSphere = nullptr;
    }
    fs::path At(const std::string& relative) const { return fs::path(root) / relative; }
    bool Whole(const std::string& relative, int edge) const {
        comms::cImage image;
        return comms::cIO::LoadImage(At(relative).c_str(), &image) && image.GetWidth() == edge && image.GetHeight() == edge;
    }
    void Age(const std::string& relative, int seconds) {
        fs::last_write_time(At(relative), fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }
    const std::string small = "Shaders/Custom/Stone/mcubes_64.tga", big = "Shaders/Custom/Stone/mcubes_256.tga";
};

TEST_F(ShaderPreview, RenderedOnceAndStaleOnlyWhenTheSourceChanges) {
    VoxelSculptToolState::ShadersState = 3;  // shadows and AO on in the scene
    GenerateShadersPreviews();
    ASSERT_EQ(ShPrevList.NValues, 1);
    const ShaderPreviewStrct* entry = ShPrevList[0];
    EXPECT_STREQ(entry->Name.GetText(), kName);
    EXPECT_STREQ(entry->SmallPreview.GetText(), small.c_str());
    EXPECT_STREQ(entry->BigPreview.GetText(), big.c_str());
    EXPECT_NE(entry->Texture, -1);
    ASSERT_TRUE(Whole(small, 64));
    ASSERT_TRUE(Whole(big, 256));
    EXPECT_EQ(VoxelSculptToolState::ShadersState, 3) << "the scene's state is back";
    comms::cImage picture;
    ASSERT_TRUE(comms::cIO::LoadImage(At(big).c_str(), &picture));
    ASSERT_TRUE(picture.ToFormat(comms::cFormat::Rgba8));
    const unsigned char* centre = picture.GetPixels(0) + 4 * (128 * 256 + 128);
    EXPECT_GT(centre[3], 0) << "the object covers the middle of the picture";

    Age("Shaders/Custom/Stone/mcubes.glsl", 200);
    Age(small, 100);
    const auto rendered = fs::last_write_time(At(small));
    Write("Shaders/Custom/Stone/Variables.xml", "<ExParams></ExParams>");
    ReGenerateShadersPreviews();
    ASSERT_EQ(ShPrevList.NValues, 1);
    EXPECT_EQ(fs::last_write_time(At(small)), rendered) << "the variables file does not make it stale";

    Write("Shaders/Custom/Stone/mcubes.glsl", gltest::ShippedDataFile("Shaders/mcubes.glsl") + "\n// edited\n");
    ReGenerateShadersPreviews();
    ASSERT_EQ(ShPrevList.NValues, 1);
    EXPECT_NE(fs::last_write_time(At(small)), rendered) << "an edited source renders it again";
    EXPECT_TRUE(Whole(small, 64));
}

TEST_F(ShaderPreview, CutSmallPictureIsRenderedAgainAndNeverShown) {
    GenerateShadersPreviews();
    ASSERT_TRUE(Whole(small, 64));
    Age("Shaders/Custom/Stone/mcubes.glsl", 200);
    const auto size = fs::file_size(At(small));
    fs::resize_file(At(small), size / 2);
    Age(small, 100);  // newer than the source: only its damage makes it stale
    ReGenerateShadersPreviews();
    ASSERT_EQ(ShPrevList.NValues, 1);
    EXPECT_TRUE(Whole(small, 64)) << "rewritten whole";
    EXPECT_EQ(fs::file_size(At(small)), size);

    // Without the preview object nothing can be rendered: a cut picture gives no entry.
    fs::resize_file(At(small), size / 2);
    Age(small, 100);
    Forget();
    fs::remove(At("ToolsPresets/PreviewObject.obj"));
    GenerateShadersPreviews();
    EXPECT_EQ(ShPrevList.NValues, 0);
    // Whole saved pictures still give the shader its entry.
    fs::remove(At(small));
    comms::cImage picture;
    ASSERT_TRUE(comms::cIO::LoadImage(At(big).c_str(), &picture));
    ASSERT_TRUE(picture.Resize(64, 64));
    ASSERT_TRUE(comms::cIO::SaveImage(At(small).c_str(), picture));
    GenerateShadersPreviews();
    EXPECT_EQ(ShPrevList.NValues, 1);
}

} // namespace
