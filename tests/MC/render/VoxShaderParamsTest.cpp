// A layer's shader parameters: the variables file, assignment and re-assignment, what reaches
// the shader for every parameter type, the shadow and AO variants, and the refusal of damaged
// files and of shader names that leave the shader folders.
#include "RecordingFixture.h"

#include "MC/render/RenderGlobals.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"

#include <cmath>
#include <memory>

namespace {

using rendertest::RecordingTest;

// Sets only the ID and type; the other fields keep their constructor values, and several tests
// below lean on those: X is 1, Flag is false and a colour is an opaque mid grey. Changing a
// default in ExShaderParam therefore changes what these tests expect.
ExShaderParam* Param(const char* id, unsigned type) {
    auto* p = new ExShaderParam;
    p->ID.Assign(id);
    p->Type = type;
    return p;
}

class ShaderParams : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        // With state 0 an assignment adds neither the shadow nor the AO define, so the define
        // strings of a test come from its own parameters until it sets another state.
        VoxelSculptToolState::ShadersState = 0;
    }
    void TearDown() override {
        // The state is static and outlives the test, so it is put back for whatever runs next in
        // the same process.
        VoxelSculptToolState::ShadersState = 7;
        RecordingTest::TearDown();
    }
    // Writes the variables file of a shader folder ("" for the default shader).
    void WriteVariables(const std::string& folder, std::initializer_list<ExShaderParam*> params) {
        // The folder is joined directly to the file name and so must end in a slash:
        // "Custom/Stone/" gives Shaders/Custom/Stone/Variables.xml, and "" gives
        // Shaders/Variables.xml.
        ClassArray<ExShaderParam> list;
        for (ExShaderParam* p : params) list.Add(p);
        std::filesystem::create_directories(std::filesystem::path(root) / "Shaders" / folder);
        // A failed ASSERT here leaves only this helper; the calling test is marked failed but
        // still runs on.
        ASSERT_TRUE(list.WriteToFile(("Shaders/" + folder + "Variables.xml").c_str()));
    }
};

TEST_F(ShaderParams, VariablesFileGivesTheParameterList) {
    ExShaderParam* colour = Param("Tint", ExShaderParam::kFloat4);
    colour->Color = 0xFF112233;
    colour->ShortName.Assign("Tint colour");
    ExShaderParam* scale = Param("Overall_scale", ExShaderParam::kSlider010);
    scale->X = 3.5f;
    WriteVariables("Custom/Stone/", {colour, scale, Param("Grain", ExShaderParam::kTexture)});
    VoxShaderParams p;
    // The variables file is found through the folder part of the shader name, so this name has to
    // match the folder written above.
    p.AssignShader("Custom/Stone/mcubes");
    ASSERT_EQ(p.ExParams.NValues, 3);
    EXPECT_STREQ(p.ExParams[0]->ID.GetText(), "Tint");
    EXPECT_STREQ(p.ExParams[0]->ShortName.GetText(), "Tint colour");
    EXPECT_EQ(p.ExParams[0]->Type, unsigned(ExShaderParam::kFloat4));
    EXPECT_EQ(p.ExParams[0]->Color, 0xFF112233u);
    EXPECT_EQ(p.ExParams[1]->Type, unsigned(ExShaderParam::kSlider010));
    EXPECT_FLOAT_EQ(p.ExParams[1]->X, 3.5f);
    EXPECT_EQ(p.ExParams[2]->Type, unsigned(ExShaderParam::kTexture));
    EXPECT_STREQ(p.Name.GetText(), "Custom/Stone/mcubes");
    EXPECT_EQ(recorder.ShaderName(p.Shader), "Custom/Stone/mcubes");
    EXPECT_NE(p.LDir, -1);
    EXPECT_NE(p.ShadowTM, -1);
    EXPECT_TRUE(p.UsesDepth) << "every shader of the recording device has a DepthSampler";
}

TEST_F(ShaderParams, MissingVariablesFileGivesNoParameters) {
    VoxShaderParams p;
    p.AssignShader("mcubes");
    EXPECT_EQ(p.ExParams.NValues, 0);
    // The variables file is optional: without one the shader is still created, just with an empty
    // parameter list.
    EXPECT_NE(p.Shader, -1);
    for (int t : p.CustomTextures) EXPECT_EQ(t, -1) << "no CustomSampler file in the folder";
}

// What each parameter type sends on activation.
TEST_F(ShaderParams, ActivationSendsEveryTypeAsItsValue) {
    ExShaderParam* f4 = Param("C4", ExShaderParam::kFloat4);
    f4->Color = 0xFF604020;  // bytes from lowest: 20 40 60 FF
    ExShaderParam* grey = Param("Grey", ExShaderParam::kFloat4);
    // No colour is assigned, so this one checks the default, which arrives as 128/255 with full
    // alpha.
    ExShaderParam* f3 = Param("V3", ExShaderParam::kFloat3);
    f3->X = 2;
    f3->Y = 3;
    f3->Z = 4;
    ExShaderParam* on = Param("On", ExShaderParam::kFloatBool);
    on->Flag = true;
    // X is set to a value that must not be sent: a bool parameter goes out as 1 or 0 from Flag
    // alone, so the shader gets 1 and not 7.
    on->X = 7;
    ExShaderParam* off = Param("Off", ExShaderParam::kFloatBool);
    ExShaderParam* slider = Param("S", ExShaderParam::kSliderM11);
    slider->X = -0.5f;
    WriteVariables("", {f4, grey, f3, on, off, slider});
    VoxShaderParams p;
    p.AssignShader("mcubes");
    // Activate reads the global at the moment of the call. It is restored right afterwards, before
    // any assertion can leave the test early, while the recorder keeps the 0.4 that was sent.
    Global_Shadow_Value = 0.4f;
    p.Activate();
    Global_Shadow_Value = 0.25f;
    const std::vector<double> c4 = Sent(p.Shader, "C4");
    ASSERT_EQ(c4.size(), 4u);
    // The components go out from the third byte down to the lowest, then the top byte as alpha:
    // 0xFF604020 becomes 0x60, 0x40, 0x20, 0xFF. A layer's own colour is packed the other way
    // round, with its first component in the lowest byte.
    EXPECT_FLOAT_EQ(float(c4[0]), 0x60 / 255.0f);
    EXPECT_FLOAT_EQ(float(c4[1]), 0x40 / 255.0f);
    EXPECT_FLOAT_EQ(float(c4[2]), 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(float(c4[3]), 1.0f);
    const std::vector<double> g = Sent(p.Shader, "Grey");
    ASSERT_EQ(g.size(), 4u);
    EXPECT_FLOAT_EQ(float(g[0]), 128 / 255.0f);
    EXPECT_FLOAT_EQ(float(g[3]), 1.0f);
    // A three-component parameter is sent as four values, with 1 filled in as the last.
    EXPECT_EQ(Sent(p.Shader, "V3"), (std::vector<double>{2, 3, 4, 1}));
    EXPECT_EQ(Sent(p.Shader, "On"), std::vector<double>{1});
    EXPECT_EQ(Sent(p.Shader, "Off"), std::vector<double>{0});
    EXPECT_EQ(Sent(p.Shader, "S"), std::vector<double>{-0.5});
    ASSERT_EQ(Sent(p.Shader, "ShadowMin").size(), 1u);
    EXPECT_FLOAT_EQ(float(Sent(p.Shader, "ShadowMin")[0]), 0.4f);
    EXPECT_EQ(recorder.LastCall("SetShader")->Args[0], p.Shader);
}

TEST_F(ShaderParams, TexturesAreNumberedAmongThemselves) {
    // The float parameters stand between the textures to show that they do not advance the count:
    // the textures at list positions 0, 2 and 4 get indices 0, 1 and 2.
    WriteVariables("", {Param("A", ExShaderParam::kTexture), Param("x", ExShaderParam::kFloat),
                        Param("B", ExShaderParam::kTexture), Param("y", ExShaderParam::kFloat4),
                        Param("C", ExShaderParam::kTexture)});
    VoxShaderParams p;
    p.AssignShader("mcubes");
    ASSERT_EQ(p.ExParams.NValues, 5);
    EXPECT_EQ(p.ExParams[0]->TextureIndex, 0);
    EXPECT_EQ(p.ExParams[2]->TextureIndex, 1);
    EXPECT_EQ(p.ExParams[4]->TextureIndex, 2);
}

TEST_F(ShaderParams, CustomTexturesOfTheFolderAreLoaded) {
    // File names count from 1 and the array from 0, so CustomSampler2 lands in slot 1 and slot 0
    // stays -1.
    Write("Shaders/Custom/Wood/CustomSampler2.dds", "dds");
    Write("Shaders/Custom/Wood/mcubes.glsl", "");
    VoxShaderParams p;
    p.AssignShader("Custom/Wood/mcubes");
    EXPECT_EQ(p.CustomTextures[0], -1);
    EXPECT_NE(p.CustomTextures[1], -1);
    ASSERT_GE(p.CustomTextures[1], 0);
    EXPECT_NE(recorder.Textures[p.CustomTextures[1]].Name.find("Custom/Wood/CustomSampler2.dds"), std::string::npos);
    p.Activate();
    // Activation publishes the layer's custom textures in the shared sampler table, under the same
    // slot number.
    EXPECT_EQ(UserSamplerTes[1], p.CustomTextures[1]);
    p.UnlinkShader();
    EXPECT_EQ(p.CustomTextures[1], -1);
    EXPECT_EQ(recorder.CountCalls("FreeShader"), 1);
}

// Re-assignment keeps the values only while the file lists the same IDs in the same order.
TEST_F(ShaderParams, ReassignmentKeepsValuesOfUnchangedParameters) {
    WriteVariables("", {Param("A", ExShaderParam::kFloat), Param("B", ExShaderParam::kFloat)});
    VoxShaderParams p;
    p.AssignShader("mcubes");
    p.ExParams[0]->X = 9;
    // A null name means the current shader again: the variables file is read anew and compared
    // with the list in memory. The file still says 1 for A, so the 9 shows that the edited value
    // won.
    p.AssignShader(nullptr);
    ASSERT_EQ(p.ExParams.NValues, 2);
    EXPECT_EQ(p.ExParams[0]->X, 9);

    // The same two IDs in swapped order no longer count as the same list. A moves to position 1
    // and falls back from 9 to the file's 1.
    WriteVariables("", {Param("B", ExShaderParam::kFloat), Param("A", ExShaderParam::kFloat)});
    p.AssignShader(nullptr);
    ASSERT_EQ(p.ExParams.NValues, 2);
    EXPECT_STREQ(p.ExParams[0]->ID.GetText(), "B");
    EXPECT_EQ(p.ExParams[1]->X, 1) << "a reordered file resets every value";
}

TEST_F(ShaderParams, DamagedVariablesFileIsReportedAndKeepsTheValues) {
    WriteVariables("", {Param("A", ExShaderParam::kFloat)});
    VoxShaderParams p;
    p.AssignShader("mcubes");
    p.ExParams[0]->X = 5;
    const std::string good = Read("Shaders/Variables.xml");
    // Half of a valid file leaves the XML cut off in the middle, so parsing fails although the
    // file exists.
    Write("Shaders/Variables.xml", good.substr(0, good.size() / 2));
    p.AssignShader(nullptr);
    EXPECT_TRUE(Logged("Shaders/Variables.xml"));
    ASSERT_EQ(p.ExParams.NValues, 1);
    EXPECT_EQ(p.ExParams[0]->X, 5);

    // This object has no earlier list to fall back on, unlike p above, yet it still gets its
    // shader.
    VoxShaderParams fresh;
    fresh.AssignShader("mcubes");
    EXPECT_EQ(fresh.ExParams.NValues, 0) << "a new assignment from a damaged file has no parameters";
    EXPECT_NE(fresh.Shader, -1);
}

TEST_F(ShaderParams, DefinesFollowTheShaderStateAndDefineParameters) {
    ExShaderParam* define = Param("USE_BUMP", ExShaderParam::kDefine);
    define->Flag = true;
    // OTHER keeps its Flag false and so must not appear among the defines; only a define parameter
    // that is switched on is emitted.
    WriteVariables("", {define, Param("OTHER", ExShaderParam::kDefine)});
    VoxShaderParams p;
    VoxelSculptToolState::ShadersState = 0;
    p.AssignShader("mcubes");
    EXPECT_EQ(DefinesOf(p.Shader), "#define USE_BUMP\n");
    const int withDefine = p.Shader;
    p.ExParams[0]->Flag = false;
    // Defines are fixed when the shader is created, so a changed flag or state takes effect only
    // through another assignment, which yields a different shader id.
    p.AssignShader(nullptr);
    EXPECT_NE(p.Shader, withDefine);
    EXPECT_EQ(DefinesOf(p.Shader), "");
    VoxelSculptToolState::ShadersState = 1;
    p.AssignShader(nullptr);
    EXPECT_EQ(DefinesOf(p.Shader), "#define SHADOWS\n");
    // Bit 1 of the state asks for shadows and bit 2 for the AO pass. State 3 has both and emits
    // both defines, in this order; AOPASS is emitted only together with SHADOWS, as state 2 shows
    // below.
    VoxelSculptToolState::ShadersState = 3;
    p.AssignShader(nullptr);
    EXPECT_EQ(DefinesOf(p.Shader), "#define SHADOWS\n#define AOPASS\n");
    VoxelSculptToolState::ShadersState = 2;
    p.AssignShader(nullptr);
    EXPECT_EQ(DefinesOf(p.Shader), "") << "the AO pass alone adds nothing";
}

TEST_F(ShaderParams, ShaderThatDoesNotBuildFallsBack) {
    // From here on a shader needs a source file to build. None is written for Custom/Broken, so
    // its assignment fails and moves on to Custom/Default.
    recorder.ReadShaderSources = true;
    Write("Shaders/Custom/Default/mcubes.glsl", "// Vertex shader\nvoid main() {}\n// Fragment shader\nvoid main() {}\n");
    VoxShaderParams p;
    p.AssignShader("Custom/Broken/mcubes");
    // The fallback replaces the stored name as well, so the name and the shader id keep describing
    // the same shader.
    EXPECT_STREQ(p.Name.GetText(), "Custom/Default/mcubes");
    EXPECT_EQ(recorder.ShaderName(p.Shader), "Custom/Default/mcubes");

    p.UnlinkShader();
    // With the fallback's source gone too, neither shader can be built and the id stays -1.
    std::filesystem::remove(std::filesystem::path(root) / "Shaders/Custom/Default/mcubes.glsl");
    VoxShaderParams none;
    none.AssignShader("Custom/Broken/mcubes");
    EXPECT_EQ(none.Shader, -1);
    // Drops the calls recorded by the assignments, so the count below covers Activate alone.
    recorder.ClearCalls();
    none.Activate();
    EXPECT_EQ(recorder.CountCalls("SetShader"), 0) << "a layer without shader activates nothing";
}

TEST_F(ShaderParams, CopyCarriesNameIdsAndParameters) {
    WriteVariables("", {Param("A", ExShaderParam::kFloat)});
    VoxShaderParams p;
    p.AssignShader("mcubes");
    p.ExParams[0]->X = 4;
    VoxShaderParams q;
    p.CopyTo(&q);
    EXPECT_STREQ(q.Name.GetText(), "mcubes");
    // The copy refers to the same device shader and constant ids; nothing is built again.
    EXPECT_EQ(q.Shader, p.Shader);
    EXPECT_EQ(q.LightColor, p.LightColor);
    EXPECT_EQ(q.ShadowTM, p.ShadowTM);
    ASSERT_EQ(q.ExParams.NValues, 1);
    EXPECT_EQ(q.ExParams[0]->X, 4);
    // The parameters are separate objects, so editing a value in one layer does not change the
    // other.
    EXPECT_NE(q.ExParams[0], p.ExParams[0]);
}

TEST(ShaderNames, OnlyTheShaderFoldersAreAccepted) {
    // Two forms pass: plain "mcubes", or "Custom/", exactly one folder and "/mcubes". The folder
    // may contain a space but may not be empty, be ".." or hold a backslash, and the match is
    // case-sensitive. "Custom/../mcubes" has the right number of parts and is still refused,
    // because it would step out of Custom.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"mcubes", true},           {"Custom/Default/mcubes", true}, {"Custom/My Stone/mcubes", true},
        {"../../x", false},         {"Custom/../mcubes", false},     {"Custom/a/b/mcubes", false},
        {"/etc/mcubes", false},     {"Custom//mcubes", false},       {"Custom/a/mcubes2", false},
        {"custom/a/mcubes", false}, {"", false},                     {"Custom/a\\b/mcubes", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidShaderName(c.name), c.valid) << c.name;
    EXPECT_FALSE(IsValidShaderName(nullptr));
    // The folder keeps its trailing slash, so a file name can be appended directly, and it is
    // empty for the default shader.
    EXPECT_EQ(ShaderFolderOf("Custom/Default/mcubes"), "Custom/Default/");
    EXPECT_EQ(ShaderFolderOf("mcubes"), "");
}

} // namespace
