/*
 * Draws a frame behind a text and picks the colours of both from the hover and selection state.
 * `Init` registers the frame's `draw` ahead of the text's on EV_DRAW, so the `TextColor` chosen
 * while drawing the frame is in place when the text follows. Frames under the mouse also add their
 * rectangle to the shared `FrameRects`.
 */
#include "ui/widgets/FrameWidget.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/render/DrawFrame.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

namespace {
constexpr int kFramePoolBlock = 440;

// Joins the top byte of one colour to the lower three of another: 0x80112233 and 0xFF445566 give
// 0x80445566.
unsigned WithAlphaOf(unsigned alphaSource, unsigned colourSource) {
    return (alphaSource & 0xFF000000u) | (colourSource & 0x00FFFFFFu);
}
} // namespace

void FrameWidget::operator delete(void* block) noexcept { BaseWidget::operator delete(block); }

// The pool is set up ahead of the allocation, whichever frame widget comes first. As the operator
// is noexcept, a null result makes the new expression skip the constructor and yield null.
void* FrameWidget::operator new(std::size_t size) noexcept {
    InitFWPool(kFramePoolBlock);
    return PoolNew(FrameWidget_Pool, size);
}

void FrameWidget::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_PARENT(BaseWidget);
    REG_MEMBER(_int, FrameTexture);
    REG_MEMBER_EX(_float, uv.x, "uv.x", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, uv.y, "uv.y", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, uv.w, "uv.w", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, uv.h, "uv.h", nullptr, 0xFFFFFFFF);
}

void FrameWidget::reset_class(void* data) {
    auto* target = static_cast<FrameWidget*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    target->BaseWidget::Init();
    target->TextWidget::Init();
    target->Init();
}

void FrameWidget::Init() {
    FrameTexture = -1;
    NoFrameTexture = false;
    Selected = false;
    uv = {0, 0, 1, 1};
    FrameStyle = -1;
    FrameScaleX = FrameScaleY = 1;
    HoverColor = 0;
    Color = WidgetOptionsHooks::InterfaceColor;
    // Draw callbacks registered earlier are dropped first, so that the text is not left ahead of
    // the frame that has to lie beneath it.
    KillCallback(EV_DRAW);
    AddCallback(EV_DRAW, new wpcallback<FrameWidget>(this, &FrameWidget::draw), true);
    AddCallback(EV_DRAW, new wpcallback<TextWidget>(this, &TextWidget::draw), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(this, &BaseWidget::skip_lclick), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(this, &BaseWidget::skip_rclick), true);
    AddCallback(EV_RBUTTONDOWN, new wpcallback<FrameWidget>(this, &FrameWidget::c_skip_rclick), true);
    AddCallback(EV_RBUTTONUP, new wpcallback<FrameWidget>(this, &FrameWidget::c_skip_rclick), true);
    PoolSize = PoolSizeOf(FrameWidget_Pool);
    Cursor = 0;
}

// The lowest bit of the colour doubles as a switch: 0xFF202021 takes right presses, 0xFF202020
// lets them through, though the two look almost the same.
bool FrameWidget::c_skip_rclick() { return (Color & 1) != 0 && !NoFrameTexture; }

bool FrameWidget::draw() {
    unsigned c = Color;
    // A `HoverColor` of 0 turns off the whole state colouring, and `TextColor` stays as the owner
    // set it.
    if (HoverColor != 0) {
        if (KeepTextColor) {
            if (MouseOver) c = HoverColor;
        } else {
            TextColorSet = true;
            // The mouse wins over `Selected`. Without `KeepColor` only the alpha comes from the
            // widget's own colours, the rest from the interface options.
            if (MouseOver) {
                TextColor = WidgetOptionsHooks::FontHighlightColor;
                c = KeepColor ? HoverColor : WithAlphaOf(HoverColor, WidgetOptionsHooks::HighlightColor);
            } else if (Selected) {
                TextColor = WidgetOptionsHooks::FontHighlightColor;
                if (!KeepColor) c = WithAlphaOf(Color, WidgetOptionsHooks::HighlightColor);
            } else {
                TextColor = WidgetOptionsHooks::FontColor;
                if (!KeepColor) c = WithAlphaOf(Color, WidgetOptionsHooks::ButtonsColor);
            }
        }
    }
    // -1 means no style was chosen. The -2 is stored, so it remains even if the text is emptied
    // later.
    if (FrameStyle == -1 && Text.GetText()[0] != 0 && FrameTexture == -1 && !NoFrameTexture) FrameStyle = -2;
    // A fully transparent frame is neither drawn nor added to `FrameRects`, but the text colour
    // and style above have already been updated.
    if ((c >> 24) == 0) return false;
    DrawFrame(Rct{ScreenX, ScreenY, Width, Height}, NoFrameTexture ? -2 : FrameTexture, Rct{uv.x, uv.y, uv.w, uv.h},
              c, FrameStyle, FrameScaleX, FrameScaleY);
    if (!NoFrameTexture) {
        BaseWidget* parent = GetParentWidget();
        if (MouseOver || (parent != nullptr && parent->MouseOver))
            FrameRects.Add(WidgetPaint::Rect{ScreenX, ScreenY, Width, Height});
    }
    return false;
}
