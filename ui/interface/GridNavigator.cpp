// The grid navigator "GridNavy": four navigation buttons of the 2D grid over the viewport and
// the info line that shows and edits the value of the hovered button.
#include "ui/interface/GridNavigator.h"

#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/MenuBuilders.h"

#include "ui/options/AppOptions.h"
#include "ui/widgets/TextWidget.h"

namespace {

struct InfoLine {
    const char* name;
    float x, width;
    long long offset;
    int message;
    bool (*enter)();
};

// Each line shows while the pointer is over its button: R the rotate, TX and TY the move and S
// the scale button.
constexpr InfoLine kInfoLines[] = {
    {"R", 0, 128, 4, 0, &EnterR},
    {"TX", 0, 64, 36, 1, &EnterX},
    {"TY", 64, 64, 36, 2, &EnterY},
    {"S", 0, 128, 68, 3, &EnterS},
};

} // namespace

void PenInterface::CreateGridNavigator() {
    FrameWidget* navy = AddFrame(nullptr, 280 - (Root != nullptr ? Root->X : 0), static_cast<float>(MenuHeight + 20),
                                 128, 32, AppOptions::Grid2DColor);
    navy->Name.Assign("GridNavy");
    GridNavy = navy;
    BaseWidget::AddImportantWidget(&GridNavy);

    const unsigned font = AppOptions::FontColor;
    AppOptions::FontColor = 0xFF000000;
    CreateExtraNavy(navy, 0, 0, 32, &GNC_, "", "", "", "");
    AppOptions::FontColor = font;

    navy->AddCallback(EV_DRAW, UiCall(&PenInterface::SetGridNavyPos), true);
    navy->AddCallback(EV_DRAW, FreeCall(&SetGridHeight), true);
    for (const InfoLine& line : kInfoLines) {
        auto* text = new TextWidget;
        text->Name.Assign(line.name);
        text->X = line.x;
        text->Y = 30;
        text->Width = line.width;
        text->Height = 16;
        text->TextColor = 0xFF000000;
        text->Visible = false;
        text->SetHint("CLICK_TO_CHANGE");
        text->AddCallback(EV_DRAW, FreeCall(&AssignRMsg, line.message), false);
        text->AddCallback(EV_LBUTTONDOWN, FreeCall(line.enter), true);
        navy->AddSubWidget(text);
        navy->AddCallback(EV_DRAW, FreeCall(&ControlSubVis, line.offset, text), false);
    }
    if (Root != nullptr) Root->AddSubWidget(navy);
}
