/*
 * Saves the displacement of a small two-face mesh in several file forms and checks the stored
 * texels, the returned coefficient, the log and the files left behind. The fixture paints a known
 * depth ramp on layer 1, so expected values can be worked out by hand. The files are then read
 * back through tiff_io, the image loader, LoadLayerDisplacement or an outside tool. A coefficient
 * returned by a save has to be handed to the load, because normalised forms hold only ratios to
 * the largest depth. The tests share the mesh, its current layer, the SkipHeightMBox switch and a
 * log position that is moved forward before messages are counted.
 */
#include "tools/io/DispMapFiles.h"

#include "framework/scene/tiff32.h"
#include "tests/tools/io/LayerMapFixture.h"

#include <cmath>
#include <fstream>

using maptest::kH;
using maptest::kW;

namespace {

// Case does not matter and only the last extension counts: "d.tif.png" is not a TIFF, and a dot in
// a folder name is no extension. GetDispBits answers 32 for the names CheckDispExt refuses too, so
// the bit count alone does not tell the form.
TEST(DispMapExtensions, TheExtensionChoosesTheForm) {
    struct Case {
        const char* path;
        bool tiffOrExr;
        int bits;
    } cases[] = {
        {"d.tif", true, 16},   {"d.TIF", true, 16},   {"d.Tif", true, 16},    {"d.tiff", true, 32},
        {"d.TIFF", true, 32},  {"d.exr", true, 32},   {"d.png", false, 32},   {"d.tif.png", false, 32},
        {"noext", false, 32},  {"dir.tif/d", false, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckDispExt(c.path), c.tiffOrExr) << c.path;
        EXPECT_EQ(GetDispBits(c.path), c.bits) << c.path;
    }
}

// The first floating-point conversion is replaced and keeps its width and precision, so "%5.1f"
// pads 1.5 with two spaces. Other conversions, even %s and %n, are copied as plain text and never
// reach a printf with a missing argument. Where there is nothing to replace, the number is
// appended after a space, also for empty and null text.
TEST(DispMapMessages, OnlyOneFloatingPointConversionOfTheTextTakesTheCoefficient) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"Coefficient %f.", "Coefficient 1.500000."},
        {"K = %.2g (100%%)", "K = 1.5 (100%)"},
        {"%s %n %d then %5.1f and %f", "%s %n %d then   1.5 and %f"},
        {"No number", "No number 1.5"},
        {"", " 1.5"},
        {nullptr, " 1.5"},
        {"%", "% 1.5"},
    };
    // Streaming a null char pointer is undefined, so the failure message puts a word in its place.
    for (const Case& c : cases) EXPECT_EQ(FormatCoefficient(c.text, 1.5f), c.want) << (c.text ? c.text : "null");
}

// Layer 1 holds depth 0.1 + 0.05 x + 0.2 face (0.1 .. 0.45) on the island; the mesh scale is 2.
struct DispMaps : maptest::Maps {
    void SetUp() override {
        Maps::SetUp();
        // A scale other than 1 separates mesh units from user units: the largest depth 0.45 must
        // come back as the coefficient 0.9, so a scale that is left out or applied twice shows.
        m.Scale = 2;
        m.CurrLayer = 1;
        maptest::PaintLayer1(m, Depth0, [](int, int, int) { return 0u; });
        // The switch is global, so it is cleared before and after each test; otherwise a test that
        // sets it would silence the coefficient message in the next one.
        SkipHeightMBox = false;
    }
    void TearDown() override {
        SkipHeightMBox = false;
        Maps::TearDown();
    }
    // The row is ignored, so depth varies only along x and from face to face. Face 1 at x = 2
    // gives 0.1 + 0.1 + 0.2 = 0.4.
    static float Depth0(int f, int x, int) { return 0.1f + 0.05f * float(x) + 0.2f * float(f); }

    // Channel 0 of the file at texel (x, y) (v near 0 in the file's last row), as tiff_io reads it.
    static float Sample(const tiff_io& t, int x, int y) { return t.GetPixel(x, kH - 1 - y, 0); }
};

TEST_F(DispMaps, TheFormFollowsTheExtensionAndTheValuesTheirFormulas) {
    const float M = 0.45f;  // the largest depth
    struct Case {
        const char* name;
        int type;
        int bits;
        float want;  // at face 1, texel (2, 1): v = 0.4
    } cases[] = {
        {"d.tif", ZEROBASED, 16, std::floor(32767 * 0.4f / M + 32768) / 65535},
        {"d.TIF", GREYBASED, 16, std::floor(32767 * 0.4f / M + 32768) / 65535},
        {"d.tiff", GREYBASED, 32, 0.5f * 0.4f / M + 0.5f},
        {"d.tiff", ZEROBASED, 32, 0.4f},
        {"d.exr", ZEROBASED_NORM, 32, 0.4f / M},
        {"d.exr", ZEROBASED_ABS, 32, 0.9f},
        {"d.tiff", 7, 32, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(c.type));
        const std::string path = folder / c.name;
        // The coefficient is the largest depth in user units, 0.45 * 2 = 0.9, whichever type is
        // written.
        EXPECT_NEAR(SaveLayerDisplacement(m, path.c_str(), false, c.type), M * 2, 1e-5f);
        tiff_io t;
        ASSERT_TRUE(t.read(path.c_str()));
        EXPECT_EQ(t.GetBitsPerChannel(), c.bits);
        EXPECT_EQ(t.Width, kW);
        EXPECT_EQ(t.Height, kH);
        EXPECT_NEAR(Sample(t, 6, 1), c.want, 1e-5f);
        // Names repeat between the cases, so a file left here could stand in for one that the next
        // save failed to write. It would also upset the folder listing at the end.
        std::remove(path.c_str());
    }
    // Any other extension: an 8-bit grey image, g = trunc(127 v / M + 128).
    const std::string png = folder / "d.png";
    EXPECT_NEAR(SaveLayerDisplacement(m, png.c_str(), false, GREYBASED), M * 2, 1e-5f);
    comms::cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, png.c_str()));
    // 127 * 0.4 / 0.45 + 128 = 240.9, which the cast truncates to 240.
    const unsigned g = unsigned(127 * 0.4f / M + 128);
    // Row 1 is indexed directly here: the loaded image starts with the row near v = 0, while
    // Sample has to flip the row for tiff_io. Alpha is full and the three colours are equal.
    EXPECT_EQ(reinterpret_cast<const unsigned*>(image.GetPixels())[6 + kW * 1], 0xFF000000u | g << 16 | g << 8 | g);
    EXPECT_EQ(Files(), std::vector<std::string>{"d.png"});
}

// The largest depth is 0 here, so it cannot serve as a divisor. The coefficient is then exactly 1,
// not multiplied by the mesh scale of 2, and a zero depth lands on the middle value of either
// form.
TEST_F(DispMaps, AFlatLayerHasCoefficientOneAndTheMiddleValue) {
    maptest::PaintLayer1(m, [](int, int, int) { return 0.0f; }, [](int, int, int) { return 0u; });
    const std::string tif = folder / "flat.tif", png = folder / "flat.png";
    EXPECT_FLOAT_EQ(SaveLayerDisplacement(m, tif.c_str(), false, GREYBASED), 1.0f);
    EXPECT_FLOAT_EQ(SaveLayerDisplacement(m, png.c_str(), false, GREYBASED), 1.0f);
    tiff_io t;
    ASSERT_TRUE(t.read(tif.c_str()));
    // The raw words are compared rather than GetPixel's fractions, so the middle value has to be
    // exact to the unit.
    const auto* words = reinterpret_cast<const unsigned short*>(t.Buffers[0]);
    EXPECT_EQ(words[3 + kW * (kH - 1 - 2)], 32768);
    // Beyond the padding the 16-bit file holds zero height too.
    EXPECT_EQ(words[20 + kW * (kH - 1 - 10)], 32768);
    comms::cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, png.c_str()));
    const auto* px = reinterpret_cast<const unsigned*>(image.GetPixels());
    EXPECT_EQ(px[3 + kW * 2], 0xFF808080u);
    // Unreached texels of the grey image keep the marker: blue 128 once red and blue are exchanged.
    EXPECT_EQ(px[20 + kW * 10], 0xFF000080u);
}

// The half is a background marker and not a depth: in this form zero depth would be stored as 0.
// Texel 9 lies two columns past the last face column, 7, and repeats that column's depth, 0.45.
// Texel 12 on the same row is already outside the padding.
TEST_F(DispMaps, AZeroBasedMapHoldsRawDepthsAndAHalfWhereNeitherAFaceNorThePaddingReached) {
    const std::string path = folder / "z.tiff";
    SaveLayerDisplacement(m, path.c_str(), false, ZEROBASED);
    tiff_io t;
    ASSERT_TRUE(t.read(path.c_str()));
    EXPECT_NEAR(Sample(t, 1, 2), Depth0(0, 1, 2), 1e-6f);
    EXPECT_NEAR(Sample(t, 9, 2), Depth0(1, 3, 2), 1e-6f);  // two texels of padding
    EXPECT_FLOAT_EQ(Sample(t, 20, 10), 0.5f);
    EXPECT_FLOAT_EQ(Sample(t, 12, 2), 0.5f);
}

TEST_F(DispMaps, AMapReadBackWithItsCoefficientGivesTheWrittenDepths) {
    struct Case {
        const char* name;
        int writeType, readType;
        // One 16-bit step is worth 0.45 / 32767, about 1.4e-5 of depth, so 3e-5 leaves room for
        // roughly two steps.
        float tolerance;
    } cases[] = {
        {"r.tif", ZEROBASED, GREYBASED, 3e-5f},  // 16 bits always store the grey-based form
        {"r.tiff", GREYBASED, GREYBASED, 3e-5f},
        {"r.exr", ZEROBASED_NORM, ZEROBASED_NORM, 3e-5f},
        {"r.tiff", ZEROBASED, ZEROBASED, 3e-5f},
        {"r.exr", ZEROBASED_ABS, ZEROBASED_ABS, 3e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(c.writeType));
        const std::string path = folder / c.name;
        // The previous case replaced the layer with what it loaded, so the exact ramp is painted
        // again before measuring.
        maptest::PaintLayer1(m, Depth0, [](int, int, int) { return 0u; });
        const float k = SaveLayerDisplacement(m, path.c_str(), false, c.writeType);
        // Without dropping the layer, a load that did nothing would still find the painted depths
        // and pass.
        DropLayer1();
        // For the grey-based form the load has to undo 0.4 -> 0.9444: (0.9444 - 0.5) * 2 * 0.9 / 2
        // = 0.4, where 0.9 is the coefficient and the last 2 is the mesh scale.
        LoadLayerDisplacement(m, path.c_str(), k, false, c.readType);
        for (int f = 0; f < 2; ++f)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) ASSERT_NEAR(Depth(f, x, y), Depth0(f, x, y), c.tolerance) << f << x << y;
    }
}

TEST_F(DispMaps, TheGreyImagesCoefficientScalesTheDepthsOnce) {
    // The measured depths carry the layer's depth opacity; the 8-bit and the 16-bit file must
    // give the same depths back. (Flat, as the grey image is read half a texel aside.)
    maptest::PaintLayer1(m, [](int, int, int) { return 0.3f; }, [](int, int, int) { return 0u; });
    // Half opacity turns the painted 0.3 into a measured 0.15, so both saves must return 0.15 * 2
    // = 0.3. Opacity or scale applied a second time in one of the two paths would make the
    // coefficients differ.
    m.GetLayer(1)->DepthTransparency = 0.5f;
    const std::string tif = folder / "h.tif", png = folder / "h.png";
    const float k16 = SaveLayerDisplacement(m, tif.c_str(), false, GREYBASED);
    const float k8 = SaveLayerDisplacement(m, png.c_str(), false, GREYBASED);
    EXPECT_FLOAT_EQ(k16, 0.15f * 2);
    EXPECT_FLOAT_EQ(k8, k16);
    DropLayer1();
    LoadLayerDisplacement(m, png.c_str(), k8, false, GREYBASED);
    // A grey step is worth 0.15 / 127, so the tolerance is about two steps.
    EXPECT_NEAR(Depth(1, 2, 1), 0.15f, 0.15f / 64);
    DropLayer1();
    LoadLayerDisplacement(m, tif.c_str(), k16, false, GREYBASED);
    EXPECT_NEAR(Depth(1, 2, 1), 0.15f, 1e-5f);
}

// SkipHeightMBox silences the message only for the TIFF and EXR names; a PNG save reports its
// coefficient either way.
TEST_F(DispMaps, TheCoefficientMessageUnlessSkippedForTheTiffForms) {
    struct Case {
        const char* name;
        bool skip;
        int messages;
    } cases[] = {{"a.tif", false, 1}, {"a.tif", true, 0}, {"a.exr", true, 0}, {"a.png", true, 1}, {"a.png", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.skip ? " skipped" : ""));
        SkipHeightMBox = c.skip;
        // Moving the start to the present end of the log keeps messages of earlier cases out of
        // the count.
        logStart = Log().size();
        SaveLayerDisplacement(m, (folder / c.name).c_str(), false, GREYBASED);
        EXPECT_EQ(Count(LogSince(), "LAYERDISP_SAVING: EXP_COEF"), c.messages) << LogSince();
    }
}

TEST_F(DispMaps, AllLayersMeasureTheComposedSurfaceAndTheCurrentLayerComesBack) {
    // Layer 0 below the surface by 0.3: the composed surface stands 0.3 above its base.
    for (int f = 0; f < 2; ++f)
        iotest::FillLayer(m, f, 0, [&](int x, int y) {
            // The target is each surface point's own position lowered by 0.3 along z, which makes
            // the composed height the same at every texel.
            return OneLayerPoint{m.Faces[f].Points[x + 4 * y].Pos - comms::cVec3(0, 0, 0.3f), 0, 1, 0};
        });
    const std::string path = folder / "all.tiff";
    EXPECT_NEAR(SaveAllLayersDisplacement(m, path.c_str(), false, ZEROBASED), 0.3f * 2, 1e-5f);
    // The save over all layers must hand back the current layer it found.
    EXPECT_EQ(m.CurrLayer, 1);
    tiff_io t;
    ASSERT_TRUE(t.read(path.c_str()));
    EXPECT_NEAR(Sample(t, 5, 3), 0.3f, 1e-5f);
    // With -1 as current layer the single-layer save falls back to layer 0 and leaves it selected,
    // so here the index does change for the caller.
    m.CurrLayer = -1;
    SaveLayerDisplacement(m, path.c_str(), false, ZEROBASED);
    EXPECT_EQ(m.CurrLayer, 0);
}

TEST_F(DispMaps, TheMidPolygonMapTakesTheOpacitiesAndResetsThem) {
    // The opacities carry the signed displacement into this save: x = 0 to 3 give -0.1, 0, 0.1 and
    // 0.2. For the 16-bit file the function returns 1 and not the range.
    for (int f = 0; f < 2; ++f) iotest::EditPoints(m, f, [&](SurfPoint3D& p, int x, int) { p.Opacity = 0.1f * float(x - 1); });
    const std::string tif = folder / "mid.tif";
    EXPECT_FLOAT_EQ(SaveMidPolyDisplacement(m, tif.c_str(), false), 1.0f);
    tiff_io t;
    ASSERT_TRUE(t.read(tif.c_str()));
    // M = 0.2: texel x = 3 of a face stores 32767 + 32768, x = 0 stores trunc(-32767 / 2 + 32768).
    EXPECT_NEAR(Sample(t, 3, 1), 65535.0f / 65535, 1e-6f);
    // Column 4 is x = 0 of face 1: -0.1 / 0.2 is half the negative range, and 16384.5 is cut to
    // 16384.
    EXPECT_NEAR(Sample(t, 4, 1), std::floor(-16383.5f + 32768) / 65535, 1e-6f);
    for (int f = 0; f < 2; ++f) iotest::EditPoints(m, f, [](SurfPoint3D& p, int, int) { EXPECT_EQ(p.Opacity, 1.0f); });
    // The grey image returns the range in user units and shows no coefficient.
    for (int f = 0; f < 2; ++f) iotest::EditPoints(m, f, [&](SurfPoint3D& p, int x, int) { p.Opacity = 0.1f * float(x - 1); });
    // The first save left every opacity at 1, so the ramp had to be set again before this second
    // save.
    logStart = Log().size();
    EXPECT_NEAR(SaveMidPolyDisplacement(m, (folder / "mid.png").c_str(), false), 0.2f * 2, 1e-5f);
    EXPECT_EQ(Count(LogSince(), "EXP_COEF"), 0);
}

TEST_F(DispMaps, AGreyImageOfTheMiddleValueMakesZeroDepthOnEveryFace) {
    comms::cImage image;
    ASSERT_TRUE(CreateRgbaImage(image, kW, kH));
    // Every byte becomes 128, the grey that stands for no displacement, so the loaded depth must
    // be exactly 0 and not merely close to it.
    std::memset(image.GetPixels(), 128, size_t(kW * kH) * 4);
    const std::string path = folder / "grey.png";
    ASSERT_TRUE(SaveRgbaImage(image, path.c_str()));
    DropLayer1();
    LoadLayerDisplacement(m, path.c_str(), 1.0f, false, GREYBASED);
    for (int f = 0; f < 2; ++f) {
        ASSERT_NE(m.GetSomeLayer(f, 1, false), nullptr);
        EXPECT_EQ(Depth(f, 2, 2), 0.0f);
    }
}

// Each of the six files fails in another way: wrong size, cut short or absent, in TIFF, EXR or PNG
// form. A refused load must leave the painted depths as they were, and its warning must name the
// path exactly once.
TEST_F(DispMaps, AFileThatDoesNotFitChangesNoFaceAndSaysSoOnce) {
    tiff_io small;
    ASSERT_TRUE(small.Create(16, 16, 1, 16));
    const std::string wrongSize = folder / "small.tif";
    ASSERT_TRUE(small.write(wrongSize.c_str()));
    const std::string damaged = folder / "damaged.tif";
    const std::string written = folder / "good.tif";
    SaveLayerDisplacement(m, written.c_str(), false, GREYBASED);
    {
        std::ifstream in(written, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The temporary stream is closed at the end of the statement, so the half file is complete
        // on disk before it is loaded.
        std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const std::string missing = folder / "missing.exr", missingPng = folder / "missing.png";
    const std::string damagedPng = folder / "damaged.png";
    // The valid PNG signature gets the file recognised by its content, and decoding then fails on
    // what follows.
    std::ofstream(damagedPng, std::ios::binary) << "\x89PNG\r\n\x1a\n broken";
    comms::cImage image;
    ASSERT_TRUE(CreateRgbaImage(image, 8, 8));
    std::memset(image.GetPixels(), 200, 8 * 8 * 4);
    const std::string smallPng = folder / "small.png";
    ASSERT_TRUE(SaveRgbaImage(image, smallPng.c_str()));
    for (const std::string& path : {wrongSize, damaged, missing, missingPng, damagedPng, smallPng}) {
        SCOPED_TRACE(path);
        logStart = Log().size();
        LoadLayerDisplacement(m, path.c_str(), 1.0f, false, GREYBASED);
        // The image loader's own note of a file it read is not a warning.
        EXPECT_EQ(Count(LogSince(), path) - Count(LogSince(), "Loaded image file \"" + path), 1) << LogSince();
        for (int f = 0; f < 2; ++f)
            for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(Depth(f, x, 1), Depth0(f, x, 1));
    }
}

TEST_F(DispMaps, TheBaseLayerTakesNoDepthFromAFile) {
    const std::string path = folder / "b.tiff";
    SaveLayerDisplacement(m, path.c_str(), false, ZEROBASED);
    // This is a copy taken before the load, so a change to the layer's point cannot alter it.
    const comms::cVec3 before = m.GetSomeLayer(0, 0, true)->Points[5].Disp;
    m.CurrLayer = 0;
    // The save above may log the path as well, so counting begins only after it.
    logStart = Log().size();
    LoadLayerDisplacement(m, path.c_str(), 1.0f, false, ZEROBASED);
    iotest::ExpectVec(m.GetSomeLayer(0, 0, false)->Points[5].Disp, before);
    EXPECT_EQ(Count(LogSince(), path), 1);
}

TEST_F(DispMaps, AFailedWriteIsReportedWithThePathAndLeavesNoFile) {
    // "f" is made an ordinary file, so any path below it cannot be created, whatever rights the
    // test runs with.
    std::FILE* blocker = std::fopen((folder / "f").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    for (const char* name : {"f/d.tif", "f/d.exr", "f/d.png"}) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        logStart = Log().size();
        SaveLayerDisplacement(m, path.c_str(), false, GREYBASED);
        const std::string log = LogSince();
        EXPECT_EQ(Count(log, "LAYERDISP_SAVING: EXP_ERROR"), 1) << log;
        // The search for the path starts at the error mark, so a mention of the path earlier in
        // the log does not count.
        EXPECT_NE(log.find(path, log.find("EXP_ERROR")), std::string::npos) << log;
        EXPECT_EQ(Count(LogSince(), "EXP_COEF"), 0);
        // Only the blocking file may remain, which also rules out leftover temporary files.
        EXPECT_EQ(Files(), std::vector<std::string>{"f"});
    }
}

TEST_F(DispMaps, SavingTheMidPolygonMeshAsObjWritesNothing) {
    SaveBigObjFile(m, (folder / "mid.obj").c_str(), 0, false);
    EXPECT_TRUE(Files().empty());
}

// Another program's reading of the files.
TEST_F(DispMaps, AnotherProgramReadsTheSizeTheChannelsAndTheValues) {
    if (!maptest::HaveTool("oiiotool")) GTEST_SKIP() << "oiiotool (openimageio-tools) is not installed";
    const std::string tif = folder / "o.tif", exr = folder / "o.exr";
    SaveLayerDisplacement(m, tif.c_str(), false, GREYBASED);
    SaveLayerDisplacement(m, exr.c_str(), false, ZEROBASED);
    // Spaces are removed before comparing, so the column layout of the tool's listing does not
    // matter.
    const auto squeezed = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    const std::string tifInfo = maptest::Run("oiiotool --info -v " + tif);
    EXPECT_NE(squeezed(tifInfo).find("32x32,1channel,uint16"), std::string::npos) << tifInfo;
    const std::string exrInfo = maptest::Run("oiiotool --info -v " + exr);
    EXPECT_NE(squeezed(exrInfo).find("32x32,3channel,float"), std::string::npos) << exrInfo;
    EXPECT_NE(exrInfo.find("channel list: R, G, B"), std::string::npos) << exrInfo;
    const std::string tifData = maptest::Run("oiiotool --dumpdata " + tif);
    const std::string exrData = maptest::Run("oiiotool --dumpdata " + exr);
    // "Pixel (x, y): values" with y from the top row.
    const auto pixel = [](const std::string& dump, int x, int y) {
        const std::string key = "Pixel (" + std::to_string(x) + ", " + std::to_string(y) + "):";
        const size_t at = dump.find(key);
        return at == std::string::npos ? std::string() : dump.substr(at + key.size(), dump.find('\n', at) - at - key.size());
    };
    const float M = 0.45f;
    for (const auto& [f, x, y] : {std::tuple{0, 0, 0}, std::tuple{0, 3, 2}, std::tuple{1, 2, 3}}) {
        const float v = Depth0(f, x, y);
        // The dump counts rows from the top, so row y of the map is row 31 - y there: y = 0 is
        // read from row 31.
        const std::string t = pixel(tifData, 4 * f + x, kH - 1 - y), e = pixel(exrData, 4 * f + x, kH - 1 - y);
        ASSERT_FALSE(t.empty()) << tifData.substr(0, 400);
        ASSERT_FALSE(e.empty()) << exrData.substr(0, 400);
        // oiiotool shows a 16-bit sample as its integer first; the rasterizer's blend of the
        // samples may leave a depth a rounding below its own.
        EXPECT_NEAR(std::stoi(t), int(32767 * v / M + 32768), 1) << t;
        float r = 0, g = 0, b = 0;
        ASSERT_EQ(std::sscanf(e.c_str(), " %f %f %f", &r, &g, &b), 3) << e;
        EXPECT_NEAR(r, v, 1e-5f);
        // Exact equality is meant: the EXR repeats one depth in all three channels.
        EXPECT_EQ(r, g);
        EXPECT_EQ(r, b);
    }
}

} // namespace
