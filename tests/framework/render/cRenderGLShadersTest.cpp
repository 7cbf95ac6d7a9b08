// The OpenGL device's shaders: building from shader files, identity, uniform sorting, constants,
// automatic constants, textures on sampler units, failures and reloading.
#include "cRenderGLTestFixture.h"

using namespace comms;
using namespace gltest;

namespace {

using ShaderTest = GlDeviceTest;

// Two triangles over the whole window, passed to the draws from memory. Whatever pixel a test
// reads then shows what the fragment shader wrote.
const std::vector<Pos> kScreen = Quad(-1, -1, 1, 1);

// Full-screen shader whose fragment part is given.
std::string WithFragment(const std::string& fragment) {
    return "// Vertex shader\nattribute vec3 Pos;\nvoid main() { gl_Position = vec4(Pos, 1.0); }\n"
           "// Fragment shader\n" +
           fragment;
}

// Looks in the program that is current in GL, so the shader has to be selected first.
GLint UniformLocation(const char* name) { return glGetUniformLocationARB(CurrentProgram(), name); }

TEST_F(ShaderTest, TwoSamplersGetUnitsZeroAndOneAndTexturesBindThere) {
    // Each texture supplies one channel, so yellow needs both on their own units. Swapped, the red
    // channel of the green image and the green channel of the red one are both 0 and the pixel is
    // black.
    const int shader = MakeShader("Two", WithFragment(R"(uniform sampler2D s_Red;
uniform sampler2D s_Green;
void main() { gl_FragColor = vec4(texture2D(s_Red, vec2(0.5)).r, texture2D(s_Green, vec2(0.5)).g, 0.0, 1.0); }
)"),
                                  cVertex::PositionOnly::FormatID);
    ASSERT_GE(shader, 0);
    const int nearest = cRender::GetSamplerStateID(cFilter::Nearest, cAddressMode::Clamp, cAddressMode::Clamp,
                                                   cAddressMode::Clamp);
    TestImage red = Flat(cFormat::Rgba8, 1, 2, {255, 0, 0, 255}), green = Flat(cFormat::Rgba8, 1, 2, {0, 255, 0, 255});
    const int redTexture = device->AddTexture(*AsImage(&red), nearest);
    const int greenTexture = device->AddTexture(*AsImage(&green), nearest);
    const int redSampler = device->GetSamplerID(shader, "s_Red"), greenSampler = device->GetSamplerID(shader, "s_Green");
    // Which sampler comes first is left open. The test demands that the units 0 and 1 are each
    // used once.
    EXPECT_EQ(std::min(redSampler, greenSampler), 0);
    EXPECT_EQ(std::max(redSampler, greenSampler), 1);
    // Uniform names are matched with their case, and a sampler is not found among the ordinary
    // constants.
    EXPECT_EQ(device->GetSamplerID(shader, "s_green"), -1);
    EXPECT_EQ(device->GetShaderConstID(shader, "s_Red"), -1);

    cRender::SetShader(shader);
    GLint unit = -1;
    // The sampler's index serves as its texture unit, and the program must hold the same number
    // for the lookup to reach the right texture.
    glGetUniformivARB(CurrentProgram(), UniformLocation("s_Green"), &unit);
    EXPECT_EQ(unit, greenSampler);
    device->SetTexture(redSampler, redTexture);
    device->SetTexture(greenSampler, greenTexture);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    // SetTexture leaves the unit it bound to active, which the last checks of this test use to see
    // whether a refused call did anything.
    EXPECT_EQ(active, GL_TEXTURE0_ARB + greenSampler);
    ClearWindow();
    cRender::DrawArrays(cTopology::TriangleList, kScreen.data(), 6);
    EXPECT_EQ(Pixel(32, 32), Rgba(255, 255, 0));

    // Bad sampler indices and texture ids change nothing.
    device->SetTexture(2, redTexture);
    // Sampler 2 is past the two that exist and no texture has the id 99. Both calls must return
    // before they switch units.
    device->SetTexture(greenSampler, 99);
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE0_ARB + greenSampler);
}

TEST_F(ShaderTest, ArrayUniformsAreKnownByTheirPlainName) {
    const int shader = MakeShader("Array", WithFragment(R"(uniform float u_Values[4];
void main() { gl_FragColor = vec4(u_Values[0], u_Values[1], u_Values[2], u_Values[3]); }
)"),
                                  cVertex::PositionOnly::FormatID);
    const int values = device->GetShaderConstID(shader, "u_Values");
    ASSERT_GE(values, 0);
    // GL may report an array under the name of its first element, "u_Values[0]". The device keeps
    // the plain name, so the form with the index is not found.
    EXPECT_EQ(device->GetShaderConstID(shader, "u_Values[0]"), -1);
    cRender::SetShader(shader);
    // Times 255 these are 51, 102, 153 and 204, one per channel, so a missing or misplaced element
    // shows in the pixel.
    const float four[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    cRender::SetShaderConst(values, four, 4);
    ClearWindow();
    cRender::DrawArrays(cTopology::TriangleList, kScreen.data(), 6);
    EXPECT_EQ(Pixel(10, 10), Rgba(51, 102, 153, 204));
}

TEST_F(ShaderTest, ConstantsOfEveryKindReachTheProgram) {
    // Each uniform feeds the colour, because a GLSL compiler may drop an unused one and there
    // would be nothing to set or read back.
    const int shader = MakeShader("Kinds", WithFragment(R"(uniform int u_Int;
uniform float u_Float;
uniform vec2 u_Vec2;
uniform vec3 u_Vec3;
uniform vec4 u_Vec4;
uniform mat3 u_Mat3;
uniform mat4 u_Mat4;
uniform vec3 u_Vec3s[2];
void main() {
    gl_FragColor = vec4(float(u_Int) + u_Float + u_Vec2.x + u_Vec3.x + u_Vec4.x + u_Mat3[0][0] + u_Mat4[0][0] + u_Vec3s[1].z);
}
)"),
                                  cVertex::PositionOnly::FormatID);
    ASSERT_GE(shader, 0);
    cRender::SetShader(shader);
    const auto id = [&](const char* name) { return device->GetShaderConstID(shader, name); };
    // One element off the diagonal makes each matrix differ from its transpose, which the identity
    // would not.
    cMat4 m4 = cMat4::Identity;
    m4.m[1] = 5;  // row 0, column 1
    cMat3 m3 = cMat3::Identity;
    m3.m[3] = 6;  // row 1, column 0
    const cVec3 vec3s[2] = {cVec3(1, 2, 3), cVec3(4, 5, 6)};
    cRender::SetShaderConst(id("u_Int"), 3);
    cRender::SetShaderConst(id("u_Float"), 1.5f);
    cRender::SetShaderConst(id("u_Vec2"), cVec2(1, 2));
    cRender::SetShaderConst(id("u_Vec3"), cVec3(1, 2, 3));
    cRender::SetShaderConst(id("u_Vec4"), cVec4(1, 2, 3, 4));
    cRender::SetShaderConst(id("u_Mat3"), m3);
    cRender::SetShaderConst(id("u_Mat4"), m4);
    cRender::SetShaderConst(id("u_Vec3s"), vec3s, 2);
    // The handle is kept because the shader is deselected further down, and the program must still
    // be readable then.
    const GLint program = CurrentProgram();
    GLint i = 0;
    float f[16];
    glGetUniformivARB(program, UniformLocation("u_Int"), &i);
    EXPECT_EQ(i, 3);
    glGetUniformfvARB(program, UniformLocation("u_Vec4"), f);
    EXPECT_EQ(std::vector<float>(f, f + 4), (std::vector<float>{1, 2, 3, 4}));
    // Matrices go up row by row as stored: GLSL's m[c][r] is the stored element (r, c).
    glGetUniformfvARB(program, UniformLocation("u_Mat4"), f);
    // GL returns column after column, so f[4] is column 1, row 0 in GLSL and holds the stored
    // m[1]. Uploaded the other way round, the 5 would be at f[1]. In the 3 by 3 matrix the stored
    // m[3] arrives at f[1] in the same way.
    EXPECT_EQ(f[4], 5.0f);
    glGetUniformfvARB(program, UniformLocation("u_Mat3"), f);
    EXPECT_EQ(f[1], 6.0f);
    // The second element is asked for by its own name. It shows that the count of 2 covers whole
    // vectors, not single floats.
    glGetUniformfvARB(program, UniformLocation("u_Vec3s[1]"), f);
    EXPECT_EQ(std::vector<float>(f, f + 3), (std::vector<float>{4, 5, 6}));

    // Without a current shader, or with a bad index, nothing is set.
    cRender::SetShaderConst(id("u_Int"), 9);
    cRender::SetShaderConst(77, 9);
    cRender::SetShader(-1);
    cRender::SetShaderConst(id("u_Int"), 8);
    glGetUniformivARB(program, glGetUniformLocationARB(program, "u_Int"), &i);
    // The 9 was set while the shader was current. Neither the bad index 77 nor the 8 sent without
    // a shader may change it.
    EXPECT_EQ(i, 9);
    EXPECT_EQ(CurrentProgram(), 0);
}

TEST_F(ShaderTest, AutomaticConstantsFollowTheWorldMatrixAndTheViewer) {
    // The sum in v_Keep uses the width and the viewer position, and the fragment shader uses
    // v_Keep, so that the compiler keeps those uniforms.
    const int shader = MakeShader("Auto", R"(// Vertex shader
uniform mat4 g_WorldMatrix;
uniform float g_ViewportWidth;
uniform vec3 g_ViewerPos;
attribute vec3 Pos;
varying float v_Keep;
void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldMatrix;
    v_Keep = g_ViewportWidth + g_ViewerPos.x + g_ViewerPos.z;
}
// Fragment shader
varying float v_Keep;
void main() { gl_FragColor = vec4(1.0, 1.0, 1.0, v_Keep > -1.0e30 ? 1.0 : 0.0); }
)",
                                  cVertex::PositionOnly::FormatID);
    ASSERT_GE(shader, 0);
    // Constants that the device fills itself are not handed out by id, so callers cannot set them
    // by mistake.
    EXPECT_EQ(device->GetShaderConstID(shader, "g_WorldMatrix"), -1);
    EXPECT_EQ(device->GetShaderConstID(shader, "g_ViewerPos"), -1);
    cRender::SetShader(shader);
    float width = 0;
    // Selecting the shader is enough to fill the automatic constants; no draw has happened yet.
    glGetUniformfvARB(CurrentProgram(), UniformLocation("g_ViewportWidth"), &width);
    EXPECT_EQ(width, 64.0f);

    // From -1 to -0.5 the quad covers the pixel columns 0 to 15.
    const std::vector<Pos> left = Quad(-1, -1, -0.5f, 1);
    ClearWindow();
    cRender::DrawArrays(cTopology::TriangleList, left.data(), 6);
    EXPECT_EQ(Pixel(4, 32), Rgba(255, 255, 255));
    EXPECT_EQ(Pixel(60, 32), Rgba(0, 0, 0));
    // A translation in the last row moves the quad to the right edge.
    cMat4 move = cMat4::Identity;
    // Moved by 1.5 the quad spans 0.5 to 1, the columns 48 to 63, so column 4 goes dark and column
    // 60 lights up. The shader is not selected again: the new matrix must reach the next draw by
    // itself.
    move.m[12] = 1.5f;
    cRender::SetWorldMatrix(move);
    ClearWindow();
    cRender::DrawArrays(cTopology::TriangleList, left.data(), 6);
    EXPECT_EQ(Pixel(4, 32), Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(60, 32), Rgba(255, 255, 255));
    // The world matrix is shared state, so the identity is put back before going on.
    cRender::SetWorldMatrix(cMat4::Identity);

    // An orthographic viewer's eye lies far behind the scene.
    viewer->Ortho = true;
    viewer->Forward = cVec3(0, 0, 1);
    // The viewer's fields are changed directly, which the device cannot notice, so the constants
    // have to be sent again by hand.
    device->SetShaderAutoConstants();
    float eye[3];
    glGetUniformfvARB(CurrentProgram(), UniformLocation("g_ViewerPos"), eye);
    // The eye is placed 100000000 units back against Forward. That number is exact as a float, so
    // plain equality holds.
    EXPECT_EQ(std::vector<float>(eye, eye + 3), (std::vector<float>{0, 0, -100000000.0f}));
    viewer->Ortho = false;
    viewer->Pos = cVec3(1, 2, 3);
    device->SetShaderAutoConstants();
    glGetUniformfvARB(CurrentProgram(), UniformLocation("g_ViewerPos"), eye);
    EXPECT_EQ(std::vector<float>(eye, eye + 3), (std::vector<float>{1, 2, 3}));
}

TEST_F(ShaderTest, AttributesAreBoundByNameWithBytesNormalised) {
    // The layout lists the colour first; the shader declares the position first.
    cVertex::Format format;
    format.Add("Color", cVertexUsage::None, cVertexType::UByte, 4);
    format.Add("Pos", cVertexUsage::Position, cVertexType::Float, 3);
    const int formatId = cRender::AddVertexFormat(format);
    ASSERT_GE(formatId, 0);
    // Four bytes of colour and three floats: 4 + 12 = 16, with the position starting at byte 4.
    EXPECT_EQ(device->GetVertexSize(formatId), 16);
    const int shader = MakeShader("Coloured", kColouredShader, formatId);
    ASSERT_GE(shader, 0);
    struct Vertex {
        // The members follow the order of the format, not the order in the shader, as the
        // attributes are matched by name.
        unsigned char colour[4];
        float x, y, z;
    };
    std::vector<Vertex> vertices;
    // The quad from 0 to 1 covers the upper right quarter of the window, columns and rows 32 to
    // 63.
    for (const Pos& p : Quad(0, 0, 1, 1)) vertices.push_back({{255, 128, 0, 255}, p.x, p.y, p.z});
    cRender::SetShader(shader);
    ClearWindow();
    cRender::DrawArrays(cTopology::TriangleList, vertices.data(), 6);
    // Normalised, the byte 128 becomes 128 / 255 and is read back as 128. Passed as a plain number
    // it would be clamped to 1 and come back as 255.
    EXPECT_EQ(Pixel(48, 48), Rgba(255, 128, 0));
    EXPECT_EQ(Pixel(16, 16), Rgba(0, 0, 0));
}

TEST_F(ShaderTest, IdentityIgnoresNameCaseAndTellsDefinesApart) {
    const int format = cVertex::PositionOnly::FormatID;
    const int a = MakeShader("Flat", kFlatShader, format, nullptr);
    ASSERT_GE(a, 0);
    // The name is compared without case, and empty defines count the same as null.
    EXPECT_EQ(cRender::GetShaderID("FLAT", format, ""), a);
    EXPECT_EQ(device->GetShaderID("flat", format, nullptr), a);
    // Asking for a combination that does not exist yet builds it from the same file and gives it
    // an id of its own.
    const int defined = cRender::GetShaderID("Flat", format, "#define RED 1");
    EXPECT_GE(defined, 0);
    EXPECT_NE(defined, a);
    EXPECT_TRUE(Logged("#define RED 1"));
    // The vertex format is part of the identity too, so one file with two formats makes two
    // shaders.
    const int other = cRender::GetShaderID("Flat", cVertex::PositionColored::FormatID, nullptr);
    EXPECT_NE(other, a);
    // An unknown format, an empty name and a name without a file all end in -1, not in an entry
    // that cannot be used.
    EXPECT_EQ(device->GetShaderID("Flat", 99, nullptr), -1);
    EXPECT_EQ(device->GetShaderID("", format, nullptr), -1);
    EXPECT_EQ(device->AddShader("Missing", format, nullptr), -1);
    EXPECT_TRUE(Logged("Compiling VS...\r\nCompiling FS...\r\nLinking program..."));
}

TEST_F(ShaderTest, DefinesAndLineNumbersReachTheCompiler) {
    // The compiler's line numbers refer to the file: the error sits on line 6 of it.
    const int broken = MakeShader("Broken", WithFragment("void main() {\n    gl_FragColor = vec4(1.0) + undefined_name;\n}\n"),
                                  cVertex::PositionOnly::FormatID);
    EXPECT_EQ(broken, -1);
    EXPECT_TRUE(Logged("Compiling FS..."));
    EXPECT_TRUE(Logged("undefined_name"));
    // The four lines put in front by WithFragment and the second line of this text make 6.
    // Whatever the device adds before the source must not shift the count.
    EXPECT_TRUE(Logged("0:6")) << cLog::GetLog()->ToCharPtr() + logStart;
    // The two helper names and the defines come before the text.
    const int red = MakeShader("Defined", WithFragment(R"(void main() {
#ifdef RED
    gl_FragColor = vec4(saturate(2.0), lerp(0.0, 1.0, 0.0), 0.0, 1.0);
#else
    gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0);
#endif
}
)"),
                               cVertex::PositionOnly::FormatID, "#define RED 1");
    // saturate(2.0) is 1 and lerp(0.0, 1.0, 0.0) is 0, so the RED branch gives pure red. Green
    // would mean that the define did not arrive.
    ASSERT_GE(red, 0);
    cRender::SetShader(red);
    ClearWindow();
    cRender::DrawArrays(cTopology::TriangleList, kScreen.data(), 6);
    EXPECT_EQ(Pixel(30, 30), Rgba(255, 0, 0));
}

TEST_F(ShaderTest, NewShaderRequestsAreReported) {
    // Static, so the lambda can use it without a capture and it stays valid for the hook, which is
    // static as well. It is emptied first in case the test runs twice in one process.
    static std::vector<std::string> requests;
    requests.clear();
    cRenderGL::s_LogNewShader = [](const char* name, int format, const char* defines) {
        requests.push_back(std::string(name) + "|" + std::to_string(format) + "|" + defines);
    };
    const int id = MakeShader("Flat", kFlatShader, cVertex::PositionOnly::FormatID, "#define A");
    // The second request finds the shader already made, so it must not be reported again.
    EXPECT_EQ(cRender::GetShaderID("Flat", cVertex::PositionOnly::FormatID, "#define A"), id);
    ASSERT_EQ(requests.size(), 1u);
    // The defines arrive with a line end added, which keeps them apart from the source text that
    // follows.
    EXPECT_EQ(requests[0], "Flat|" + std::to_string(cVertex::PositionOnly::FormatID) + "|#define A\n");
}

TEST_F(ShaderTest, FreedCurrentShaderDrawsNothingAndItsIdComesBack) {
    const int shader = UseFlat(1, 1, 1);
    ClearWindow();
    device->FreeShader(shader);
    // Freeing the same id twice must do nothing the second time.
    device->FreeShader(shader);
    EXPECT_EQ(CurrentProgram(), 0);
    cRender::DrawArrays(cTopology::TriangleList, kScreen.data(), 6);
    EXPECT_EQ(Pixel(32, 32), Rgba(0, 0, 0));
    // A freed id can still be passed in; it selects no program and has no constants.
    device->SetShader(shader);
    EXPECT_EQ(CurrentProgram(), 0);
    EXPECT_EQ(device->GetShaderConstID(shader, "u_Colour"), -1);
    // Asked for again, the shader is built from its file and takes the slot that was freed.
    EXPECT_EQ(cRender::GetShaderID("Flat", cVertex::PositionOnly::FormatID, nullptr), shader);
}

TEST_F(ShaderTest, AShaderWithOneStageIsMadeButNeverUsed) {
    // Nothing stands between the two markers, so the vertex stage is empty. The shader still gets
    // an id.
    const int shader = MakeShader("Half", "// Vertex shader\n// Fragment shader\nvoid main() { gl_FragColor = vec4(1.0); }\n",
                                  cVertex::PositionOnly::FormatID);
    ASSERT_GE(shader, 0);
    // A working red shader is selected first, so that selecting the incomplete one has something
    // to remove. A red pixel would mean that the old program stayed in use.
    UseFlat(1, 0, 0);
    device->SetShader(shader);
    EXPECT_EQ(CurrentProgram(), 0);
    ClearWindow();
    cRender::DrawArrays(cTopology::TriangleList, kScreen.data(), 6);
    EXPECT_EQ(Pixel(32, 32), Rgba(0, 0, 0));
}

TEST_F(ShaderTest, ReloadKeepsIdsAndABrokenFileLeavesNoProgram) {
    const int shader = UseFlat(1, 0, 0);
    // This one turns from blue to green in the file written below, so a green pixel proves that
    // the new text was compiled.
    const int other = MakeShader("Other", WithFragment("void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n"),
                                 cVertex::PositionOnly::FormatID);
    Write("Shaders/Other.glsl", WithFragment("void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n"));
    Write("Shaders/Flat.glsl", WithFragment("void main() { gl_FragColor = broken_here; }\n"));
    device->ReloadShaders();
    // Flat was the current shader and no longer builds, so no program may stay selected.
    EXPECT_EQ(CurrentProgram(), 0);
    EXPECT_TRUE(Logged("broken_here"));
    device->SetShader(shader);
    EXPECT_EQ(CurrentProgram(), 0);
    // The failure of one file must not keep the others from being reloaded under their old ids.
    device->SetShader(other);
    ClearWindow();
    cRender::DrawArrays(cTopology::TriangleList, kScreen.data(), 6);
    EXPECT_EQ(Pixel(32, 32), Rgba(0, 255, 0));
    // Mended, the same id works again after the next reload.
    Write("Shaders/Flat.glsl", kFlatShader);
    device->ReloadShaders();
    cRender::SetShader(shader);
    // A newly linked program starts with its uniforms at zero, so the colour has to be set again,
    // with its id looked up afresh. The window still shows green from the last draw, so yellow can
    // come from this shader alone.
    cRender::SetShaderConst(device->GetShaderConstID(shader, "u_Colour"), cVec4(1, 1, 0, 1));
    cRender::DrawArrays(cTopology::TriangleList, kScreen.data(), 6);
    EXPECT_EQ(Pixel(32, 32), Rgba(255, 255, 0));
}

} // namespace
