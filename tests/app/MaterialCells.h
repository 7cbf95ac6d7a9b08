// The materials window's cells as a test finds them, and the read-back colour at a cell.
#pragma once

#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"

// The window module last: its X macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace materialcells {

/// The shown cells under `w` that hold a material, in grid order: their hints end with the line
/// that asks to choose them.
inline void MaterialCells(BaseWidget* w, std::vector<BaseWidget*>& out) {
    if (w == nullptr || !w->Visible || w->Dead) return;
    if (std::strstr(w->Hint.GetText(), TextManager::GetText("SELECT_MTL_HINT")) != nullptr) out.push_back(w);
    for (int i = 0; i < w->SubWidgets.NValues; ++i) MaterialCells(w->SubWidgets[i], out);
}

/// The read-back pixel (0xRRGGBB) of the drawing area at the widget's centre.
inline unsigned long Centre(const std::vector<unsigned long>& frame, const BaseWidget* w) {
    const int width = cLinuxMain_GetClientWidth();
    const int x = int(w->ScreenX + w->Width / 2), y = int(w->ScreenY + w->Height / 2);
    return frame[size_t(y) * size_t(width) + size_t(x)];
}

inline int Red(unsigned long c) { return int((c >> 16) & 0xFF); }
inline int Green(unsigned long c) { return int((c >> 8) & 0xFF); }

/// Reads the shown cells under `palette` into `cells`; whether they are the two shipped
/// materials' cells, the second one showing its moss picture in `frame`.
inline bool ShippedCellsDrawn(BaseWidget* palette, const std::vector<unsigned long>& frame,
                              std::vector<BaseWidget*>& cells) {
    cells.clear();
    MaterialCells(palette, cells);
    if (cells.size() != 2u || frame.empty()) return false;
    const unsigned long moss = Centre(frame, cells[1]);
    return Green(moss) > Red(moss) + 30;
}

} // namespace materialcells
