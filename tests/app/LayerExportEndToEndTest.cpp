// The Layers menu's layer export in the program's own window on a display of its own, driven
// through the X test extension: a click on the "LAYERS" title opens the menu, a click on its
// "Export" line the submenu beside it, and a click on "EXPORT_LAYERS_TO_FILE" writes the painted
// scene's layers to the file the save dialog (answered by the test) names, one PSD layer each;
// the "Import" submenu's specular line paints the image the open dialog names.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/images/cImage.h"
#include "framework/images/psd_io.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/app/TopMenuBar.h"
#include "tests/app/TwoLayerScene.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <string>
#include <unistd.h>

namespace {

// Two quads of 2 x 2 texels on one UV set of 32 x 32 texels, a base layer and a painted layer.
void PaintedScene() {
    PMS.Clear(true);
    PMS.Layers.Clear();
    meshtest::BuildGrid(PMS, 2, 1, 2);
    auto* target = new MRenderTarget;
    target->rtSizeX = target->rtSizeY = 32;
    PMS.RenderTargets.Add(target);
    auto* material = new OneMaterial;
    material->Name.Assign("skin");
    PMS.AddMaterial(material);
    auto* set = new RTUVSet;
    set->Name.Assign("skin");
    set->uvTexSizeX = set->uvTexSizeY = 32;
    set->AddMaterial();
    PMS.UVSets.Add(set);
    AddGroundAndPaintLayers(0x00C02030u, 1);
}

class LayerExportEndToEnd : public ProgramWindowFixture {
protected:
    LayerExportEndToEnd() : ProgramWindowFixture("morv_layer_export") {}
    void TearDown() override {
        comms::cDialogScript::ClearScript();
        ProgramWindowFixture::TearDown();
    }
    static bool Click(const BaseWidget& w) {
        return ProgramClick(int(w.ScreenX + w.Width / 2), int(w.ScreenY + w.Height / 2));
    }
    // Frames until the menu shows; whether it did.
    static bool Shown(const TextMenu& menu, const std::string& what) {
        return inprocess::FramesUntil([&menu] { return menu.Holder->Visible; }, testsupport::kEffectWaitMs, what);
    }
    static TextWidget* Line(const FrameWidget& holder, const std::string& name) {
        for (int i = 0; i < holder.SubWidgets.NValues; ++i)
            if (std::string(holder.SubWidgets[i]->Name.GetText()) == name) return dynamic_cast<TextWidget*>(holder.SubWidgets[i]);
        return nullptr;
    }
};

TEST_F(LayerExportEndToEnd, TheExportLineWritesEveryLayerToTheChosenFile) {
    PaintedScene();
    PenInterface::NeedRecreate = true;
    ProgramFrames(4);
    TextWidget* title = nullptr;
    TextMenu* layers = inprocess::TopMenu("LAYERSMENU", title);
    ASSERT_NE(layers, nullptr) << "no Layers menu in the bar";
    ASSERT_TRUE(Click(*title));
    ASSERT_TRUE(Shown(*layers, "the Layers menu")) << "a click on the title opens the Layers menu";

    TextWidget* exportLine = Line(*layers->Holder, "$Export");
    ASSERT_NE(exportLine, nullptr);
    ASSERT_TRUE(Click(*exportLine));
    TextMenu* out = nullptr;
    for (int k = 0; k < exportLine->SubWidgets.NValues && out == nullptr; ++k)
        out = dynamic_cast<TextMenu*>(exportLine->SubWidgets[k]);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(Shown(*out, "the Export submenu")) << "the Export line opens its submenu";
    TextWidget* all = Line(*out->Holder, "$EXPORT_LAYERS_TO_FILE");
    ASSERT_NE(all, nullptr);

    const std::string path = scratch / "layers.psd";
    comms::cDialogScript::ScriptAnswers({path.c_str()});
    ASSERT_TRUE(Click(*all));
    inprocess::FramesUntil([&path] { return !comms::cDialogScript::HasAnswers() && access(path.c_str(), F_OK) == 0; },
                           testsupport::kEffectWaitMs, "the layers written to " + path);
    EXPECT_FALSE(comms::cDialogScript::HasAnswers()) << "the line showed no save dialog";
    psd_io psd;
    psd.Read(path.c_str());
    EXPECT_EQ(psd.Width, 32);
    EXPECT_EQ(psd.Height, 32);
    ASSERT_EQ(psd.Layers.NValues, 2);
    EXPECT_STREQ(psd.Layers[0]->Name.GetText(), "Ground");
    EXPECT_STREQ(psd.Layers[1]->Name.GetText(), "Paint");
    // The painted layer at the first quad's middle (texel (8, 16), rows top-down): opaque
    // (channel 0, the mask), red 0xC0, green 0x20, blue 0x30.
    EXPECT_EQ(psd.GetIValue(1, 0, 8, 15), 255);
    EXPECT_EQ(psd.GetIValue(1, 1, 8, 15), 0xC0);
    EXPECT_EQ(psd.GetIValue(1, 2, 8, 15), 0x20);
    EXPECT_EQ(psd.GetIValue(1, 3, 8, 15), 0x30);
}

// The import submenu's specular line, wired at start-up to the file commands: the image the
// open dialog names is painted into the current layer.
TEST_F(LayerExportEndToEnd, TheSpecularImportLinePaintsTheChosenImageIntoTheCurrentLayer) {
    PaintedScene();
    PMS.CurrLayer = 1;
    PenInterface::NeedRecreate = true;
    ProgramFrames(4);
    comms::cImage white(comms::cFormat::Rgba8, 32, 32, 1, 1);
    for (int i = 0; i < 32 * 32 * 4; ++i) white.GetPixels(0)[i] = 255;
    const std::string image = scratch / "shine.png";
    ASSERT_TRUE(comms::cIO::SaveImage(image.c_str(), white));
    const auto painted = [] {
        std::string values;
        for (int f = 0; f < 2; ++f)
            for (int i = 0; i < 4; ++i) {
                const OneLayerPoint& p = PMS.GetSomeLayer(f, 1, true)->Points[i];
                values += std::to_string(p.Color) + "/" + std::to_string(p.Opacity) + " ";
            }
        return values;
    };
    const std::string before = painted();

    TextWidget* title = nullptr;
    TextMenu* layers = inprocess::TopMenu("LAYERSMENU", title);
    ASSERT_NE(layers, nullptr);
    ASSERT_TRUE(Click(*title));
    ASSERT_TRUE(Shown(*layers, "the Layers menu"));
    TextWidget* importLine = Line(*layers->Holder, "$Import");
    ASSERT_NE(importLine, nullptr);
    ASSERT_TRUE(Click(*importLine));
    TextMenu* in = nullptr;
    for (int k = 0; k < importLine->SubWidgets.NValues && in == nullptr; ++k)
        in = dynamic_cast<TextMenu*>(importLine->SubWidgets[k]);
    ASSERT_NE(in, nullptr);
    ASSERT_TRUE(Shown(*in, "the Import submenu")) << "the Import line opens its submenu";
    TextWidget* specular = Line(*in->Holder, "$IMPORT_SPECULAR_FROM_FILE");
    ASSERT_NE(specular, nullptr);
    comms::cDialogScript::ScriptAnswers({image.c_str()});
    ASSERT_TRUE(Click(*specular));
    inprocess::FramesUntil([&] { return !comms::cDialogScript::HasAnswers() && painted() != before; },
                           testsupport::kEffectWaitMs, "the chosen image painted into the current layer");
    EXPECT_FALSE(comms::cDialogScript::HasAnswers()) << "the line showed no open dialog";
    EXPECT_NE(painted(), before) << "the specular of the current layer is painted";
}

} // namespace
