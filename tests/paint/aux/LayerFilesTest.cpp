// The layered files of the paint layers read back with the project's PSD and EXR readers and,
// where installed, ImageMagick and OpenImageIO: one layer or channel per paint layer with its
// name, blend mode, opacity and texels, the wireframe of the current layer's file, the four
// files of the whole stack, and writes that fail.
#include "paint/aux/LayerFiles.h"
#include "tests/paint/aux/LayerFilesFixture.h"

#include "ClassEngine/reflection/BinFile.h"
#include "framework/images/EXR_io.h"
#include "framework/images/psd_io.h"
#include "tests/tools/io/ExportFixture.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using maptest::HaveTool;
using layerfiletest::LayerFiles;
using layerfiletest::kSize;
using layerfiletest::kRed;
using layerfiletest::kBlue;
using layerfiletest::kSurfaceSpecular;

TEST_F(LayerFiles, EveryLayerBecomesOnePsdLayerWithItsNameBlendOpacityAndColour) {
    const std::string path = Path("all.psd");
    ASSERT_TRUE(StoreAllLayersToPSD(path.c_str()));
    psd_io psd;
    psd.Read(path.c_str());
    ASSERT_EQ(psd.Width, kSize);
    ASSERT_EQ(psd.Height, kSize);
    ASSERT_EQ(psd.Layers.NValues, PMS.Layers.NValues);
    const int paint = IndexOf(psd, "paint"), glaze = IndexOf(psd, "glaze");
    ASSERT_GE(paint, 0);
    ASSERT_GT(glaze, paint);  // layer order kept
    EXPECT_EQ(psd.Layers[glaze]->BlendOp, 3);
    EXPECT_EQ(psd.Layers[glaze]->Opacity, 127);
    EXPECT_EQ(psd.Layers[paint]->Opacity, 255);
    EXPECT_EQ(Texel(psd, paint, 2, 1), 0xFF000000u | kRed);
    EXPECT_EQ(Texel(psd, glaze, 5, 2), 0xFF000000u | kBlue);
    // Padded two texels beyond the island, nothing further.
    EXPECT_EQ(Texel(psd, paint, 9, 1) & 0x00FFFFFFu, kRed);
    EXPECT_EQ(Texel(psd, paint, 12, 1), 0u);
    EXPECT_EQ(Texel(psd, paint, 2, 20), 0u);
}

TEST_F(LayerFiles, ImageMagickSeesOneLayerPerPaintLayer) {
    if (!HaveTool("identify")) GTEST_SKIP() << "ImageMagick is not installed";
    const std::string path = Path("all.psd");
    ASSERT_TRUE(StoreAllLayersToPSD(path.c_str()));
    const std::string labels = maptest::Run("identify -format '%[label]|%w|%h\\n' '" + path + "'");
    EXPECT_NE(labels.find("paint|32|32\n"), std::string::npos) << labels;
    EXPECT_NE(labels.find("glaze|32|32\n"), std::string::npos) << labels;
}

TEST_F(LayerFiles, SpecularLayersHoldTheSpecularAsGrey) {
    const std::string path = Path("spec.psd");
    ASSERT_TRUE(StoreAllSpecLayersToPSD(path.c_str()));
    psd_io psd;
    psd.Read(path.c_str());
    ASSERT_EQ(psd.Layers.NValues, PMS.Layers.NValues);
    const int paint = IndexOf(psd, "paint");
    ASSERT_GE(paint, 0);
    const unsigned g = kSurfaceSpecular;
    EXPECT_EQ(Texel(psd, paint, 3, 2), 0xFF000000u | g << 16 | g << 8 | g);
    EXPECT_EQ(Texel(psd, paint, 3, 20), 0u);
}

TEST_F(LayerFiles, TheCurrentLayerLiesOverTheWireframeOfItsUVSet) {
    PMS.CurrLayer = 2;
    const std::string path = Path("one.psd");
    ASSERT_TRUE(StoreLayerToPSD(PMS.CurrLayer, path.c_str()));
    psd_io psd;
    psd.Read(path.c_str());
    ASSERT_EQ(psd.Layers.NValues, 2);
    EXPECT_STREQ(psd.Layers[0]->Name.GetText(), "Wireframe");
    EXPECT_STREQ(psd.Layers[1]->Name.GetText(), "glaze");
    EXPECT_EQ(psd.Layers[1]->BlendOp, 3);
    EXPECT_EQ(psd.Layers[1]->Opacity, 127);
    // The edge between the faces (u = 0.125: column 4) and the island's bottom edge are drawn,
    // a texel inside a face is not.
    const unsigned wire = AppOptionsFrameState::WireframeColor;
    EXPECT_EQ(Texel(psd, 0, 4, 2), wire);
    EXPECT_EQ(Texel(psd, 0, 6, 0), wire);
    EXPECT_EQ(Texel(psd, 0, 2, 2), 0u);
    EXPECT_EQ(Texel(psd, 0, 20, 20), 0u);
    // The colour with its border filled by two texels.
    EXPECT_EQ(Texel(psd, 1, 2, 2), 0xFF000000u | kBlue);
    EXPECT_EQ(Texel(psd, 1, 9, 2) & 0x00FFFFFFu, kBlue);
    EXPECT_EQ(Texel(psd, 1, 12, 2), 0u);
}

TEST_F(LayerFiles, TheWireframeOfAnotherUVSetIsLeftOut) {
    AddUVSet("eyes", kSize, {});
    PMS.CurrRT = 1;
    ASSERT_TRUE(StoreLayerToPSD(1, Path("other.psd").c_str()));
    psd_io psd;
    psd.Read(Path("other.psd").c_str());
    ASSERT_EQ(psd.Layers.NValues, 2);
    EXPECT_EQ(Texel(psd, 0, 4, 2), 0u);
    EXPECT_EQ(Texel(psd, 1, 2, 2), 0u);
}

TEST_F(LayerFiles, EveryLayerDepthIsOneNamedExrChannelTopRowFirst) {
    const std::string path = Path("depth.exr");
    ASSERT_TRUE(StoreAllLayersToEXR(path.c_str()));
    EXR_io exr;
    ASSERT_TRUE(exr.Restore2(path.c_str()));
    ASSERT_EQ(exr.Width, kSize);
    ASSERT_EQ(exr.Height, kSize);
    ASSERT_EQ(exr.ChannelCount, PMS.Layers.NValues);
    auto channel = [&](const char* name) -> const std::vector<float>* {
        for (const exr_channel& c : exr.Channels)
            if (std::string(c.name) == name) return &c.data;
        return nullptr;
    };
    const std::vector<float>* paint = channel("paint");
    const std::vector<float>* glaze = channel("glaze");
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(glaze, nullptr);
    // Texel (x, y) of the texture is on row H - 1 - y of the file.
    auto at = [](const std::vector<float>& c, int x, int y) { return c[size_t(x) + size_t(kSize) * size_t(kSize - 1 - y)]; };
    EXPECT_NEAR(at(*paint, 2, 1), 0.5f, 1e-4f);
    EXPECT_NEAR(at(*glaze, 6, 3), -0.25f, 1e-4f);
    EXPECT_EQ(at(*paint, 25, 25), 0.0f);
    for (float v : *paint) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(LayerFiles, OpenImageIOSeesTheLayerChannels) {
    if (!HaveTool("oiiotool")) GTEST_SKIP() << "oiiotool is not installed";
    const std::string path = Path("depth.exr");
    ASSERT_TRUE(StoreAllLayersToEXR(path.c_str()));
    const std::string info = maptest::Run("oiiotool --info -v '" + path + "'");
    EXPECT_NE(info.find("32 x   32"), std::string::npos) << info;
    EXPECT_NE(info.find("paint"), std::string::npos) << info;
    EXPECT_NE(info.find("glaze"), std::string::npos) << info;
    EXPECT_NE(info.find("float"), std::string::npos) << info;
}

TEST_F(LayerFiles, TheWholeStackGoesToFourFilesNamedByThePathWithoutItsExtension) {
    std::filesystem::create_directory(Path("set.v2"));
    const struct {
        const char* chosen;
        const char* stem;
    } cases[] = {
        {"set.v2/body.exr.layers_xml", "set.v2/body.exr"},
        {"set.v2/scan.v2.layers_xml", "set.v2/scan.v2"},
        {"set.v2/body.layers_xml", "set.v2/body"},
        {"set.v2/plain", "set.v2/plain"},  // no extension: the folder's dot stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ASSERT_TRUE(StoreAllLayersToEXRPSD(Path(c.chosen).c_str()));
        const std::string stem = Path(c.stem);
        psd_io colour, specular;
        colour.Read((stem + ".color.psd").c_str());
        specular.Read((stem + ".specular.psd").c_str());
        EXPECT_EQ(colour.Layers.NValues, PMS.Layers.NValues);
        EXPECT_EQ(specular.Layers.NValues, PMS.Layers.NValues);
        EXR_io depth;
        EXPECT_TRUE(depth.Restore2((stem + ".depth.exr").c_str()));
        EXPECT_EQ(depth.ChannelCount, PMS.Layers.NValues);
        std::string list;
        PMS.StoreLayersInfo(list);
        EXPECT_FALSE(list.empty());
        EXPECT_EQ(Bytes(stem + ".layers_xml"), list);
    }
}

// A texture without texels gives no map: reported, and no file is made.
TEST_F(LayerFiles, NoMapMeansNoFile) {
    PMS.UVSets[0]->uvTexSizeX = PMS.UVSets[0]->uvTexSizeY = 0;
    PMS.SelRTSize();
    using Store = bool (*)(const char*);
    const Store stores[] = {[](const char* p) { return StoreLayerToPSD(1, p); }, StoreAllLayersToPSD,
                            StoreAllSpecLayersToPSD, StoreAllLayersToEXR};
    for (Store store : stores) {
        const std::string path = Path("none.psd");
        logStart = Log().size();
        EXPECT_FALSE(store(path.c_str()));
        const std::string log = LogSince();
        EXPECT_NE(log.find(path, log.find("EXP_ERROR")), std::string::npos) << log;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// The target's folder is a file, or the old file cannot be replaced (the PSD writes are cut
// short; a folder stands in the way of the EXR's file beside the target): the path is
// reported and the old file stays.
TEST_F(LayerFiles, AFailedWriteIsReportedWithThePathAndKeepsTheOldFile) {
    using Store = bool (*)(const char*);
    const struct {
        const char* extension;
        Store store;
        const char* told;
    } writers[] = {
        {"psd", StoreAllLayersToPSD, "Unable_to_write_file"},
        {"psd", StoreAllSpecLayersToPSD, "Unable_to_write_file"},
        {"psd", [](const char* p) { return StoreLayerToPSD(1, p); }, "Unable_to_write_file"},
        {"exr", StoreAllLayersToEXR, "EXP_ERROR"},
    };
    { std::ofstream(Path("f")) << "file"; }
    for (const auto& w : writers) {
        const std::string kept = Path("kept.") + w.extension;
        { std::ofstream(kept) << "old"; }
        const std::string blocker = Path("kept.~" + std::to_string(long(getpid())) + ".part.") + w.extension;
        for (const std::string& path : {Path("f/map.") + w.extension, kept}) {
            SCOPED_TRACE(path);
            std::filesystem::create_directories(blocker + "/full");
            BinFile::WriteBudget = 100;
            logStart = Log().size();
            const bool written = w.store(path.c_str());
            BinFile::WriteBudget = -1;
            std::filesystem::remove_all(blocker);
            // A cut PSD write is reported by the stream once the document was handed over.
            if (std::string(w.extension) == "exr" || path != kept) {
                EXPECT_FALSE(written);
            }
            const std::string log = LogSince();
            const size_t told = log.find(w.told);
            ASSERT_NE(told, std::string::npos) << log;
            EXPECT_NE(log.find(path, told), std::string::npos) << log;
        }
        EXPECT_EQ(Bytes(kept), "old");
        std::filesystem::remove(kept);
    }
}

} // namespace
