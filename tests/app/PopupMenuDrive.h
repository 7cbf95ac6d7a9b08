/// The right-click menus of the program's windows driven as a hand drives them, through the X
/// test extension and found through the widget tree: the menu opened on its host, the pointer
/// resting on each line in turn and on each line of the sub-menus it opens, with what a hand
/// sees checked at each step (the line under the pointer alone tinted, only its own sub-menu
/// open, beside it). Include it where InProcessProgram.h may be included.
#pragma once

#include "tests/app/RoomWalk.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace popupmenus {

/// Whether `host` holds a right-click panel ("PROPPANEL") with lines.
inline bool HasMenu(const BaseWidget* host) {
    for (int i = 0; host != nullptr && i < host->SubWidgets.NValues; ++i) {
        auto* p = dynamic_cast<FrameWidget*>(host->SubWidgets[i]);
        if (p != nullptr && !p->Dead && std::strcmp(p->Name.GetText(), "PROPPANEL") == 0 && p->SubWidgets.NValues > 0) return true;
    }
    return false;
}

/// The button that opens a page's panel with a left click (the small property icon above its top
/// right corner); null for a panel that a right click on its host opens.
inline BaseWidget* PanelButton(const BaseWidget* host) {
    BaseWidget* first = host->SubWidgets.NValues > 0 ? host->SubWidgets[0] : nullptr;
    const bool button = dynamic_cast<DrawTexRect*>(first) != nullptr && first->Width == 16 && first->Height == 16 && first->Y < 0;
    return button ? first : nullptr;
}

/// Whether the widget and all that hold it are visible.
inline bool Shown(BaseWidget* w) {
    for (; w != nullptr; w = w->GetParentWidget())
        if (w->Dead || !w->Visible) return false;
    return true;
}

/// The shown widgets under `w` that have a right-click panel with lines, in tree order.
inline void Hosts(BaseWidget* w, std::vector<BaseWidget*>& out) {
    if (w == nullptr || w->Dead || !w->Visible) return;
    if (HasMenu(w)) out.push_back(w);
    for (int i = 0; i < w->SubWidgets.NValues; ++i) Hosts(w->SubWidgets[i], out);
}

/// The lines of a panel a hand can point at: its live text lines, separators left out, and those
/// a panel sized by its texts leaves without width where the fonts of the build are not loaded.
inline std::vector<FrameWidget*> PanelLines(const FrameWidget& panel) {
    std::vector<FrameWidget*> lines;
    for (int i = 0; i < panel.SubWidgets.NValues; ++i) {
        auto* line = dynamic_cast<FrameWidget*>(panel.SubWidgets[i]);
        if (line != nullptr && !line->Dead && line->Visible && line->Height > 2 && line->Width >= 4) lines.push_back(line);
    }
    return lines;
}

/// The panel's sub-menus other than `own` that show their tint or their drop-down: what a line
/// the pointer is not on must never do.
inline std::string StrayMenus(const FrameWidget& panel, const TextMenu* own) {
    std::string stray;
    for (FrameWidget* line : PanelLines(panel)) {
        for (int i = 0; i < line->SubWidgets.NValues; ++i) {
            auto* m = dynamic_cast<TextMenu*>(line->SubWidgets[i]);
            if (m == nullptr || m == own || m->Dead) continue;
            if (m->MouseOver) stray += std::string(" the tint of ") + line->Text.GetText() + ";";
            if (m->Holder != nullptr && m->Holder->Visible) stray += std::string(" the sub-menu of ") + line->Text.GetText() + ";";
        }
    }
    // Sub-menus that are not the lines' own: what the panel itself holds.
    for (int i = 0; i < panel.SubWidgets.NValues; ++i) {
        auto* m = dynamic_cast<TextMenu*>(panel.SubWidgets[i]);
        if (m != nullptr && !m->Dead && (m->MouseOver || (m->Holder != nullptr && m->Holder->Visible)))
            stray += " a sub-menu laid over the whole menu (it turns grey);";
    }
    return stray;
}

/// Frames for `ms` milliseconds (scaled in the sanitizer build): the menus open a sub-menu by the
/// clock, once the pointer has rested a moment, so a hand gives a wrongly opened one that while to
/// show.
inline void FramesFor(int ms) {
    const auto start = std::chrono::steady_clock::now();
    while (testsupport::SecondsSince(start) < testsupport::ScaledSeconds(ms)) {
        inprocess::Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

/// The open right-click panel of `host`; null when none is open.
inline FrameWidget* OpenedPanel(const BaseWidget* host) {
    for (int i = 0; host != nullptr && i < host->SubWidgets.NValues; ++i) {
        auto* p = dynamic_cast<FrameWidget*>(host->SubWidgets[i]);
        if (p != nullptr && !p->Dead && p->Visible && std::strcmp(p->Name.GetText(), "PROPPANEL") == 0) return p;
    }
    return nullptr;
}

/// Opens a panel of `host` as a hand does: a right click on the host, or else a left click on its
/// property button; the panel that opened, null when none did.
inline FrameWidget* OpenPanel(BaseWidget* host) {
    const int x = int(host->ScreenX + std::min(40.0f, host->Width / 2)), y = int(host->ScreenY + host->Height / 2);
    if (!inprocess::PointerTo(x, y)) return nullptr;
    XTestFakeButtonEvent(inprocess::Dpy(), 3, True, CurrentTime);
    inprocess::Frames(1);
    XTestFakeButtonEvent(inprocess::Dpy(), 3, False, CurrentTime);
    const auto opened = [host] { return OpenedPanel(host) != nullptr; };
    BaseWidget* button = PanelButton(host);
    // A host without a property button opens its panel by the right click alone: the whole bound.
    // One with a button may not take right clicks: a short while, then its button.
    const int bound = button != nullptr ? 800 : testsupport::kEffectWaitMs;
    if (inprocess::FramesUntil(opened, bound, "the panel after a right click on its host")) return OpenedPanel(host);
    if (button != nullptr) {
        inprocess::QuickClick(*button);
        if (inprocess::FramesUntil(opened, testsupport::kEffectWaitMs, "the panel after a click on its property button"))
            return OpenedPanel(host);
    }
    return nullptr;
}

/// The pointer onto the line of a text-menu holder or a panel, near its left end, coming from
/// the side along the line's own height so that it crosses no other line.
inline bool PointAt(const BaseWidget& line) { return inprocess::RestOn(line); }

/// A line of a sub-menu's drop-down is reached from its opener: along the opener line to the
/// drop-down's edge first, then up or down inside the drop-down.
inline void Enter(const BaseWidget& opener, const FrameWidget& holder, const BaseWidget& line) {
    const int y = int(opener.ScreenY + opener.Height / 2);
    inprocess::PointerTo(int(holder.ScreenX + 6), y);
    inprocess::PointerTo(int(holder.ScreenX + 6), int(line.ScreenY + line.Height / 2));
    PointAt(line);
}

/// Every line of the open `panel` under the pointer in turn, from the top, and every line of
/// every sub-menu it opens; each step checked as a hand sees it. The number of sub-menus opened;
/// -1 after the first failure.
inline int MoveOverEveryLine(FrameWidget& panel) {
    int opened = 0;
    for (FrameWidget* line : PanelLines(panel)) {
        const std::string text = line->Text.GetText();
        PointAt(*line);
        TextMenu* own = inprocess::MenuOf(line);
        // A line without a sub-menu is watched a while, long enough for a stray one to show. Then
        // the line's own sub-menu opens and the last line's closes, both by the clock: waited for.
        if (own == nullptr) FramesFor(400);
        inprocess::FramesUntil([&] { return (own == nullptr || own->Holder->Visible) && StrayMenus(panel, own).empty(); },
                               testsupport::kEffectWaitMs, "only the sub-menu of \"" + text + "\" open, if it has one");
        inprocess::Frames(1);  // lays out what the last one opened
        if (!panel.Visible) {
            ADD_FAILURE() << "the menu closed with the pointer on its line \"" << text << "\"";
            return -1;
        }
        if (!line->MouseOver) {
            ADD_FAILURE() << "the line \"" << text << "\" under the pointer is not highlighted";
            return -1;
        }
        const std::string stray = StrayMenus(panel, own);
        if (!stray.empty()) {
            ADD_FAILURE() << "with the pointer on \"" << text << "\" the menu shows" << stray;
            return -1;
        }
        if (own == nullptr) continue;
        FrameWidget& holder = *own->Holder;
        if (!holder.Visible) {
            ADD_FAILURE() << "the sub-menu of \"" << text << "\" did not open";
            return -1;
        }
        const bool beside = std::fabs(holder.ScreenX - (line->ScreenX + line->Width)) < 2 ||
                            std::fabs(holder.ScreenX + holder.Width - line->ScreenX) < 2;
        const bool level = std::fabs(holder.ScreenY - line->ScreenY) < 2 ||
                           std::fabs(holder.ScreenY + holder.Height - (line->ScreenY + line->Height)) < 2;
        if (!beside || !level) {
            ADD_FAILURE() << "the sub-menu of \"" << text << "\" opens at (" << holder.ScreenX << ", " << holder.ScreenY
                          << "), not beside its line at (" << line->ScreenX << ", " << line->ScreenY << ")";
            return -1;
        }
        const std::vector<std::string> names = inprocess::MenuLines(own, [](BaseWidget*) { return true; });
        for (const std::string& name : names) {
            BaseWidget* sub = inprocess::MenuLine(own, name);
            if (sub == nullptr) continue;
            Enter(*line, holder, *sub);
            inprocess::FramesUntil([&] { return !holder.Visible || sub->MouseOver; }, testsupport::kEffectWaitMs,
                                   "the line \"" + name + "\" under the pointer");
            if (!holder.Visible || !sub->MouseOver) {
                ADD_FAILURE() << "the line \"" << name << "\" of the sub-menu of \"" << text << "\" cannot be pointed at";
                return -1;
            }
        }
        ++opened;
        // Back onto the opener, so that the next line is reached from the menu itself.
        inprocess::PointerTo(int(holder.ScreenX + 6), int(line->ScreenY + line->Height / 2));
        PointAt(*line);
        inprocess::Frames(1);
    }
    return opened;
}

/// The line of the panel showing `text`; null when none.
inline FrameWidget* LineShowing(const FrameWidget& panel, const std::string& text) {
    for (FrameWidget* line : PanelLines(panel))
        if (text == line->Text.GetText()) return line;
    return nullptr;
}

/// A click on the line as a hand clicks, the pointer coming along the line.
inline void ClickLine(const BaseWidget& line) {
    PointAt(line);
    inprocess::Frames(2);
    inprocess::ClickAt(int(line.ScreenX + std::min(20.0f, line.Width / 2)), int(line.ScreenY + line.Height / 2));
}

} // namespace popupmenus
