/*
 * Lays out and draws the widget trees for a frame, then shows the current hint over them.
 * `DrawWidgets` sets the positions of the roots and their subtrees first, because both the pending
 * hint choice and the drawing depend on them, and then draws the ordinary, Topmost and pop-up
 * layers in turn. The hint text is prepared on a copy and goes either to a tooltip that fades in
 * near a resting pointer or to a bar at the bottom with a close button. Rectangles gathered in
 * `FrameRects` during the drawing push the tooltip aside.
 */
#include "framework/render/cRender.h"
#include "ui/widgets/DropDownPasses.h"
#include "ui/widgets/PopupLayer.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

using Rect = WidgetPaint::Rect;

// Where and since when the pointer rests for the current tooltip.
struct TooltipTimer {
    // Without this flag a first pointer position near 0, 0 would seem to have rested since clock
    // 0, and its tooltip would appear at once.
    bool Started = false;
    int X = 0, Y = 0;
    int Since = 0;
};
TooltipTimer s_Tooltip;

// Digits end a name, so `#Undo2` is read as the command `Undo` followed by a 2. The cast is needed
// because `isalpha` is undefined for negative values.
bool IsNameChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

// `what` must not be empty: an empty string is found at the same place again and the loop would
// not end.
void RemoveAll(std::string& text, const char* what) {
    const size_t n = std::strlen(what);
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, n);
}

Rect HintArea() {
    const float left = static_cast<float>(WidgetInterfaceHooks::LeftToolsetWidth);
    BaseWidget* dock = WidgetInterfaceHooks::EmptyDock ? WidgetInterfaceHooks::EmptyDock() : nullptr;
    if (dock != nullptr) return {dock->ScreenX + left, dock->ScreenY, dock->Width - left, dock->Height};
    const Rect vp = WidgetPaint::GetViewPort();
    return {vp.x + left, vp.y, vp.width - left, vp.height - 16};
}

void ShowTooltip(const char* hint) {
    const int x = Widgets::MouseX, y = Widgets::MouseY, now = Widgets::ClockMs();
    // The distance is measured from where the rest began, not from the last frame, so a slow drift
    // also restarts the wait once it exceeds 3 pixels.
    if (!s_Tooltip.Started || std::abs(x - s_Tooltip.X) > 3 || std::abs(y - s_Tooltip.Y) > 3) {
        s_Tooltip = {true, x, y, now};
    }
    const int waited = now - s_Tooltip.Since;
    if (std::strlen(hint) <= 1 || waited <= 400) return;
    // Hints with this marker are sized and drawn by the interface hooks; here they are only
    // placed.
    const bool specific = std::strstr(hint, "@@@") != nullptr;
    Rect r{static_cast<float>(x), static_cast<float>(y), 300, 0};
    if (specific) {
        if (WidgetInterfaceHooks::GetSpecificHintRect) WidgetInterfaceHooks::GetSpecificHintRect(hint, r.width, r.height);
    } else {
        r.width = 300;
        // Measuring only: the width goes in as the limit of 300 and comes back as the width used.
        r.height = static_cast<float>(WidgetPaint::DrawMultilineText(0, 0, hint, 12, 0, r.width, false));
    }
    const Rect vp = WidgetPaint::GetViewPort();
    if (x > vp.width / 2) r.x -= r.width;
    // With a viewport height of 768 and a tooltip height of 40, the tooltip flips above the
    // pointer once y exceeds 668.
    if (y > vp.height - r.height - 60) r.y -= r.height;
    if (!specific) r = {r.x - 2, r.y - 2, r.width + 4, r.height + 4};

    const Rect obstacles[3] = {{vp.width, 0, 10000, 100000},
                               {0, 0, 10000, static_cast<float>(WidgetInterfaceHooks::MenuHeight)},
                               {0, 0, static_cast<float>(WidgetInterfaceHooks::LeftToolsetWidth), 100000}};
    // Inserted in reverse, the fixed obstacles end up at the front. The loop below runs from the
    // end, so in each round the window edge, menu and toolset push last and outweigh the frame
    // rectangles.
    for (int i = 2; i >= 0; i--) FrameRects.Insert(0, obstacles[i]);
    // A push out of one rectangle can land in another, so the pushes are repeated; the fixed count
    // also ends the case where two obstacles keep throwing the tooltip back and forth.
    for (int round = 0; round < 4; round++) {
        for (int i = FrameRects.NValues - 1; i >= 0; i--) PushRectOf(FrameRects[i], r);
    }
    FrameRects.Clear();

    if (specific) {
        if (WidgetInterfaceHooks::HandleSpecificHints) WidgetInterfaceHooks::HandleSpecificHints(r.x, r.y, hint);
        return;
    }
    // The fade adds one alpha step per millisecond: 100 after 500 ms of rest, full from 655 ms on.
    const unsigned alpha = static_cast<unsigned>(waited - 400 > 255 ? 255 : waited - 400);
    const unsigned mask = 0x00FFFFFF | (alpha << 24);
    WidgetPaint::FillRect(r, WidgetOptionsHooks::HintsColor & mask);
    // Reset to the limit used for measuring, so the lines break at the same places as in the
    // measured box.
    float width = 300;
    WidgetPaint::DrawMultilineText(r.x + 2, r.y + 2, hint, 12, WidgetOptionsHooks::HintsTextColor & mask, width, true);
}

void ShowBottomBar(const char* hint, int fontSize) {
    std::string text(hint);
    // Line breaks are deleted, not replaced by spaces, so the words around them join unless the
    // text has its own space.
    RemoveAll(text, "\n");
    RemoveAll(text, "\r");
    const Rect area = HintArea();
    float width = area.width - 20 - Widgets::MoveLimitations.x;
    const float bottom = area.y + area.height;
    const int height = -WidgetPaint::DrawBottomAlignedText(area.x + 2, bottom, text.c_str(), fontSize, 0, width, false);
    const Rect bar{area.x, bottom - static_cast<float>(height), area.width, static_cast<float>(height)};
    // The device keeps loaded textures, so asking again finds them.
    const int barTexture = WidgetPaint::GetTexture("textures\\stdbutton.tga");
    // The mask keeps only the top alpha bit, turning an alpha of 0xFF into 0x80.
    WidgetPaint::FillRect(bar, WidgetOptionsHooks::InterfaceColor & 0x80FFFFFF, barTexture);
    width = area.width - 20 - Widgets::MoveLimitations.x;
    WidgetPaint::DrawBottomAlignedText(bar.x + 2, bottom, text.c_str(), fontSize, WidgetOptionsHooks::FontColor, width,
                                       true);

    const int closeTexture = WidgetPaint::GetTexture("textures/close.tga");
    if (closeTexture < 0) return;
    const float cx = area.x + area.width - 16, cy = bar.y;
    BaseWidget* root = WidgetInterfaceHooks::Root ? WidgetInterfaceHooks::Root() : nullptr;
    // Looked up by name so that one button serves all frames. It is added after the layers were
    // drawn, so it joins the layout with the next frame; its picture is painted below.
    if (root != nullptr && root->Find("HelpCloseBtn", false) == nullptr) {
        if (BaseWidget* button = new (std::nothrow) BaseWidget) {
            button->Name.Assign("HelpCloseBtn");
            button->X = cx - root->ScreenX;
            button->Y = cy - root->ScreenY;
            button->Width = button->Height = 16;
            button->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(button, &CloseHintView), true);
            root->AddSubWidget(button);
        }
    }
    const bool inside = cx <= Widgets::MouseX && Widgets::MouseX <= cx + 16 && cy <= Widgets::MouseY &&
                        Widgets::MouseY <= cy + 16;
    const unsigned colour = inside ? WidgetOptionsHooks::FontColor : (WidgetOptionsHooks::FontColor & 0x80FFFFFF);
    WidgetPaint::FillRect({cx, cy, 16, 16}, colour, closeTexture);
}

} // namespace

void PrepareHintText(_str& hint) {
    ReplaceAll(hint);
    std::string text(hint.GetText()), out;
    bool unknown = false;
    // A pair of `#` is tested first and kept as a marker. With Ctrl+S known, `Save ## (#Save)`
    // ends as `Save (Ctrl+S)`; with no hotkey found, the text is cut at the marker and `Save `
    // remains.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '#' && i + 1 < text.size() && text[i + 1] == '#') {
            out += "##";
            i += 2;
            continue;
        }
        if (text[i] == '#' && i + 1 < text.size() && IsNameChar(text[i + 1])) {
            size_t end = i + 1;
            while (end < text.size() && IsNameChar(text[end])) end++;
            const std::string command = text.substr(i + 1, end - i - 1);
            char hotkey[128] = {};
            if (WidgetOptionsHooks::CommandHotkey &&
                WidgetOptionsHooks::CommandHotkey(command.c_str(), true, hotkey, sizeof(hotkey))) {
                out += hotkey;
            } else {
                out += "[???]";
                unknown = true;
            }
            i = end;
            continue;
        }
        out += text[i++];
    }
    if (unknown) {
        const size_t cut = out.find("##");
        if (cut != std::string::npos) out.erase(cut);
    } else {
        // The form with the space goes first; otherwise removing the bare marker would leave two
        // spaces.
        RemoveAll(out, "## ");
        RemoveAll(out, "##");
    }
    hint.Assign(out.c_str());
}

void PushRectOf(const Rect& obstacle, Rect& rect) {
    // The obstacle is shrunk by a pixel on each side, and the final step adds one back. For an
    // obstacle from 0 to 100 and a rectangle at x 90, right is 99, the distance 9 and the step 10,
    // which puts it flush at 100.
    const float left = obstacle.x + 1, right = obstacle.x + obstacle.width - 1;
    const float top = obstacle.y + 1, bottom = obstacle.y + obstacle.height - 1;
    const float rl = rect.x, rr = rect.x + rect.width, rt = rect.y, rb = rect.y + rect.height;
    if (rl > right || left > rr || rt > bottom || top > rb) return;
    const float d[4] = {right - rl, rr - left, bottom - rt, rb - top};
    // The penalties steer only the choice of direction; the step uses the plain distance. A
    // rectangle right of the middle pays 180 for moving further right, and one starting in the
    // upper half pays 1000 for moving up.
    float p[4] = {d[0], d[1], d[2], d[3]};
    const Rect vp = WidgetPaint::GetViewPort();
    if (rt < vp.height / 2) p[3] += 1000;
    if (rl + rect.width / 2 > vp.width / 2) p[0] += 180;
    else p[1] += 180;
    if (rt + rect.height / 2 > vp.height / 2) p[2] += 180;
    else p[3] += 180;
    int best = -1;
    for (int i = 0; i < 4; i++) {
        if (p[i] > 0 && (best < 0 || p[i] < p[best])) best = i;
    }
    if (best < 0) best = 0;
    const float step = d[best] + 1;
    switch (best) {
        case 0: rect.x += step; break;
        case 1: rect.x -= step; break;
        case 2: rect.y += step; break;
        default: rect.y -= step; break;
    }
}

bool CloseHintView() {
    if (BaseWidget::CurrentWidget != nullptr) BaseWidget::CurrentWidget->Destroy();
    // With the option off, `DrawWidgets` no longer calls `ShowBottomBar`, which would otherwise
    // create the destroyed button anew.
    WidgetOptionsHooks::ShowBottomHints = false;
    const char* text = TextManager::GetText("SHOW_HINT_HINT");
    if (WidgetInterfaceHooks::ShowOkMessage) WidgetInterfaceHooks::ShowOkMessage(text);
    if (WidgetOptionsHooks::Write) WidgetOptionsHooks::Write(true);
    return true;
}

void Widgets::DrawWidgets() {
    NextDrawingPass();
    FrameRects.Clear();
    for (int i = 0; i < ActiveWidgets.NValues; i++) {
        BaseWidget* root = ActiveWidgets[i];
        if (root == nullptr) continue;
        root->ScreenX = root->X + root->MarginLeft;
        root->ScreenY = root->Y + root->MarginTop;
        root->_setup_positions();
    }
    ChoosePendingHint();
    // Each layer is finished for all roots before the next begins, so a Topmost widget of the
    // first root covers ordinary ones of the last. `HitPass` relies on the same order.
    for (int i = 0; i < ActiveWidgets.NValues; i++) {
        if (ActiveWidgets[i] != nullptr) ActiveWidgets[i]->_draw();
    }
    for (int i = 0; i < ActiveWidgets.NValues; i++) {
        if (ActiveWidgets[i] != nullptr) ActiveWidgets[i]->_drawTopmost();
    }
    for (int i = 0; i < ActiveWidgets.NValues; i++) DrawPopupLayer(ActiveWidgets[i]);
    if (CurrentHint.GetLength() > 0 && WidgetOptionsHooks::ShowHints && MovingRoot == nullptr) {
        const int fontSize = WidgetPaint::GetViewPort().height < 700 ? 8 : 12;
        // The copy keeps the placeholders in `CurrentHint`, so they are resolved afresh in each
        // frame.
        _str hint(CurrentHint.GetText());
        PrepareHintText(hint);
        if (LocalHint) ShowTooltip(hint.GetText());
        else if (WidgetOptionsHooks::ShowBottomHints) ShowBottomBar(hint.GetText(), fontSize);
    }
}
