// The pick tool's members, its samplings and how their sums become pen values.
#include "paint/tools/PickTool.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstring>
#include <string>

PickTool m_PickTool;

namespace {

using SM = SurfaceModificator;
using Opt = AppOptionsFrameState;

// Runs `body` with multi-core processing off: the callbacks add into shared sums.
template <class F>
void OnOneThread(F&& body) {
    // The old value is kept rather than assuming true, so a user who had multi-core switched off
    // finds it still off after the sampling.
    const bool multiCore = Opt::UseMultiCore;
    Opt::UseMultiCore = false;
    body();
    Opt::UseMultiCore = multiCore;
}

// A sampling under the pen, visiting texels without data in the current layer too.
void Sample(fnModPoint fn) {
    OnOneThread([fn] {
        ApplyToEmptyLayer = true;
        SM::ApplyModFunfcion(fn, false, false);
        ApplyToEmptyLayer = false;
    });
}

void ClearColourSums() {
    PickTool::W = 0;
    PickTool::AvgZ = 0;
    PickTool::Summ = comms::cVec4(0, 0, 0, 0);
    // The distance starts at the largest float so that the first point inside the pen wins in
    // central-point mode.
    PickTool::rmax = FLT_MAX;
}

// The reference level of colour dependence modes 1 to 8 from the averaged colour (0..1);
// false for the other modes.
bool ColourLevel(int mode, const comms::cVec4& c, float& level) {
    // Colours are in packed order, so z is red, y green and x blue. For c = (0.2, 0.4, 0.6), mode
    // 1 gives 255 * 0.6 = 153 and mode 7 gives the mean, 255 * 1.2 / 3 = 102.
    switch (mode) {
    case 1: case 2: level = 255 * c.z; return true;
    case 3: case 4: level = 255 * c.y; return true;
    case 5: case 6: level = 255 * c.x; return true;
    case 7: case 8: level = 255 * (c.x + c.y + c.z) / 3; return true;
    default: return false;
    }
}

// The pen depth from the averaged depth, when the options and the pen allow it.
void TakeDepth() {
    // A zero average leaves the pen depth as it was, and the radius test guards the division
    // below.
    if (!Opt::PickDepthToo || !GeneralPen::EnableChannel[0] || PickTool::AvgZ == 0 || GeneralPen::PenRadius == 0) return;
    // AvgZ has already been averaged and scaled by the caller, so this must run after that step.
    // The sign is dropped: -0.5 under a pen of radius 2 gives 0.25.
    GeneralPen::DeepDegree = std::fabs(PickTool::AvgZ) / GeneralPen::PenRadius;
}

} // namespace

void PickTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // The options live in AppOptionsFrameState and not in the tool object, so static mode is set
    // anew before each registration.
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", Opt::PickFromAllLayers, "PickFromAllLayers", nullptr, 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", Opt::PickDepthToo, "PickDepthToo", nullptr, 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", Opt::PickFromCentralPoint, "PickFromCentralPoint", nullptr, 0xFFFFFFFF);
}

IconInfo PickTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 12;
    return icon;
}

void PickTool::CreateToolset() {
    using H = PenToolHooks;
    PenToolRows::AddPenAndChannels();
    if (H::AddDeepControls != nullptr) H::AddDeepControls(true);
    if (H::AddColorControls != nullptr) H::AddColorControls();
    if (H::AddSpecularControls != nullptr) H::AddSpecularControls();
}

void PickTool::CreateInterface(BaseWidget* parent) { PenToolRows::AddClassPanel(parent, "PICK_TOOL", this); }

void PickTool::Process() {
    if (!BasicTool::Pick.Hit || !(Widgets::lPressed || Widgets::rPressed) || BasicTool::Locked) return;
    ClearColourSums();
    Sample(ModifyPoint);
    // The left button wins when both are held, whereas DoPick lets the right one win.
    TakeStrokePick(!Widgets::lPressed);
}

void PickTool::TakeStrokePick(bool rightButton) {
    // Nothing was sampled, so the pen keeps its values and the divisions by W are avoided.
    if (!(W > 0)) return;
    Summ.w = 1;
    // The sums hold weight times 0..255. Two points of weight 1 with blue 255 and 0 give 255 /
    // (255 * 2) = 0.5.
    const float k = 1 / (255 * W);
    Summ.x *= k;
    Summ.y *= k;
    Summ.z *= k;
    AvgZ = AvgZ / W * PMS.Scale;
    GeneralPen::SetColor(rightButton ? 1 : 0, comms::cVec4(Summ.x, Summ.y, Summ.z, 1));
    if (!rightButton) GeneralPen::SpecularDegree = Summ.w;
    TakeDepth();
}

void PickTool::DoPick() {
    const bool left = Widgets::lPressed, right = Widgets::rPressed;
    // With another tool active the pick works without a button and then counts as a left-button
    // pick.
    if (!left && !right && BasicTool::ActiveTool() == &m_PickTool) return;
    ClearColourSums();
    Sample(ModifyPoint);
    TakeColourPick(right);
}

void PickTool::TakeColourPick(bool rightButton) {
    if (!(W > 0)) return;
    // The depth is divided by the weight alone, because unlike the colour bytes it has no 0..255
    // range to remove; the mesh scale then brings it to the units of the pen radius.
    AvgZ = AvgZ / W * PMS.Scale;
    Summ = Summ * (1 / (255 * W));
    // With a dependence mode chosen, the pick sets that mode's reference value and leaves the pen
    // colour alone.
    const int mode = GeneralPen::DepthOnColorDependence;
    if (mode == 0) {
        // The averaged specular is already 0..1; a right-button pick keeps it as it is.
        if (GeneralPen::EnableChannel[3]) GeneralPen::SpecularDegree = Summ.w;
        GeneralPen::SetColor(rightButton ? 1 : 0, comms::cVec4(Summ.x, Summ.y, Summ.z, 255));
    }
    if (!rightButton) {
        float level = 0;
        if (mode == 0) {
            GeneralPen::SpecularDegree = Summ.w;
        } else if (ColourLevel(mode, Summ, level)) {
            GeneralPen::AverageColorLevel = level;
        } else if (mode == 12 || mode == 13) {
            // A flat spot would give a height scale of zero, so a small positive value replaces
            // it. The sign of other depths is kept.
            if (AvgZ == 0) AvgZ = 0.001f;
            GeneralPen::HeightScale = AvgZ;
        }
    }
    TakeDepth();
}

void PickTool::OnRectSelectionEnd(Rct r) {
    W = 0;
    Summ = comms::cVec4(0, 0, 0, 0);
    // The rectangle pick is created before the pass that visits the points inside r.
    SM::CreateRectPick(r);
    OnOneThread([r] { SM::ApplyModFunfcionInRect(ModifyPoint, r, 0, true); });
    TakeRectPick();
}

void PickTool::TakeRectPick() {
    if (!(W > 0)) return;
    Summ = Summ * (1 / (255 * W));
    // Height modes 12 and 13 match neither branch, so a rectangle changes nothing in them.
    const int mode = GeneralPen::DepthOnColorDependence;
    float level = 0;
    if (mode == 0) {
        GeneralPen::SpecularDegree = Summ.w;
        GeneralPen::Color = comms::cVec4(Summ.x, Summ.y, Summ.z, 255);
    } else if (ColourLevel(mode, Summ, level)) {
        GeneralPen::AverageColorLevel = level;
    }
}

void PickTool::DoPickDepth() {
    // The depth pick needs a layer above the base, whose number is 0.
    if (PMS.CurrLayer <= 0) return;
    W = 0;
    Sample(ModifyPointD);
    // ModifyPointD leaves a maximum in W, already divided by the pen radius, so no averaging
    // follows. Zero means no depth was found and the pen keeps its own.
    if (W > 0) GeneralPen::DeepDegree = W;
}

void PickTool::DoPickLayer() {
    if (std::strcmp(BasicTool::ActiveTool()->GetPageID(), "Voxels") == 0) return;
    // Both are reset together: a BestW left from an earlier pick would turn away weaker layers of
    // this one.
    TopL = -1;
    BestW = 0;
    Sample(ModifyPointL);
    // Picking nothing, or the layer that is already current, ends without a message.
    if (TopL == -1 || TopL == PMS.CurrLayer) return;
    OneLayerInfo* layer = PMS.GetLayer(TopL);
    // The switch comes before the hook test, so the layer changes even when no message can be
    // shown.
    PMS.CurrLayer = TopL;
    if (PenToolHooks::ShowFloatingWarning == nullptr) return;
    std::string text = TextManager::GetText("LAYER_PICKED");
    text += ' ';
    // A layer that is not found or has no name leaves the message with its general text only.
    if (layer != nullptr && layer->Name.GetText() != nullptr) text += layer->Name.GetText();
    PenToolHooks::ShowFloatingWarning(text.c_str(), 1000);
}
