// Baked texels read back by ImageMagick and OpenImageIO: a flat source under the target bakes
// the neutral normal, the normal-map convention flips only green, texels no face covers keep
// the empty values, the displacement file's extension picks its form, many workers bake the same
// texels as one, and the map size follows the two size indices.
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "retopo/tools/BakeSteps.h"
#include "tests/retopo/tools/BakeFixture.h"
#include "tests/support/TextFiles.h"


using namespace baketest;

namespace {

// A 2 x 2 OBJ plane at height z with UVs [0, u1] x [0, 1], two quads side by side.
std::string PlaneObj(float z, float u1) {
    std::string s;
    char line[128];
    const float xs[3] = {0, 1, 2};
    for (float y : {0.0f, 2.0f})
        for (float x : xs) {
            std::snprintf(line, sizeof line, "v %g %g %g\n", x, y, z);
            s += line;
        }
    for (float v : {0.0f, 1.0f})
        for (float x : xs) {
            std::snprintf(line, sizeof line, "vt %g %g\n", x / 2 * u1, v);
            s += line;
        }
    s += "vn 0 0 1\n";
    s += "f 1/1/1 2/2/1 5/5/1 4/4/1\nf 2/2/1 3/3/1 6/6/1 5/5/1\n";
    return s;
}

class BakeTexels : public BakeTest {
protected:
    // The scene: two quads over [0, 2]^2 with the given height field, UVs over the unit square.
    void Scene(const std::function<float(float, float)>& z) {
        AddMaterials(PMS, {}, 1);
        AddQuad(PMS, 0, 0, 1, 2, z, 0, 0, 0.5f, 1);
        AddQuad(PMS, 1, 0, 2, 2, z, 0.5f, 0, 1, 1);
        FinishScene();
    }
    BakeOutcome BakeOnto(const std::string& obj, OutTexList& out) {
        comms::cMeshIO::Init();
        morv_test::WriteTextFile(Dir / "target.obj", obj);
        comms::cMeshConatainer* mesh = comms::cMeshIO::LoadMesh((Dir / "target.obj").c_str());
        EXPECT_NE(mesh, nullptr);
        const BakeOutcome o = Tool.PerformTextureBaking(mesh, out);
        delete mesh;
        return o;
    }
};

TEST_F(BakeTexels, AFlatSourceBakesTheNeutralNormalAndMayaFlipsOnlyGreen) {
    // Flat: (128, 128, 255) whatever the convention. Tilted along y: green differs, and only it.
    const struct {
        float slope;
    } cases[] = {{0.0f}, {0.25f}};
    // The source lies within half a unit of the target: a short search keeps the bakes quick.
    Tool.Params.InScanDepth = Tool.Params.OutScanDepth = 0.6f;
    for (const auto& c : cases) {
        PMS.Clear(false);
        Scene([&](float, float y) { return c.slope * (y - 1); });
        std::array<int, 4> texel[2];
        for (int convention = 0; convention < 2; ++convention) {
            AppOptions::NormalmapExportType = convention;
            OutTexList out;
            out.TangentNormalName = Dir / ("n" + std::to_string(convention) + ".png");
            out.WorldNormalName = Dir / ("w" + std::to_string(convention) + ".png");
            ASSERT_EQ(BakeOnto(PlaneObj(0.25f, 1), out), BakeOutcome::Done);
            const auto n = ReadRgba(out.TangentNormalName, 512, 512);
            ASSERT_FALSE(n.empty()) << "no tangent-space map";
            texel[convention] = At(n, 512, 256, 256);
            if (c.slope == 0) {
                EXPECT_EQ(texel[convention], (std::array<int, 4>{128, 128, 255, 255})) << convention;
                const auto w = ReadRgba(out.WorldNormalName, 512, 512);
                ASSERT_FALSE(w.empty());
                // The world-space texel keeps z in red and x in blue.
                EXPECT_EQ(At(w, 512, 256, 256), (std::array<int, 4>{255, 128, 128, 255}));
            }
        }
        EXPECT_EQ(texel[0][0], texel[1][0]) << "red";
        EXPECT_EQ(texel[0][2], texel[1][2]) << "blue";
        if (c.slope == 0) {
            EXPECT_EQ(texel[0][1], texel[1][1]);
        } else {
            EXPECT_GT(std::abs(texel[0][1] - 128), 10) << "a tilted source leans the normal";
            EXPECT_NEAR(texel[0][1] - 128, -(texel[1][1] - 128), 1) << "green mirrored about 128";
        }
    }
}

TEST_F(BakeTexels, TexelsNoFaceCoversKeepTheEmptyValues) {
    Scene([](float, float) { return 0.0f; });
    OutTexList out;
    out.ColorName = Dir / "c.png";
    out.TangentNormalName = Dir / "n.png";
    out.SpecularName = Dir / "s.png";
    // The target covers only the left half of the UV square.
    ASSERT_EQ(BakeOnto(PlaneObj(0.25f, 0.5f), out), BakeOutcome::Done);
    const auto c = ReadRgba(out.ColorName, 512, 512), n = ReadRgba(out.TangentNormalName, 512, 512),
               s = ReadRgba(out.SpecularName, 512, 512);
    ASSERT_FALSE(c.empty() || n.empty() || s.empty());
    // 0xff070881 and 0xff808080 as the map writer lays out a packed word.
    EXPECT_EQ(At(c, 512, 400, 256), (std::array<int, 4>{0x07, 0x08, 0x81, 255}));
    EXPECT_EQ(At(s, 512, 400, 256), (std::array<int, 4>{0x07, 0x08, 0x81, 255}));
    EXPECT_EQ(At(n, 512, 400, 256), (std::array<int, 4>{128, 128, 128, 255}));
    // Covered: a face without paint of its own bakes neutral grey and no specular.
    EXPECT_EQ(At(c, 512, 100, 256), (std::array<int, 4>{128, 128, 128, 255}));
    EXPECT_EQ(At(s, 512, 100, 256), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(At(n, 512, 100, 256), (std::array<int, 4>{128, 128, 255, 255}));
}

TEST_F(BakeTexels, TheDisplacementFileTypeChoosesItsFormAndAFlatBakeIsMidGrey) {
    Scene([](float, float) { return 0.0f; });
    Tool.Params.SmoothMesh = true;
    Tool.Params.UseCurrentLoPolyMesh = true;
    const struct {
        const char* file;
        const char* format;  // in oiiotool's description of the file
        const char* value;   // the first value of a covered texel in its dump
    } cases[] = {{"d.tif", "uint16", "32768"}, {"d.tiff", "float", "0.5"}, {"d.exr", "float", "0.5"},
                 {"d.png", "uint8", "128"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        OutTexList out;
        out.DisplacementName = Dir / c.file;
        Tool.Params.DisplcementMap.Assign(out.DisplacementName.c_str());
        ASSERT_EQ(Bake(out), BakeOutcome::Done);
        ASSERT_TRUE(Exists(out.DisplacementName));
        const std::string info = Shell("oiiotool --info -v '" + out.DisplacementName + "' 2>&1");
        EXPECT_NE(info.find(" 512 x  512,"), std::string::npos) << info;
        EXPECT_NE(info.find(c.format), std::string::npos) << info;
        const std::string pixel =
            Shell("oiiotool --dumpdata '" + out.DisplacementName + "' 2>&1 | grep -F 'Pixel (256, 256):'");
        EXPECT_EQ(pixel.find(std::string("Pixel (256, 256): ") + c.value), 4u) << pixel;
    }
    // Without smoothing a displacement name gives no displacement map.
    Tool.Params.SmoothMesh = false;
    OutTexList out;
    out.DisplacementName = Dir / "none.exr";
    Tool.Params.DisplcementMap.Assign(out.DisplacementName.c_str());
    ASSERT_EQ(Bake(out), BakeOutcome::Done);
    EXPECT_FALSE(Exists(out.DisplacementName));
}

TEST_F(BakeTexels, OneWorkerAndEightBakeTheSameTexels) {
    std::vector<unsigned char> maps[2][3];
    const int workers[2] = {1, 8};
    Tool.Params.TexSizeX = 1;
    for (int k = 0; k < 2; ++k) {
        // Each bake leaves the scene's frames rebuilt: every run starts from the same scene.
        PMS.Clear(false);
        Scene([](float x, float y) { return 0.3f * std::sin(3 * x) * std::cos(2 * y); });
        comms::cThread::SetCpuCount(workers[k]);
        OutTexList out;
        out.ColorName = Dir / "c.png";
        out.TangentNormalName = Dir / "n.png";
        out.WorldNormalName = Dir / "w.png";
        ASSERT_EQ(BakeOnto(PlaneObj(0.1f, 1), out), BakeOutcome::Done);
        maps[k][0] = ReadRgba(out.ColorName, 1024, 512);
        maps[k][1] = ReadRgba(out.TangentNormalName, 1024, 512);
        maps[k][2] = ReadRgba(out.WorldNormalName, 1024, 512);
        ASSERT_FALSE(maps[k][1].empty());
    }
    for (int m = 0; m < 3; ++m) {
        size_t differ = 0;
        for (size_t i = 0; i < maps[0][m].size(); ++i) differ += maps[0][m][i] != maps[1][m][i];
        EXPECT_EQ(differ, 0u) << "map " << m;
    }
}

TEST_F(BakeTexels, TheSizeIndicesGiveWidthAndHeightApart) {
    Scene([](float, float) { return 0.0f; });
    Tool.Params.TexSizeX = 4;
    Tool.Params.TexSizeY = 0;
    OutTexList out;
    out.TangentNormalName = Dir / "wide.png";
    ASSERT_EQ(BakeOnto(PlaneObj(0.25f, 1), out), BakeOutcome::Done);
    EXPECT_EQ(Shell("convert '" + out.TangentNormalName + "' -format '%w x %h' info:"), "8192 x 512");
}

} // namespace
