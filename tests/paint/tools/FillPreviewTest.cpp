// The fill tool's live preview on the fill scene: the digest of its inputs, the simulated fill
// on the captured samples (recomputed only when an input changed), the capture that waits for
// the view to be still, and the preview window made with the tool's panel and destroyed when
// the tool is left.
#include "FillFixture.h"

#include "framework/core/cVec4.h"
#include "framework/images/cImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/tools/FillPreviewHooks.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/ToolHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

using namespace filltest;
using comms::cVec3;
using comms::cVec4;

namespace {

using G = GeneralPen;

int Byte(unsigned c, int k) { return int((c >> (8 * k)) & 0xFF); }

// Each of the four bytes of a and b differs by at most `d` (float truncation when packing).
bool Close(unsigned a, unsigned b, int d = 1) {
    for (int k = 0; k < 4; ++k)
        if (std::abs(Byte(a, k) - Byte(b, k)) > d) return false;
    return true;
}

unsigned Blend(unsigned c, unsigned f, float a) {
    unsigned out = 0;
    for (int k = 0; k < 4; ++k) out |= unsigned(float(Byte(c, k)) * (1 - a) + float(Byte(f, k)) * a) << (8 * k);
    return out;
}

class FillPreviewScene : public FillScene {
protected:
    void SetUp() override {
        FillScene::SetUp();
        // Drawing the preview goes to a device that records what it is asked.
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cImages::InstallImageService();
        for (int f : {kPointFaceA, kPointFaceB}) PMS.Faces[f].Visible = false;
        Defaults();
    }
    // The pen and the tool as every case starts from: the colour channel alone, no gradient.
    static void Defaults() {
        FillTool::FillWithFreeze = false;
        FillTool::LinesMode = false;
        G::Color = cVec4(0.25f, 0.5f, 0.75f, 1);
        G::Color2 = cVec4(1, 0, 0.5f, 1);
        G::EnableColor = true;
        for (bool& on : G::EnableChannel) on = false;
        G::EnableChannel[1] = true;
        G::SpecularDegree = 1;
        G::DeepDegree = 0.5f;
        G::CurrentPen = 0;
        G::CurrentShape = 0;
        G::CurrentPattern = 0;
        G::CurrentPenPtr = nullptr;
        G::CurrentPatternPtr = nullptr;
        G::DepthOnColorDependence = 0;
        G::MappingType = 0;
        FillTool::ColorDiff = 32;
        FillTool::Pos1 = cVec3(0, 0, 0);
        FillTool::Pos2 = cVec3(0, 200, 0);
        FillTool::R1 = FillTool::R2 = 10;
        FillTool::GradientType = 0;
        FillTool::GradientShape = 0;
        FillTool::FullScreenPreview = false;
    }
    void TearDown() override {
        FillTool::Preview.Clear();
        FillTool::FullScreenPreview = false;
        FillTool::LinesMode = false;
        FillTool::DistortionType = 0;
        for (bool& on : G::EnableChannel) on = false;
        G::EnableChannel[0] = G::EnableChannel[1] = true;
        comms::cRender::Free(true);
        FillScene::TearDown();
    }
    // Captures the whole view and keeps the captured colours.
    void Capture() {
        FillTool::CapturePreview(kWholeGrid);
        ASSERT_GT(Points().NValues, 100);
        captured.clear();
        for (int i = 0; i < Points().NValues; ++i) captured.push_back(Points()[i].color);
    }
    static DynArray<PreviewPoint, 15>& Points() { return FillTool::Preview.Points; }
    static unsigned PenWord(const cVec4& c, unsigned top) {
        return unsigned(c.x * 255) | unsigned(c.y * 255) << 8 | unsigned(c.z * 255) << 16 | top << 24;
    }
    std::vector<unsigned> captured;
    comms::cRecordingDevice* device = nullptr;
};

struct InputChange {
    const char* Name;
    std::function<void()> Change, Restore;
};

TEST_F(FillPreviewScene, TheInputDigestFollowsEveryInputOfTheSimulation) {
    static OnePenStyle* const kSomePen = reinterpret_cast<OnePenStyle*>(std::uintptr_t(0x1000));
    static TextureMask* const kSomeMask = reinterpret_cast<TextureMask*>(std::uintptr_t(0x2000));
    const InputChange changes[] = {
        {"a tool setting", [] { FillTool::ColorDiff = 40; }, [] { FillTool::ColorDiff = 32; }},
        {"the gradient type", [] { FillTool::GradientType = 2; }, [] { FillTool::GradientType = 0; }},
        {"the depth channel", [] { G::EnableChannel[0] = true; }, [] { G::EnableChannel[0] = false; }},
        {"the colour channel", [] { G::EnableChannel[1] = false; }, [] { G::EnableChannel[1] = true; }},
        {"the specular channel", [] { G::EnableChannel[3] = true; }, [] { G::EnableChannel[3] = false; }},
        {"colour use", [] { G::EnableColor = false; }, [] { G::EnableColor = true; }},
        {"the pen colour", [] { G::Color.y = 0.51f; }, [] { G::Color.y = 0.5f; }},
        {"the second colour", [] { G::Color2.z = 0.25f; }, [] { G::Color2.z = 0.5f; }},
        {"gradient point 1", [] { FillTool::Pos1.x = 1; }, [] { FillTool::Pos1.x = 0; }},
        {"gradient point 2", [] { FillTool::Pos2.y = 150; }, [] { FillTool::Pos2.y = 200; }},
        {"radius 1", [] { FillTool::R1 = 11; }, [] { FillTool::R1 = 10; }},
        {"radius 2", [] { FillTool::R2 = 12; }, [] { FillTool::R2 = 10; }},
        {"an undo step", [] { ++UndoMaster::UndoLevel; }, [] { --UndoMaster::UndoLevel; }},
        {"the material index", [] { G::CurrentPen = 3; }, [] { G::CurrentPen = 0; }},
        {"the shape", [] { G::CurrentShape = 2; }, [] { G::CurrentShape = 0; }},
        {"the mask index", [] { G::CurrentPattern = 1; }, [] { G::CurrentPattern = 0; }},
        {"the material", [] { G::CurrentPenPtr = kSomePen; }, [] { G::CurrentPenPtr = nullptr; }},
        {"the mask", [] { G::CurrentPatternPtr = kSomeMask; }, [] { G::CurrentPatternPtr = nullptr; }},
        {"the dependence", [] { G::DepthOnColorDependence = 3; }, [] { G::DepthOnColorDependence = 0; }},
        {"the mapping", [] { G::MappingType = 1; }, [] { G::MappingType = 0; }},
        {"the depth degree", [] { G::DeepDegree = 0.75f; }, [] { G::DeepDegree = 0.5f; }},
        {"the specular degree", [] { G::SpecularDegree = 0.5f; }, [] { G::SpecularDegree = 1; }},
        {"the mask inversion", [] { G::InvertMask = !G::InvertMask; }, [] { G::InvertMask = !G::InvertMask; }},
    };
    // In lines mode, so that the gradient settings are among the members the panel shows (and
    // the class engine writes).
    FillTool::LinesMode = true;
    const int h = FillTool::PreviewInputHash();
    EXPECT_NE(h, 0) << "0 stands for a forced recomputation";
    EXPECT_EQ(FillTool::PreviewInputHash(), h) << "nothing changed";
    for (const InputChange& c : changes) {
        c.Change();
        EXPECT_NE(FillTool::PreviewInputHash(), h) << c.Name;
        c.Restore();
        EXPECT_EQ(FillTool::PreviewInputHash(), h) << c.Name << " put back";
    }
}

TEST_F(FillPreviewScene, TheSimulationRunsAgainOnlyWhenAnInputChanged) {
    Capture();
    FillTool::RefreshPreview();
    const unsigned pen = PenWord(G::Color, 0);
    ASSERT_TRUE(Close(Points()[0].color & 0xFFFFFF, pen));
    // A result the simulation did not make stays while nothing changed.
    Points()[0].color = 0x12345678u;
    FillTool::RefreshPreview();
    EXPECT_EQ(Points()[0].color, 0x12345678u);
    // A new pen colour is simulated again, from the captured colours.
    G::Color = cVec4(0.5f, 0.25f, 0, 1);
    FillTool::RefreshPreview();
    for (int i = 0; i < Points().NValues; ++i)
        ASSERT_TRUE(Close(Points()[i].color, PenWord(G::Color, captured[size_t(i)] >> 24))) << "sample " << i;
    // So is everything after a capture, which forgets the last digest.
    Points()[0].color = 0x12345678u;
    FillTool::CapturePreview(kWholeGrid);
    EXPECT_EQ(FillTool::prevPrvHash, 0);
    FillTool::RefreshPreview();
    EXPECT_TRUE(Close(Points()[0].color, PenWord(G::Color, captured[0] >> 24)));
}

struct Simulated {
    const char* Name;
    std::function<void()> Set;
    // The expected colour of a sample from its captured colour and the pen's word.
    std::function<unsigned(unsigned captured, unsigned pen)> Expect;
};

TEST_F(FillPreviewScene, TheSimulatedColourIsWhatTheFillWouldPaint) {
    const Simulated cases[] = {
        {"the pen colour over the captured specular", [] {},
         [](unsigned c, unsigned pen) { return (pen & 0xFFFFFF) | (c & 0xFF000000u); }},
        {"the specular channel writes the specular degree", [] {
             G::EnableChannel[3] = true;
             G::SpecularDegree = 0.5f;
         },
         [](unsigned, unsigned pen) { return (pen & 0xFFFFFF) | 127u << 24; }},
        {"without the colour channel the colour stays", [] { G::EnableChannel[1] = false; },
         [](unsigned c, unsigned) { return c; }},
        {"without colour use the fill is white", [] { G::EnableColor = false; },
         [](unsigned c, unsigned) { return 0xFFFFFFu | (c & 0xFF000000u); }},
        {"a freeze fill without a pattern leaves the colour", [] { FillTool::FillWithFreeze = true; },
         [](unsigned c, unsigned) { return c; }},
    };
    Capture();
    for (const Simulated& s : cases) {
        Defaults();
        s.Set();
        FillTool::RefreshPreview();
        const unsigned pen = PenWord(G::Color, 0);
        for (int i = 0; i < Points().NValues; ++i)
            ASSERT_TRUE(Close(Points()[i].color, s.Expect(captured[size_t(i)], pen)))
                << s.Name << ", sample " << i << ": " << std::hex << Points()[i].color << " from " << captured[size_t(i)];
    }
}

TEST_F(FillPreviewScene, TheDepthChannelRaisesTheSamplesAlongTheirNormals) {
    Capture();
    for (const bool depth : {true, false}) {
        G::EnableChannel[0] = depth;
        FillTool::RefreshPreview();
        for (int i = 0; i < Points().NValues; ++i) {
            const PreviewPoint& s = Points()[i];
            // The pen's radius 7 without a material, times the depth degree.
            const cVec3 expected = s.position * PMS.Scale + s.normal * (depth ? 3.5f : 0.f);
            ASSERT_LT(cVec3::Distance(s.basePosition, expected), 1e-4f) << "depth " << depth << ", sample " << i;
        }
    }
}

TEST_F(FillPreviewScene, TheGradientBlendsOrFadesAlongTheLineOfItsPoints) {
    Capture();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < Points().NValues; ++i) {
        lo = std::min(lo, Points()[i].position.x * PMS.Scale);
        hi = std::max(hi, Points()[i].position.x * PMS.Scale);
    }
    FillTool::LinesMode = true;
    FillTool::Pos1 = cVec3(lo, 0, 0);
    FillTool::Pos2 = cVec3(hi, 0, 0);
    const unsigned pen1 = PenWord(G::Color, 0), pen2 = PenWord(G::Color2, 0);
    // "FG_BG_GRADIENT" blends the pen colour at point 1 into the second colour at point 2;
    // "FADE_GRADIENT" fades the pen colour out toward point 2.
    for (const int type : {0, 2}) {
        FillTool::GradientType = type;
        FillTool::RefreshPreview();
        int near1 = 0, near2 = 0;
        for (int i = 0; i < Points().NValues; ++i) {
            const PreviewPoint& s = Points()[i];
            const float x = s.position.x * PMS.Scale, t = (hi - x) / (hi - lo);
            const unsigned c = captured[size_t(i)];
            near1 += t > 0.98f ? 1 : 0;
            near2 += t < 0.02f ? 1 : 0;
            const unsigned want = type == 0 ? Blend(pen2, pen1, t) : Blend(c, pen1, t);
            ASSERT_TRUE(Close(s.color & 0xFFFFFF, want & 0xFFFFFF, 2))
                << "type " << type << " at t " << t << std::hex << ": " << s.color << " for " << want;
        }
        EXPECT_GT(near1, 0);
        EXPECT_GT(near2, 0);
    }
}

TEST_F(FillPreviewScene, APatternModulatesTheSimulatedFill) {
    Capture();
    FillTool::RefreshPreview();
    std::set<unsigned> plain;
    for (int i = 0; i < Points().NValues; ++i) plain.insert(Points()[i].color & 0xFFFFFF);
    EXPECT_LE(plain.size(), 2u) << "one pen colour without a pattern";
    FillTool::DistortionType = 1;
    FillTool::StartModificator();
    ASSERT_NE(GLMOD, nullptr);
    FillTool::RefreshPreview();
    std::set<unsigned> patterned;
    for (int i = 0; i < Points().NValues; ++i) patterned.insert(Points()[i].color & 0xFFFFFF);
    EXPECT_GT(patterned.size(), 20u) << "the pattern varies the colour over the surface";
}

// The frame step of the tool at the given clock, the view moved by `shift` pixels to the right.
void Frame(int now, float shift) {
    Widgets::CurrentTime = now;
    IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, shift / 400, 0, 0, 1));
    m_FillTool.Process();
}

TEST_F(FillPreviewScene, TheViewIsCapturedAgainOnlyAfterItHasBeenStillFor101Ms) {
    FillTool::FullScreenPreview = true;
    const int t0 = 5000000;
    Frame(t0, 0);
    Frame(t0 + 1000, 0);
    ASSERT_FALSE(FillTool::NeedRemakeFP);
    const int x0 = FillTool::Preview.MinX;
    ASSERT_GT(FillTool::Preview.Points.NValues, 0);
    // The view keeps moving every 60 ms: the last capture stays.
    int t = t0 + 2000;
    for (int k = 1; k <= 5; ++k, t += 60) {
        Frame(t, float(4 * k));
        EXPECT_TRUE(FillTool::NeedRemakeFP);
        EXPECT_EQ(FillTool::Preview.MinX, x0) << "frame " << k;
    }
    // Still at a shift of 20 pixels since t - 60.
    const int changed = t - 60;
    Frame(changed + 100, 20);
    EXPECT_TRUE(FillTool::NeedRemakeFP) << "100 ms is not yet still";
    EXPECT_EQ(FillTool::Preview.MinX, x0);
    Frame(changed + 101, 20);
    EXPECT_FALSE(FillTool::NeedRemakeFP);
    EXPECT_NEAR(FillTool::Preview.MinX, x0 + 20, 1);
    EXPECT_NE(FillTool::prevPrvHash, 0) << "simulated on the new capture";
    // A fill changes the surface under a still view: it is captured again once still too.
    ++UndoMaster::UndoLevel;
    Frame(changed + 500, 20);
    EXPECT_TRUE(FillTool::NeedRemakeFP);
    Frame(changed + 601, 20);
    EXPECT_FALSE(FillTool::NeedRemakeFP);
    --UndoMaster::UndoLevel;
    Frame(changed + 1000, 20);
    Frame(changed + 1200, 20);
    ASSERT_FALSE(FillTool::NeedRemakeFP);
    // A preview rectangle of height 4 or less keeps the preview as it is.
    InitVP = Rct{0, 0, 800, 54};
    Frame(changed + 2000, 0);
    EXPECT_FALSE(FillTool::NeedRemakeFP);
    EXPECT_NEAR(FillTool::Preview.MinX, x0 + 20, 1);
    InitVP = Rct{0, 0, 800, 600};
}

TEST_F(FillPreviewScene, ThePreviewIsDrawnWhileItsWindowShowsOrAPointPickWaits) {
    // Drawing the preview asks the size of each tile's texture (the recording device's are
    // empty, so no tile reaches the screen).
    const auto draws = [&](int now) {
        device->ClearCalls();
        Frame(now, 0);
        return device->CountCalls("GetTextureWidth");
    };
    FillTool::FullScreenPreview = true;
    Frame(7000000, 0);
    EXPECT_GT(draws(7001000), 0) << "over the whole view";
    FillTool::FullScreenPreview = false;
    // A window over the scene on a page that is not shown.
    BaseWidget page;
    page.Visible = false;
    auto* window = new BaseWidget;
    page.AddSubWidget(window);
    window->ScreenX = 20;
    window->ScreenY = 40;
    window->Width = 760;
    window->Height = 550;
    FillTool::PreviewFrame = window;
    Frame(7002000, 0);
    EXPECT_EQ(draws(7003000), 0) << "the window is not shown";
    FillTool::LinesMode = true;
    m_FillTool.PickState = 1;
    EXPECT_GT(draws(7004000), 0) << "a point pick waits";
    m_FillTool.PickState = 0;
    page.Visible = true;
    EXPECT_GT(draws(7005000), 0) << "the window shows";
    FillTool::PreviewFrame = nullptr;
}

// The preview window as the interface would make it: a widget under the test's root, with
// the arguments it was asked for.
struct WindowRequest {
    std::string Name, Caption;
    Rct Place{0, 0, 0, 0};
    bool Resizable = false, RelativeToRoot = true, Collapsible = false, Dockable = false;
    int Limits[4] = {0, 0, 0, 0};
};

class FillPreviewWindow : public ::testing::Test {
protected:
    static inline BaseWidget* root = nullptr;
    static inline WindowRequest asked;
    void SetUp() override {
        root = &rootWidget;
        ToolRegistryHooks::Root = [] { return root; };
        FillPreviewHooks::CreatePopUpWindow = [](const char* name, const char* caption, Rct rect, bool resizable,
                                                 int minW, int maxW, int minH, int maxH, bool relative,
                                                 bool collapsible, bool dockable) {
            asked = WindowRequest{name, caption, rect, resizable, relative, collapsible, dockable, {minW, maxW, minH, maxH}};
            auto* w = new BaseWidget;
            w->Name.Assign(name);
            w->Width = rect.width;
            w->Height = rect.height;
            w->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(w, &BaseWidget::CloseOnClick), true);
            root->AddSubWidget(w);
            return w;
        };
        WidgetPaint::SetViewPort({0, 0, 1000, 800});
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    }
    void TearDown() override {
        FillPreviewHooks::CreatePopUpWindow = nullptr;
        ToolRegistryHooks::Root = nullptr;
        FillTool::PreviewFrame = nullptr;
        root = nullptr;
        WidgetPaint::SetViewPort(WidgetPaint::InitVP);
        comms::cRender::Free(true);
    }
    int Draws() const {
        return device->CountCalls("DrawArraysFromMemory") + device->CountCalls("DrawIndexedFromMemory");
    }
    static int Callbacks(BaseWidget* w, unsigned event) {
        int n = 0;
        for (int i = 0; i < w->Callbacks.NValues; ++i) n += w->Callbacks[i]->EventID == event ? 1 : 0;
        return n;
    }
    BaseWidget rootWidget;
    comms::cRecordingDevice* device = nullptr;
};

TEST_F(FillPreviewWindow, ThePanelBringsTheWindowAndLeavingTheToolDestroysIt) {
    m_FillTool.Activate();
    m_FillTool.CreateInterface(nullptr);
    BaseWidget* w = FillTool::PreviewFrame;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(root->Find("MTL_PREVIEW", false), w);
    EXPECT_EQ(asked.Caption, "MTL_PREVIEW_HDR");
    EXPECT_EQ(asked.Place.x, -500);
    EXPECT_EQ(asked.Place.y, 320);
    EXPECT_EQ(asked.Place.width, 200);
    EXPECT_EQ(asked.Place.height, 200);
    EXPECT_TRUE(asked.Resizable && !asked.RelativeToRoot && asked.Collapsible && asked.Dockable);
    EXPECT_EQ(asked.Limits[0], 64);
    EXPECT_EQ(asked.Limits[1], 1000);
    EXPECT_EQ(asked.Limits[2], 64);
    EXPECT_EQ(asked.Limits[3], 1000);
    // See-through, no click handler, and a hidden hint over the whole window.
    EXPECT_EQ(w->Color, 0u);
    EXPECT_EQ(Callbacks(w, EV_LBUTTONDOWN), 0);
    ASSERT_EQ(w->SubWidgets.NValues, 1);
    auto* hint = dynamic_cast<TextWidget*>(w->SubWidgets[0]);
    ASSERT_NE(hint, nullptr);
    EXPECT_STREQ(hint->Text.GetText(), TextManager::GetText("DRAG_PREVIEW"));
    EXPECT_FALSE(hint->Visible);
    EXPECT_EQ(hint->Width, 200);
    // Its draw callback shows the hint inside a 3-pixel border and outlines the window; the
    // preview over the whole view has no window to outline.
    const auto draw = [&] {
        device->ClearCalls();
        BaseWidget::CurrentWidget = w;
        w->CallCallbacks(EV_DRAW);
        BaseWidget::CurrentWidget = nullptr;
        return Draws();
    };
    EXPECT_GT(draw(), 0);
    EXPECT_TRUE(hint->Visible);
    EXPECT_EQ(hint->X, 3);
    EXPECT_EQ(hint->Height, 194);
    EXPECT_EQ(hint->TextColor, AppOptions::FontColor);
    FillTool::FullScreenPreview = true;
    EXPECT_EQ(draw(), 0);
    FillTool::FullScreenPreview = false;
    // Too low for a line of text, the hint is drawn in no colour.
    w->Height = 36;
    draw();
    EXPECT_EQ(hint->TextColor, 0u);

    m_FillTool.DeActivate();
    EXPECT_TRUE(w->Dead);
    EXPECT_EQ(FillTool::PreviewFrame, nullptr);
    EXPECT_EQ(root->Find("MTL_PREVIEW", false), nullptr);
}

TEST_F(FillPreviewWindow, TheWindowIsForgottenWhenSomethingElseDestroysIt) {
    m_FillTool.CreateInterface(nullptr);
    ASSERT_NE(FillTool::PreviewFrame, nullptr);
    FillTool::PreviewFrame->Destroy();
    EXPECT_EQ(FillTool::PreviewFrame, nullptr);
    // Without the interface there is no window to make or destroy.
    FillPreviewHooks::CreatePopUpWindow = nullptr;
    ToolRegistryHooks::Root = nullptr;
    m_FillTool.CreateInterface(nullptr);
    EXPECT_EQ(FillTool::PreviewFrame, nullptr);
    m_FillTool.DeActivate();
}

} // namespace
