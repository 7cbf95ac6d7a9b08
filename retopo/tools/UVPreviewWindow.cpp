// The UV preview window "UV_PREV": its line in the "Popups" menu and its creation.
#include "retopo/tools/UV_map_Tool.h"

#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <cstring>

void UV_map_Tool::CreateToolSpecificWindows(TextMenu* menu, const char* name) {
    if (menu == nullptr || name == nullptr || std::strcmp(name, "Popups") != 0) return;
    TextWidget* line = menu->AddLine("UV_PREV", "");
    line->AddCallback(EV_LBUTTONDOWN, new wpcallback<UV_map_Tool>(this, &UV_map_Tool::ShowUvWindow), true);
}

void UV_map_Tool::ShowUvWindow() {
    if (CreateUvWindow()) AutoShift2(UvPreview);
}

bool UV_map_Tool::CreateUvWindow() {
    if (UvPreview != nullptr) return true;
    PenInterface* pen = PenInterface::instance();
    if (pen == nullptr) return false;
    const Rct rect{float(PenInterface::LeftToolsetWidth), float(PenInterface::MenuHeight + 36), 400, 404};
    UvPreview = pen->CreatePopUpWindow("UV_PREV", "UV preview", rect, true, 80, 1000, 80, 1000, true, false, true);
    BaseWidget::AddImportantWidget(&UvPreview);
    UvPreview->Visible = true;
    UvPreview->Color = 0x80606060;
    UvPreview->KeepColor = true;
    UvPreview->AddCallback(EV_DRAW, new wpcallback<UV_map_Tool>(this, &UV_map_Tool::DrawUV), false);
    // A press the tool takes stays held until the release: the window's own click swallower
    // after it would clear the held button and end the drag at once.
    auto* press = new wpcallback<UV_map_Tool>(this, &UV_map_Tool::UV_LMB);
    press->StopWhenHandled = 1;
    UvPreview->AddFirstCallback(EV_LBUTTONDOWN, press, true);
    AutoShift(UvPreview);
    // In a retopology mode a floating window starts hidden (both visibility flags).
    if (UV_WorkMode > 2 && UvPreview->Floating) UvPreview->Visible = UvPreview->Flag1 = false;
    return true;
}
