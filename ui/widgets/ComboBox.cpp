/*
 * Draws a closed field with an arrow and keeps it in step with a drop-down list and a bound
 * integer. AddLine gives a line an index counted over the shown lines, and the line's callback
 * passes that index to OnClick, which stores it, or the value it maps to, through Target. OnDraw
 * goes the other way: it reads Target back into Current and copies the text of that line into
 * Field. Target and Values are not deleted here, so they must stay valid while they are set.
 */
#include "ui/widgets/ComboBox.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "framework/core/Rct.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cstring>

namespace {
// The value at a list position: fixed entries first, then procedural ones; 0 past the end.
int ValueAt(Enumerator* values, int index) {
    if (index < 0 || index >= values->GetAmount()) return 0;
    return static_cast<int>(values->GetVal(index));
}
} // namespace

// The pointer is read as a BaseClass before it is narrowed, so data must hold the address of the
// BaseClass part. The set-up runs on target, bases first, so that the defaults in Init are applied
// last.
void ComboBox::reset_class(void* data) {
    auto* target = static_cast<ComboBox*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    target->BaseWidget::Init();
    target->TextMenu::Init();
    target->Init();
}

void ComboBox::Init() {
    Target = nullptr;
    Values = nullptr;
    ShowHolder = false;
    Current = 0;
    FixedText = nullptr;
    Field = new TextWidget;
    Field->KillCallback(EV_LBUTTONDOWN);
    Field->AddCallback(EV_LBUTTONUP, new wpcallback<BaseWidget>(Field, &BaseWidget::skip_lclick), true);
    Field->X = X;
    Field->Y = Y;
    Field->Width = Width;
    Field->Height = Height;
    AddSubWidget(Field);
    AddImportantWidget(&Field);
    Direction = 3;
    LineAlign = 0;
    FillParent = HighlightOnHover = false;
    OpenOnClick = true;
    LineTextSize = 12;
    Cursor = 0;
    Limit = -1;
    AddCallback(EV_DRAW, new wpcallback<ComboBox>(this, &ComboBox::OnDraw), true);
    // Half the view height, but at least 150: a height of 1080 gives 540, a height of 200 gives
    // 150.
    MaxMenuHeight = std::max(150, static_cast<int>(WidgetPaint::GetViewPort().height / 2));
}

namespace {
// A line of the list that takes an index: a shown, live text line (not the title strip).
TextWidget* IndexedLine(BaseWidget* c) {
    if (c == nullptr || !c->Visible || c->Dead || dynamic_cast<FrameWidget*>(c) != nullptr) return nullptr;
    return dynamic_cast<TextWidget*>(c);
}
} // namespace

int ComboBox::CountVisibleLines() {
    int n = 0;
    if (Holder == nullptr) return 0;
    for (int i = 0; i < Holder->SubWidgets.NValues; i++) {
        if (IndexedLine(Holder->SubWidgets[i]) != nullptr) n++;
    }
    return n;
}

// Hidden lines take no index, so the chosen line is counted among the shown ones.
TextWidget* ComboBox::LineAt(int index) {
    if (Holder == nullptr || index < 0) return nullptr;
    for (int i = 0; i < Holder->SubWidgets.NValues; i++) {
        TextWidget* line = IndexedLine(Holder->SubWidgets[i]);
        // The decrement runs just for lines that take an index. With a hidden line followed by A
        // and B, index 1 passes A and returns B.
        if (line != nullptr && index-- == 0) return line;
    }
    return nullptr;
}

TextWidget* ComboBox::AddLine(const char* id, const char* hint) {
    TextWidget* line = TextMenu::AddLine(id, hint, nullptr);
    line->TextSize = LineTextSize;
    // The hiding must come before the count on the next line. With three shown lines after the
    // addition, the callback carries 3 - 1 = 2, the same index LineAt uses.
    if (line->Text.GetText()[0] == '[') line->Visible = false;
    line->AddCallback(EV_LBUTTONDOWN, new wpcallback<ComboBox>(this, &ComboBox::OnClick, CountVisibleLines() - 1),
                      true);
    return line;
}

int ComboBox::GetElmCount() { return CountVisibleLines(); }

void ComboBox::ClearElements() {
    if (Holder == nullptr) return;
    for (int i = 0; i < Holder->Callbacks.NValues;) {
        // The probe serves the comparison alone: SameTarget recognises the matching callbacks
        // without a stored pointer to them.
        auto* probe = new wpcallback<BaseWidget>(Holder, &BaseWidget::_tmp_AssignScrollParams, nullptr);
        const bool same = Holder->Callbacks[i]->SameTarget(*probe);
        delete probe;
        if (same) {
            WBaseCallback* old = Holder->Callbacks[i];
            // The next callback slides into slot i, so i stays put; the old one is freed once the
            // list no longer refers to it.
            Holder->Callbacks.Del(i, 1);
            FreeWpc(old);
        } else {
            i++;
        }
    }
    Holder->DestroySubWidgets();
    HasScroller = false;
}

bool ComboBox::OnClick(int index) {
    // With a Limit of 3, index 2 is stored and index 3 leaves Current and Target alone, though
    // EV_VALUE_CHANGED still fires. The value is written before the callbacks run, so they read
    // the new one.
    if (Limit == -1 || index < Limit) {
        Current = index;
        if (Target != nullptr) *Target = Values != nullptr ? ValueAt(Values, index) : index;
    }
    if (Holder != nullptr) Holder->Visible = false;
    CallCallbacks(EV_VALUE_CHANGED);
    Widgets::lPressed = false;
    return true;
}

bool ComboBox::OnDraw() {
    const float x = ScreenX, y = ScreenY, w = Width, h = Height;
    DrawFrame(Rct{x + w - 15, y + 1, 15, h - 1}, -1, Rct{0, 0, 1, 1}, WidgetOptionsHooks::InterfaceColor,
              -22, 1, 1);
    const int arrow = GetDownArrow();
    DrawTexturedRect(x + w - 16, y + (h - 16) / 2, 16, 16, arrow, arrow, 0, 0, 1, 1, WidgetOptionsHooks::FontColor,
                     WidgetOptionsHooks::FontColor, WidgetOptionsHooks::FontColor, WidgetOptionsHooks::FontColor);
    const unsigned fill =
        MouseOver ? WidgetOptionsHooks::EditAreaBorderHighlightColor : WidgetOptionsHooks::EditAreaColor;
    rsRect(Rct{x, y, w - 16, h}, 0, fill);
    rsFrame(Rct{x, y, w, h}, 0, WidgetOptionsHooks::EditAreaBorderColor);
    rsFrame(Rct{x + w - 16, y, 16, h}, 0, WidgetOptionsHooks::EditAreaBorderColor);
    rsFlush(true, true, true, true);
    if (Field == nullptr) return false;
    Field->X = Field->Y = 0;
    Field->Width = w - 16;
    Field->Height = h;
    if (w - 16 < 1) {
        Field->Visible = false;
        return false;
    }
    Field->Visible = true;
    Field->TextSize = LineTextSize;
    // Target is read again at each draw that gets here, so a change made to the integer elsewhere
    // shows up. With values 4, 7, 7 and a target of 7 the first match wins and Current becomes 1;
    // without a match Current stays.
    if (Target != nullptr) {
        if (Values != nullptr) {
            for (int i = 0; i < Values->GetAmount(); i++) {
                if (ValueAt(Values, i) == *Target) {
                    Current = i;
                    break;
                }
            }
        } else {
            Current = *Target;
        }
    }
    // A non-empty FixedText wins over the chosen line. If neither gives a text, Field keeps the
    // one it has.
    const char* text = nullptr;
    if (FixedText != nullptr && FixedText[0] != 0) {
        text = FixedText;
    } else if (TextWidget* line = LineAt(Current)) {
        text = line->Text.GetText();
    }
    if (text != nullptr && std::strcmp(Field->Text.GetText(), text) != 0) Field->Text.Assign(text);
    return false;
}
