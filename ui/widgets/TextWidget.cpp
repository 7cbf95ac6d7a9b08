/*
 * Draws a text with an optional check or radio mark, icon, shadow and hotkey, and changes the
 * marked value on a press. `Init` registers the callbacks, with `pre_click` before `click` because
 * `click` acts only when `Pressed` is set. The values belong to the caller: the widget keeps
 * pointers to them, which must stay valid while it is in use, and without them it is a plain
 * label. `draw` reads the values afresh, so changes made elsewhere show at the next drawing.
 */
#include "ui/widgets/TextWidget.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/KeyCodes.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <new>

namespace {
constexpr int kTextPoolBlock = 400;
}

void* TextWidget::PoolNew(std_OnePoolType& pool, std::size_t size) {
    // A class larger than the pool's blocks goes to the heap. `s_PoolBlock` records the outcome:
    // the block when it came from the pool, null for the heap.
    if (pool.GetQuantSize() <= 0 || size > static_cast<std::size_t>(pool.GetQuantSize())) {
        s_PoolBlock = nullptr;
        return ::operator new(size, std::nothrow);
    }
    void* block = pool.Allocate();
    s_PoolBlock = block;
    return block;
}

void TextWidget::operator delete(void* block) noexcept { BaseWidget::operator delete(block); }

// Being `noexcept`, it reports failure by returning null; `new` then skips the constructor and
// yields null. The pool is set up first, since `PoolNew` turns to the heap while the block size is
// 0.
void* TextWidget::operator new(std::size_t size) noexcept {
    InitTWPool(kTextPoolBlock);
    return PoolNew(TextWidget_Pool, size);
}

void TextWidget::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_PARENT(BaseWidget);
    REG_MEMBER(_str, Text);
    REG_MEMBER(_int, Align);
}

void TextWidget::reset_class(void* data) {
    auto* target = static_cast<TextWidget*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    target->BaseWidget::Init();
    target->Init();
}

void TextWidget::Init() {
    Text.Assign("");
    TextBoxHeight = 0;
    Align = 1;
    VAlign = 1;
    TextSize = 12;
    WrapWidth = 10000;
    RightMargin = LeftMargin = 0;
    RadioGroup = 0;
    TextColor = WidgetOptionsHooks::FontColor;
    ShadowColor = 0;
    Pressed = false;
    KeepTextColor = TextColorSet = false;
    CheckTarget = nullptr;
    RadioTarget = nullptr;
    RadioValue = 0;
    IconWidth = IconHeight = 0;
    IconTexture = -1;
    AddCallback(EV_DRAW, new wpcallback<TextWidget>(this, &TextWidget::draw), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<TextWidget>(this, &TextWidget::pre_click), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<TextWidget>(this, &TextWidget::click), true);
    PoolSize = PoolSizeOf(TextWidget_Pool);
    Cursor = 0;
}

void TextWidget::AssignIcon(int texture, int width, int height) {
    IconTexture = texture;
    IconWidth = width;
    IconHeight = height;
}

float TextWidget::GetRealHeight() {
    const float line = static_cast<float>(GetTextHeight());
    return IconTexture != -1 ? std::max(line, static_cast<float>(IconHeight)) : line;
}

// With text 60 wide and 12 high, a check mark and a 16 by 16 icon, this gives 60 + 18 + 18 = 96:
// the mark takes the real height, here the icon's, plus 2.
float TextWidget::GetRealWidth() {
    float w = static_cast<float>(GetTextWidth(Text.GetText()));
    if (CheckTarget != nullptr || RadioTarget != nullptr) w += GetRealHeight() + 2;
    if (IconTexture != -1) w += static_cast<float>(IconWidth + 2);
    return w;
}

bool TextWidget::draw() {
    if (!MouseOver) Pressed = false;
    const bool hasTarget = CheckTarget != nullptr || RadioTarget != nullptr;
    const char* text = Text.GetText();
    if (text[0] == 0 && !hasTarget) return false;
    char limited[256];
    // Widths above 9999 mean a single line, which is shortened to fit: 100 wide with margins of 5
    // leaves 88 pixels. `text` then points into the local buffer, which also limits its length.
    if (WrapWidth > 9999) {
        LimitString(text, limited, sizeof(limited),
                    static_cast<int>(Width) - 2 - RightMargin - LeftMargin);
        text = limited;
    }
    int measured = WrapWidth;
    // Measures without drawing: `measured` goes in as the wrap width and comes back as the text's
    // width.
    int th = DrawMultilineText(0, 0, text, TextSize, 0, measured, 0, Align, false);
    const float tw = static_cast<float>(measured);
    // An empty text beside a mark still counts as one line, so that the mark is placed properly.
    if (th == 0) th = GetTextHeight();
    const float box = TextBoxHeight != 0 ? TextBoxHeight : Height;
    float d = 0;
    if (VAlign == 1) d = (box - static_cast<float>(th)) / 2;
    else if (VAlign == 2) d = box - static_cast<float>(th);
    // An icon overrides `VAlign`: the text is centred on the icon's height.
    if (IconTexture != -1) d = static_cast<float>((IconHeight - th) / 2);
    const float x = ScreenX, y = ScreenY;
    float shift = 0;
    if (hasTarget) {
        bool on = CheckTarget != nullptr && *CheckTarget;
        if (RadioTarget != nullptr) on = *RadioTarget == RadioValue;
        // Cells 0 and 1 are the check mark off and on, 2 and 3 the radio mark; a chosen radio
        // entry gives 1 + 2 = 3.
        const int cell = (on ? 1 : 0) + ((RadioGroup != 0 || RadioTarget != nullptr) ? 2 : 0);
        DrawUserIcon(x, y + d + static_cast<float>(th / 2) - 8, GetCheckersTexture(), 16, cell, 0xFFFFFFFF);
        shift += 16;
    }
    if (IconTexture != -1) {
        DrawTexturedRect(x + static_cast<float>(LeftMargin) + shift, y, static_cast<float>(IconWidth),
                         static_cast<float>(IconHeight), IconTexture, IconTexture, 0, 0, 1, 1, 0xFFFFFFFF,
                         0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
        shift += static_cast<float>(IconWidth);
    }
    // Centred text 40 wide in a width of 100 without margins starts at 30, plus the room of mark
    // and icon.
    shift += Align != 0 ? (Width - static_cast<float>(LeftMargin + RightMargin) - tw) / 2 : 4;
    const float left = x + static_cast<float>(LeftMargin) + shift, top = y + d - 1;
    int wrap = WrapWidth;
    // The shadow is drawn first, one pixel left of and below the text. `wrap` is restored because
    // the call may change it.
    if (ShadowColor != 0) {
        DrawMultilineText(static_cast<int>(left) - 1, static_cast<int>(y + d), text, TextSize,
                          ShadowColor, wrap, 0, Align, true);
        wrap = WrapWidth;
    }
    const unsigned colour = (KeepTextColor || TextColorSet) ? TextColor : ModColor(TextColor);
    DrawMultilineText(static_cast<int>(left), static_cast<int>(top), text, TextSize, colour, wrap, 0,
                      Align, true);
    // The hotkey needs more than 30 spare pixels, which keeps it clear of the text.
    if (Align == 0 && text[0] != 0 && Width > tw + 30) {
        const char* hotkey = GetHotKeyHelper(this);
        if (hotkey != nullptr && hotkey[0] != 0) {
            const float right = x + Width - static_cast<float>(RightMargin) - 1;
            DrawText(right - static_cast<float>(GetTextWidth(hotkey)), y + d, ModColor(TextColor), hotkey);
        }
    }
    FlushText();
    return false;
}

bool TextWidget::pre_click() {
    Pressed = true;
    return false;
}

bool TextWidget::click() {
    // A plain label returns false here and leaves `Widgets::lPressed` as it is.
    if ((CheckTarget == nullptr && RadioTarget == nullptr) || !Pressed) return false;
    if (CheckTarget != nullptr) *CheckTarget = !*CheckTarget;
    if (RadioTarget != nullptr) *RadioTarget = RadioValue;
    // Listeners run when this value is already set but the others of the group still hold their
    // old ones.
    CallCallbacks(EV_VALUE_CHANGED);
    Widgets::lPressed = false;
    BaseWidget* parent = GetParentWidget();
    // Clears the siblings under the same parent; entries sharing a `RadioTarget` need no clearing,
    // as one number holds the choice.
    if (RadioGroup != 0 && parent != nullptr) {
        for (int i = 0; i < parent->SubWidgets.NValues; i++) {
            auto* other = dynamic_cast<TextWidget*>(parent->SubWidgets[i]);
            if (other != nullptr && other != this && other->RadioGroup == RadioGroup && other->CheckTarget != nullptr)
                *other->CheckTarget = false;
        }
    }
    return true;
}
