/*
 * Builds a column of controls for a reflected object and computes the hash that shows when such a
 * column is out of date. CreateControlWithBaseClass fills a Member from the marks in front of the
 * name; then either Compound walks the object's elements and comes back through Nested, or
 * SimpleMember picks a builder by class name. The builders append widgets to the parent, bind
 * their events to the shared MemberButtons object and return the height they used in the caller's
 * rect, which Compound adds up to place what follows. GetClassHW and ElementSum recurse through
 * Mix over members and elements without creating widgets.
 */
#include "ui/widgets/MemberPanel.h"

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/OneClassStorage.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/ObjBrowser.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

using Rect = WidgetPaint::Rect;

namespace {

// Height of one line of controls; most builders report it, or a sum based on it, as the space
// used.
constexpr float kRow = 18;
// From this width on, a label stands beside its control; below it, the builders that know both
// layouts put the label on a line above.
constexpr float kNarrowBelow = 250;
// Keeps the low 24 bits, so ANDing with it clears the alpha byte.
constexpr unsigned kAlphaMask = 0x00FFFFFF;

// The range record of float sliders: minimum, maximum, an unused word, display scale, inverse.
struct FloatSliderRange {
    // Slider casts the member's untyped extra pointer to this struct, so the order and types of
    // the fields must match the records that members supply.
    float Min, Max;
    // Holds the place between Max and Scale; removing it would shift the two fields after it.
    int Unused;
    float Scale;
    bool Inverse;
};
// Integer sliders have their own two-word record; reading one as FloatSliderRange would misread
// the bits and run past its end.
struct IntSliderRange {
    int Min, Max;
};

// Exact, case-sensitive comparison. Both pointers must be non-null, so callers replace or test a
// null view first.
bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

using MB = MemberPanelButtons;

// The argument types are deduced from both the method and the values, so they must agree exactly;
// a mismatch fails to compile. Pointers are passed on as they are, so the member's storage and
// name must outlive the control that uses them.
template <class... A>
WBaseCallback* Bind(bool (MB::*target)(A...), A... arguments) {
    return new wpcallback<MB>(&MemberButtons, target, arguments...);
}

void On(BaseWidget* w, unsigned event, WBaseCallback* callback) { w->AddCallback(event, callback, false); }

// Replaces the alpha byte and keeps the colour: 0xFF102030 with alpha 0x80 gives 0x80102030. Alpha
// is expected in 0 to 0xFF, as higher bits are shifted out.
unsigned WithAlpha(unsigned colour, unsigned alpha) { return (colour & kAlphaMask) | (alpha << 24); }

// The texture is requested at the first call and its id kept for the run, so IRS must be set up
// before a menu is built.
int RightArrow() {
    static const int texture = IRS->GetTextureID("textures\\RightArrow.dds", false);
    return texture;
}

// The theme is looked at once, at the first call; the id then stays that of the theme in force at
// that moment.
int Icons16() {
    static const int texture =
        IRS->GetTextureID(IsDark() ? "textures/dark/Icons16.tga" : "textures/light/Icons16.tga", false);
    return texture;
}

// What one call knows of its member.
struct Member {
    BaseWidget* Parent;
    // Refers to the caller's rect, so a builder that sets its height is returning a result, not
    // changing a private copy.
    Rect& R;
    const char* Name;  // prefixes removed
    std::string Hint;  // hint text id, "" for none
    BaseClass* Host;
    // For classes that cast directly this is the object itself, equal to Data, not a separate type
    // descriptor.
    BaseClass* Class;
    void* Data;
    // Its meaning depends on the class: a range record for sliders, the Enumerator for "_index",
    // and for "_str" its mere presence marks a file name.
    void* Extra;
    // Set from the marks before the name: '%' for Scaled, '#' for NoHint, '*' for LeftHeading, '!'
    // or '^' for ReadOnly.
    bool Scaled = false, NoHint = false, LeftHeading = false, ReadOnly = false;
    bool Wide = false;
    const char* LabelText = "";  // text id of the label; "" for none
    int Depth = 0;               // folder depth inside a folder tree, 0 outside
};

void Place(BaseWidget* w, float x, float y, float width, float height) {
    w->X = x;
    w->Y = y;
    w->Width = width;
    w->Height = height;
}

// The widget gets its position and size before it is attached, so the parent receives it already
// placed. The returned pointer is for further set-up; nothing here deletes it.
template <class W>
W* Add(Member& m, float x, float y, float width, float height) {
    W* w = new W;
    Place(w, x, y, width, height);
    m.Parent->AddSubWidget(w);
    return w;
}

void Hint(Member& m, BaseWidget* w) {
    if (!m.NoHint && !m.Hint.empty()) w->SetHint(m.Hint.c_str());
}

// Inside a folder tree the label is used as it stands, because it is not a text id there;
// elsewhere it is looked up. The height is left to the caller, who knows whether the control goes
// beside or below.
TextWidget* Label(Member& m, float x, float width, int align) {
    auto* label = Add<TextWidget>(m, x, m.R.y, width, kRow);
    label->Text.Assign(m.Depth > 0 ? m.LabelText : TextManager::GetText(m.LabelText));
    label->TextSize = 12;
    label->Align = align;
    Hint(m, label);
    return label;
}

// Takes the parent explicitly because the icon may sit inside a button, as in ClearButton, or
// directly in the panel, as in Method, which also binds events to the returned icon.
DrawTexRect* BaseIconCell(BaseWidget* parent, float x, float y, float w, float h, int cell, unsigned colour) {
    auto* icon = new DrawTexRect;
    icon->SetIcon(0, cell, 0, 0);
    icon->Color = colour;
    Place(icon, x, y, w, h);
    parent->AddSubWidget(icon);
    return icon;
}

// An 18 x 18 clear button with the base icon cell 0.
FrameWidget* ClearButton(Member& m, float x, float y) {
    auto* clear = Add<FrameWidget>(m, x, y, 18, 18);
    BaseIconCell(clear, 1, 0, 16, 17, 0, 0xFFB0B0B0);
    return clear;
}

void Delimiter(Member& m) {
    if (Is(m.Name, "D")) {
        auto* line = Add<FrameWidget>(m, m.R.x, m.R.y, m.R.width, 3);
        line->FrameTexture = -257;
        m.R.height = 4;
        return;
    }
    auto* heading = Add<TextWidget>(m, m.R.x, m.R.y, m.R.width, kRow);
    heading->Text.Assign(TextManager::GetText(m.Name));
    heading->TextSize = 12;
    heading->Align = m.LeftHeading ? 0 : 1;
    m.R.height = kRow;
}

// The caption comes from the name and not from LabelText, so a '$' mark does not hide it. The
// slider is handed the member's storage and works on it directly.
void Slider(Member& m, bool isFloat) {
    auto* slider = Add<SimpleSlider>(m, m.R.x, m.R.y, m.R.width, kRow);
    slider->Color = WidgetOptionsHooks::InterfaceColor;
    slider->Caption.Assign(TextManager::GetText(m.Name));
    slider->CaptionSize = 12;
    if (isFloat) {
        slider->FloatTarget = static_cast<float*>(m.Data);
        // Without a range record the slider keeps the limits it was constructed with.
        if (const auto* range = static_cast<const FloatSliderRange*>(m.Extra)) {
            slider->Min = range->Min;
            slider->Max = range->Max;
            slider->Scale = range->Scale;
            slider->Inverse = range->Inverse;
        }
    } else {
        slider->IntTarget = static_cast<int*>(m.Data);
        if (const auto* range = static_cast<const IntSliderRange*>(m.Extra)) {
            slider->Min = static_cast<float>(range->Min);
            slider->Max = static_cast<float>(range->Max);
        }
    }
    // With arrows the slider starts 2 higher and is 24 tall, otherwise it is 22 tall. The reported
    // height is 22 in both cases, so the rows below do not shift with the style.
    if (slider->ArrowStyle) {
        slider->Y -= 2;
        slider->Height += 6;
    } else {
        slider->Height += 4;
    }
    slider->Width += 5;
    m.R.height = 22;
    Hint(m, slider);
    On(slider, EV_VALUE_CHANGED, Bind(&MB::OnChange, m.Host, m.Class, m.Data, m.Extra, m.Name));
}

// At width 300 the label takes 180, the button 102 and the clear button 18, all on one line. At
// width 200 the label fills the first line, and a button of 182 plus the clear button fill the
// second, for a height of 36.
void Texture(Member& m) {
    int* id = static_cast<int*>(m.Data);
    FrameWidget* button;
    if (m.Wide) {
        const float labelW = std::floor(m.R.width * 0.6f);
        Label(m, m.R.x, labelW, 0);
        button = Add<FrameWidget>(m, m.R.x + labelW, m.R.y, m.R.width - labelW - 18, kRow);
        m.R.height = kRow;
    } else {
        Label(m, m.R.x, m.R.width, 1);
        button = Add<FrameWidget>(m, m.R.x, m.R.y + kRow, m.R.width - 18, kRow);
        m.R.height = 36;
    }
    button->HoverColor = WidgetOptionsHooks::HighlightColor;
    Hint(m, button);
    FrameWidget* clear = ClearButton(m, button->X + button->Width, button->Y);
    clear->FrameStyle = -2;
    clear->SetHint("CLEAR_TEXTURE_HINT");
    // The texture's name is assigned on the draw event from the id in storage, so a change made
    // elsewhere shows without rebuilding the panel.
    On(button, EV_DRAW, Bind(&MB::AssignTexName, id));
    On(button, EV_LBUTTONDOWN, Bind(&MB::SelectTexture, id));
    On(clear, EV_LBUTTONDOWN, Bind(&MB::CancelTexture, id));
}

// The font handlers are bound without the member's storage, unlike those of the other kinds, so
// Data plays no part here.
void Font(Member& m) {
    FrameWidget* button;
    if (m.Wide) {
        const float half = std::floor(m.R.width * 0.5f);
        Label(m, m.R.x, half, 0);
        button = Add<FrameWidget>(m, m.R.x + half, m.R.y, m.R.width - half, kRow);
        m.R.height = kRow;
    } else {
        Label(m, m.R.x, m.R.width, 1);
        button = Add<FrameWidget>(m, m.R.x, m.R.y + kRow, m.R.width, kRow);
        m.R.height = 36;
    }
    button->HoverColor = WidgetOptionsHooks::HighlightColor;
    Hint(m, button);
    On(button, EV_DRAW, Bind(&MB::AssignFontName));
    On(button, EV_LBUTTONDOWN, Bind(&MB::SelectFont));
}

// There is no two-line layout for colours: a named one gives 60% of the width to its label
// whatever the width, and one without a label uses all of it for the button.
void Colour(Member& m) {
    const bool named = m.LabelText[0] != '\0';
    const float labelW = named ? std::floor(m.R.width * 0.6f) : 0;
    if (named) Label(m, m.R.x, labelW, 0);
    auto* button = Add<FrameWidget>(m, m.R.x + labelW, m.R.y, m.R.width - labelW, kRow);
    Hint(m, button);
    unsigned* colour = static_cast<unsigned*>(m.Data);
    On(button, EV_DRAW, Bind(&MB::AssignBtColor, colour));
    On(button, EV_LBUTTONDOWN, Bind(&MB::SelectColor, colour));
    m.R.height = kRow;
}

// Used by the icon-like flags, which have no CheckTarget; the handler therefore gets the storage
// along with the host and name.
void BoolClick(Member& m, BaseWidget* w) {
    On(w, EV_LBUTTONDOWN, Bind(&MB::OnBoolClick, m.Host, m.Class, m.Data, m.Extra, m.Name));
}

// The name alone decides the look. The icon forms also narrow the rect's width to what they
// occupy, which matters to direct callers; Nested hands back just the height.
void Bool(Member& m) {
    bool* value = static_cast<bool*>(m.Data);
    const float side = kRow;
    m.R.height = kRow;
    if (std::strstr(m.Name, "DependsOnPressure") != nullptr) {
        auto* toggle = Add<FrameWidget>(m, m.R.x, m.R.y, side, side);
        toggle->Color = WithAlpha(WidgetOptionsHooks::InterfaceColor, 0x80);
        auto* icon = new DrawTexRect;
        icon->SetIcon(Icons16(), 0, 4, 4);
        icon->Color = 0xC0FFFFFF;
        Place(icon, 1, 1, 16, 16);
        toggle->AddSubWidget(icon);
        Hint(m, toggle);
        On(toggle, EV_DRAW, Bind(&MB::OnPenPaint, value));
        BoolClick(m, toggle);
        m.R.width = side;
    } else if (Is(m.Name, "OpenState")) {
        auto* expander = Add<FrameWidget>(m, m.R.x + 4, m.R.y + 4, side - 8, side - 8);
        expander->Color = WithAlpha(WidgetOptionsHooks::InterfaceColor, 0x80);
        Hint(m, expander);
        On(expander, EV_DRAW, Bind(&MB::DrawNodeB, value));
        BoolClick(m, expander);
        m.R.width = 16;
    } else if (Is(m.Name, "Visible") || Is(m.Name, "Locked") || Is(m.Name, "VoxSurf")) {
        // The row is 18 high, so the icon is cut to 16 and moved down by (18 - 16) / 2 = 1 to stay
        // centred.
        float size = side, top = m.R.y;
        if (size > 16) {
            top += (size - 16) / 2;
            size = 16;
        }
        auto* toggle = Add<DrawTexRect>(m, m.R.x, top, size, size);
        Hint(m, toggle);
        const int kind = Is(m.Name, "Visible") ? 1 : Is(m.Name, "VoxSurf") ? 2 : 0;
        On(toggle, EV_DRAW, Bind(&MB::OnBoolPaint, value, kind));
        // OnBoolPaint has no widget parameter, so the toggle is made the current widget for this
        // direct call and the previous one is put back. This gives the icon its state before the
        // first draw event.
        BaseWidget* saved = BaseWidget::CurrentWidget;
        BaseWidget::CurrentWidget = toggle;
        MemberButtons.OnBoolPaint(value, kind);
        BaseWidget::CurrentWidget = saved;
        BoolClick(m, toggle);
        m.R.width = size;
    } else {
        auto* box = Add<TextWidget>(m, m.R.x, m.R.y, m.R.width, kRow);
        box->CheckTarget = value;
        box->Align = 0;
        box->TextSize = 12;
        box->Text.Assign(TextManager::GetText(m.Name));
        // A name such as "Mode::3" puts the box in radio group 3. If no digits follow the colons,
        // atoi yields 0.
        if (const char* group = std::strstr(m.Name, "::")) box->RadioGroup = std::atoi(group + 2);
        Hint(m, box);
        On(box, EV_LBUTTONDOWN, Bind(&MB::OnChange, m.Host, m.Class, m.Data, m.Extra, m.Name));
    }
}

// A member without an Enumerator, or with an empty one, gets no control and takes no height.
void Index(Member& m) {
    auto* values = static_cast<Enumerator*>(m.Extra);
    if (values == nullptr || values->GetAmount() < 1) {
        m.R.height = 0;
        return;
    }
    const bool named = m.LabelText[0] != '\0';
    float labelW = 0, y = m.R.y;
    if (named && m.Wide) {
        labelW = std::floor(m.R.width * 0.6f);
        Label(m, m.R.x, labelW, 0);
    } else if (named) {
        Label(m, m.R.x, m.R.width, 1);
        y += kRow;
    }
    // Beside a label the combo starts one unit early and is one wider, so it overlaps the label's
    // edge: at width 300 the label takes 180, and the combo starts at 179 with a width of 121.
    const float x = m.Wide && named ? m.R.x + labelW - 1 : m.R.x;
    const float width = m.Wide && named ? m.R.width - labelW + 1 : m.R.width;
    auto* combo = Add<ComboBox>(m, x, y - 1, width, kRow + 1);
    combo->Values = values;
    combo->Target = static_cast<int*>(m.Data);
    combo->LineTextSize = 12;
    combo->Color = WidgetOptionsHooks::InterfaceColor;
    for (int i = 0; i < values->GetAmount(); i++) {
        const char* text = values->GetStr(i);
        // A line shown as it stands (a layer's name, a number) is no text id and has no hint.
        const std::string hint = TextMenu::ShownAsItStands(text) ? std::string() : std::string(text) + "_HINT";
        combo->AddLine(text, hint.empty() ? nullptr : hint.c_str());
    }
    Hint(m, combo);
    On(combo, EV_VALUE_CHANGED, Bind(&MB::OnChange, m.Host, m.Class, m.Data, m.Extra, m.Name));
    // In the narrow layout the label line of 18 and the combo of 19 are rounded up to 38; on a
    // single line the height is 20.
    m.R.height = named && !m.Wide ? 38 : 20;
}

// A name containing "::DeleteElm" becomes an icon, other methods a captioned button. Row later
// measures that button's caption, which is why the text and its size are set here at once.
void Method(Member& m) {
    if (std::strstr(m.Name, "::DeleteElm") != nullptr) {
        DrawTexRect* icon = BaseIconCell(m.Parent, m.R.x, m.R.y, m.R.width, kRow, 3, 0x80FFFFFF);
        Hint(m, icon);
        On(icon, EV_DRAW, Bind(&MB::MouseOver));
        On(icon, EV_LBUTTONDOWN, Bind(&MB::CallFunction, m.Class, m.Data, m.Extra));
    } else {
        auto* button = Add<FrameWidget>(m, m.R.x, m.R.y, m.R.width, kRow);
        button->Text.Assign(TextManager::GetText(m.Name));
        button->TextSize = 12;
        button->HoverColor = 0xFFBBBBBB;
        // Row blanks this name again before it destroys the button.
        button->Name.Assign("$");
        button->Name.Add(m.Name);
        Hint(m, button);
        On(button, EV_LBUTTONDOWN, Bind(&MB::CallFunction, m.Class, m.Data, m.Extra));
    }
    m.R.height = kRow;
}

// The generic case: a label and a field showing the member's text form.
void LabelAndField(Member& m) {
    const bool isStr = Is(m.Class->GetClassName(), "_str");
    // An extra pointer on a string marks it as a file name, which adds the picker, dropping,
    // clearing and the open commands.
    const bool file = isStr && m.Extra != nullptr;
    bool wide = m.Wide;
    float labelW = 0;
    bool below = false;
    if (m.LabelText[0] == '\0') {
        Label(m, m.R.x, 0, wide ? 0 : 1);
    } else {
        // The label is created at full width first, because its real text width can be measured
        // only once the text and size are set. It is then narrowed or left on its own line.
        TextWidget* label = Label(m, m.R.x, m.R.width, 0);
        // At width 240 the limit is 116: a text 100 wide stays beside the field, with 144 set
        // aside for it, while one 130 wide goes above. A narrow file name goes above in either
        // case, to leave room for the path.
        const bool fitsHalf = label->GetRealWidth() <= m.R.width / 2 - 4;
        if (wide || (fitsHalf && !file)) {
            wide = true;
            labelW = std::floor(m.R.width * 0.6f);
            label->Width = labelW;
        } else {
            label->Align = 1;
            below = true;
        }
    }
    TextWidget* field;
    if (m.ReadOnly) {
        field = new TextWidget;
    } else {
        auto* edit = new FrameWidget;
        edit->FrameTexture = -258;
        edit->KeepTextColor = true;
        edit->TextColor = WidgetOptionsHooks::FontColor;
        edit->Color = WidgetOptionsHooks::EditAreaColor;
        edit->HoverColor = WidgetOptionsHooks::EditAreaBorderHighlightColor;
        field = edit;
    }
    field->TextSize = 12;
    if (below) Place(field, m.R.x, m.R.y + kRow, m.R.width, kRow);
    else Place(field, m.R.x + labelW, m.R.y + 1, m.R.width - labelW + 1, kRow);
    m.Parent->AddSubWidget(field);
    m.R.height = below ? 36 : wide ? 20 : kRow;
    Hint(m, field);
    // The shown text is refreshed on the draw event from storage. A '%' mark selects the float
    // handlers here and for the click below, and the two must stay paired so that display and
    // input use the same form.
    if (m.Scaled) On(field, EV_DRAW, Bind(&MB::AssignFloatBtMessage, m.Class, m.Data, m.Extra));
    else On(field, EV_DRAW, Bind(&MB::AssignBtMessage, m.Class, m.Data, m.Extra));
    if (file) {
        On(field, EV_LBUTTONDOWN, Bind(&MB::FindFile, m.Class, m.Data, m.Extra));
        On(field, EV_DROP_FILE, Bind(&MB::DropFile, m.Class, m.Data, m.Extra));
        // Makes room for the clear button: the field is 18 high, so it gives up 18 of its width.
        field->Width -= field->Height;
        FrameWidget* clear = ClearButton(m, field->X + field->Width, field->Y);
        On(clear, EV_LBUTTONDOWN, Bind(&MB::ClearStr, m.Class, m.Data, m.Extra));
        // Added straight to the field's hint, so the line about extra options is there even when
        // the member itself has no hint.
        field->Hint.Add("\n");
        field->Hint.Add(TextManager::GetText("EXTRA_OPTIONS"));
        FrameWidget* panel = field->AssignPropPanel(true);
        // The panel and each of its entries may be null; the commands are then simply left out.
        if (panel != nullptr) {
            if (FrameWidget* open = panel->AddPropPanelElement(TextManager::GetText("OPEN_FILE"), "", false))
                On(open, EV_LBUTTONDOWN, Bind(&MB::OpenFile, m.Class, m.Data, m.Extra));
            if (FrameWidget* folder =
                    panel->AddPropPanelElement(TextManager::GetText("OPEN_CONTAINING_FOLDER"), "", false))
                On(folder, EV_LBUTTONDOWN, Bind(&MB::OpenFolder, m.Class, m.Data, m.Extra));
        }
    } else if (!m.ReadOnly) {
        if (m.Scaled)
            On(field, EV_LBUTTONDOWN, Bind(&MB::TypeFloatMessage, m.Host, m.Class, m.Data, m.Extra, m.Name));
        else On(field, EV_LBUTTONDOWN, Bind(&MB::TypeMessage, m.Host, m.Class, m.Data, m.Extra, m.Name));
    }
}

// The order of the tests matters: named classes come before the method test, and the label with a
// field is the last resort. A member named like its own class, or whose class name has a dot,
// takes no space. The cast of the host to FolderRoot holds because Depth rises above 0 only under
// such a host.
void SimpleMember(Member& m) {
    const char* kind = m.Class->GetClassName();
    if (Is(kind, "Delimiter")) Delimiter(m);
    else if (Is(kind, "CtrlFSlider")) Slider(m, true);
    else if (Is(kind, "CtrlISlider")) Slider(m, false);
    else if (Is(kind, "_TextureID")) Texture(m);
    else if (Is(kind, "_WinFont")) Font(m);
    else if (Is(kind, "_color")) Colour(m);
    else if (Is(kind, "_bool")) Bool(m);
    else if (Is(kind, "_index")) Index(m);
    else if (m.Class->CheckIfFunction()) Method(m);
    else if (Is(kind, "_str") && m.Depth > 0)
        m.R.height = AddFolderEntryLine(m.Parent, m.R.x, m.R.y, m.R.width, m.Depth, static_cast<FolderRoot*>(m.Host));
    else if (Is(kind, m.Name) || std::strchr(kind, '.') != nullptr) m.R.height = 0;
    else LabelAndField(m);
}

// Lets the host see, drag and accept the controls this call added (from child `first` on).
void ConnectDragAndDrop(Member& m, int first) {
    // A top-level object has no host to ask.
    if (m.Host == nullptr) return;
    BaseWidget* parent = m.Parent;
    // Read before the host is called, so widgets it may add in OnCreateControl are not wired
    // below.
    const int last = parent->SubWidgets.NValues;
    if (m.Host->CheckDirectCasting())
        for (int i = first; i < last; i++) m.Host->OnCreateControl(m.Name, parent->SubWidgets[i]);
    const bool drag = m.Host->CanBeDragged(m.Name);
    const bool accept = m.Host->CanAcceptDrag(m.Name);
    for (int i = first; i < last; i++) {
        BaseWidget* w = parent->SubWidgets[i];
        if (drag) {
            w->AllowMotion(w, false);
            On(w, EV_MOVE_START, Bind(&MB::OnStartDrag, m.Host, m.Name));
            On(w, EV_MOVE_END, Bind(&MB::OnEndDrag, m.Host, m.Name));
            // A widget holds one drag record, so an earlier one is freed before it is replaced.
            delete w->DragRecord;
            w->DragRecord = new DragMetadata(m.Host, m.Name);
        }
        if (accept) On(w, EV_DROP_WIDGET, Bind(&MB::OnAcceptDrag, m.Host, m.Name));
    }
}

struct Element {
    BaseClass* Class;
    void* Data;
    void* Extra;
    const char* View;
};

Element GetElement(BaseClass* owner, void* data, int i) {
    return Element{owner->GetEditableElementClass(i, data, 7), owner->GetEditableElementData(i, data, 7),
                   owner->GetEditableElementExtra(i, data, 7),
                   owner->GetEditableElementView(i, data, owner->GetClassName(), 7)};
}

// Class and data are tested first, so the owner is asked about visibility only for an element that
// exists. The index must be the one the element was fetched with.
bool Shown(BaseClass* owner, void* data, int i, const Element& e) {
    return e.Class != nullptr && e.Data != nullptr && !owner->CheckIfElementInvisible(i, data, 7);
}

// Works on a rect of its own, so indenting inside the nested call does not move the caller's
// column. The owner becomes the host of the new controls.
float Nested(BaseWidget* parent, float x, float y, float width, BaseClass* owner, const Element& e) {
    Rect cell{x, y, width, kRow};
    CreateControlWithBaseClass(parent, cell, e.View, owner, e.Class, e.Data, e.Extra);
    return cell.height;
}

// A row of `cells` elements after the delimiter at `at`; returns the height used and moves `at`
// to the last element it consumed.
float Row(BaseWidget* parent, const Rect& r, float y, BaseClass* owner, void* data, int n, int& at,
          const int (&weights)[9], int cells) {
    // Hidden elements count as consumed too, and the number is capped at what is left, so a row at
    // the end of the list may have fewer elements than cells.
    const int first = at + 1;
    const int count = std::max(0, std::min(cells, n - first));
    at += count;
    if (count == 0) return 0;
    int total = 0;
    // Weights of all the cells are summed even if elements run out, which leaves the rest of the
    // row empty instead of stretching the others.
    for (int k = 0; k < cells; k++) total += weights[k];
    const int before = parent->SubWidgets.NValues;
    float height = 0;
    bool allMethods = true, overflow = false;
    int sum = 0;
    float left = std::trunc(r.x);
    for (int k = 0; k < count; k++) {
        sum += weights[k];
        // Edges come from the running sum, not from rounded widths, so cells meet without gaps:
        // three equal cells in a width of 100 end at 33, 66 and 100.
        const float right = std::trunc(r.x + static_cast<float>(sum) * r.width / static_cast<float>(total));
        const Element e = GetElement(owner, data, first + k);
        if (Shown(owner, data, first + k, e)) {
            const bool method = e.Class->CheckIfFunction();
            allMethods = allMethods && method;
            const int made = parent->SubWidgets.NValues;
            height = std::max(height, Nested(parent, left, y, right - left, owner, e));
            // The method's own widget is the first one it added. One that is not a FrameWidget,
            // and so has no caption to measure, cannot force the split into lines.
            if (method && parent->SubWidgets.NValues > made) {
                auto* button = dynamic_cast<FrameWidget*>(parent->SubWidgets[made]);
                if (button != nullptr && button->GetRealWidth() > button->Width) overflow = true;
            }
        }
        // Moves on for hidden elements as well, so they leave an empty cell and the others keep
        // their places.
        left = right;
    }
    // Only a row made up purely of methods is rebuilt, and only if at least one caption is too
    // wide. A row that added nothing takes no height.
    if (!(allMethods && overflow)) return parent->SubWidgets.NValues > before ? height : 0;
    // Captions that do not fit: the row becomes one full-width line per element.
    for (int i = before; i < parent->SubWidgets.NValues; i++) {
        // The loop goes up by index, so it relies on Destroy leaving the list's entries in place.
        // The replacements are appended after it.
        parent->SubWidgets[i]->Name.Assign("");
        parent->SubWidgets[i]->Destroy();
    }
    float lines = 0;
    for (int k = 0; k < count; k++) {
        const Element e = GetElement(owner, data, first + k);
        if (Shown(owner, data, first + k, e)) lines += Nested(parent, r.x, y + lines, r.width, owner, e);
    }
    return lines;
}

// A label opening a menu of the methods up to "@ENDMENU"; moves `at` past them.
void Menu(BaseWidget* parent, const Rect& r, float y, BaseClass* owner, void* data, int n, int& at,
          const Element& head) {
    auto* label = new TextWidget;
    Place(label, r.x, y, r.width, kRow);
    // Skips the six characters of "@MENU ", which Compound has already matched, so the view is not
    // null here.
    label->Text.Assign(TextManager::GetText(head.View + 6));
    label->Align = 0;
    label->TextSize = 12;
    parent->AddSubWidget(label);
    auto* arrow = new DrawTexRect(RightArrow(), 0, 1, 1);
    Place(arrow, r.width - 20, 1, 16, 16);
    arrow->Color = WidgetOptionsHooks::FontColor;
    label->AddSubWidget(arrow);
    auto* menu = new TextMenu(1, 0, head.View);
    menu->Direction = 1;
    menu->OpenOnClick = false;
    label->AddSubWidget(menu);
    // Looks one element ahead. A missing class ends the menu without being consumed, so Compound
    // goes on from it; "@ENDMENU" is consumed. Without an end mark the menu takes everything up to
    // the last element.
    while (at + 1 < n) {
        const Element e = GetElement(owner, data, at + 1);
        if (e.Class == nullptr) break;
        ++at;
        if (e.View != nullptr && Is(e.View, "@ENDMENU")) break;
        if (e.Class->CheckIfFunction()) {
            const std::string hint = std::string(e.View != nullptr ? e.View : "") + "_HINT";
            TextWidget* line = menu->AddLine(e.View, hint.c_str());
            if (line != nullptr) On(line, EV_LBUTTONDOWN, Bind(&MB::CallFunction, e.Class, e.Data, e.Extra));
        } else {
            // Anything that is not a method serves as a separator line.
            menu->AddSeparator();
        }
    }
}

void Compound(BaseWidget* parent, Rect& r, BaseClass* owner, void* data, int n, int depth) {
    if (!owner->CheckDirectCasting()) return;
    float y = r.y;
    // Row and Menu move the index to the last element they used, so the loop's own increment lands
    // on the next free one.
    for (int i = 0; i < n; i++) {
        const Element e = GetElement(owner, data, i);
        if (!Shown(owner, data, i, e)) continue;
        const char* view = e.View != nullptr ? e.View : "";
        if (Is(e.Class->GetClassName(), "FolderRoot")) {
            auto* entry = static_cast<FolderRoot*>(e.Data);
            // The tree node is placed at the entry's own line before its controls, and takes no
            // height of its own.
            if (entry->IsFolder) AddFolderTreeNode(parent, r.x, y, depth, entry);
        }
        int weights[9];
        int cells = 0;
        // A view such as "10" is accepted with zero cells: Row then consumes nothing and the
        // delimiter takes no space.
        if (Is(e.Class->GetClassName(), "Delimiter") && ParseRowWeights(view, weights, cells)) {
            y += Row(parent, r, y, owner, data, n, i, weights, cells);
        } else if (Is(view, "@NaviControl@") && e.Extra != nullptr) {
            if (WidgetMemberHooks::CreateExtraNavy)
                WidgetMemberHooks::CreateExtraNavy(parent, static_cast<int>(r.x), static_cast<int>(y), 32, e.Extra);
            // The space is kept even when no hook is installed, so the layout below stays the
            // same.
            y += 32;
        } else if (std::strncmp(view, "@MENU ", 6) == 0) {
            Menu(parent, r, y, owner, data, n, i, e);
            // Just the label takes space in the column; the methods live in the menu.
            y += kRow;
        } else {
            y += Nested(parent, r.x, y, r.width, owner, e);
        }
    }
    r.height = y - r.y;
}

// Adds `h` to the hash with wrapping 32-bit arithmetic.
void Mix(std::uint32_t& h, int i, void* address, BaseClass* c) {
    // For directly casting classes the address is the object, so it is asked for its own shape
    // instead of the class entry that led to it.
    BaseClass* shape = c->CheckDirectCasting() ? static_cast<BaseClass*>(address) : c;
    // Uses the low 32 bits of the address. At index 0 the product is 0, so there only the nested
    // hash counts.
    h += static_cast<std::uint32_t>(i) * static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
    h += static_cast<std::uint32_t>(GetClassHW(shape, address));
}

// Three elements and a mask of 1 give 3 + 1, plus the indices 0 + 1 + 2, so 7 before the nested
// hashes are mixed in.
std::uint32_t ElementSum(BaseClass* object, void* data, std::uint32_t mask) {
    const int e = object->GetAmountOfEditableElements(data, 7);
    std::uint32_t h = static_cast<std::uint32_t>(e) + mask;
    for (int i = 0; i < e; i++) {
        BaseClass* c = object->GetEditableElementClass(i, data, 7);
        void* a = object->GetEditableElementData(i, data, 7);
        // An element that is the object itself is not followed, or the recursion through Mix and
        // GetClassHW would not end.
        if (c != nullptr && a != nullptr && !(c == object && a == data)) Mix(h, i, a, c);
        h += static_cast<std::uint32_t>(i);
    }
    return h;
}

} // namespace

bool ParseRowWeights(const char* view, int (&weights)[9], int& cells) {
    const std::size_t length = view != nullptr ? std::strlen(view) : 0;
    if (length == 0 || std::strspn(view, "0123456789") != length) return false;
    if (std::strspn(view, "0") == length) return false;
    // The last digit is at most 9, which is what the size of the weights array relies on.
    cells = view[length - 1] - '0';
    for (int k = 0; k < cells; k++) {
        const int at = static_cast<int>(length) - 2 - k;
        // For "203" the three cells get 1 for the digit 0, then 2, then 1 for the digit that is
        // missing.
        const int digit = at >= 0 ? view[at] - '0' : 1;
        weights[k] = digit == 0 ? 1 : digit;
    }
    return true;
}

// Works in a fixed order: settle the class and data, read the marks, indent, then build. The rect
// passed in is changed by the indent as well as by the height.
void CreateControlWithBaseClass(BaseWidget* parent, Rect& rect, const char* name, BaseClass* host,
                                BaseClass* memberClass, void* data, void* extra) {
    if (memberClass == nullptr || parent == nullptr) {
        rect.height = 0;
        return;
    }
    // A directly casting class and its data are one object, so whichever is given stands for both
    // and the two agree from here on.
    if (memberClass->CheckDirectCasting()) {
        if (data == nullptr) data = memberClass;
        else memberClass = static_cast<BaseClass*>(data);
    }
    if (name == nullptr) name = "";
    Member m{parent, rect, name, std::string(), host, memberClass, data, extra};
    if (name[0] == '%') {
        m.Scaled = true;
        ++name;
    }
    // Built after '%' is removed but before the other marks are, so "%Size" gives "Size_HINT"
    // while "^Size" gives "^Size_HINT".
    if (name[0] != '\0') m.Hint = std::string(name) + "_HINT";
    const int n = memberClass->GetAmountOfEditableElements(data, 7);
    // Judged before the indent: a width of 260 at level 1 stays in the wide layout although 244
    // remain.
    m.Wide = rect.width >= kNarrowBelow;
    if (extra != nullptr && Is(memberClass->GetClassName(), "ObjBrowser")) {
        auto* browser = static_cast<ObjBrowser*>(data);
        // The extra pointer is taken as the start path while the browser's root has none; a
        // browser that already has a root keeps it.
        if (browser->Root.Path.GetLength() == 0) {
            browser->EnsureRead(static_cast<const char*>(extra));
            extra = nullptr;
            m.Extra = nullptr;
        }
    }
    if (host != nullptr && host->CheckDirectCasting()) {
        const int level = host->GetElementLevel(name);
        rect.x += 16.0f * static_cast<float>(level);
        rect.width -= 16.0f * static_cast<float>(level);
    }
    if (host != nullptr && Is(host->GetClassName(), "FolderRoot")) m.Depth = static_cast<FolderRoot*>(host)->Depth + 1;
    // Marks are read once each in the order % # * $ ! ^, so "#$Size" works but in "$#Size" the '#'
    // would remain in the name. '!' makes the field read-only and drops the label; '^' keeps it.
    if (name[0] == '#') {
        m.NoHint = true;
        ++name;
    }
    if (name[0] == '*') {
        m.LeftHeading = true;
        ++name;
    }
    bool labelled = true;
    if (name[0] == '$') {
        labelled = false;
        ++name;
    }
    if (name[0] == '!') {
        m.ReadOnly = true;
        labelled = false;
        ++name;
    }
    if (name[0] == '^') {
        m.ReadOnly = true;
        ++name;
    }
    m.Name = name;
    m.LabelText = labelled ? name : "";
    // Children from this index on belong to this member, which is how ConnectDragAndDrop finds
    // them.
    const int first = parent->SubWidgets.NValues;
    // No drag wiring for the compound as a whole: its elements come back through this function and
    // are wired there one by one.
    if (n > 0) {
        Compound(parent, rect, memberClass, data, n, m.Depth);
        return;
    }
    if (data == nullptr) {
        rect.height = 0;
        return;
    }
    SimpleMember(m);
    ConnectDragAndDrop(m, first);
}

int GetClassHW(BaseClass* object, void* data) {
    if (object == nullptr) return 0;
    // The member list is registered on first use; the hash must not change with that.
    object->GetAmountOfElements();
    const std::uint32_t mask = object->GetClassMask();
    OneClassStorage* storage = object->GetClassStorage();
    const int count = storage != nullptr ? storage->Members.NValues : 0;
    // A FolderRoot with exactly two members is hashed through its element list, like an object
    // with no member list.
    const bool folderPair = count == 2 && Is(object->GetClassName(), "FolderRoot");
    if (count > 0 && !folderPair) {
        std::uint32_t h = mask;
        for (int i = 0; i < count; i++) {
            OneClassMemberStorage* member = storage->Members[i];
            // Members outside the object's mask add nothing, so a change of mask alters both the
            // starting value and the set of members summed.
            if ((member->Mask & mask) == 0) continue;
            h += static_cast<std::uint32_t>(i + 1);
            // A member reached through getters has no address of its own.
            void* a = member->IsProperty() || data == nullptr ? nullptr : member->ValueAddress(data);
            // A first member can share the object's address; for a directly casting class that
            // would hash the same object again without end.
            if (a != nullptr && member->Class != nullptr && !(a == data && member->Class->CheckDirectCasting()))
                Mix(h, i, a, member->Class);
        }
        return static_cast<int>(h);
    }
    // The mask is already in the element sum and is added a second time here. With no elements and
    // a mask of 1 the result is 1 + 1 + 100 = 102.
    return static_cast<int>(mask + ElementSum(object, data, mask) + 100);
}

// Goes straight to the element list and does not look at the stored members, so it can differ from
// GetClassHW for the same object.
int GetClassHW2(BaseClass* object, void* data) {
    if (object == nullptr) return 0;
    const std::uint32_t mask = object->GetClassMask();
    return static_cast<int>(ElementSum(object, data, mask) + mask + 100);
}
