// A started OpenGL device on an off-screen test context, with a scratch program folder for the
// shader and image files a test writes, a small image service standing for the image class, and
// drawing helpers. Tests skip when there is no display.
#pragma once

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempFolder.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gltest {

// The image class lives above the render layer; tests use this one behind the image service.
struct TestImage {
    comms::cFormat::Enum format = comms::cFormat::None;
    int width = 0, height = 0, depth = 1, levels = 0;
    std::vector<unsigned char> data;
};

inline TestImage* AsTest(const comms::cImage* image) {
    return reinterpret_cast<TestImage*>(const_cast<comms::cImage*>(image));
}
inline comms::cImage* AsImage(TestImage* image) { return reinterpret_cast<comms::cImage*>(image); }

inline int BytesPerPixel(comms::cFormat::Enum f) {
    static const int kBytes[comms::cFormat::Count] = {0, 1, 2, 3, 4, 2, 4, 6, 8, 2, 4, 6, 8, 4,
                                                      8, 12, 16, 4, 2, 2, 4, 2, 3, 4, 0, 0, 0};
    return kBytes[f];
}

class TestImages : public comms::cRender::ImageService {
public:
    comms::cImage* Create() override { return AsImage(new TestImage); }
    void Destroy(comms::cImage* image) override { delete AsTest(image); }
    void Copy(comms::cImage* dst, const comms::cImage& src) override { *AsTest(dst) = *AsTest(&src); }
    int GetWidth(const comms::cImage& image) override { return AsTest(&image)->width; }
    int GetHeight(const comms::cImage& image) override { return AsTest(&image)->height; }
    bool MakePowerOfTwo(comms::cImage* image) override {
        const TestImage* t = AsTest(image);
        const auto pot = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
        return pot(t->width) && pot(t->height);
    }
    comms::cFormat::Enum GetFormat(const comms::cImage& image) override { return AsTest(&image)->format; }
    int GetDepth(const comms::cImage& image) override { return AsTest(&image)->depth; }
    int GetMipLevels(const comms::cImage& image) override { return AsTest(&image)->levels; }
    unsigned char* GetPixels(const comms::cImage& image, int level) override {
        TestImage* t = AsTest(&image);
        if (level < 0 || level >= t->levels) return nullptr;
        return t->data.data() + Offset(*t, level);
    }
    int GetMipMappedSize(const comms::cImage& image, int level, int count) override {
        int size = 0;
        for (int k = level; k < level + count; k++) size += LevelSize(*AsTest(&image), k);
        return size;
    }
    bool Allocate(comms::cImage* image, comms::cFormat::Enum format, int width, int height, int depth,
                  int levels) override {
        allocations++;
        TestImage* t = AsTest(image);
        *t = TestImage{format, width, height, depth, levels, {}};
        t->data.assign(Offset(*t, levels), 0);
        return true;
    }
    // Box-filters Rgba8 levels; enough for the tests, which check the chain's shape.
    void CreateMipMaps(comms::cImage* image, int maxLevels) override {
        TestImage* t = AsTest(image);
        while (t->levels < maxLevels && (Side(t->width, t->levels - 1) > 1 || Side(t->height, t->levels - 1) > 1)) {
            const int k = t->levels;
            const size_t from = Offset(*t, k - 1);
            t->data.resize(Offset(*t, k) + LevelSize(*t, k));
            const int w = Side(t->width, k), h = Side(t->height, k), pw = Side(t->width, k - 1);
            for (int y = 0; y < h; y++) {
                for (int x = 0; x < w; x++) {
                    for (int c = 0; c < 4; c++) {
                        t->data[Offset(*t, k) + (y * w + x) * 4 + c] = t->data[from + (2 * y * pw + 2 * x) * 4 + c];
                    }
                }
            }
            t->levels++;
        }
    }
    // Stands for a decoder: every pixel becomes the colour `decoded`.
    void Uncompress(comms::cImage* image) override {
        TestImage* t = AsTest(image);
        if (t->format < comms::cFormat::Dxt1) return;
        const int depth = t->depth, w = t->width, h = t->height;
        *t = TestImage{comms::cFormat::Rgba8, w, h, depth, 1, {}};
        t->data.resize(LevelSize(*t, 0));
        for (size_t i = 0; i < t->data.size(); i++) t->data[i] = decoded[i % 4];
    }

    static int Side(int side, int level) { return std::max(1, side >> level); }
    static int LevelSize(const TestImage& t, int k) {
        const int faces = t.depth == 0 ? 6 : Side(t.depth, k);
        const int w = Side(t.width, k), h = Side(t.height, k);
        if (t.format >= comms::cFormat::Dxt1) {
            return faces * ((w + 3) / 4) * ((h + 3) / 4) * (t.format == comms::cFormat::Dxt1 ? 8 : 16);
        }
        return faces * w * h * BytesPerPixel(t.format);
    }
    static size_t Offset(const TestImage& t, int level) {
        size_t at = 0;
        for (int k = 0; k < level; k++) at += LevelSize(t, k);
        return at;
    }

    unsigned char decoded[4] = {10, 20, 30, 40};
    int allocations = 0;
};

/// A flat image of one level filled with a colour (bytes in memory order).
inline TestImage Flat(comms::cFormat::Enum format, int width, int height, std::vector<unsigned char> pixel,
                      int depth = 1) {
    TestImage t{format, width, height, depth, 1, {}};
    t.data.resize(TestImages::LevelSize(t, 0));
    for (size_t i = 0; i < t.data.size(); i++) t.data[i] = pixel[i % pixel.size()];
    return t;
}

/// The "tst" image files of the tests: a text "width height r g b a" decoded into Rgba8.
class TestCodec : public comms::cIO::ImageCodec {
public:
    bool Decode(const comms::cFile& file, comms::cImage* image) override {
        std::istringstream in(std::string(reinterpret_cast<const char*>(file.Data), file.Count));
        int w = 0, h = 0, r = 0, g = 0, b = 0, a = 0;
        if (!(in >> w >> h >> r >> g >> b >> a) || w < 1 || h < 1) return false;
        *AsTest(image) = Flat(comms::cFormat::Rgba8, w, h,
                              {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                               static_cast<unsigned char>(b), static_cast<unsigned char>(a)});
        return true;
    }
    bool Encode(const comms::cImage&, comms::cFile*) override { return false; }
};

inline uint32_t Rgba(int r, int g, int b, int a = 255) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}

/// A flat-colour shader for positions only: the colour comes from the constant "u_Colour".
inline const char* const kFlatShader = R"(// Vertex shader
attribute vec3 Pos;
void main() { gl_Position = vec4(Pos, 1.0); }
// Fragment shader
uniform vec4 u_Colour;
void main() { gl_FragColor = u_Colour; }
)";

/// A shader that gives each vertex the colour of its "Color" attribute, for positions with a colour.
inline const char* const kColouredShader = R"(// Vertex shader
attribute vec3 Pos;
attribute vec4 Color;
varying vec4 v_Color;
void main() { gl_Position = vec4(Pos, 1.0); v_Color = Color; }
// Fragment shader
varying vec4 v_Color;
void main() { gl_FragColor = v_Color; }
)";

struct Pos {
    float x, y, z;
};

/// The GL object bound as the current program.
inline GLint CurrentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

/// Two triangles covering normalised device coordinates x0..x1, y0..y1 at depth z.
inline std::vector<Pos> Quad(float x0, float y0, float x1, float y1, float z = 0) {
    return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

/// The text of a file of the shipped data folder (beside the tests' own data), "" when missing.
inline std::string ShippedDataFile(const std::string& relative) {
    const std::filesystem::path data = std::filesystem::path(MORV_TEST_DATA).parent_path().parent_path() / "data";
    std::ifstream in(data / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = std::make_unique<morv_test::GlTestContext>(contextWidth, contextHeight);
        if (!context->IsValid()) GTEST_SKIP() << "no GL context: " << context->Error();
        const std::string pattern = MakeTempFolder("morv-gl-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        comms::cIO::SetDefaultSourceFolder(root.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        static TestCodec codec;
        comms::cIO::AddCodec("tst", &codec);
        comms::cRender::s_Images = &images;
        logStart = comms::cLog::GetLog()->Length();
        viewer = std::make_unique<comms::cViewer>();
        viewer->Viewport = comms::cRect(0, 0, float(contextWidth), float(contextHeight));
        viewer->Update();
        MakeDevice();
    }

    /// Replaces the device by a new one on the same context, folder and viewer, as a device
    /// started again: empty tables that hand out their ids anew.
    void StartNewDevice() {
        comms::cRender::Free(true);
        comms::cRenderGL::ForgetKeptRecords();
        MakeDevice();
    }

    void TearDown() override {
        comms::cRenderGL::s_ExtensionFilter = nullptr;
        comms::cRenderGL::s_GetClientSize = nullptr;
        comms::cRenderGL::s_LogNewShader = nullptr;
        comms::cRender::s_Viewer = nullptr;
        if (comms::cRender::GetInstance()) comms::cRender::Free(true);
        // Each test's device starts with empty tables, as the first device of a process does.
        comms::cRenderGL::ForgetKeptRecords();
        comms::cRender::s_Images = nullptr;
        context.reset();
        if (!root.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    }

    void Write(const std::string& relative, const std::string& content) {
        const std::filesystem::path path = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    void MakeDevice() {
        device = new comms::cRenderGL;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cRender::SetViewer(viewer.get());
    }

    /// Copies the named shaders ("Shaders/<name>.glsl") from the shipped data folder.
    void UseShipped(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const std::string relative = std::string("Shaders/") + name + ".glsl";
            const std::string source = ShippedDataFile(relative);
            ASSERT_FALSE(source.empty()) << relative;
            Write(relative, source);
        }
    }

    /// Whether the log gained the text since the test began.
    bool Logged(const std::string& text) const {
        return std::string(comms::cLog::GetLog()->ToCharPtr()).find(text, logStart) != std::string::npos;
    }

    /// Writes "Shaders/<name>.glsl" and asks the front end for the shader.
    int MakeShader(const char* name, const std::string& source, int format, const char* defines = nullptr) {
        Write(std::string("Shaders/") + name + ".glsl", source);
        return comms::cRender::GetShaderID(name, format, defines);
    }

    /// The flat shader, made current with a colour.
    int UseFlat(float r, float g, float b, float a = 1) {
        const int shader = MakeShader("Flat", kFlatShader, comms::cVertex::PositionOnly::FormatID);
        comms::cRender::SetShader(shader);
        comms::cRender::SetShaderConst(comms::cRender::GetShaderConstID(shader, "u_Colour"), comms::cVec4(r, g, b, a));
        return shader;
    }

    void ClearWindow(float r = 0, float g = 0, float b = 0) {
        comms::cRender::Clear(true, true, comms::cColor(r, g, b, 1), 1);
    }

    uint32_t Pixel(int x, int y) const { return context->ReadPixel(x, y); }

    /// The size of the window; a test class may change it in its constructor.
    int contextWidth = 64, contextHeight = 64;
    std::unique_ptr<morv_test::GlTestContext> context;
    std::string root;
    size_t logStart = 0;
    TestImages images;
    comms::cRenderGL* device = nullptr;
    std::unique_ptr<comms::cViewer> viewer;
};

} // namespace gltest
