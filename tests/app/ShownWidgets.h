/// Widgets of the program's interface as a user finds them on screen, and a click on one through
/// the X test extension. Include it where InProcessProgram.h may be included.
#pragma once

#include "tests/app/InProcessProgram.h"
#include "ui/widgets/BaseWidget.h"

namespace inprocess {

/// The first visible widget under `w` (itself included) that `match` accepts; null when none.
template <class Match>
BaseWidget* FindShown(BaseWidget* w, const Match& match) {
    if (w == nullptr || !w->Visible) return nullptr;
    if (match(w)) return w;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (BaseWidget* found = FindShown(w->SubWidgets[i], match)) return found;
    return nullptr;
}

/// A left click in the middle of the widget: the pointer brought there and taken by the program,
/// a frame, the press, a frame, the release and three frames.
inline void ClickMiddle(const BaseWidget& w) {
    PointerTo(int(w.ScreenX + w.Width / 2), int(w.ScreenY + w.Height / 2));
    Frames(1);
    LeftButton(true);
    Frames(1);
    LeftButton(false);
    Frames(3);
}

} // namespace inprocess
