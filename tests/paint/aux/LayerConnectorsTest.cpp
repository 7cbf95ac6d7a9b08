// The layer exchanges with the external editor: the file sent and its connector, and every save
// read back: edited layers, layers deleted, moved or renamed in the editor, names that differ by
// trailing punctuation or case, the single-layer file over its wireframe, a resized or damaged
// file, and the comparison of sent and saved projection pixels.
#include "paint/aux/LayerConnectors.h"

#include "paint/aux/CopyPaste.h"
#include "paint/mesh/PolyMesh.h"

#include "framework/images/psd_io.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/aux/LayerFileReaders.h"
#include "tests/paint/aux/LayerFilesFixture.h"
#include "tests/support/RecordingImages.h"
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
    // The current layer is known by its id, which is not its place in the stack.
    PMS.CurrLayer = 2;
    for (const Case& c : cases) {
        BaseConnector::RemoveAll();
        m_CopyPaste.PerformCommand(c.command);
        if (c.id == kSyncAllLayersZID) continue;  // the projection needs a view; only the colour sends are read back
        LayersConnector* sent = Sent(c.id);
        ASSERT_NE(sent, nullptr) << c.command;
        if (c.command == 0) {
            ASSERT_EQ(sent->Layers.NValues, 1);
            EXPECT_EQ(sent->Layers[0]->LayerID, 2);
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

// The layers as the view shows them: the plane of the fixture (x 0..2, y 0..1) faces a 20 x 20
// view that puts world (x, y) at screen (5 x + 10, 5 y + 10), depth z + 5.
class LayersZConnection : public LayerConnectors {
protected:
    static constexpr int kView = 20;
    void SetUp() override {
        LayerConnectors::SetUp();
        comms::cRecordingDevice* device = nullptr;
        ASSERT_NO_FATAL_FAILURE(morv_test::StartRecordingImages(device));
        for (int f = 0; f < 2; ++f)
            iotest::EditPoints(PMS, f, [](SurfPoint3D& p, int, int) { p.N = p.BaseN = comms::cVec3(0, 0, -1); });
        savedTM = *IRS->GetWorldViewProjTM();
        savedInit = InitVP;
        InitVP = Rct{0, 0, float(kView), float(kView)};
        viewer.Ortho = true;
        viewer.Update();
        comms::cRender::s_Viewer = &viewer;
        PMS.CurrLayer = 1;
        comms::cMat4 M = comms::cMat4::Identity;
        M.m[0] = M.m[5] = 0.5f;
        M.m[14] = 5;
        IRS->SetWorldViewProjTM(M);
        IRS->SetViewPort(Rct{0, 0, float(kView), float(kView)});
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        InitVP = savedInit;
        IRS->SetWorldViewProjTM(savedTM);
        morv_test::StopRecordingImages();
        LayerConnectors::TearDown();
    }
    static LayersZConnector* SentZ() {
        for (auto& c : EConns)
            if (c->ID == kSyncAllLayersZID) return dynamic_cast<LayersZConnector*>(c.get());
        return nullptr;
    }
    // Screen (x, y), y up, of a sent picture of the view (its rows run top-down).
    static unsigned At(const unsigned* picture, int x, int y) { return picture[size_t(x) + size_t(kView) * size_t(kView - 1 - y)]; }
    comms::cViewer viewer;
    Rct savedInit;
    comms::cMat4 savedTM;
};

TEST_F(LayersZConnection, EveryLayerIsSentAsTheViewShowsItWithItsLightingLast) {
    ASSERT_TRUE(SyncAllLayersZ()) << Log();
    LayersZConnector* c = SentZ();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Width, kView);
    EXPECT_EQ(c->Height, kView);
    EXPECT_NE(c->Depth, nullptr);
    EXPECT_NE(std::string(c->FilePath.GetText()).find("LayersZ.psd"), std::string::npos) << c->FilePath.GetText();
    psd_io psd;
    psd.Read(c->FilePath.GetText());
    ASSERT_EQ(psd.Width, kView);
    ASSERT_EQ(psd.Layers.NValues, 3);
    EXPECT_STREQ(psd.Layers[0]->Name.GetText(), "paint");
    EXPECT_STREQ(psd.Layers[1]->Name.GetText(), "glaze");
    EXPECT_STREQ(psd.Layers[2]->Name.GetText(), "Lightmap");
    EXPECT_EQ(psd.Layers[2]->BlendOp, 10);
    ASSERT_EQ(c->Layers.NValues, 2);
    // "paint" shows red where the plane is, nothing beside it.
    const unsigned* paint = c->Layers[0]->Image.get();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(At(paint, 12, 12) & 0x00FFFFFFu, kRed);
    EXPECT_NE(At(paint, 12, 12) >> 24, 0u);
    EXPECT_EQ(At(paint, 5, 12) >> 24, 0u);
    std::unique_ptr<uint32_t[]> light(psd.GetRGBMASK(2, kView, kView));
    EXPECT_NE(At(light.get(), 12, 12) >> 24, 0u);
}

TEST_F(LayersZConnection, ASavedChangeIsProjectedBackAndUnchangedLayersAndTheLightingAreLeft) {
    ASSERT_TRUE(SyncAllLayersZ());
    LayersZConnector* c = SentZ();
    ASSERT_NE(c, nullptr);
    const unsigned glazeBefore = Colour("glaze", 5, 2);
    // The editor paints "paint" green over the whole view, keeps "glaze" and whitens the lighting.
    psd_io saved;
    saved.Width = saved.Height = kView;
    std::vector<uint32_t> green(size_t(kView) * kView, 0xFF000000u | kGreen), white(green.size(), 0xFFFFFFFFu);
    saved.AddRGBMASK(green.data(), "paint");
    saved.AddRGBMASK(c->Layers[1]->Image.get(), "glaze");
    saved.Layers[1]->BlendOp = 3;
    saved.AddRGBMASK(white.data(), "Lightmap");
    ASSERT_TRUE(saved.Write(c->FilePath.GetText()));
    c->OnChange();
    EXPECT_EQ(Names(), (std::vector<std::string>{"paint", "glaze"}));
    EXPECT_EQ(Colour("paint", 2, 1) & 0x00FFFFFFu, kGreen);
    EXPECT_EQ(Colour("paint", 5, 2) & 0x00FFFFFFu, kGreen);
    EXPECT_EQ(Colour("glaze", 5, 2), glazeBefore);
    EXPECT_EQ(Layer("glaze")->ColorOp, 3);

    // A damaged save is refused with the message and changes nothing.
    std::string before;
    PMS.StoreLayersInfo(before);
    const std::string good = Bytes(c->FilePath.GetText());
    std::ofstream(c->FilePath.GetText(), std::ios::binary) << good.substr(0, good.size() / 2);
    logStart = Log().size();
    c->OnChange();
    std::string now;
    PMS.StoreLayersInfo(now);
    EXPECT_EQ(now, before);
    EXPECT_EQ(Colour("paint", 2, 1) & 0x00FFFFFFu, kGreen);
    EXPECT_NE(LogSince().find("LAYER_FILE_NOT_READ"), std::string::npos) << LogSince();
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
