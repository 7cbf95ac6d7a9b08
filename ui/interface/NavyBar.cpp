// The navigation bar "NAVIGATOR": three icons that start a slow camera rotation, move or zoom
// while dragged, and the navigation icon buttons it shares with the grid navigator.
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/NavigationState.h"

#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"

namespace {

// A navigation icon (cell of the 4 x 4 atlas) in the font colour, opaque while hovered; a left
// press runs `code` on the acceptor.
DrawTexRect* AddNavyIcon(BaseWidget* parent, float x, float y, float size, int cell, const char* hint, long long code,
                         void* acceptor) {
    auto* icon = new DrawTexRect;
    icon->SetIcon(GetNaviIcons(), cell, 4, 4);
    icon->X = x;
    icon->Y = y;
    icon->Width = icon->Height = size;
    icon->SetHint(hint);
    const unsigned font = AppOptions::FontColor;
    icon->Color = font;
    icon->AddCallback(EV_DRAW, UiCall(&PenInterface::ShowMouseOver, font, font & 0xA0FFFFFFu), true);
    icon->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::OnNavyClick, code, acceptor), true);
    parent->AddSubWidget(icon);
    return icon;
}

} // namespace

void PenInterface::CreateNavyBar() {
    const Rct rect{-400, static_cast<float>(MenuHeight + 16), 100, 32};
    NavyBar = CreatePopUpWindow("NAVIGATOR", "Navy", rect, false, 70, 700, 80, 500, false, false, true);
    BaseWidget::AddImportantWidget(&NavyBar);
    static const char* const kHints[3] = {"NAVY_RORATE_HINT", "NAVY_MOVE_HINT", "NAVY_SCALE_HINT"};
    for (int i = 0; i < 3; ++i)
        AddNavyIcon(NavyBar, static_cast<float>(2 + 32 * i), -4, 32, i + 1, kHints[i], 0x100 + i, nullptr);
}

void PenInterface::CreateExtraNavy(BaseWidget* parent, int x, int y, int size, NavyAcceptor* acceptor, const char* rotateHint,
                                   const char* moveHint, const char* scaleHint, const char* resetHint) {
    if (parent == nullptr) return;
    const char* const hints[4] = {rotateHint, moveHint, scaleHint, resetHint};
    // Rotate, move, scale and reset, always at half speed.
    static constexpr int kCells[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        if (hints[i] == nullptr) continue;
        AddNavyIcon(parent, static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), kCells[i], hints[i],
                    256 + i, acceptor)
            ->Cursor = 1;
        x += size;
    }
}
