// The drop menu itself: one framed line per action and "Cancel", centred on the window, waited
// for in a nested render loop.
#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/TextHelpers.h"
#include "ui/files/DropMenuFileKinds.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

int PenInterface::ShowDropMenu(const char* list) {
    comms::cList<comms::cStr> names;
    comms::cStr::Split(list, &names, kDropListSeparators);
    if (names.Count() == 1) return 0;
    int widest = 0;
    for (int k = 0; k < names.Count(); ++k) widest = std::max(widest, GetTextWidth(TextManager::GetText(names[k].m_Str)));
    const int w = widest + 36;
    if (w <= 0) return 0;
    const int h = 20 * names.Count() + 26;
    CurDropItem = -2;
    auto* frame = new FrameWidget;
    const WidgetPaint::Rect& vp = WidgetPaint::InitVP;
    // The menu lives in the interface's root, which sits at its own left position; without
    // an interface it is a root of its own.
    BaseWidget* root = PenInterface::Root;
    frame->Width = float(w);
    frame->Height = float(h);
    frame->X = float(int((vp.width - float(w)) * 0.5f)) - (root != nullptr ? root->X : 0.0f);
    frame->Y = float(int((vp.height - float(h)) * 0.5f));
    frame->Modal = frame->Topmost = true;
    names.Add(comms::cStr("Cancel"));
    for (int k = 0; k < names.Count(); ++k) {
        auto* line = new FrameWidget;
        line->Text.Assign(TextManager::GetText(names[k].m_Str));
        line->X = 3;
        line->Y = float(3 + 20 * k);
        line->Width = float(w - 6);
        line->Height = 18;
        line->AddCallback(EV_DRAW, UiCall(&PenInterface::HighlightButton), true);
        const long long item = k + 1 == names.Count() ? -1 : (long long)k;
        line->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::SelectDropMenu, item), true);
        frame->AddSubWidget(line);
    }
    if (root != nullptr) {
        root->AddSubWidget(frame);
        root->_setup_positions();
    } else {
        Widgets::AddActiveWidget(frame);
        frame->_setup_positions();
    }
    ProcessRenderCycle(&WhenEndDropCycle);
    frame->Destroy();
    if (root == nullptr) Widgets::RemoveActiveWidget(frame);
    return CurDropItem;
}
