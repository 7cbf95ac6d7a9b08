/*
 * Keeps the priority-sorted list of tools, switches between them and rebuilds the tool panel and
 * toolset bar to match. A switch deactivates the active tools and stores their brushes, then
 * restores the target's brush, activates it and refills the interface through its virtual methods.
 * Always-active tools take a separate path: the St functions walk the same list and pass them
 * frame steps and mouse events. The rest of the program is reached through hooks, which are tested
 * before the call because they may be unset. The bar layout at the end expects freshly built
 * controls.
 */
#include "ui/tools/BasicTool.h"

#include "ui/widgets/WidgetIcons.h"

#include "framework/core/cMath.h"
#include "framework/render/cRender.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

// Holds plain pointers in ascending priority. Lookups return the first match, so this order also
// decides which of several active tools wins.
DynArray<BasicTool*, 15> BasicTool::Tools;
BasicPickInfo BasicTool::Pick;
comms::cList<void (*)()> BasicTool::ExtraPreRender;
comms::cList<void (*)()> BasicTool::ExtraPostRender;
int nccl = 0;

namespace {

// The comparison is case-sensitive, and a null text matches no tool, not even one with an empty
// name.
bool SameName(const _str& name, const char* text) {
    return text != nullptr && std::strcmp(name.GetText(), text) == 0;
}

// Destroys the children of a panel and lets the active tool fill it again.
void RefillToolPanel(BasicTool* tool) {
    BaseWidget* panel = ToolRegistryHooks::ToolPanel ? ToolRegistryHooks::ToolPanel() : nullptr;
    if (panel == nullptr) return;
    panel->DestroySubWidgets();
    tool->CreateInterface(panel);
}

// The tools the registry owns. Made on first use, so it is destroyed before `Tools`.
std::vector<std::unique_ptr<BasicTool>>& OwnedTools() {
    static std::vector<std::unique_ptr<BasicTool>> owned;
    return owned;
}

BaseWidget* Toolset() { return ToolRegistryHooks::Toolset ? ToolRegistryHooks::Toolset() : nullptr; }

} // namespace

BasicTool::~BasicTool() = default;

IconInfo::IconInfo() : FileName(GetBaseIconsName()), Columns(0), Rows(0), Index(0) {
    const int texture = GetBaseIcons();
    if (texture < 0 || comms::cRender::GetInstance() == nullptr) return;
    // Icon cells are 32 pixels square, so an atlas 512 wide gives 16 columns. Without a texture or
    // renderer both counts stay 0, which callers must allow for before dividing by them.
    Columns = comms::cRender::GetTextureWidth(texture) / 32;
    Rows = comms::cRender::GetTextureHeight(texture) / 32;
}

comms::cVec3 BasicPickInfo::AverageNormal() const {
    comms::cVec3 sum(0, 0, 0);
    if (ToolRegistryHooks::NearVertsNormalSum == nullptr || ToolRegistryHooks::NearVertsNormalSum(sum) == 0)
        return comms::cVec3(0, 0, 0);
    const float length = sum.Length();
    // Opposite normals can cancel to a zero sum, which is returned as it is to avoid dividing by
    // zero. A sum of (0, 0, 3) becomes (0, 0, 1).
    return length > 0 ? sum / length : sum;
}

void BasicTool::CreateToolset() {
    if (ToolRegistryHooks::AddStandardToolsetControls) ToolRegistryHooks::AddStandardToolsetControls();
}

void BasicTool::DrawMesh() {
    if (ToolRegistryHooks::CubemapPreview && ToolRegistryHooks::CubemapPreview()) return;
    if (ToolRegistryHooks::DrawSceneMesh) ToolRegistryHooks::DrawSceneMesh(PenSelectionState::ViewLoPoly);
}

ToolBox BasicTool::GetActiveAABB() {
    ToolBox box{comms::cVec3(-100, -100, -100), comms::cVec3(100, 100, 100)};
    comms::cVec3 min, max;
    // The corners are uninitialised or arbitrary until the hook reports success, so the default
    // box is replaced only then.
    if (ToolRegistryHooks::SceneMeshBox && ToolRegistryHooks::SceneMeshBox(min, max)) box = ToolBox{min, max};
    return box;
}

// The priority is read once, at insertion; a tool whose GetPriory changes later is not moved.
void BasicTool::InstallTool(BasicTool* tool, const char* name) {
    if (tool == nullptr || Tools.find(tool) >= 0) return;
    tool->ToolName.Assign(name ? name : "");
    const float priority = tool->GetPriory();
    for (int i = 0; i < Tools.NValues; i++) {
        // The strict comparison keeps ties in installation order: with 10 and 20 registered,
        // another 10 passes the first and lands before the 20.
        if (Tools[i]->GetPriory() > priority) {
            Tools.Insert(i, tool);
            return;
        }
    }
    Tools.Add(tool);
}

void BasicTool::InstallOwnedTool(std::unique_ptr<BasicTool> tool, const char* name) {
    if (tool == nullptr) return;
    // Registration must come before the move, which leaves the local pointer null. The object
    // itself stays at the same address, so the registered pointer remains valid.
    InstallTool(tool.get(), name);
    OwnedTools().push_back(std::move(tool));
}

void BasicTool::InitAllTools() {
    using H = ToolInstallHooks;
    // The array copies the hook values at the moment of the call, so an installer assigned
    // afterwards is not run. The order matters for tools of equal priority.
    void (*const installers[])() = {
        H::InstallAirbrushTool, H::InstallBakeTextureTool, H::InstallChangeColorTool, H::InstallChangeHeightTool,
        H::InstallCloneTool,    H::InstallCopyPaste,       H::InstallPictTool,        H::InstallCurveTool,
        H::InstallCutFace,      H::InstallEraserTool,      H::InstallFillTool,        H::InstallFreezeTool,
        H::InstallLayerOps,     H::InstallMeasureTool,     H::InstallOcclusionTool,   H::InstallResizeTool,
        H::InstallPickTool,     H::InstallPlaneTool,       H::InstallSculptTool,      H::InstallSmudgeTool,
        H::InstallStdPenTool,   H::InstallTextTool,        H::InstallTopoSymmTool,    H::InstallRectTransformTool,
        H::InstallUV_map_Tool,  H::InstallRetopoTool,      H::InstallVoxSculptTool,   H::InstallRenderTool,
        H::InstallStillImageTool, H::InstallPtexSaver};
    for (auto install : installers)
        if (install) install();
}

BasicTool* BasicTool::ActiveTool() {
    for (int i = 0; i < Tools.NValues; i++)
        if (Tools[i]->IsActive()) return Tools[i];
    // The idle tool is not in the registry, so lookups and loops over the tools do not meet it.
    // Callers can use the result without a null test.
    static BasicTool* idle = new BasicTool;  // kept for the whole run
    return idle;
}

// Goes by IsActive, not by the AlwaysActive flag, and covers the whole list in case several tools
// are active.
void BasicTool::DeactivateAll() {
    for (int i = 0; i < Tools.NValues; i++) {
        BasicTool* tool = Tools[i];
        if (!tool->IsActive()) continue;
        tool->DeActivate();
        // The brush is stored after DeActivate, so the preset includes whatever that call changed
        // in the pen.
        if (ToolRegistryHooks::StoreToolPreset) ToolRegistryHooks::StoreToolPreset(tool->ToolName.GetText());
    }
    if (ToolRegistryHooks::Root && ToolRegistryHooks::Root() && ToolRegistryHooks::DestroyToolParam)
        ToolRegistryHooks::DestroyToolParam();
}

void BasicTool::ActivateTool(const char* name) {
    // Choosing the tool already active changes nothing, so its brush and panel are kept. Null
    // skips this test and goes on to deactivate.
    if (name != nullptr && SameName(ActiveTool()->ToolName, name)) return;
    DeactivateAll();
    // An unknown name gives null here, after the old tools were already switched off; the loop
    // then matches nothing and no tool becomes active.
    BasicTool* const target = GetTool(name);
    // The position among the tool-panel tools of the target's page and category: the frame step
    // reads it back through `GetIconicTool`, which counts only those, so tools of other pages
    // must not shift it.
    int n = 0;
    for (int i = 0; i < Tools.NValues; i++) {
        BasicTool* tool = Tools[i];
        if (tool == target) {
            // The outgoing brush was stored in DeactivateAll, so loading this one cannot overwrite
            // it. It is loaded before Activate, which therefore starts with the restored pen.
            if (ToolRegistryHooks::ActivateToolPreset) ToolRegistryHooks::ActivateToolPreset(name);
            if (tool->PageIndex != CurrentPage && ToolRegistryHooks::ChooseGlobalPage)
                ToolRegistryHooks::ChooseGlobalPage(tool->PageIndex);
            tool->Activate();
            tool->GetActiveAABB();  // overrides refresh the scene's active box
            PenSelectionState::PenOpType = n;
            if (ToolRegistryHooks::ToolPanel && ToolRegistryHooks::ToolPanel()) {
                RefillToolPanel(tool);
                if (BaseWidget* toolset = Toolset()) toolset->DestroySubWidgets();
                if (ToolRegistryHooks::AddToolsetCameraParams) ToolRegistryHooks::AddToolsetCameraParams();
                // Runs after Activate because ActiveTool finds the tool by its IsActive state;
                // earlier, the idle tool's controls could be built instead.
                ActiveTool()->CreateToolset();
                ResizeToolset();
            }
            return;
        }
        // With A and C on page 0, B on page 1 and all in one category, entering C counts A but not
        // B. The result is 1, and GetIconicTool with 1 on page 0 returns C.
        if (target != nullptr && tool->CheckIfInToolPanel() && tool->PageIndex == target->PageIndex &&
            tool->GetMenuCategory() == target->GetMenuCategory())
            n++;
    }
}

bool BasicTool::SomeToolIsActive() {
    for (int i = 0; i < Tools.NValues; i++)
        if (Tools[i]->IsActive()) return true;
    return false;
}

BasicTool* BasicTool::GetTool(const char* name) {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < Tools.NValues; i++)
        if (SameName(Tools[i]->ToolName, name)) return Tools[i];
    return nullptr;
}

// Counts tools hidden from the panel and those of other pages too, so its index goes with
// GetToolsAmount and not with GetIconicTool.
BasicTool* BasicTool::GetTool(int category, int n) {
    for (int i = 0; i < Tools.NValues; i++)
        if (Tools[i]->GetMenuCategory() == category && n-- == 0) return Tools[i];
    return nullptr;
}

int BasicTool::GetToolsAmount(int category) {
    int count = 0;
    for (int i = 0; i < Tools.NValues; i++)
        if (Tools[i]->GetMenuCategory() == category) count++;
    return count;
}

BasicTool* BasicTool::GetIconicTool(int category, int n) {
    for (int i = 0; i < Tools.NValues; i++) {
        BasicTool* tool = Tools[i];
        // The countdown stands last in the condition so that only tools passing the other tests
        // use up a position. Moving it forward would shift the result.
        if (tool->GetMenuCategory() == category && tool->CheckIfInToolPanel() && tool->PageIndex == CurrentPage &&
            n-- == 0)
            return tool;
    }
    return nullptr;
}

void BasicTool::SignalChangeVisibilityStatus() {
    for (int i = 0; i < Tools.NValues; i++) Tools[i]->OnChangeVisibilityStatus();
}

void BasicTool::RecreateInterface() {
    // The parameter window is destroyed before the panel is refilled, and only when a root widget
    // exists.
    if (ToolRegistryHooks::Root && ToolRegistryHooks::Root() && ToolRegistryHooks::DestroyToolParam)
        ToolRegistryHooks::DestroyToolParam();
    RefillToolPanel(ActiveTool());
}

void BasicTool::RecreateToolset() {
    BaseWidget* toolset = Toolset();
    if (toolset == nullptr) return;
    // The old controls must go first, since the layout below would otherwise give them a share of
    // the width.
    toolset->DestroySubWidgets();
    ActiveTool()->CreateToolset();
    ResizeToolset();
}

void BasicTool::RecreatePage() {
    if (ToolRegistryHooks::RebuildDockHeader) ToolRegistryHooks::RebuildDockHeader();
    RecreateToolset();
}

namespace {

// The handler is a member pointer to a virtual method, so each tool's override runs. The first
// true result ends the walk, and tools later in priority order do not see the event.
template <bool (BasicTool::*Handler)()>
bool FirstAlwaysActive() {
    for (int i = 0; i < BasicTool::Tools.NValues; i++) {
        BasicTool* tool = BasicTool::Tools[i];
        if (tool->AlwaysActive && (tool->*Handler)()) return true;
    }
    return false;
}

// Unlike FirstAlwaysActive, this has no result to stop on, so each always-active tool gets its
// step.
template <void (BasicTool::*Step)()>
void EveryAlwaysActive() {
    for (int i = 0; i < BasicTool::Tools.NValues; i++)
        if (BasicTool::Tools[i]->AlwaysActive) (BasicTool::Tools[i]->*Step)();
}

} // namespace

void ActiveBasicTool::StProcess() { EveryAlwaysActive<&BasicTool::Process>(); }
void ActiveBasicTool::StDraw() { EveryAlwaysActive<&BasicTool::Draw>(); }
void ActiveBasicTool::StRenderActiveGuides() { EveryAlwaysActive<&BasicTool::RenderGuides>(); }
bool ActiveBasicTool::StSkipNaviWithLMB() { return FirstAlwaysActive<&BasicTool::CanDrawInFreeSpace>(); }

bool ActiveBasicTool::StOnLMB_Down() {
    if (ToolRegistryHooks::ServePickAcceptor && ToolRegistryHooks::ServePickAcceptor()) {
        // The click is used up by the pick, so the widgets' pressed flag is cleared as well and no
        // always-active tool receives it.
        Widgets::lPressed = false;
        return true;
    }
    return FirstAlwaysActive<&BasicTool::OnLMB_Down>();
}

bool ActiveBasicTool::StOnLMB_Up() { return FirstAlwaysActive<&BasicTool::OnLMB_Up>(); }
bool ActiveBasicTool::StOnRMB_Down() { return FirstAlwaysActive<&BasicTool::OnRMB_Down>(); }
bool ActiveBasicTool::StOnRMB_Up() { return FirstAlwaysActive<&BasicTool::OnRMB_Up>(); }
bool ActiveBasicTool::StOnMMB_Down() { return FirstAlwaysActive<&BasicTool::OnMMB_Down>(); }
bool ActiveBasicTool::StOnMMB_Up() { return FirstAlwaysActive<&BasicTool::OnMMB_Up>(); }
bool ActiveBasicTool::StOnMMove() { return FirstAlwaysActive<&BasicTool::OnMMove>(); }

const char* GetBaseIconsName() {
    // Only the low 8 bits of the colour count: a low byte of 0x80 is 128 and gives the dark atlas,
    // 0x81 gives the light one.
    return (WidgetOptionsHooks::FontColor & 0xFF) <= 128 ? "textures\\dark\\baseicons.tga"
                                                         : "textures\\light\\baseicons.tga";
}

// The -1 without a renderer is what IconInfo tests for before it asks for texture sizes.
int GetBaseIcons() { return comms::cRender::GetInstance() != nullptr ? GetWidgetBaseIcons() : -1; }

float ToolsetWidth(BaseWidget* toolset) {
    float width = 0;
    for (int i = 0; i < toolset->SubWidgets.NValues; i++) {
        BaseWidget* c = toolset->SubWidgets[i];
        if (c->Visible && !c->Dead) width += c->Width;
    }
    return width;
}

namespace {

// Combo boxes and sliders that are shown take a share of the free width of the bar.
bool Extendable(BaseWidget* c) {
    return c->Visible && !c->Dead && (dynamic_cast<ComboBox*>(c) != nullptr || dynamic_cast<SimpleSlider*>(c) != nullptr);
}

} // namespace

// Adds to the present X and Width of each control instead of computing them afresh, so it should
// run once per rebuild. A second run on the same controls would move and widen them again.
void ResizeToolset() {
    if (BaseWidget* toolset = Toolset()) {
        const float full = WidgetPaint::InitVP.width;
        // A rebuilt bar still holds the controls it destroyed until the frame frees them: they
        // are gone for the user, so they take no share, move nothing and are never the last.
        int sliders = 0, others = 0;
        BaseWidget* last = nullptr;
        for (int i = 0; i < toolset->SubWidgets.NValues; i++) {
            BaseWidget* c = toolset->SubWidgets[i];
            if (c->Dead) continue;
            last = c;
            auto* slider = dynamic_cast<SimpleSlider*>(c);
            // Arrow-style sliders are counted apart, so they do not reduce the share computed for
            // the other controls.
            if (slider != nullptr && slider->ArrowStyle) sliders++;
            else if (Extendable(c)) others++;
        }
        const int n = toolset->SubWidgets.NValues;
        if ((others > 0 || sliders > 0) && last != nullptr) {
            // With a bar of 1000, 500 in use and two sharing controls, 250 each is capped to 100.
            // If the controls exceed the bar the share is negative and narrows them. With arrow
            // sliders alone it is 0, which avoids dividing by zero.
            const float extra =
                others > 0 ? std::min(std::floor((full - ToolsetWidth(toolset)) / static_cast<float>(others)), 100.0f) : 0;
            int shift = 0;
            for (int i = 0; i < n; i++) {
                BaseWidget* c = toolset->SubWidgets[i];
                if (c->Dead) continue;
                // The shift holds the growth of the controls to the left, so it is applied before
                // this control adds its own.
                c->X += static_cast<float>(shift);
                auto* slider = dynamic_cast<SimpleSlider*>(c);
                // Saved first because AutoSize may change Width, and the difference is what the
                // following controls must move by.
                const int oldWidth = static_cast<int>(c->Width);
                if (slider != nullptr && slider->AutoSize()) {
                    shift += static_cast<int>(c->Width - static_cast<float>(oldWidth));
                } else if (Extendable(c)) {
                    c->Width += extra;
                    shift += static_cast<int>(extra);
                }
            }
            // Measured again, since automatic sizing, rounding and the cap all affect the final
            // sum.
            const float rest = full - ToolsetWidth(toolset);
            // A small gap, such as 30, is closed by the last control, while 80 or more is left
            // empty. A negative rest narrows the last control by the overflow.
            if (rest < 80) last->Width += rest;
        }
    }
    // Runs even when there is no toolset bar, and passes null when no root hook is set.
    if (ToolRegistryHooks::RefreshHotkeysAssignment)
        ToolRegistryHooks::RefreshHotkeysAssignment(ToolRegistryHooks::Root ? ToolRegistryHooks::Root() : nullptr);
}

// With the counter at 2 it returns false twice, then true, and stays true until the counter is set
// again.
bool onetime() {
    if (nccl == 0) return true;
    nccl--;
    return false;
}
