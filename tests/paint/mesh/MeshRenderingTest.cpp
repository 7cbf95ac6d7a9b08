// Drawing the paint mesh through the recording device: the shader of each pass and display
// mode, its standard variables, the back-to-front order of the block meshes, the custom
// sampler files, the grid step of the 3D view and the world-position rasterizer target.
#include "MeshFixture.h"

#include "MC/render/RenderGlobals.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/MeshInCell.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Options = AppOptionsFrameState;

// Every test draws through a recording device, so the results are read from the calls, shaders and
// constants it keeps. The fixture never deletes the device itself: it hands the raw pointer to
// cRender and only looks through it. PolyMesh is a member, so fields such as ShaderOverride start
// fresh in each test, while the Options and pen state are statics that outlive it.
class MeshRendering : public ::testing::Test {
protected:
    void SetUp() override {
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        // The eye sits at x = -10 and looks at the origin, so a smaller x is nearer. The block
        // order test relies on this.
        viewer.SetLookAtViewProjection(comms::cVec3(-10, 0, 0), comms::cVec3(0, 0, 0), 60, comms::cRect(0, 0, 64, 64), 1, 100);
        comms::cRender::SetViewer(&viewer);
    }
    void TearDown() override {
        // ShadeMode is a static that several tests change. Without the reset, the next test would
        // start in the display mode left by the last one.
        PenInterfaceFrameState::ShadeMode = 0;
        // The mesh is a member and outlives TearDown, so it is emptied here while the device is
        // still installed.
        mesh.Clear(true);
        // The viewer dies with the fixture, so the global pointer must not keep its address.
        comms::cRender::s_Viewer = nullptr;
        comms::cRender::Free(true);
    }
    // Gives only the first component. A constant that was never set yields -999, far from any
    // value the tests expect, so a missing constant fails the comparison instead of passing as
    // zero.
    double Constant(int shader, const char* name) const {
        const comms::cRecordingDevice::Constant* c = device->FindConstant(shader, name);
        return c != nullptr && !c->Values.empty() ? c->Values[0] : -999;
    }
    const comms::cRecordingDevice::Shader& ShaderOf(int id) const { return device->Shaders[size_t(id)]; }
    // Lists the block keys in the container's own scan order, which Render leaves sorted for
    // drawing. next() has already moved Position past the entry it returned, hence the - 1.
    std::vector<tri_DWORD> Order() {
        std::vector<tri_DWORD> keys;
        hash_context ctx;
        mesh.CellMeshes.start_scan(ctx);
        while (mesh.CellMeshes.next(ctx) != nullptr) keys.push_back(*mesh.CellMeshes.key(ctx.Position - 1));
        return keys;
    }

    comms::cRecordingDevice* device = nullptr;
    comms::cViewer viewer;
    PolyMesh mesh;
};

// The pass picks the suffix: _sel for 0 and 1 here, _tbn for 2. Override 1 replaces the obj family
// by the shadow one and drops the display mode's define, so {5, 1, 0} gives a bare shadow_sel.
// Override 2 keeps the obj shader and its mode, and adds a second define, SHADOW.
TEST_F(MeshRendering, TheShaderFollowsThePassTheDisplayModeAndTheOverride) {
    struct Case {
        int Mode, Override, Pass;
        const char* Name;
        const char* Defines;
    };
    const Case cases[] = {{0, 0, 0, "obj_sel", "#define VIEW_ALL"},
                          {0, 0, 1, "obj_sel", "#define VIEW_ALL"},  // no active tool: index 0
                          {0, 0, 2, "obj_tbn", "#define VIEW_ALL"},
                          {1, 0, 0, "obj_sel", "#define VIEW_ENV"},
                          {3, 0, 2, "obj_tbn", "#define VIEW_COLOR"},
                          {4, 0, 0, "obj_sel", "#define VIEW_SPECULAR"},
                          {5, 0, 0, "obj_sel", "#define VIEW_RELIEF"},
                          {5, 1, 0, "shadow_sel", ""},
                          {3, 1, 2, "shadow_tbn", ""},
                          {0, 2, 0, "obj_sel", "#define VIEW_ALL\n#define SHADOW"}};
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: {3, 1, 2} prints as 312.
        SCOPED_TRACE(c.Mode * 100 + c.Override * 10 + c.Pass);
        PenInterfaceFrameState::ShadeMode = c.Mode;
        mesh.ShaderOverride = c.Override;
        const int id = mesh.SetShader(c.Pass);
        ASSERT_GE(id, 0);
        EXPECT_EQ(ShaderOf(id).Name, c.Name);
        // The device keeps the define text with a closing line break.
        EXPECT_EQ(ShaderOf(id).Defines, *c.Defines ? std::string(c.Defines) + "\n" : std::string());
    }
}

TEST_F(MeshRendering, AFrameBuildsOnlyTheVariantsItsPassesUse) {
    // Lists the shaders in the order the device received them, so the comparison below checks
    // their order and number as well as their names.
    const auto built = [&] {
        std::vector<std::string> names;
        for (const auto& s : device->Shaders) names.push_back(s.Name + "|" + s.Defines);
        return names;
    };
    mesh.CellMeshes.add(tri_DWORD{0, 0, 0}, new MeshInCell);
    mesh.Render();
    // No tool: passes 0 and 1 share the plain variant, pass 2 draws with frames.
    const std::vector<std::string> first = {"obj_sel|#define VIEW_ALL\n", "obj_tbn|#define VIEW_ALL\n"};
    EXPECT_EQ(built(), first);
    // Dropping the first frame's calls lets the count below cover the second frame alone.
    device->ClearCalls();
    mesh.Render();
    EXPECT_EQ(device->CountCalls("GetShaderID"), 0) << "a variant once asked for is kept";

    // A later pass in another mode still gets its own variant, built then.
    mesh.ShaderOverride = 1;
    const int shadow = mesh.SetShader(2);
    ASSERT_GE(shadow, 0);
    EXPECT_EQ(ShaderOf(shadow).Name, "shadow_tbn");
    // The two variants of the first frame plus shadow_tbn; the two plain ones were not built
    // again.
    EXPECT_EQ(device->Shaders.size(), 3u);
    mesh.ShaderOverride = 0;
}

TEST_F(MeshRendering, AVariantThatFailsIsAskedForOncePerDevice) {
    device->ReadShaderSources = true;  // no shader files here: every build fails
    // Counts requests for obj_sel only, so shaders asked for by other code do not disturb the
    // result.
    const auto asked = [&] {
        int n = 0;
        for (const auto* c : device->CallsNamed("GetShaderID")) n += c->Texts[0] == "obj_sel" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(mesh.SetShader(0), -1);
    const int once = asked();
    // The first attempt may ask more than once before giving up. What matters is that the second
    // SetShader adds nothing to this count.
    EXPECT_GE(once, 1);
    EXPECT_EQ(mesh.SetShader(0), -1);
    EXPECT_EQ(asked(), once);
    // A new device is asked again.
    comms::cRender::Free(true);
    // The member must point at the new device, since the helpers read through it. The mesh stays
    // the same object, so a failure remembered for the former device must not carry over.
    // ReadShaderSources is not set on this one, and the build succeeds.
    device = new comms::cRecordingDevice;
    comms::cRender::SetInstance(device);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    comms::RegisterAppVertexFormats();
    EXPECT_GE(mesh.SetShader(0), 0);
}

TEST_F(MeshRendering, SoftLightHalvesTheDiffuseAndLiftsTheAmbient) {
    // The expected diffuse comes from the current light's own length, so the test holds whatever
    // the light list contains.
    const float length = GlobalLightList[CurrLightIdx].Length();
    Options::LightAmbient = 0.3f;
    const int full = mesh.SetShader(0);
    EXPECT_NEAR(Constant(full, "LDiffuse"), length, 1e-5);
    EXPECT_NEAR(Constant(full, "LAmbient"), 0.3, 1e-6);
    // Mode 2 is the soft light: the diffuse drops to half the light's length and an ambient of 0.3
    // arrives in the shader as 0.4.
    PenInterfaceFrameState::ShadeMode = 2;
    const int soft = mesh.SetShader(0);
    EXPECT_NEAR(Constant(soft, "LDiffuse"), length / 2, 1e-5);
    EXPECT_NEAR(Constant(soft, "LAmbient"), 0.4, 1e-6);
    EXPECT_NEAR(Constant(soft, "FreezeInv"), 1000, 1e-3);
}

// The nearest block is added first, so insertion order alone would give the wrong result and the
// sort has to move it to the end.
TEST_F(MeshRendering, BlocksAreDrawnFarthestFirstAndEqualDepthsKeepTheirOrder) {
    // Looking along +x: block (-1, 0, 0) is nearer than (0, 0, 0); (0, 1, 0) as far as (0, 0, 0).
    for (const tri_DWORD& k : {tri_DWORD{-1, 0, 0}, tri_DWORD{0, 0, 0}, tri_DWORD{0, 1, 0}}) {
        mesh.CellMeshes.add(k, new MeshInCell);
    }
    mesh.Render();
    const std::vector<tri_DWORD> order = Order();
    ASSERT_EQ(order.size(), 3u);
    // (0, 0, 0) and (0, 1, 0) are equally deep along the view, so they must stay in the order they
    // were added. Only y tells them apart.
    EXPECT_EQ(order[0].x, 0);
    EXPECT_EQ(order[0].y, 0);
    EXPECT_EQ(order[1].y, 1);
    EXPECT_EQ(order[2].x, -1);
}

TEST_F(MeshRendering, AMissingCustomSamplerFileIsLookedUpOnce) {
    // Must be marked missing before SetChessTexture, so that the retry it starts finds no file.
    device->MissingTextures.insert("Shaders/CustomSampler3.dds");
    const auto lookups = [&] {
        int n = 0;
        for (const auto* c : device->CallsNamed("GetTextureID")) n += c->Texts[0] == "Shaders/CustomSampler3.dds" ? 1 : 0;
        return n;
    };
    SetChessTexture();  // a new device: the sampler files are tried again
    device->ClearCalls();
    const int shader = mesh.SetShader(0);
    EXPECT_EQ(lookups(), 1);
    // Slots count from zero, so CustomSampler3 is slot 2. The value -2 records a lookup that
    // failed, and the later SetShaderDefaults does not ask again.
    EXPECT_EQ(UserSamplerTes[2], -2);
    device->ClearCalls();
    SetShaderDefaults(shader, 1);
    EXPECT_EQ(lookups(), 0);
}

// RenderVisualGuides leaves its chosen step in the static VisibleGrid, which is what the test
// reads. The step does not simply follow the scale: 1 and 0.01 both end at 100, while 0.5 gives 40
// and 0.2 gives 50.
TEST_F(MeshRendering, TheGridStepClimbsTheLadderAroundThirtyUnits) {
    const bool axis = Options::ShowAxis;
    Options::ShowAxis = false;
    Options::ShowGrid = true;
    Options::CustomGrid = false;
    for (const auto& c : {std::pair<float, float>{1, 100}, {0.5f, 40}, {0.01f, 100}, {0.2f, 50}}) {
        SCOPED_TRACE(c.first);
        GeneralPen::MeasureScale = c.first;
        RenderVisualGuides();
        EXPECT_FLOAT_EQ(GeneralPen::VisibleGrid, c.second);
    }
    // MeasureScale is static as well, so it goes back to 1 for the tests that follow.
    GeneralPen::MeasureScale = 1;
    Options::ShowAxis = axis;
}

TEST_F(MeshRendering, TheLowPolygonViewSharesOneVertexBufferAmongItsTargets) {
    meshtest::BuildGrid(mesh, 2, 1, 0);
    // Face 0 stays with the first target and face 1 goes to the second, so each target's mesh gets
    // one quad.
    mesh.Faces[1].RTIdx = 1;
    mesh.RenderTargets.Add(new MRenderTarget);
    mesh.RenderTargets.Add(new MRenderTarget);
    mesh.LowPolyDirty = true;
    mesh.DrawLoPolyMesh(true);
    ASSERT_EQ(mesh.LowPolyMeshes.NValues, 2);
    StaticMesh* first = mesh.LowPolyMeshes[0];
    StaticMesh* second = mesh.LowPolyMeshes[1];
    EXPECT_FALSE(mesh.LowPolyDirty);
    // Two quads side by side have 3 x 2 corners. The buffer holds all six although the first
    // target's quad uses four; each quad becomes two triangles, hence 6 indices per mesh.
    EXPECT_EQ(first->getNVert(), 6) << "one vertex per corner record";
    EXPECT_EQ(first->getNInd(), 6);
    EXPECT_EQ(second->getNInd(), 6);
    EXPECT_NE(first->GetVB(), -1);
    EXPECT_EQ(second->GetVB(), first->GetVB());
    EXPECT_TRUE(second->SharedVB);
    mesh.DrawLoPolyMesh(true);
    // Comparing the pointer shows that the mesh object itself was kept, not rebuilt with equal
    // contents.
    EXPECT_EQ(mesh.LowPolyMeshes[0], first) << "kept until the mesh asks for a rebuild";
}

TEST(WorldRenderTarget, CellsOutsideTheGridStoreNothing) {
    WorldRender w;
    w.Resize(4, 3);
    w.P0 = comms::cVec3(1, 1, 1);
    w.P1 = comms::cVec3(3, 1, 1);
    w.P2 = comms::cVec3(1, 5, 1);
    // The cell index is column + row * 4, so (2, 1) lands in 6. The point is P0 + 0.5 * (P1 - P0)
    // + 0.25 * (P2 - P0): x = 1 + 0.5 * 2 = 2 and y = 1 + 0.25 * 4 = 2.
    w.OnPoint(2, 1, 0, 0.5f, 0.25f);
    EXPECT_EQ(w.x[2 + 4], 2.0f);
    EXPECT_EQ(w.y[2 + 4], 2.0f);
    // Column 4 of row 0 needs its own check: its index 4 is inside the array and would overwrite
    // cell (0, 1). The weights 1, 1 give x = 3, so a wrongly stored point would show up in the
    // count of non-zero values.
    for (const auto& at : {std::pair<int, int>{1, 3}, {4, 0}, {-1, 0}, {0, -1}}) w.OnPoint(at.first, at.second, 0, 1, 1);
    int stored = 0;
    for (float v : w.x) stored += v != 0 ? 1 : 0;
    EXPECT_EQ(stored, 1);
}

} // namespace
