// The shaders of layers in the tree: the shadow and AO switch that recompiles every layer, the
// shader block of a volume record written and read through the installed hooks, and the
// release of a layer's parameters with its volume.
#include "tests/MC/volume/LayerTreeFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/render/RenderRoomInstall.h"
#include "MC/render/VoxShaderHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/ShaderEstimator.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/SceneFileHooks.h"

#include <filesystem>

namespace {

// Each call returns a new heap object that nothing here deletes; the tests pass it straight to
// WriteVariables, which adds it to its list. Members other than ID, Type and X keep what the
// constructor gave them.
ExShaderParam* Param(const char* id, unsigned type, float x) {
    auto* p = new ExShaderParam;
    p->ID.Assign(id);
    p->Type = type;
    p->X = x;
    return p;
}

// Puts a voxel scene on a recording device, so a test can count the shader requests a layer causes
// and read back the defines each shader was built with.
class LayerShaders : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // Relative names such as Shaders/Custom/Stone/Variables.xml resolve under the scratch
        // folder, so a test decides which parameter files exist.
        comms::cIO::SetDefaultSourceFolder(folder.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        // The recorder is in place before Init and before any layer asks for a shader, so the
        // requests land in its call list.
        comms::cRender::SetInstance(&recorder);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        // A volume stores, restores and releases its shader parameters through hooks; the round
        // trip and release tests below depend on this call.
        InstallRenderRoomHooks();
        // Shadows and AO both off. The state is global, and the switch test needs a known start
        // for its first call to change nothing.
        VoxelSculptToolState::ShadersState = 0;
        // The log is shared with earlier tests, so Logged starts its search at this length and
        // cannot match their text.
        logStart = comms::cLog::GetLog()->Length();
    }
    void TearDown() override {
        // Volumes go while the recorder is still installed, so a shader they release has a device
        // to go to.
        ClearScene();
        comms::cRender::Free(false);
        // The recorder is a member and dies with the fixture; the global pointer must not outlive
        // it.
        comms::cRender::SetInstance(nullptr);
        VoxelSculptToolState::ShadersState = 7;
        VoxelScene::TearDown();
    }
    // Call it before assigning the shader, whose parameters are read from this file. The folder
    // name must end in a slash because the file name is appended as it is: "Custom/Stone/" gives
    // Shaders/Custom/Stone/Variables.xml.
    void WriteVariables(const std::string& shaderFolder, std::initializer_list<ExShaderParam*> params) {
        ClassArray<ExShaderParam> list;
        for (ExShaderParam* p : params) list.Add(p);
        std::filesystem::create_directories(std::filesystem::path(folder) / "Shaders" / shaderFolder);
        ASSERT_TRUE(list.WriteToFile(("Shaders/" + shaderFolder + "Variables.xml").c_str()));
    }
    bool Logged(const std::string& text) const {
        return std::string(comms::cLog::GetLog()->ToCharPtr()).find(text, logStart) != std::string::npos;
    }
    // Stores the first volume of the tree, so the tree must not be empty. The bytes are copied out
    // because the stream ends with this call.
    std::vector<unsigned char> Saved() {
        MemoryBinStream s;
        VTree[0]->Store(s, nullptr, false);
        return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
    }
    // The stream is filled and then handed over without a rewind: reading starts at the first byte
    // written, apart from the write position.
    bool Load(const std::vector<unsigned char>& bytes) {
        MemoryBinStream in;
        in.Write(bytes.data(), static_cast<long long>(bytes.size()));
        return VolumeObject::Restore(in, "scene.hrb");
    }

    comms::cRecordingDevice recorder;
    size_t logStart = 0;
};

TEST_F(LayerShaders, StateSwitchRecompilesEveryLayerOnce) {
    WriteVariables("Custom/Stone/", {Param("A", ExShaderParam::kFloat, 1)});
    VolumeObject* a = NewVolume("a");
    VolumeObject* b = NewVolume("b");
    NewLayer(&RootVTree, a);
    VoxTreeBranch* hidden = NewLayer(&RootVTree, b);
    hidden->Visible = false;
    ShaderParamsOf(*a)->AssignShader("mcubes");
    ShaderParamsOf(*b)->AssignShader("Custom/Stone/mcubes");
    // Differs from the 1 in the variables file, so a recompile that read the file again and lost
    // the edited value would show up.
    b->ShaderParams->ExParams[0]->X = 6;
    const int before = b->ShaderParams->Shader;

    // AssignShader has already asked for shaders above; clearing the list makes the counts cover
    // the switch alone.
    recorder.ClearCalls();
    ActivateMCubes(false, false);
    EXPECT_EQ(recorder.CountCalls("GetShaderID"), 0) << "the current state changes nothing";

    EXPECT_EQ(ActivateMCubes(true, false), -1);
    EXPECT_EQ(VoxelSculptToolState::ShadersState, 1);
    // One release for each of the two volumes: a layer handled twice or skipped would change the
    // count.
    EXPECT_EQ(recorder.CountCalls("FreeShader"), 2);
    EXPECT_EQ(recorder.Shaders[a->ShaderParams->Shader].Defines, "#define SHADOWS\n");
    EXPECT_EQ(recorder.Shaders[b->ShaderParams->Shader].Defines, "#define SHADOWS\n") << "hidden layers too";
    // A new id shows that the shader was built again and not just relabelled.
    EXPECT_NE(b->ShaderParams->Shader, before);
    EXPECT_STREQ(b->ShaderParams->Name.GetText(), "Custom/Stone/mcubes");
    EXPECT_EQ(b->ShaderParams->ExParams[0]->X, 6) << "values survive the recompile";
}

// A layer's shader name and parameter values survive the volume record.
TEST_F(LayerShaders, ShaderBlockRoundTripsThroughTheVolumeRecord) {
    WriteVariables("Custom/Stone/", {Param("A", ExShaderParam::kFloat, 1), Param("B", ExShaderParam::kSlider01, 0.5f)});
    VolumeObject* a = NewVolume("a");
    NewLayer(&RootVTree, a);
    BlockCell(*a, 0, 0, 0, 3);
    CurVObj = a;
    ShaderParamsOf(*a)->AssignShader("Custom/Stone/mcubes");
    // Both values move away from the file's 1 and 0.5. The file stays as it was, so 7 and 0.25
    // after loading can come only from the record.
    a->ShaderParams->ExParams[0]->X = 7;
    a->ShaderParams->ExParams[1]->X = 0.25f;
    const std::vector<unsigned char> bytes = Saved();
    ClearScene();
    ASSERT_TRUE(Load(bytes));
    ASSERT_EQ(VTree.NValues, 1);
    VoxShaderParams* p = VTree[0]->ShaderParams;
    // Nothing after the load calls ShaderParamsOf, so a non-null pointer means that restoring the
    // record created the parameters.
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->Name.GetText(), "Custom/Stone/mcubes");
    ASSERT_EQ(p->ExParams.NValues, 2);
    EXPECT_EQ(p->ExParams[0]->X, 7);
    EXPECT_FLOAT_EQ(p->ExParams[1]->X, 0.25f);
    EXPECT_EQ(Saved(), bytes) << "written again, the record is the same";

    ShaderParamList list;
    // A hook is a plain function pointer; stopping here beats calling a null one on the next line.
    ASSERT_NE(EstimateHooks::ReadShaderParams, nullptr);
    EstimateHooks::ReadShaderParams(*VTree[0], list);
    EXPECT_EQ(list.ShaderFile, "Custom/Stone/mcubes");
    ASSERT_EQ(list.Params.size(), 2u);
    EXPECT_EQ(list.Params[0].ID, "A");
    EXPECT_EQ(list.Params[1].Type, int(ExShaderParam::kSlider01));
    EXPECT_EQ(list.Params[0].Value, 7);
}

// No variables file is written for mcubes, so it has no parameters and the XML text stays empty.
TEST_F(LayerShaders, LayerWithoutParametersWritesOnlyTheName) {
    VolumeObject* a = NewVolume("a");
    ShaderParamsOf(*a)->AssignShader("mcubes");
    DString name, xml;
    GetLayerShader(*a, name, xml);
    EXPECT_STREQ(name.GetText(), "mcubes");
    EXPECT_EQ(xml.GetLength(), 0);
    VolumeObject* b = NewVolume("b");
    GetLayerShader(*b, name, xml);
    EXPECT_STREQ(name.GetText(), "mcubes") << "a layer not yet drawn has the default shader";
}

// A name that leaves the shader folders is refused: the layer keeps the shader it has.
TEST_F(LayerShaders, ForeignShaderNameInARecordIsRefused) {
    VolumeObject* a = NewVolume("a");
    ShaderParamsOf(*a)->AssignShader("mcubes");
    // The valid shader was requested above; from here a count of zero means the bad name was
    // refused before it reached the device.
    recorder.ClearCalls();
    SetLayerShader(*a, "../../x", "");
    EXPECT_STREQ(a->ShaderParams->Name.GetText(), "mcubes");
    EXPECT_EQ(recorder.CountCalls("GetShaderID"), 0);
    EXPECT_TRUE(Logged("../../x"));

    VolumeObject* fresh = NewVolume("fresh");
    // Starts in an allowed folder and ends in a usual shader name, yet climbs out: from Shaders,
    // Custom/.. is Shaders again and the next .. leaves it. Looking at the prefix or the last part
    // alone would let it through.
    SetLayerShader(*fresh, "Custom/../../etc/mcubes", "");
    ASSERT_NE(fresh->ShaderParams, nullptr);
    EXPECT_STREQ(fresh->ShaderParams->Name.GetText(), "mcubes") << "a new layer gets the default shader";
}

// The same through a volume record read back from a scene: the layer keeps the default shader
// and the report names the scene file.
TEST_F(LayerShaders, ForeignShaderNameInAStoredRecordIsRefused) {
    VolumeObject* a = NewVolume("a");
    NewLayer(&RootVTree, a);
    BlockCell(*a, 0, 0, 0, 3);
    CurVObj = a;
    ShaderParamsOf(*a)->AssignShader("mcubes");
    a->ShaderParams->Name.Assign("../../x");  // as a damaged or foreign scene would carry it
    const std::vector<unsigned char> bytes = Saved();
    ClearScene();
    // The hook is global, so it is set just around the load and cleared right after it.
    SceneFileHooks::PaintMeshFileName = [] { return "foreign.hrb"; };
    recorder.ClearCalls();
    ASSERT_TRUE(Load(bytes));
    SceneFileHooks::PaintMeshFileName = nullptr;
    ASSERT_EQ(VTree.NValues, 1);
    ASSERT_NE(VTree[0]->ShaderParams, nullptr);
    EXPECT_STREQ(VTree[0]->ShaderParams->Name.GetText(), "mcubes");
    // The default shader may well be requested during the load, so each request's name is checked
    // instead of expecting no requests.
    for (const auto* call : recorder.CallsNamed("GetShaderID")) EXPECT_NE(call->Texts[0], "../../x");
}

// The text breaks off inside the ID element. The layer must still get its one parameter with the
// file's value 2, and the log must name the shader concerned.
TEST_F(LayerShaders, DamagedParameterTextKeepsTheFileValues) {
    WriteVariables("Custom/Stone/", {Param("A", ExShaderParam::kFloat, 2)});
    VolumeObject* a = NewVolume("a");
    SetLayerShader(*a, "Custom/Stone/mcubes", "<VoxShaderParams><ExParams><ExShaderParam><ID>A");
    ASSERT_EQ(a->ShaderParams->ExParams.NValues, 1);
    EXPECT_EQ(a->ShaderParams->ExParams[0]->X, 2);
    EXPECT_TRUE(Logged("Custom/Stone/mcubes"));
}

// The volume never joins the tree, so deleting it here runs its release directly and not through
// ClearScene.
TEST_F(LayerShaders, ParametersGoWithTheirVolume) {
    auto* v = new VolumeObject;
    ShaderParamsOf(*v)->AssignShader("mcubes");
    ASSERT_NE(v->ShaderParams, nullptr);
    delete v;  // the installed release frees the parameters (the leak checker sees the rest)
    SUCCEED();
}

} // namespace
