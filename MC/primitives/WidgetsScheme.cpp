// The handle schemes' frame cycle, clicks and state questions.
#include "MC/primitives/WidgetsScheme.h"

#include "MC/primitives/BasePrim.h"
#include "MC/primitives/VoxPrimUndo.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/Widgets.h"

namespace {

// The primitive step restores the current shape, which only a drag of the shape's own handles
// changes. The other owners of a scheme (the transform box, the retopology handler, the
// reference pictures) record what their drags change themselves: a primitive step of theirs
// would be a second step for one grab, undoing nothing the user did.
bool EditsCurrentShape(WidgetsScheme* scheme) {
    BasePrim* shape = VoxelSculptToolState::PrimParam;
    return shape != nullptr && shape->GetScheme() == scheme;
}

} // namespace

void WidgetsScheme::Render() {
    _init();
    if (!Enabled) return;
    const comms::cVec2 m(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY));
    const float dx = LastMouseX - m.x, dy = LastMouseY - m.y;
    if (LastMouseX > -100 && dx * dx + dy * dy > 0) {
        const comms::cVec2 previous(LastMouseX, LastMouseY);
        for (int i = 0; i < Handles.NValues; i++)
            if (Handles[i] != nullptr && Handles[i]->Captured) Handles[i]->OnMove(previous, m);
        Process();
    }
    Process();
    LastMouseX = m.x;
    LastMouseY = m.y;
    const comms::cSeg ray = IRS->GetPickRay(m);
    const bool held = _KEY(1);

    int dragged = -1;
    for (int i = 0; i < Handles.NValues; i++) {
        BaseDrawingPrim* part = Handles[i];
        if (part == nullptr || !part->Captured) continue;
        if (held) {
            dragged = i;
            break;
        }
        part->Captured = false;
    }
    int hot = dragged;
    if (dragged < 0) {
        float best = FLT_MAX;
        for (int i = 0; i < Handles.NValues; i++) {
            BaseDrawingPrim* part = Handles[i];
            if (part == nullptr) continue;
            part->Highlighted = false;
            if (!part->Visible) continue;
            float t = part->Pick(ray);
            if (t != FLT_MAX && part->LowPriority) t += 100000;
            if (t < best) {
                best = t;
                hot = i;
            }
        }
        if (hot >= 0)
            Handles[hot]->Highlighted = true;
        else if (HighlightFirst && Handles.NValues > 0 && Handles[0] != nullptr)
            Handles[0]->Highlighted = true;
    }
    // Pass 1 shows the parts through other geometry, pass 2 the visible side in full colour.
    for (int pass = 0; pass < 2; pass++) {
        rsEnableZ(pass == 1);
        for (int i = 0; i < Handles.NValues; i++) {
            BaseDrawingPrim* part = Handles[i];
            if (part == nullptr || !part->Visible) continue;
            unsigned colour;
            if (i == hot)
                colour = pass == 0 ? 0xe0ffff00 : 0xffffff00;
            else if (dragged >= 0)
                colour = pass == 0 ? 0x60000000 : 0xff808080;
            else
                colour = pass == 0 ? 0x60000000 : (part->Color | 0x60000000);
            if (dragged < 0) part->LockedAxis = -1;
            part->Render(colour);
        }
    }
}

void WidgetsScheme::OnLMB() {
    _init();
    for (int i = 0; i < Handles.NValues; i++) {
        BaseDrawingPrim* part = Handles[i];
        if (part == nullptr || !part->Highlighted) continue;
        if (!part->Captured && EditsCurrentShape(this)) VoxPrimUndo::Drop();
        part->Captured = true;
        Widgets::lPressed = false;
        return;
    }
}

bool WidgetsScheme::Captured() {
    _init();
    for (int i = 0; i < Handles.NValues; i++)
        if (Handles[i] != nullptr && Handles[i]->Captured) return true;
    return false;
}

bool WidgetsScheme::CheckHighlight() {
    _init();
    for (int i = 0; i < Handles.NValues; i++)
        if (Handles[i] != nullptr && Handles[i]->Highlighted) return true;
    return false;
}
