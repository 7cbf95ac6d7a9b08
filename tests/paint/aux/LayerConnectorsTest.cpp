// The layer exchanges with the external editor: the file sent and its connector, and every save
// read back: edited layers, layers deleted, moved or renamed in the editor, names that differ by
// trailing punctuation or case, the single-layer file over its wireframe, a resized or damaged
// file, and the comparison of sent and saved projection pixels.
#include "paint/aux/LayerConnectors.h"

#include "paint/aux/CopyPaste.h"
#include "paint/mesh/PolyMesh.h"

#include "framework/images/psd_io.h"
#include "paint/aux/LayerFileReaders.h"
#include "tests/paint/aux/LayerFilesFixture.h"
#include "tools/io/LayerMaps.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using layerfiletest::kBlue;
using layerfiletest::kRed;
using layerfiletest::kSize;

constexpr unsigned kGreen = 0x0000FF00u;

class LayerConnectors : public layerfiletest::LayerFiles {
protected:
    void SetUp() override {
        LayerFiles::SetUp();
        savedEditor.Assign(AppOptions::EditorPath.GetText());
        AppOptions::EditorPath.Assign("/bin/true");
    }
    void TearDown() override {
        BaseConnector::RemoveAll();
        AppOptions::EditorPath.Assign(savedEditor.GetText());
        LayerFiles::TearDown();
    }
    static LayersConnector* Sent(unsigned id) {
        for (auto& c : EConns)
            if (c->ID == id) return dynamic_cast<LayersConnector*>(c.get());
        return nullptr;
    }
    // Rewrites the sent file with these layers, each one colour, as the editor would save it.
    struct Plain {
        const char* name;
        unsigned word;
        int blend;
    };
    static void Save(const LayersConnector& c, const std::vector<Plain>& layers, int side = kSize) {
        psd_io psd;
        psd.Width = psd.Height = side;
        std::vector<uint32_t> words(size_t(side) * side);
        for (const Plain& p : layers) {
            std::fill(words.begin(), words.end(), p.word);
            psd.AddRGBMASK(words.data(), p.name);
            psd.Layers[psd.Layers.NValues - 1]->BlendOp = p.blend;
        }
        ASSERT_TRUE(psd.Write(c.FilePath.GetText()));
    }
    _str savedEditor;
};

TEST_F(LayerConnectors, AllLayersAreSentWithTheirBlendAndOpacity) {
    Layer("glaze")->ColorOp = kNormalMapBlend;
    for (bool specular : {false, true}) {
        SCOPED_TRACE(specular);
        ASSERT_TRUE(SyncAllLayers(specular));
        LayersConnector* c = Sent(kSyncAllLayersID);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Specular, specular);
        ASSERT_EQ(c->Layers.NValues, PMS.Layers.NValues);
        EXPECT_STREQ(c->Layers[0]->Name.GetText(), "paint");
        EXPECT_NE(c->Layers[0]->Image, nullptr);
        psd_io psd;
        psd.Read(c->FilePath.GetText());
        ASSERT_EQ(psd.Layers.NValues, 2);
        EXPECT_STREQ(psd.Layers[1]->Name.GetText(), "glaze");
        if (specular) {
            EXPECT_EQ(psd.Layers[1]->BlendOp, 6);
        }
        EXPECT_EQ(psd.Layers[1]->Opacity, 64);  // a normal map shows faintly
        EXPECT_EQ(psd.Layers[0]->Opacity, 255);
    }
    EXPECT_EQ(EConns.size(), 1u);  // the second sending replaced the first
}

TEST_F(LayerConnectors, TheCopyPasteToolsCommandsSendTheLayers) {
    struct Case {
        int command;
        unsigned id;
    } cases[] = {{0, kSyncLayerID}, {1, kSyncAllLayersID}, {2, kSyncAllLayersID}, {3, kSyncAllLayersZID}};
    for (const Case& c : cases) {
        BaseConnector::RemoveAll();
        m_CopyPaste.PerformCommand(c.command);
        if (c.id == kSyncAllLayersZID) continue;  // the projection needs a view; only the colour sends are read back
        LayersConnector* sent = Sent(c.id);
        ASSERT_NE(sent, nullptr) << c.command;
        if (c.command == 0) {
            ASSERT_EQ(sent->Layers.NValues, 1);
            EXPECT_EQ(sent->Layers[0]->LayerID, PMS.Layers[PMS.CurrLayer]->LayerID);
        }
    }
}

TEST_F(LayerConnectors, TheCurrentLayerIsSentOverItsWireframe) {
    ASSERT_TRUE(SyncLayer(2));
    LayersConnector* c = Sent(kSyncLayerID);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Layers.NValues, 1);
    EXPECT_EQ(c->Layers[0]->LayerID, 2);
    psd_io psd;
    psd.Read(c->FilePath.GetText());
    ASSERT_EQ(psd.Layers.NValues, 2);
    EXPECT_STREQ(psd.Layers[0]->Name.GetText(), "Wireframe");
    EXPECT_STREQ(psd.Layers[1]->Name.GetText(), "glaze");
    // Saved with only the layer edited: the other layer stays although the file lacks it.
    Save(*c, {{"Wireframe", 0xFF808080u, 0}, {"glaze", 0xFF000000u | kGreen, 0}});
    c->OnChange();
    EXPECT_EQ(Names(), (std::vector<std::string>{"paint", "glaze"}));
    EXPECT_EQ(Colour("glaze", 5, 2), 0xFF000000u | kGreen);
    EXPECT_EQ(Colour("paint", 2, 1), 0xFF000000u | kRed);
}

TEST_F(LayerConnectors, TheStackFollowsTheSavedFile) {
    ASSERT_TRUE(SyncAllLayers(false));
    LayersConnector* c = Sent(kSyncAllLayersID);
    ASSERT_NE(c, nullptr);
    const struct {
        const char* what;
        std::vector<Plain> saved;
        std::vector<std::string> stack;
    } cases[] = {
        {"moved", {{"glaze", 0xFF000000u | kBlue, 3}, {"paint", 0xFF000000u | kGreen, 0}}, {"glaze", "paint"}},
        {"trimmed and cased names", {{"GLAZE;", 0xFF000000u | kBlue, 3}, {"paint ", 0xFF000000u | kRed, 0}}, {"glaze", "paint"}},
        {"deleted and renamed", {{"paint", 0xFF000000u | kRed, 0}, {"coat", 0xFF000000u | kGreen, 0}}, {"paint", "coat"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Save(*c, k.saved);
        c->OnChange();
        EXPECT_EQ(Names(), k.stack);
    }
    EXPECT_EQ(Colour("coat", 5, 2), 0xFF000000u | kGreen);
    // The created layer is remembered for the saves that follow.
    EXPECT_STREQ(c->Layers[c->Layers.NValues - 1]->Name.GetText(), "coat");
}

TEST_F(LayerConnectors, SpecularSavesNeverChangeTheBlend) {
    ASSERT_TRUE(SyncAllLayers(true));
    LayersConnector* c = Sent(kSyncAllLayersID);
    ASSERT_NE(c, nullptr);
    Save(*c, {{"paint", 0xFF101010u, 6}, {"glaze", 0xFF202020u, 6}});
    c->OnChange();
    EXPECT_EQ(Layer("paint")->ColorOp, 0);
    EXPECT_EQ(Layer("glaze")->ColorOp, 3);
    EXPECT_EQ(Colour("glaze", 5, 2) & 0x00FFFFFFu, kBlue);
}

// A resized, damaged, empty or missing save changes nothing; only the damaged one is reported
// (the registry also calls after the file went away).
TEST_F(LayerConnectors, ASaveThatCannotBeTakenChangesNothing) {
    ASSERT_TRUE(SyncAllLayers(false));
    LayersConnector* c = Sent(kSyncAllLayersID);
    ASSERT_NE(c, nullptr);
    std::string before;
    PMS.StoreLayersInfo(before);
    const std::string path = c->FilePath.GetText();
    const std::string good = Bytes(path);
    const struct {
        const char* what;
        std::function<void()> save;
        bool told;
    } cases[] = {
        {"resized", [&] { Save(*c, {{"paint", 0xFF000000u | kGreen, 0}}, kSize * 2); }, false},
        {"cut", [&] { std::ofstream(path, std::ios::binary) << good.substr(0, good.size() / 2); }, true},
        {"no layers", [&] { Save(*c, {}); }, true},
        {"missing", [&] { std::remove(path.c_str()); }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        k.save();
        logStart = Log().size();
        c->OnChange();
        std::string now;
        PMS.StoreLayersInfo(now);
        EXPECT_EQ(now, before);
        EXPECT_EQ(Colour("paint", 2, 1), 0xFF000000u | kRed);
        EXPECT_EQ(LogSince().find("LAYER_FILE_NOT_READ") != std::string::npos, k.told) << LogSince();
    }
}

TEST(LayerPixels, BuffsEqualIgnoresTheColourOfTransparentPixels) {
    const struct {
        unsigned a, b;
        bool equal;
    } cases[] = {
        {0x00123456u, 0x00654321u, true},   // both fully transparent
        {0xFF123456u, 0xFF123456u, true},
        {0xFF123456u, 0xFF123457u, false},
        {0x00123456u, 0x01123456u, false},  // one became visible
        {0x80000000u, 0x00000000u, false},
    };
    for (const auto& k : cases) {
        unsigned a[3] = {0xFF000000u, k.a, 7}, b[3] = {0xFF000000u, k.b, 7};
        EXPECT_EQ(BuffsEqual(a, b, 3), k.equal) << std::hex << k.a << " " << k.b;
    }
}

} // namespace
