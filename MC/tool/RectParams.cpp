// The rectangle-drawing parameters, their base points and the click catcher of their box.
#include "MC/tool/RectParams.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/tool/PickPlaneEnums.h"
#include "framework/platform/KeyState.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/TextHelpers.h"
#include "framework/core/cStr.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

int PickingStage = -1;
RectParams* pRP = nullptr;

// Only arms the pick: `PickCapture::OnButtonDown` later uses this index to find the entry of
// `pRP->PP` to set.
void PickPtParams::Pick() { PickingStage = Index; }

RectParams::RectParams() {
    for (int k = 0; k < kNumPoints; ++k) {
        PP[k].Caption.Assign(k + 1);
        PP[k].Index = k;
    }
    TakeBasePoints();
}

// Entries past the surface's own count keep what they held, and surface points past the sixteenth
// are not read.
void RectParams::TakeBasePoints() {
    for (int k = 0; k < PBG.BasePoints.NValues && k < kNumPoints; ++k) PP[k].Point = PBG.BasePoints[k];
}

void RectParams::StoreBasePoints() const {
    // `PolyBasePoints` 0 and 1 both give 3 points, 2 gives 4.
    const int n = std::max(PolyBasePoints + 2, 3);
    PBG.BasePoints.Clear();
    for (int k = 0; k < n && k < kNumPoints; ++k) PBG.BasePoints.Add(PP[k].Point);
}

unsigned RectParams::GetClassMask() { return 1u << PolyBasePoints; }

void RectParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    using S = VoxelSculptToolState;
    FillPickPlaneEnums();
    Enumerator* styles = ENUM.Get("VOXBORDERSTYLE");
    // Filled only while empty, so styles that are already listed are not added twice.
    if (styles != nullptr && styles->GetAmount() == 0) {
        for (const char* style : {"voBorderRound", "voBorderPlane", "voBorderSharp"}) styles->Add(style);
    }
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", S::BorderStyle, "BorderStyle", "VOXBORDERSTYLE", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", PolyBasePoints, "PolyBasePoints", "POLYBASEPOINTS", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    // Mask 1 meets the class mask only when `PolyBasePoints` is 0, where `GetClassMask` returns 1.
    RegisterEnumMember<_index>(this, "_index", S::WhatToDoWithRMB, "WhatToDoWithRMB", "WhatToDoWithRMB", 1);
    const char* names[4] = {"PP[0]", "PP[1]", "PP[2]", "PP[3]"};
    // With `PolyBasePoints` 1 the class mask is 2, which meets 6 but not 4, so PP[3] stays out;
    // with 2 it is 4 and meets both.
    for (int k = 0; k < 4; ++k) RegisterAutoMember(this, PP[k], names[k], nullptr, k < 3 ? 6 : 4);
}

namespace {

// Whether the cursor lies outside the open box (its caption bar and frame count as inside).
bool OutsideBox() {
    // Read without a null test: both callers check `GlobalModalMsgBoxPtr` before they call.
    const BaseWidget* box = GlobalModalMsgBoxPtr;
    const float x = static_cast<float>(Widgets::MouseX), y = static_cast<float>(Widgets::MouseY);
    // The area starts 28 above the box and ends 2 below it: Y 100 with Height 200 accepts 72 to
    // 302.
    const bool inside = x >= box->X && x <= box->X + box->Width && y >= box->Y - 28 && y <= box->Y - 28 + box->Height + 30;
    return !inside;
}

} // namespace

bool PickCapture::OnButtonDown(int key) {
    if (GlobalModalMsgBoxPtr == nullptr || PickingStage < 0 || _NAVY()) return false;
    // A click inside the box fails this test and returns false with the pick still armed, so the
    // box's own controls can be used in between.
    if (key == 93 && OutsideBox()) {
        if (pRP != nullptr && PickingStage < RectParams::kNumPoints) {
            pRP->PP[PickingStage].Point = VoxelPickHooks::PickPoint != nullptr ? *VoxelPickHooks::PickPoint : comms::cVec3::Zero;
            // Writes the new point through to `PBG`, from which `OnRender` fits the surface.
            pRP->StoreBasePoints();
        }
        PickingStage = -1;
        return true;
    }
    if (key == 0) {
        PickingStage = -1;
        return true;
    }
    return false;
}

void PickCapture::OnRender() {
    if (PickingStage >= 0 && GlobalModalMsgBoxPtr != nullptr && OutsideBox()) {
        // One-based to match the captions: stage 0 shows "Point#1".
        const comms::cStr text = comms::cStr::Format("Point#%d", PickingStage + 1);
        DrawText(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY - 16), 0xFFFFFFFFu, text.ToCharPtr());
        FlushUText();
    }
    // The flag is consumed here, even with no `pRP`, so one change is copied into the parameters
    // once; this is the opposite direction to `StoreBasePoints`.
    if (PBG.Changed) {
        PBG.Changed = false;
        if (pRP != nullptr) pRP->TakeBasePoints();
    }
    // A reference to the tool's shared option: it is forced on just for the fit and then put back,
    // so the user's setting survives the frame.
    bool& onPlane = VoxelSculptToolState::mDrawOnPlane;
    const bool kept = onPlane;
    onPlane = true;
    PBG.CreatePolynome();
    onPlane = kept;
}

void PickPtParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_DELIMITER("244415");
    RegisterValueMember<_str>(this, "_str", Caption, "!idx", nullptr, 0xFFFFFFFF);
    RegisterValueMember<_float>(this, "_float", Point.x, "$Point.x", nullptr, 0xFFFFFFFF);
    RegisterValueMember<_float>(this, "_float", Point.y, "$Point.y", nullptr, 0xFFFFFFFF);
    RegisterValueMember<_float>(this, "_float", Point.z, "$Point.z", nullptr, 0xFFFFFFFF);
    REG_METHOD(Pick);
}
