// The picker builder: fills a container with the type tabs (or the dock menu), the picker area,
// the image row, the swatch, the mode toggle and the six channel sliders, all bound to one
// `ColorPickStruct`.
#include "ui/interface/ColorPicker.h"

#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/ImNavyAcceptor.h"
#include "ui/interface/InterfaceWidgets.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>

namespace {

using UI = PenInterface;

// Runs a widget's draw handlers outside the normal frame. Handlers find their widget through
// CurrentWidget, so it is pushed for the call and popped after it.
void DrawOnce(BaseWidget* w) {
    w->PushCurrentWidget();
    w->CallCallbacks(EV_DRAW);
    BaseWidget::PopCurrentWidget();
}

// Counts the children before the first destroyed one, giving each a draw event on the way.
int CountLeadingChildren(BaseWidget* container) {
    // Live children behind a dead one are not counted: live, live, dead, live gives 2.
    int n = 0;
    while (n < container->SubWidgets.NValues && !container->SubWidgets[n]->Dead) {
        DrawOnce(container->SubWidgets[n]);
        ++n;
    }
    return n;
}

void AddTypeTabs(BaseWidget* host, ColorPickStruct* pick) {
    static const char* const kTabs[5] = {"HSL1", "HSL2", "HSL3", "HSL4", "IMG"};
    const float inner = host->Width - static_cast<float>(UI::texborder2);
    const int s = PickerTabWidth(host->Width);
    for (int i = 0; i < 5; ++i) {
        // The last tab takes what truncation left over: with 203 pixels inside the borders, four
        // tabs are 40 wide and the last is 43.
        const float w = i < 4 ? static_cast<float>(s) : inner - 4.0f * static_cast<float>(s);
        FrameWidget* tab = AddFrame(host, static_cast<float>(UI::texborder + i * s), 1, w, 17, AppOptions::ButtonsColor);
        tab->Text.Assign(kTabs[i]);
        // The loop index is passed on as the picker type, so the order of kTabs must follow the
        // numbering of PickerType; the dock menu's lines rely on the same order.
        tab->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::PickColor, pick, i), false);
        tab->AddCallback(EV_DRAW, UiCall(&UI::CheckPickColor, pick, i), false);
        DrawOnce(tab);
    }
}

void AddTypeMenu(BaseWidget* container, ColorPickStruct* pick) {
    static const char* const kLines[5] = {"TriangularPicker", "BarPicker", "RoundPicker", "QuadPicker", "ImagePicker"};
    FrameWidget* menu = container->AssignDockPropPanel();
    // Without a property panel the docked picker is still built, just with no menu for its type.
    if (menu == nullptr) return;
    for (int i = 0; i < 5; ++i) {
        FrameWidget* line = menu->AddLine(kLines[i], "", false);
        if (line != nullptr) line->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::PickColor, pick, i), false);
    }
    menu->AddPropPanelElement("", "", false);
}

// Shows `w` only while the picker type (value 6 = image) or the colour mode matches.
void BindVisibility(BaseWidget* host, ColorPickStruct* pick, BaseWidget* w, int value) {
    // The handler hangs on the host and carries the widget as an argument, so it does not depend
    // on the widget itself being drawn. A full picker puts ten of these on its host: four for the
    // image row and six for the sliders.
    host->AddCallback(EV_DRAW, UiCall(&UI::ToggleRgbHsvControl, pick, w, value), false);
}

FrameWidget* AddRowButton(BaseWidget* host, float x, float y, const char* text, const char* hint) {
    FrameWidget* b = AddFrame(host, x, y, 40, 20, AppOptions::ButtonsColor);
    b->Text.Assign(TextManager::GetText(text));
    b->SetHint(hint);
    b->AddCallback(EV_DRAW, UiCall(&UI::ShowMouseOver, AppOptions::HighlightColor, AppOptions::ButtonsColor), false);
    return b;
}

void AddImageRow(BaseWidget* host, ColorPickStruct* pick, float rowY, float W) {
    const float tb = static_cast<float>(UI::texborder);
    FrameWidget* navy = AddFrame(host, tb, rowY, 56, 20, AppOptions::InterfaceColor);
    // Move, scale and reset of the pick image; the image is never turned.
    UI::instance()->CreateExtraNavy(navy, 0, 0, 18, &PIAC, nullptr, "", "", "");
    BindVisibility(host, pick, navy, 6);
    FrameWidget* sel = AddRowButton(host, tb + 56, rowY, "SelImg", "SelImg_HINT");
    sel->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectPickImage, pick, -1), false);
    BindVisibility(host, pick, sel, 6);
    FrameWidget* paste = AddRowButton(host, tb + 96, rowY, "Paste", "Paste_HINT");
    paste->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::PastePickImage, pick), false);
    BindVisibility(host, pick, paste, 6);
    auto* history = new ComboBox;
    history->X = tb + 135;
    history->Y = rowY - 1;
    // The navigator's 56 pixels and the two 40 pixel buttons are taken off the width; the list
    // starts one pixel over the edge of the paste button.
    history->Width = W - 56 - 80 - static_cast<float>(UI::texborder2) + 2;
    history->Height = 21;
    history->SetHint("ImgHistory_HINT");
    host->AddSubWidget(history);
    // Filled before the change handler is attached, so filling the list cannot select an image.
    FillPickHistory(history, pick);
    history->AddCallback(EV_VALUE_CHANGED, UiCall(&UI::SelectPickImage, pick, 1), false);
    BindVisibility(host, pick, history, 6);
}

// One channel slider. The member pointer lets a single static table serve any picker, and the mode
// is used both for the slider's visibility and as the argument of ChannelChange.
struct SliderRow {
    const char* label;
    int mode;
    float ColorPickStruct::*value;
    float min, max, scale;
};

void AddSwatchAndSliders(BaseWidget* host, ColorPickStruct* pick, const PickerLayout& L) {
    const float cw = static_cast<float>(L.c - UI::texborder);
    FrameWidget* swatch = AddFrame(host, L.swatchX, L.swatchY, cw, 42, 0xFF000000);
    swatch->AddCallback(EV_DRAW, UiCall(&UI::AssignColor, pick), false);
    FrameWidget* toggle = AddFrame(host, L.swatchX, L.swatchY + 42, cw, 18, AppOptions::ButtonsColor);
    toggle->AddCallback(EV_DRAW, UiCall(&UI::SetRGBHSVText, pick), false);
    toggle->AddCallback(EV_DRAW, UiCall(&UI::ShowMouseOver, AppOptions::HighlightColor, AppOptions::ButtonsColor), false);
    toggle->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleRgbHsv, pick), false);
    // Drawn once now so that the draw handlers above have run on the toggle before the first
    // frame.
    DrawOnce(toggle);
    static const SliderRow kRows[6] = {
        {"Hue", 0, &ColorPickStruct::Hue, 0, 360, 1},
        {"Red", 1, &ColorPickStruct::Red, 0, 1, 255},
        {"Saturation", 0, &ColorPickStruct::Saturation, 0, 1, 100},
        {"Green", 1, &ColorPickStruct::Green, 0, 1, 255},
        {"Lightness", 0, &ColorPickStruct::Lightness, 0.00001f, 1, 100},
        {"Blue", 1, &ColorPickStruct::Blue, 0, 1, 255},
    };
    // Rows alternate between HSL and RGB, and i / 2 puts each pair in the same place: Saturation
    // (2) and Green (3) both stand 20 below the first row. The visibility binding is what keeps
    // them from showing together.
    for (int i = 0; i < 6; ++i) {
        const SliderRow& r = kRows[i];
        // The slider works directly on the picker's field, so the ColorPickStruct must outlive the
        // widgets.
        auto* s = new SimpleSlider(AppOptions::ButtonsColor, &(pick->*r.value), r.min, r.max);
        s->Caption.Assign(TextManager::GetText(r.label));
        s->Scale = r.scale;
        s->X = L.sliderX;
        s->Y = L.sliderY + 20.0f * static_cast<float>(i / 2);
        s->Width = L.sliderW;
        s->Height = 20;
        host->AddSubWidget(s);
        s->AddCallback(EV_VALUE_CHANGED, UiCall(&UI::ChannelChange, pick, r.mode), false);
        BindVisibility(host, pick, s, r.mode);
    }
}

} // namespace

int PickerTabWidth(float hostWidth) { return static_cast<int>((hostWidth - static_cast<float>(UI::texborder2)) / 5); }

// Lays out the picker from its size alone, without touching widgets. Wide puts swatch and sliders
// in a column to the right of the area, otherwise they stand below it. Docked at 400 x 150 it is
// wide with a 150 column; at 400 x 100 the column is 200, since the sliders then stand beside the
// swatch.
PickerLayout ComputePickerLayout(float W, float H, bool docked) {
    PickerLayout L;
    const float tb = static_cast<float>(UI::texborder), tb2 = static_cast<float>(UI::texborder2);
    L.wide = docked && W > 350 && H < W / 2;
    L.side = !L.wide ? 0 : (H > 140 ? 150 : 200);
    L.flat = L.wide && H < 75;
    // Under 75 pixels high the column is given up and the area takes its width; the builder then
    // skips swatch and sliders.
    if (L.flat) L.side = 0;
    L.areaX = tb;
    if (L.wide) {
        L.areaY = 0;
        L.areaW = W - tb2 - L.side;
        L.areaH = H - 2;
        L.x0 = static_cast<float>(static_cast<int>(W - tb2 - L.side));
        L.rowY = H - 20 - 3;
    } else {
        const float top = docked ? 0 : 18;
        L.areaY = top;
        L.areaW = W - tb2;
        L.areaH = H - static_cast<float>(static_cast<int>(top + tb2 + 60));
        // The 80 pixels are the 20 of the image row and the 60 of the swatch (42) with its toggle
        // (18). If H less the border is 296, the row is at 216 and the swatch at 236. The area
        // also ends at 236, so the row covers its last 20 pixels, which PlacePickImage leaves
        // free.
        L.rowY = static_cast<float>(static_cast<int>(H - tb2) - 80);
    }
    // A third of the width up to 60, reached at a width of 180; 150 gives 50.
    L.c = std::min(60, static_cast<int>(W / 3));
    const float c = static_cast<float>(L.c);
    if (!L.wide) {
        L.swatchX = tb;
        L.swatchY = L.rowY + 20;
        L.sliderX = tb + c;
        L.sliderY = L.rowY + 20;
        L.sliderW = static_cast<float>(static_cast<int>(W - tb - c + 2));
    } else {
        L.swatchX = tb + L.x0 + 4;
        L.swatchY = 6;
        if (H > 140) {
            L.sliderX = L.x0 + 8;
            // Wide needs a width above 350, so c is 60 here and the sliders begin at 66, just
            // where the swatch and toggle end.
            L.sliderY = c + 6;
            L.sliderW = L.side;
        } else {
            L.sliderX = L.x0 + 8 + c;
            L.sliderY = 6;
            L.sliderW = L.side - c;
        }
    }
    return L;
}

// Builds all widgets for the container's present size and binds them to pick, which has to outlive
// them. Leading children are counted before anything is added, since the count marks where the
// picker's own widgets begin.
void PenInterface::CreateColorPicker(BaseWidget* container, ColorPickStruct* pick, bool popup, bool) {
    pick->LeadingChildren = CountLeadingChildren(container);
    // Handlers of an earlier build carry pointers to that build's widgets, so they are dropped
    // before new ones are added.
    DropCallbacks(container);
    container->AddCallback(EV_DRAW, UiCall(&UI::CheckPickerRefresh, pick), false);
    const bool docked = container->CheckIfInDockableHeader() != nullptr;
    BaseWidget* host = container;
    container->ClipChildren = true;
    if (popup) {
        container->AddCallback(EV_RESIZED, UiCall(&UI::SetPickerRefresh, pick), false);
        pick->PopUp = 1;
        if (!docked) {
            container->AddCallback(EV_DRAW, UiCall(&UI::HideSubmenu, container), false);
            // Only a popup outside a dock gets a frame of its own; in the other cases the widgets
            // go straight into the container.
            host = AddFrame(container, 0, 0, container->Width, container->Height, AppOptions::InterfaceColor);
        }
    } else {
        pick->PopUp = 0;
    }
    if (docked) AddTypeMenu(container, pick);
    else AddTypeTabs(host, pick);

    // Sizes are read once from the chosen host, so a new size takes effect only through a rebuild.
    const float W = host->Width, H = host->Height;
    const PickerLayout L = ComputePickerLayout(W, H, docked);
    BaseWidget* area = AddPlain(host, L.areaX, L.areaY, L.areaW, L.areaH);
    area->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::PickColorClick, pick), false);
    area->AddCallback(EV_RBUTTONDOWN, UiCall(&UI::PickColorClick, pick), false);
    area->AddCallback(EV_MOUSEMOVE, UiCall(&UI::PickColorMove, pick), false);
    area->AddCallback(EV_DRAW, UiCall(&UI::DrawPickColor, pick), false);
    area->SetHint("COLOR_PICKER_HINT");
    AddImageRow(host, pick, L.rowY, W);
    if (!L.flat) AddSwatchAndSliders(host, pick, L);
    if (popup && !docked) container->AllowResize(105, 600, 180, 600);
    // Comes last, when all children are in place.
    container->_setup_positions();
}
