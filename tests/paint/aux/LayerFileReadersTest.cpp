// The layered files read back into the paint layers: PSD colours and speculars matched by name
// (new names add layers, "Wireframe" never becomes one, normal-map names blend as normal maps),
// EXR depths, the four-file set with its layer list, files made by other programs, damaged files
// that change nothing, and the stack made to follow a document.
#include "paint/aux/LayerFileReaders.h"

#include "framework/images/EXR_io.h"
#include "framework/images/psd_io.h"
#include "paint/aux/LayerFiles.h"
#include "paint/aux/LayerMatching.h"
#include "paint/layers/LayerLinkageList.h"
#include "tests/paint/aux/LayerFilesFixture.h"
#include "tools/io/LayerMaps.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/mesh/PaintMeshInstall.h"
#include "ui/tools/LayersUndo.h"
#include "ui/tools/SurfaceUndo.h"
#include "UndoFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using layerfiletest::kBlue;
using layerfiletest::kRed;
using layerfiletest::kSize;
using maptest::HaveTool;

constexpr unsigned kGreen = 0x0000FF00u;

class LayerFileReaders : public layerfiletest::LayerFiles {
protected:
    void SetUp() override {
        LayerFiles::SetUp();
        InitClassList();  // the layer list text is read through the class registry
        RebuildLayerLinkageList(PMS);  // as the layers panel keeps it
    }
    static float Depth(const char* name, int x, int y) {
        const OneLayerInfo* layer = Layer(name);
        if (layer == nullptr) return NAN;
        std::unique_ptr<float[]> map(GetLayerDisplacement(PMS, layer->LayerID, true));
        return map[size_t(x) + size_t(kSize) * size_t(y)];
    }
    // A PSD of the texture size whose layers are each one colour over the whole canvas.
    struct Plain {
        const char* name;
        unsigned word;
        int blend;
    };
    static void WritePsd(const std::string& path, const std::vector<Plain>& layers) {
        psd_io psd;
        psd.Width = psd.Height = kSize;
        std::vector<uint32_t> words(size_t(kSize) * kSize);
        for (const Plain& p : layers) {
            std::fill(words.begin(), words.end(), p.word);
            psd.AddRGBMASK(words.data(), p.name);
            psd.Layers[psd.Layers.NValues - 1]->BlendOp = p.blend;
        }
        ASSERT_TRUE(psd.Write(path.c_str()));
    }
    // Everything of the stack that a refused file must leave alone.
    static std::string State() {
        std::string state;
        PMS.StoreLayersInfo(state);
        for (const std::string& n : Names()) state += "|" + std::to_string(Colour(n.c_str(), 2, 1));
        return state;
    }
    bool Told(const std::string& path) const {
        const std::string log = LogSince();
        const size_t at = log.find("LAYER_FILE_NOT_READ");
        return at != std::string::npos && log.find(path, at) != std::string::npos;
    }
};

TEST_F(LayerFileReaders, PsdLayersFillTheLayersOfTheirNamesAndAddTheNewOnes) {
    const std::string path = Path("edit.psd");
    WritePsd(path, {{"Wireframe", 0xFF808080u, 0},
                    {"paint", 0xFF000000u | kGreen, 3},
                    {"fresh", 0xFF000000u | kBlue, 0},
                    {"Scan NormalMap", 0xFF8080FFu, 0}});
    const size_t before = PMS.Layers.NValues;
    ASSERT_TRUE(LoadLayersFromPSD(path.c_str()));
    EXPECT_EQ(Layer("Wireframe"), nullptr);
    ASSERT_EQ(size_t(PMS.Layers.NValues), before + 2);
    EXPECT_EQ(Colour("paint", 2, 1), 0xFF000000u | kGreen);
    EXPECT_EQ(Layer("paint")->ColorOp, 3);
    EXPECT_EQ(Colour("fresh", 5, 2), 0xFF000000u | kBlue);
    ASSERT_NE(Layer("Scan NormalMap"), nullptr);
    EXPECT_EQ(Layer("Scan NormalMap")->ColorOp, kNormalMapBlend);
    // A layer the file does not name is left as it was.
    EXPECT_EQ(Colour("glaze", 5, 2), 0xFF000000u | kBlue);
}

TEST_F(LayerFileReaders, SpecularPsdLeavesBlendModesAndColours) {
    const std::string path = Path("spec.psd");
    WritePsd(path, {{"glaze", 0xFF202020u, 6}, {"Wireframe", 0xFFFFFFFFu, 0}});
    ASSERT_TRUE(LoadSpecLayersFromPSD(path.c_str()));
    EXPECT_EQ(Layer("Wireframe"), nullptr);
    EXPECT_EQ(Layer("glaze")->ColorOp, 3);
    EXPECT_EQ(Colour("glaze", 5, 2) & 0x00FFFFFFu, kBlue);
    // The specular went into the layer's top byte.
    const OneFaceLayer* rec = PMS.GetSomeLayer(1, Layer("glaze")->LayerID, false);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Points[0].Color >> 24, 0x20u);
}

TEST_F(LayerFileReaders, ExrChannelsSetTheDepthOfTheirLayers) {
    const std::string path = Path("depth.exr");
    EXR_io exr;
    exr.SetSize(kSize, kSize);
    for (const auto& [name, depth] : {std::pair<const char*, float>{"paint", 0.75f}, {"Wireframe", 9.0f}, {"deep", -0.5f}}) {
        float* c = exr.AddChannel(name);
        ASSERT_NE(c, nullptr);
        std::fill(c, c + kSize * kSize, depth);
    }
    ASSERT_TRUE(exr.Store(path.c_str()));
    ASSERT_TRUE(LoadLayersFromEXR(path.c_str()));
    EXPECT_EQ(Layer("Wireframe"), nullptr);
    EXPECT_NEAR(Depth("paint", 2, 1), 0.75f, 1e-3f);
    EXPECT_NEAR(Depth("deep", 6, 3), -0.5f, 1e-3f);
    EXPECT_NEAR(Depth("glaze", 6, 3), -0.25f, 1e-3f);
}

TEST_F(LayerFileReaders, TheFourFileSetPutsTheWholeStackBack) {
    for (const char* chosen : {"S.layers_xml", "scan.v2.layers_xml"}) {
        SCOPED_TRACE(chosen);
        const std::string path = Path(chosen);
        ASSERT_TRUE(StoreAllLayersToEXRPSD(path.c_str()));
        const std::string kept = State();
        // Change names, blend, colour and depth, and add a layer; the set undoes all of it.
        Layer("glaze")->ColorOp = 0;
        Layer("paint")->Name.Assign("renamed");
        PMS.AddLayer(false, "extra");
        WritePsd(Path("junk.psd"), {{"renamed", 0xFF000000u | kGreen, 0}});
        ASSERT_TRUE(LoadLayersFromPSD(Path("junk.psd").c_str()));
        ASSERT_TRUE(LoadLayersFromEXRPSD(path.c_str()));
        EXPECT_EQ(Layer("extra"), nullptr);
        EXPECT_EQ(Layer("renamed"), nullptr);
        ASSERT_NE(Layer("paint"), nullptr);
        EXPECT_EQ(Layer("glaze")->ColorOp, 3);
        EXPECT_EQ(Colour("paint", 2, 1), 0xFF000000u | kRed);
        EXPECT_NEAR(Depth("paint", 2, 1), 0.5f, 1e-3f);
        EXPECT_EQ(State(), kept);
    }
    EXPECT_TRUE(std::filesystem::exists(Path("scan.v2.color.psd")));
    EXPECT_TRUE(std::filesystem::exists(Path("scan.v2.depth.exr")));
}

TEST_F(LayerFileReaders, AMissingImageOfTheSetOnlySkipsItsPart) {
    const std::string path = Path("S.layers_xml");
    ASSERT_TRUE(StoreAllLayersToEXRPSD(path.c_str()));
    std::filesystem::remove(Path("S.depth.exr"));
    Layer("glaze")->ColorOp = 0;
    ASSERT_TRUE(LoadLayersFromEXRPSD(path.c_str()));
    EXPECT_EQ(Layer("glaze")->ColorOp, 3);
    EXPECT_NEAR(Depth("glaze", 6, 3), -0.25f, 1e-3f);
}

// Each reader takes its file whole before it changes anything: a damaged, foreign, empty or
// missing file is reported by name and the stack and its paint stay exactly as they were.
TEST_F(LayerFileReaders, AFileThatCannotBeReadIsReportedAndChangesNothing) {
    const std::string set = Path("S.layers_xml");
    ASSERT_TRUE(StoreAllLayersToEXRPSD(set.c_str()));
    const std::string psd = Path("S.color.psd"), exr = Path("S.depth.exr");
    const std::string psdBytes = Bytes(psd), exrBytes = Bytes(exr), listBytes = Bytes(set);
    auto write = [](const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; };
    write(Path("half.psd"), psdBytes.substr(0, psdBytes.size() / 2));
    write(Path("half.exr"), exrBytes.substr(0, exrBytes.size() / 2));
    write(Path("text.psd"), "not an image");
    WritePsd(Path("empty.psd"), {});
    // A set whose colour file is cut: refused whole, although its list and depth are fine.
    write(Path("cut.layers_xml"), listBytes);
    write(Path("cut.color.psd"), psdBytes.substr(0, psdBytes.size() / 2));
    write(Path("bad.layers_xml"), "3\n<ClassArray");
    write(Path("nonl.layers_xml"), "no newline");
    using Read = bool (*)(const char*);
    const struct {
        const char* file;
        Read read;
        const char* named;
    } cases[] = {
        {"half.psd", LoadLayersFromPSD, "half.psd"},
        {"half.psd", LoadSpecLayersFromPSD, "half.psd"},
        {"text.psd", LoadLayersFromPSD, "text.psd"},
        {"empty.psd", LoadLayersFromPSD, "empty.psd"},
        {"missing.psd", LoadLayersFromPSD, "missing.psd"},
        {"half.exr", LoadLayersFromEXR, "half.exr"},
        {"text.psd", LoadLayersFromEXR, "text.psd"},
        {"cut.layers_xml", LoadLayersFromEXRPSD, "cut.color.psd"},
        {"bad.layers_xml", LoadLayersFromEXRPSD, "bad.layers_xml"},
        {"nonl.layers_xml", LoadLayersFromEXRPSD, "nonl.layers_xml"},
        {"gone.layers_xml", LoadLayersFromEXRPSD, "gone.layers_xml"},
    };
    Layer("glaze")->ColorOp = 0;
    const std::string before = State();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        logStart = Log().size();
        EXPECT_FALSE(c.read(Path(c.file).c_str()));
        EXPECT_TRUE(Told(Path(c.named))) << LogSince();
        EXPECT_EQ(State(), before);
    }
}

// A read file is one undo step away: two undos (the layer list, then the faces) put back the
// stack and the paint exactly.
TEST_F(LayerFileReaders, AReadFileIsUndoneToTheStackBeforeIt) {
    UndoFolder undo({new FullFaceUndo, new LayersUndo});
    InstallPaintMeshHooks();
    InstallPaintLayersHooks();
    const std::string path = Path("edit.psd");
    WritePsd(path, {{"paint", 0xFF000000u | kGreen, 3}, {"fresh", 0xFF000000u | kBlue, 0}});
    const std::string before = State();
    const int level = UndoMaster::UndoLevel;
    ASSERT_TRUE(LoadLayersFromPSD(path.c_str()));
    ASSERT_NE(State(), before);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 2);
    UndoMaster::Undo();
    UndoMaster::Undo();
    EXPECT_EQ(State(), before);
}

TEST(LayerNames, CompareWithoutSpacesTrimsBlanksAndPunctuation) {
    const struct {
        const char *a, *b;
        bool ignoreCase, equal;
    } cases[] = {
        {" a;", "a", false, true},       {"skin.", ", skin", false, true}, {"A", "a", false, false},
        {"A", "a", true, true},          {"a b", "ab", false, false},      {"", " ;.,", false, true},
        {"Paint 2;", "paint 2", true, true}, {"paint", "paint2", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        EXPECT_EQ(CompareWithoutSpaces(c.a, c.b, c.ignoreCase), c.equal);
        EXPECT_EQ(CompareWithoutSpaces(c.b, c.a, c.ignoreCase), c.equal);
    }
}

class Reorder : public LayerFileReaders {
protected:
    void SetUp() override {
        LayerFileReaders::SetUp();
        Paint(3, "coat", 0xFF000000u | kGreen, 0.1f, 0, 1.0f);
    }
    static psd_io* Document(psd_io& psd, const std::vector<std::string>& names) {
        psd.Width = psd.Height = kSize;
        std::vector<uint32_t> words(size_t(kSize) * kSize, 0);
        for (const std::string& n : names) psd.AddRGBMASK(words.data(), n.c_str());
        return &psd;
    }
    // Layer ids of a face's records, in record order.
    static std::vector<int> Records(int face) {
        std::vector<int> ids;
        const OneFace& f = PMS.Faces[face];
        for (int k = 0; k < f.NumLayers; ++k) ids.push_back(f.Layers[k].LayerID);
        return ids;
    }
};

TEST_F(Reorder, AReversedDocumentReversesTheStackAndTheFaceRecords) {
    std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), 3u);
    const std::vector<int> records = Records(0);
    std::reverse(names.begin(), names.end());
    psd_io psd;
    ReorderLayers(&PMS, Document(psd, names));
    EXPECT_EQ(Names(), names);
    std::vector<int> want = records;
    std::reverse(want.begin(), want.end());
    EXPECT_EQ(Records(0), want);
    EXPECT_EQ(Colour("glaze", 5, 2), 0xFF000000u | kBlue);
}

TEST_F(Reorder, LayersTheDocumentLacksAreDeletedAndTheCurrentOneReplaced) {
    PMS.AddLayer(false, "Normalmap top");
    PMS.CurrLayer = Layer("glaze")->LayerID;
    const int coat = Layer("coat")->LayerID;
    psd_io psd;
    std::vector<std::string> kept = Names();
    kept.erase(std::find(kept.begin(), kept.end(), "glaze"));
    ReorderLayers(&PMS, Document(psd, kept));
    EXPECT_EQ(Layer("glaze"), nullptr);
    // The top layer but the normal map.
    EXPECT_EQ(PMS.CurrLayer, coat);
    for (int f = 0; f < 2; ++f)
        for (int id : Records(f)) EXPECT_NE(PMS.GetLayer(id), nullptr);
    EXPECT_EQ(Colour("paint", 2, 1), 0xFF000000u | kRed);
}

TEST_F(Reorder, ADocumentWithoutLayersDeletesNothing) {
    const std::string before = State();
    psd_io psd;
    ReorderLayers(&PMS, Document(psd, {}));
    EXPECT_EQ(State(), before);
}

// ImageMagick finds the first paint layer's pixels in the written colour file.
TEST_F(LayerFileReaders, ImageMagickReadsTheLayersOfTheSet) {
    if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    const std::string set = Path("S.layers_xml");
    ASSERT_TRUE(StoreAllLayersToEXRPSD(set.c_str()));
    psd_io written;
    written.Read(Path("S.color.psd").c_str());
    ASSERT_GE(written.Layers.NValues, 2);
    // Layer [1] of ImageMagick is the file's first layer: at texel (2, 1) of "paint"'s place.
    const int paint = IndexOf(written, "paint");
    ASSERT_GE(paint, 0);
    const std::string pixel = maptest::Run("convert '" + Path("S.color.psd") + "[" + std::to_string(paint + 1) +
                                           "]' -crop 1x1+2+" + std::to_string(kSize - 1 - 1) + " txt:-");
    EXPECT_NE(pixel.find("#FF0000"), std::string::npos) << pixel;
}

// A layered PSD that ImageMagick writes, with run-length or zip channels, fills the layers of
// its names and adds its new ones in the file's order.
TEST_F(LayerFileReaders, ALayeredPsdOfImageMagickIsReadWithItsLayersInOrder) {
    if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    const std::string size = std::to_string(kSize) + "x" + std::to_string(kSize);
    maptest::Run("cd '" + Path("") + "' && convert -size " + size + " xc:lime g.png && convert -size " + size +
                 " xc:blue b.png && convert -size " + size + " xc:red r.png");
    for (const char* form : {"-type TrueColor -compress RLE", "-type TrueColor -compress Zip", "-type TrueColorAlpha -compress RLE"}) {
        const std::string psd = Path("im.psd");
        std::filesystem::remove(psd);
        maptest::Run("cd '" + Path("") + "' && convert g.png -label paint g.png -label first b.png -label second r.png " +
                     form + " im.psd");
        ASSERT_TRUE(std::filesystem::exists(psd)) << form;
        const std::vector<std::string> before = Names();
        ASSERT_TRUE(LoadLayersFromPSD(psd.c_str())) << form << ": " << LogSince();
        std::vector<std::string> after = Names();
        ASSERT_EQ(after.size(), before.size() + 2) << form;
        EXPECT_EQ(after[after.size() - 2], "first") << form;
        EXPECT_EQ(after.back(), "second") << form;
        EXPECT_EQ(Colour("paint", 2, 1), 0xFF000000u | kGreen) << form;
        EXPECT_EQ(Colour("first", 5, 2), 0xFF000000u | kBlue) << form;
        EXPECT_EQ(Colour("second", 5, 2), 0xFF000000u | kRed) << form;
        for (const char* added : {"first", "second"}) {
            const OneLayerInfo* layer = Layer(added);
            if (layer != nullptr) PMS.DeleteLayer(layer->LayerID, false);
        }
    }
}

} // namespace
