// The press handler of every navigation icon: the immediate commands (field of view back to 50
// degrees, reset, framing the active tool's box or the pen point), the start of a drag that
// `ProcessNavy` then runs, and the draw-time readouts of the light and field-of-view drags.
#include "ui/interface/NavigationState.h"
#include "ui/interface/PenInterface.h"

#include "MC/render/RenderGlobals.h"
#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/NavyAcceptor.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <string>

namespace {

// Fits the box into the empty dock's rectangle on screen; false without an empty dock.
bool FrameInDock(const comms::cVec3& min, const comms::cVec3& max) {
    const DockSpace* dock = DockSpace::EmptyDock;
    if (dock == nullptr) return false;
    if (comms::cFreeViewer* viewer = GetFreeViewer()) {
        const comms::cRect rect(dock->ScreenX, dock->ScreenY, dock->ScreenX + dock->Width, dock->ScreenY + dock->Height);
        viewer->Frame(comms::cBounds(min, max), comms::cMat4::Identity, rect);
    }
    return true;
}

// The text of a readout while its drag runs, else empty.
void FillReadout(long long code) {
    auto* text = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    std::string value;
    if (code == 106 && CurNavyMode == 7) {
        value = std::to_string(static_cast<int>(AppOptions::LightAmbient * 100.001f));
    } else if (code == 105 && CurNavyMode == 6) {
        value = std::to_string(static_cast<int>(GlobalLightList[0].Length() * 100));
    } else if (code == 107 && CurNavyMode == 8) {
        if (const comms::cFreeViewer* viewer = GetFreeViewer()) value = std::to_string(static_cast<int>(viewer->FovDeg));
    } else if (code < 105 || code > 107) {
        return;
    }
    if (text != nullptr) text->Text.Assign(value.c_str());
}

NavyAcceptor* ReceiverOf(long long receiver) {
    if (receiver == 0) return nullptr;
    if (receiver == 1) return PenInterface::MtlNavyType != 0 ? &TransMask : &TransMtl;
    return reinterpret_cast<NavyAcceptor*>(receiver);
}

} // namespace

bool PenInterface::OnNavyClick(long long command, long long receiver) {
    if ((command & 256) != 0) {
        command &= ~256LL;
        if (command <= 99) SlowMode = true;
    } else if (command <= 99) {
        SlowMode = false;
    }
    if (command > 99) {
        FillReadout(command);
        return false;
    }
    switch (command) {
        case 32:
            if (comms::cFreeViewer* viewer = GetFreeViewer()) {
                viewer->FovDeg = 50;
                viewer->Update();
            }
            return true;
        case 3:
            if (receiver == 0 || receiver == 1)
                ResetCameras();
            else
                ReceiverOf(receiver)->tex_reset();
            return true;
        case 34: {
            const ToolBox box = BasicTool::ActiveTool()->GetActiveAABB();
            if (FrameInDock(box.Min, box.Max)) {
                const comms::cVec3 centre = (box.Min + box.Max) * 0.5f;
                WorldCenter[0] = centre.x;
                WorldCenter[1] = centre.y;
                WorldCenter[2] = centre.z;
            }
            return true;
        }
        case 35: {
            const float r = 3 * GeneralPen::PenRadius;
            const comms::cVec3 p = PMS.LastPick.Pos, d(r, r, r);
            FrameInDock(p - d, p + d);
            return true;
        }
        default: break;
    }
    Widgets::lPressed = false;
    CurNavyMode = static_cast<int>(command) + 1;
    NavyClickX = Widgets::MouseX;
    NavyClickY = Widgets::MouseY;
    TP_Global = ReceiverOf(receiver);
    return true;
}
