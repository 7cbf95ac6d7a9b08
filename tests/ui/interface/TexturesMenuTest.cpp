// The Textures menu: its lines and submenus by the kind of scene, the Ptex switch shared by both
// submenus, the normal-map export switches that exclude each other, and clicks that reach the
// file commands' handlers and the layer commands with their arguments.
#include "MenuFixture.h"

#include "paint/mesh/RenderTargets.h"
#include "ui/interface/TexPreview.h"
#include "ui/options/AppOptions.h"

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

using UI = PenInterface;
using F = FileCommands;
using Lines_t = std::vector<std::string>;

// The four scenes Prepare can set up. Vertex adds no render target at all, PerPixel adds one with
// a Store, and both Ptex kinds add one with a PatchSpace. The two Ptex kinds differ only in the
// AllowPtex switch.
enum class Kind { Vertex, PerPixel, Ptex, PtexNotAllowed };

// Every fake handler appends its name and argument here in the order of the clicks. It lives at
// namespace level so that lambdas without captures can reach it, and TearDown empties it.
std::vector<std::pair<std::string, long long>> g_Calls;

class TexturesMenu : public MenuFixture {
protected:
    // Puts back the static state the tests change, since it outlives the fixture object. The base
    // class goes last. Fresh calls this as well, so it has to work in the middle of a test.
    void TearDown() override {
        for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
            // The owned stores are stand-in addresses: nothing to free.
            PMS.RenderTargets[i]->Store = nullptr;
            PMS.RenderTargets[i]->PatchSpace = nullptr;
        }
        // Comes after the loop, which needs the targets still in the list to clear their pointers.
        PMS.RenderTargets.reset_class(&PMS.RenderTargets);
        UI::AllowPtex = true;
        UI::SaveSpecInNM = UI::SaveDispInNM = false;
        AppOptions::FlipPtexQuads = false;
        F::SaveUV = F::ExportPaintMap = F::SaveTex = F::OpenUV = nullptr;
        F::SaveLayersVDispMap = F::LoadLayerVDispMap = nullptr;
        g_Calls.clear();
        MenuFixture::TearDown();
    }
    // Runs a full tear-down and set-up inside one test, so that the next case of a table does not
    // see the render target or menu of the previous one. Pointers to menus or lines taken before
    // the call must not be used after it.
    void Fresh() {
        TearDown();
        SetUp();
    }
    void Prepare(Kind kind) {
        // Vertex returns before AllowPtex is written, so it relies on the value TearDown leaves,
        // which is true.
        if (kind == Kind::Vertex) return;
        auto* target = new MRenderTarget;
        // Only the address of this byte is used, to make a pointer non-null. It is static so that
        // the address stays valid after Prepare returns. Nothing may read through the pointer, and
        // TearDown nulls it before the list is reset.
        static char stand;
        if (kind == Kind::PerPixel) target->Store = reinterpret_cast<ModelPointsScope*>(&stand);
        else target->PatchSpace = reinterpret_cast<PtexPatchSpace*>(&stand);
        PMS.RenderTargets.Add(target);
        // PerPixel and Ptex both give true here; only PtexNotAllowed switches it off.
        UI::AllowPtex = kind != Kind::PtexNotAllowed;
    }
    // Creates the menu for the scene as it stands, so Prepare has to be called first when a test
    // needs a particular kind.
    TextMenu* Build() {
        UI::instance()->CreateTexturesMenu();
        return MenuAt(0);
    }
    // The id must name a line that opens a submenu, such as Import, Export or Adjust.
    TextMenu* Sub(TextMenu* menu, const char* id) { return SubmenuOf(LineOf(menu, id)); }
};

TEST_F(TexturesMenu, LinesFollowTheKindOfScene) {
    // Lists are compared whole, so order counts and each "-" stands for a separator in its place.
    const Lines_t imports = {"LOADTEX", "IMPORT_LAYERS_FROM_FILE", "-", "LOADSPEC", "IMPORT_SPEC_LAYERS_FROM_FILE", "-",
                             "LOADLOPOLYTANG", "-", "LOAD_LAYER_DISP", "LOAD_LAYER_VDISP",
                             "IMPORT_DEPTH_LAYERS_FROM_FILE", "-", "IMPORT_ALL_LAYERS_FROM_FILES"};
    const Lines_t exports = {"SAVETEX", "EXPORT_LAYERS_TO_FILE", "-", "SAVESPECL", "EXPORT_SPEC_LAYERS_TO_FILE", "-",
                             "SAVENM", "SAVELOPOLYTANG", "SAVELOPOLYTANGLAYER0", "SAVEMIDPOLYTANG", "-",
                             "SAVE_LAYER_DISP", "SAVE_LAYERS_DISP", "EXPORT_DEPTH_LAYERS_TO_FILE", "SAVE_LAYERS_VDISP",
                             "-", "EXPORT_ALL_LAYERS_TO_FILES"};
    const Lines_t lines = {"Import", "Export", "UV_SOURCE", "SAVESPECINNM", "SAVEDISPINNM", "-", "Adjust",
                           "IMPORTUV", "EXPORTUV", "SAVE_SL_PAINTMAP", "-", "VIEWEDIT_TEXTURES", "UVSET_MANAGER", "-"};
    // Takes the list by value, so the shared lists stay whole for the other cases. Each id removes
    // its first match only, and it must be present, because erasing at end() is undefined.
    auto without = [](Lines_t a, const Lines_t& gone) {
        for (const std::string& g : gone) a.erase(std::find(a.begin(), a.end(), g));
        return a;
    };
    // Also works on a copy, so the Ptex additions do not leak into the plain lists.
    auto join = [](Lines_t a, const Lines_t& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        Kind kind;
        Lines_t lines, import, exports;
    };
    const Case cases[] = {
        {"vertex paint", Kind::Vertex, lines, imports, exports},
        // The lines a per-pixel scene cannot use are missing and nothing takes their place.
        {"per pixel", Kind::PerPixel, without(lines, {"UVSET_MANAGER"}), without(imports, {"LOAD_LAYER_VDISP"}),
         without(exports, {"SAVELOPOLYTANGLAYER0", "SAVEMIDPOLYTANG", "SAVE_LAYERS_VDISP"})},
        {"Ptex", Kind::Ptex, lines,
         join(imports, {"-", "FlipPtexQuads", "IMPORT_PTEX_COLOR", "IMPORT_PTEX_SPECULAR", "IMPORT_PTEX_DISP",
                        "IMPORT_PTEX_VDISP", "IMPORT_PTEX_ABSPOS"}),
         join(exports, {"-", "FlipPtexQuads", "EXPORT_PTEX_COLOR_TO_FILE", "EXPORT_PTEX_SPECULAR_TO_FILE",
                        "EXPORT_PTEX_DISP_TO_FILE", "EXPORT_PTEX_VDISP_TO_FILE", "EXPORT_PTEX_ABSPOS_TO_FILE"})},
        {"Ptex not allowed", Kind::PtexNotAllowed, lines, imports, exports},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the fixture's own SetUp; each later one starts afresh before its
        // scene is prepared.
        if (&c != cases) Fresh();
        Prepare(c.kind);
        TextMenu* menu = Build();
        ASSERT_NE(menu, nullptr);
        // Exactly one title also shows that the menu of the case before is gone.
        EXPECT_EQ(Titles(), Lines_t{"Textures"});
        EXPECT_STREQ(menu->Holder->Name.GetText(), "TEXMENU");
        EXPECT_EQ(Lines(menu), c.lines);
        EXPECT_EQ(Lines(Sub(menu, "Import")), c.import);
        EXPECT_EQ(Lines(Sub(menu, "Export")), c.exports);
        EXPECT_EQ(Lines(Sub(menu, "Adjust")), (Lines_t{"COLOR2SPECULAR", "INVERTCOLOR", "INVERTSPECULAR", "-",
                                                       "SETZEROHEIGHT", "SETZEROCOLOR", "SETZEROSPECULAR", "-"}));
    }
}

TEST_F(TexturesMenu, LinesHintAtTheirIdsAndTheSubmenusCarryNone) {
    TextMenu* menu = Build();
    for (const char* id : {"Import", "Export", "Adjust"}) EXPECT_STREQ(LineOf(menu, id)->Hint.GetText(), "") << id;
    EXPECT_STREQ(LineOf(menu, "EXPORTUV")->Hint.GetText(), "EXPORTUV_HINT");
    EXPECT_STREQ(LineOf(Sub(menu, "Export"), "SAVENM")->Hint.GetText(), "SAVENM_HINT");
    EXPECT_STREQ(LineOf(Sub(menu, "Adjust"), "SETZEROHEIGHT")->Hint.GetText(), "SETZEROHEIGHT_HINT");
}

// The scene must be Ptex, as the FlipPtexQuads lines appear in the submenus only for that kind.
TEST_F(TexturesMenu, ThePtexSwitchOfBothSubmenusIsOneOption) {
    Prepare(Kind::Ptex);
    TextMenu* menu = Build();
    TextWidget* in = LineOf(Sub(menu, "Import"), "FlipPtexQuads");
    TextWidget* out = LineOf(Sub(menu, "Export"), "FlipPtexQuads");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    // Addresses are compared, not values: both lines point at the same bool, so a change through
    // one is seen by the other.
    EXPECT_EQ(in->CheckTarget, &AppOptions::FlipPtexQuads);
    EXPECT_EQ(out->CheckTarget, &AppOptions::FlipPtexQuads);
    EXPECT_EQ(LineOf(menu, "UV_SOURCE")->CheckTarget, &PolyMesh::UseOriginalUVforExport);
}

TEST_F(TexturesMenu, TheNormalMapSwitchesExcludeEachOther) {
    TextMenu* menu = Build();
    TextWidget* spec = LineOf(menu, "SAVESPECINNM");
    TextWidget* disp = LineOf(menu, "SAVEDISPINNM");
    ASSERT_NE(spec, nullptr);
    ASSERT_NE(disp, nullptr);
    // Asserted rather than expected, because the steps below judge the clicks by these two flags.
    ASSERT_EQ(spec->CheckTarget, &UI::SaveSpecInNM);
    ASSERT_EQ(disp->CheckTarget, &UI::SaveDispInNM);
    // The two flags are the values expected after the click on the line, not before it.
    struct Step {
        TextWidget* line;
        bool spec, disp;
    };
    // Each click sets its own switch and clears the other; a click on a set one clears it.
    for (const Step& s : {Step{disp, false, true}, Step{spec, true, false}, Step{disp, false, true},
                          Step{disp, false, false}}) {
        Click(s.line);
        EXPECT_EQ(UI::SaveSpecInNM, s.spec);
        EXPECT_EQ(UI::SaveDispInNM, s.disp);
    }
}

// The handlers without a parameter record -1, which keeps them apart from the 0 that the layer
// commands really receive.
TEST_F(TexturesMenu, ClicksReachTheFileCommandsWithTheirArguments) {
    // The comma operator drops what emplace_back returns and makes the lambda return true.
    F::SaveUV = [] { return g_Calls.emplace_back("SaveUV", -1), true; };
    F::ExportPaintMap = [] { return g_Calls.emplace_back("ExportPaintMap", -1), true; };
    F::OpenUV = [] { return g_Calls.emplace_back("OpenUV", -1), true; };
    F::SaveTex = [] { return g_Calls.emplace_back("SaveTex", -1), true; };
    F::SaveLayersVDispMap = [](long long a) { return g_Calls.emplace_back("SaveLayersVDispMap", a), true; };
    F::LoadLayerVDispMap = [](long long a) { return g_Calls.emplace_back("LoadLayerVDispMap", a), true; };
    TextMenu* menu = Build();
    EXPECT_TRUE(Click(LineOf(menu, "IMPORTUV")));
    EXPECT_TRUE(Click(LineOf(menu, "EXPORTUV")));
    EXPECT_TRUE(Click(LineOf(menu, "SAVE_SL_PAINTMAP")));
    EXPECT_TRUE(Click(LineOf(Sub(menu, "Export"), "SAVETEX")));
    // This line and LOAD_LAYER_VDISP are missing in a per-pixel scene, so the test keeps the
    // default scene without a render target.
    EXPECT_TRUE(Click(LineOf(Sub(menu, "Export"), "SAVE_LAYERS_VDISP")));
    EXPECT_TRUE(Click(LineOf(Sub(menu, "Import"), "LOAD_LAYER_VDISP")));
    // A line whose command is not installed only logs.
    EXPECT_TRUE(Click(LineOf(Sub(menu, "Import"), "LOADTEX")));
    // Seven clicks give six records: LOADTEX has no handler here and adds nothing, although its
    // click still returns true.
    const std::vector<std::pair<std::string, long long>> expected = {
        {"OpenUV", -1}, {"SaveUV", -1}, {"ExportPaintMap", -1}, {"SaveTex", -1}, {"SaveLayersVDispMap", 0},
        {"LoadLayerVDispMap", 0}};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(TexturesMenu, TheViewLineShowsTheTextureEditor) {
    TextMenu* menu = Build();
    // Starts at a value other than 0, so that the 0 expected below can only come from the click.
    CurTexView = 2;
    Click(LineOf(menu, "VIEWEDIT_TEXTURES"));
    EXPECT_EQ(CurTexView, 0);
}

} // namespace
