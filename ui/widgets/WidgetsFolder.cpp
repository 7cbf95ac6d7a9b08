/*
 * A click flips the open state through SetState, which shifts the folder's children, its later
 * siblings and the container's size in one pass. Drawing then reads the resulting child positions
 * each frame to size the frames. Both rely on HeaderHeight, which must see the folder's closed
 * height before SetState changes it.
 */
#include "ui/widgets/WidgetsFolder.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/Rct.h"
#include "framework/render/DrawFrame.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"

#include <algorithm>

void WidgetsFolder::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_PARENT(TextWidget);
}

void WidgetsFolder::reset_class(void* data) {
    // The pointer has to be a BaseClass pointer passed as void; casting through that type first
    // lets the downcast adjust the address correctly.
    auto* target = static_cast<WidgetsFolder*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    target->BaseWidget::Init();
    target->TextWidget::Init();
    target->Init();
}

void WidgetsFolder::Init() {
    ReflowTarget = nullptr;
    Open = false;
    NoReflow = false;
    Indent = 4;
    Color = WidgetOptionsHooks::InterfaceColor;
    Cursor = 3;
    // Clearing both events first keeps a repeated Init, as reset_class causes, from stacking
    // duplicate handlers; a doubled click handler would open and close at once.
    KillCallback(EV_DRAW);
    KillCallback(EV_LBUTTONDOWN);
    AddCallback(EV_DRAW, new wpcallback<WidgetsFolder>(this, &WidgetsFolder::OnDraw), true);
    AddCallback(EV_DRAW, new wpcallback<TextWidget>(this, &TextWidget::draw), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<WidgetsFolder>(this, &WidgetsFolder::OnClick), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(this, &BaseWidget::skip_lclick), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(this, &BaseWidget::skip_rclick), true);
}

float WidgetsFolder::HeaderHeight() {
    // The first call with zero latches the current Height as the header's, since Height later
    // includes the open content.
    if (TextBoxHeight == 0) TextBoxHeight = Height;
    return TextBoxHeight;
}

void WidgetsFolder::SetState(bool open) {
    if (open == Open) return;
    const float h = HeaderHeight();
    // Taken before Height changes, because it decides which siblings count as below the folder.
    const int oldBottom = static_cast<int>(Y + Height);
    Open = open;
    int c = 0;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* child = SubWidgets[i];
        if (child->NotCounted) continue;
        child->Visible = open;
        // The content is measured where it lies while open, so that closing moves the widgets
        // below back by exactly what opening moved them.
        const float openY = open ? child->Y + h : child->Y;
        child->Y += open ? h : -h;
        c = std::max(c, static_cast<int>(openY + child->Height));
    }
    // Growth beyond the header: with h 20, Indent 4 and one child at Y 0, height 30, opening gives
    // c = 50 and g = 34, so Height becomes 54. Closing measures the same 50 and takes 34 back.
    const int g = static_cast<int>(static_cast<float>(c) - (h - static_cast<float>(Indent)));
    BaseWidget* target = ReflowTarget != nullptr ? ReflowTarget : GetParentWidget();
    if (target != nullptr && !NoReflow) {
        const float delta = static_cast<float>(open ? g : -g);
        for (int i = 0; i < target->SubWidgets.NValues; i++) {
            BaseWidget* w = target->SubWidgets[i];
            if (w == this || w->NotCounted || w->Y <= static_cast<float>(oldBottom) - 0.5f) continue;
            if (w->Y < static_cast<float>(oldBottom)) continue;
            w->Y += delta;
        }
        // Only this one container is resized, its limits by the same whole number as its height;
        // its own ancestors are left alone.
        target->Height += delta;
        target->MinHeight += static_cast<int>(delta);
        target->MaxHeight += static_cast<int>(delta);
    }
    Height = open ? static_cast<float>(static_cast<int>(static_cast<float>(g) + h)) : h;
}

bool WidgetsFolder::OnClick() {
    SetState(!Open);
    return false;
}

bool WidgetsFolder::OnDraw() {
    const float h = HeaderHeight();
    float drawn = h;
    if (!Open) {
        // Repeated on every closed draw, so a counted child added or shown while closed is hidden
        // again.
        for (int i = 0; i < SubWidgets.NValues; i++) {
            if (!SubWidgets[i]->NotCounted) SubWidgets[i]->Visible = false;
        }
    } else {
        float bottom = 0;
        for (int i = 0; i < SubWidgets.NValues; i++) {
            BaseWidget* c = SubWidgets[i];
            if (!c->NotCounted) bottom = std::max(bottom, c->Y + c->Height);
        }
        // The header is the minimum, so an open folder without counted children still draws h plus
        // Indent.
        drawn = std::max(h, bottom) + static_cast<float>(Indent);
    }
    const float x = ScreenX, y = ScreenY;
    DrawFrame(Rct{x, y, Width, drawn}, -1, Rct{0, 0, 1, 1}, Color, -2, 1, 1);
    if (Open) {
        const float in = static_cast<float>(Indent);
        DrawFrame(Rct{x + in, y + h, Width - 2 * in, drawn - in - h}, -2, Rct{0, 0, 1, 1}, Color, -1,
                  1, 1);
    }
    DrawSmallIcon(x, y, h, h, Open ? 1 : 0, WidgetOptionsHooks::FontColor);
    DrawSmallIcon(x + Width - h, y, h, h, Open ? 1 : 0, WidgetOptionsHooks::FontColor);
    return false;
}
