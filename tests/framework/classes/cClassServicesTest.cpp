/*
 * Runs materials, transforms and sampler states against working services instead of stubs. SetUp
 * builds a scratch program folder, image codecs and a recording renderer, then connects them to
 * the static hooks that the classes call. The tests use the classes normally and count what
 * reaches the renderer or the widget layer. Objects live in inner scopes where their release is
 * being checked, since that has to happen while the renderer and hooks still exist. TearDown
 * disconnects the hooks before it frees the services.
 */
#include "framework/classes/cClassServices.h"
#include "framework/classes/cMaterialKinds.h"
#include "framework/classes/cSamplerState.h"
#include "framework/classes/cTransform.h"
#include "framework/images/cFormatInfo.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cRotateTool.h"
#include "framework/render/cScaleTool.h"
#include "framework/render/cWidgets.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace comms;

namespace {

// The program's own services behind the hooks: a recording renderer, the file service over a
// scratch program folder, the image codecs and the widget layers.
class ClassServices : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-classes-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        cIO::SetDefaultSourceFolder(root.c_str());
        cIO::SetDefaultSourceWriteFolder("");
        cImages::InstallCodecs();
        device = new cRecordingDevice;
        // The recording device must be in place before Init, which then runs on it. ClearCalls
        // afterwards drops what initialization recorded, so a test starts with an empty call list.
        cRender::SetInstance(device);
        ASSERT_TRUE(cRender::Init(nullptr, 0));
        device->ClearCalls();
        cClassServices<cRender, cIO, cImage, cTimer, cFormatInfo>::Install();
        // Install doesn't receive the gizmo types, so this hook is set by hand. It points into the
        // fixture, so TearDown must reset it before the fixture is destroyed.
        cClassHooks::Gizmos = &gizmos;
    }
    void TearDown() override {
        cClassHooks::Gizmos = nullptr;
        // The hooks are static and outlive the fixture. Left set, they would lead later tests to a
        // renderer that has already been freed.
        cClassHooks::GetSamplerStateID = nullptr;
        cClassHooks::AddTextureFile = nullptr;
        cClassHooks::AddTextureImage = nullptr;
        cClassHooks::FreeTexture = nullptr;
        cClassHooks::GetTextureInfo = nullptr;
        cClassHooks::GetTimeSec = nullptr;
        cClassHooks::Import = nullptr;
        cWidgets::FreeLayer(1);
        cRender::Free(true);
        std::error_code ignored;
        // The error_code overload doesn't throw, so a folder that can't be removed doesn't fail
        // the test.
        std::filesystem::remove_all(root, ignored);
    }
    // Released textures keep their entry and are only marked Freed, so the size of the list
    // wouldn't tell how many are alive.
    int LiveTextures() const {
        int n = 0;
        for (const auto& t : device->Textures) n += t.Freed ? 0 : 1;
        return n;
    }
    static int WidgetsOnLayer1() {
        int n = 0;
        cList<cWidget*>* layer = cWidgets::GetLayer(1);
        // Removed widgets can leave null slots in the layer, so Count alone could be too high.
        for (int i = 0; i < layer->Count(); ++i) n += (*layer)[i] != nullptr ? 1 : 0;
        return n;
    }

    std::string root;
    cRecordingDevice* device = nullptr;
    cTransformGizmos<cWidgets, cMoveTool, cRotateTool, cScaleTool> gizmos;
};

TEST_F(ClassServices, MaterialMapsLoadThroughTheImageCodecsIntoTheRenderer) {
    std::filesystem::create_directories(root + "/Textures");
    cImage image(cFormat::Rgb8, 4, 4, 1, 1);
    // The image is saved under its full path, while the material below names it relative to the
    // program folder set in SetUp.
    ASSERT_TRUE(cIO::SaveImage((root + "/Textures/rock.bmp").c_str(), image));
    {
        // The inner block ends the material's life before the last check, which expects its
        // destructor to have released the texture.
        cMaterial_Bump bump;
        bump.DiffuseMap.File = "Textures/rock.bmp";
        bump.NormalMap.File = "Textures/none.bmp";
        bump.Create();
        EXPECT_NE(bump.GetDiffuseMapID(), -1);
        // A missing file yields -1 and creates no texture, so just the diffuse map counts as
        // alive.
        EXPECT_EQ(bump.GetNormalMapID(), -1);
        EXPECT_EQ(LiveTextures(), 1);
    }
    EXPECT_EQ(LiveTextures(), 0) << "the material released its texture";
}

TEST_F(ClassServices, TransformGizmosLiveOnWidgetLayerOne) {
    {
        cTransform t;
        t.ShowManipulator = 4;
        t.OnProcess();
        // Mode 4 shows three gizmos at once. Switching to mode 1 must take the others off the
        // layer, leaving one.
        EXPECT_EQ(WidgetsOnLayer1(), 3);
        ASSERT_NE(t.MoveGizmo, nullptr);
        EXPECT_EQ(cWidgets::GetWidgetLayer(t.MoveGizmo), 1);
        t.ObjectSpace = true;
        t.ShowManipulator = 1;
        t.OnProcess();
        EXPECT_EQ(WidgetsOnLayer1(), 1);
        EXPECT_EQ(t.MoveGizmo->Space, 1) << "object space";
    }
    // Destroying the transform removes its remaining gizmo, even though the layer itself still
    // exists.
    EXPECT_EQ(WidgetsOnLayer1(), 0);
}

TEST_F(ClassServices, SamplerStatesComeFromTheRenderer) {
    cSamplerState state;
    state.Filter = 3;
    state.s = 1;
    // Asking again with the same settings must return the same identifier, while changing t alone
    // must give another.
    const int id = state.GetSamplerStateID();
    EXPECT_NE(id, -1);
    EXPECT_EQ(state.GetSamplerStateID(), id) << "one id per combination";
    state.t = 1;
    EXPECT_NE(state.GetSamplerStateID(), id);
}

} // namespace
