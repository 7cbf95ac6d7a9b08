/// The walk of the window tests through the program's rooms, driven through the X test extension
/// and found through the widget tree: the room tabs, the buttons of a room's tools panel, the top
/// menus and their sub-menus opened by a click on a title and the pointer resting on a line, and a
/// hand that answers every modal box with a key or a click. Include it where InProcessProgram.h
/// may be included.
#pragma once

#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cDialogScript.h"
#include "tests/app/LabelledWidget.h"
#include "tests/app/RetopoRoomClicks.h"
#include "tests/app/ShownWidgets.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace inprocess {

/// The page ids of the rooms in the order of their tabs (the order of the tools).
inline std::vector<std::string> RoomIds() {
    std::vector<std::string> ids;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
        const std::string id = BasicTool::Tools[i]->GetPageID();
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

/// Clicks the tab of the room whose page is `pageId` (found afresh for each click); whether that
/// room is shown after it.
inline bool EnterRoom(const std::string& pageId) {
    const std::vector<std::string> ids = RoomIds();
    const int page = int(std::find(ids.begin(), ids.end(), pageId) - ids.begin());
    if (BasicTool::CurrentPage == page) return true;
    // The tabs are the strip's own children; the tools panel below them has a heading of the
    // same text.
    const auto tab = [&pageId]() -> BaseWidget* {
        BaseWidget* strip = Named("PAGES");
        const char* text = TextManager::GetText(pageId.c_str());
        for (int i = 0; strip != nullptr && i < strip->SubWidgets.NValues; ++i) {
            auto* t = dynamic_cast<TextWidget*>(strip->SubWidgets[i]);
            if (t != nullptr && !t->Dead && t->Visible && std::strcmp(t->Text.GetText(), text) == 0) return t;
        }
        return nullptr;
    };
    if (tab() == nullptr) return false;
    return InputUntil([&] { if (BaseWidget* t = tab()) ClickMiddle(*t); },
                      [page] { return BasicTool::CurrentPage == page; }, "the room " + pageId + " after a click on its tab");
}

/// The names of the buttons of the shown room's tools panel: the icons of its tools ("$" + the
/// tool's hint) and the entries of its tools' mode and command lists ("$[Page<n>]" + text).
inline std::vector<std::string> ToolsPanelButtons() {
    std::vector<std::string> names;
    const std::string entry = "$[Page" + std::to_string(BasicTool::CurrentPage) + "]";
    const std::function<void(BaseWidget*)> collect = [&](BaseWidget* w) {
        if (w == nullptr || w->Dead || !w->Visible) return;
        const std::string name = w->Name.GetText() != nullptr ? w->Name.GetText() : "";
        bool button = name.rfind(entry, 0) == 0 && dynamic_cast<FrameWidget*>(w) != nullptr;
        if (!button && dynamic_cast<DrawTexRect*>(w) != nullptr && name.size() > 1 && name[0] == '$') {
            for (int i = 0; i < BasicTool::Tools.NValues && !button; ++i) {
                BasicTool* tool = BasicTool::Tools[i];
                button = tool->PageIndex == BasicTool::CurrentPage && name.compare(1, std::string::npos, tool->GetHint()) == 0;
            }
        }
        if (button && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        for (int i = 0; i < w->SubWidgets.NValues; ++i) collect(w->SubWidgets[i]);
    };
    collect(Named("PAGES"));
    return names;
}

/// The live titles of the top bar, by their text.
inline std::vector<std::string> TopMenuTitles() {
    std::vector<std::string> titles;
    BaseWidget* bar = PenInterface::TopMenuPanel;
    for (int i = 0; bar != nullptr && i < bar->SubWidgets.NValues; ++i) {
        auto* t = dynamic_cast<TextWidget*>(bar->SubWidgets[i]);
        if (t == nullptr || t->Dead || !t->Visible) continue;
        for (int k = 0; k < t->SubWidgets.NValues; ++k)
            if (dynamic_cast<TextMenu*>(t->SubWidgets[k]) != nullptr) titles.push_back(t->Text.GetText());
    }
    return titles;
}

/// The menu a widget opens: its first `TextMenu` child; null when it opens none.
inline TextMenu* MenuOf(const BaseWidget* w) {
    for (int i = 0; w != nullptr && i < w->SubWidgets.NValues; ++i)
        if (auto* m = dynamic_cast<TextMenu*>(w->SubWidgets[i]); m != nullptr && !m->Dead && m->Holder != nullptr) return m;
    return nullptr;
}

/// The live line of `menu` named `name`; null when none.
inline BaseWidget* MenuLine(const TextMenu* menu, const std::string& name) {
    for (int i = 0; i < menu->Holder->SubWidgets.NValues; ++i) {
        BaseWidget* w = menu->Holder->SubWidgets[i];
        if (!w->Dead && w->Name.GetText() != nullptr && name == w->Name.GetText()) return w;
    }
    return nullptr;
}

/// The names of the lines of `menu` that the pointer can reach (a scrolled menu hides some) and
/// that `take` accepts.
inline std::vector<std::string> MenuLines(const TextMenu* menu, const std::function<bool(BaseWidget*)>& take) {
    std::vector<std::string> names;
    const FrameWidget& holder = *menu->Holder;
    for (int i = 0; i < holder.SubWidgets.NValues; ++i) {
        BaseWidget* w = holder.SubWidgets[i];
        if (w->Dead || !w->Visible || w->Name.GetText() == nullptr || w->Name.GetText()[0] == 0) continue;
        if (w->ScreenY < holder.ScreenY || w->ScreenY + w->Height > holder.ScreenY + holder.Height + 1) continue;
        if (take(w)) names.push_back(w->Name.GetText());
    }
    return names;
}

/// A left click at drawing-area point (x, y), as a hand clicks: the pointer brought there and
/// taken by the program, a frame, the press, a frame, the release and two frames; a click where
/// the last one was waits out the toolkit's double-click time first, so that it is a click of its
/// own.
inline void ClickAt(int x, int y) {
    static int lastX = -100, lastY = -100;
    static std::chrono::steady_clock::time_point last;
    if (std::abs(x - lastX) < 6 && std::abs(y - lastY) < 6 && std::chrono::steady_clock::now() - last < std::chrono::seconds(1))
        WaitPastDoubleClick();
    PointerTo(x, y);
    Frames(1);
    LeftButton(true);
    Frames(1);
    LeftButton(false);
    Frames(2);
    lastX = x;
    lastY = y;
    last = std::chrono::steady_clock::now();
}

/// `ClickAt` the middle of the widget.
inline void QuickClick(const BaseWidget& w) { ClickAt(int(w.ScreenX + w.Width / 2), int(w.ScreenY + w.Height / 2)); }

/// The pointer brought to rest on a line, near its left end where its text is, and taken there
/// by the program; whether it was.
inline bool RestOn(const BaseWidget& w) {
    return PointerTo(int(w.ScreenX + std::min(20.0f, w.Width / 2)), int(w.ScreenY + w.Height / 2));
}

/// Closes every open menu and pop-up as Escape does; whether none of the top menus is left open.
inline bool CloseMenus() {
    const auto noneOpen = [] {
        BaseWidget* bar = PenInterface::TopMenuPanel;
        for (int i = 0; bar != nullptr && i < bar->SubWidgets.NValues; ++i)
            if (TextMenu* m = MenuOf(bar->SubWidgets[i]); m != nullptr && m->Holder->Visible) return false;
        return true;
    };
    // Escape may close only the innermost of the menus open: a key for each.
    for (int attempt = 0; attempt < 3 && !noneOpen(); ++attempt) {
        TapKey(XK_Escape);
        FramesUntil(noneOpen, testsupport::kEffectWaitMs / 3, "no top menu open after Escape");
    }
    return noneOpen();
}

/// Opens the top menu titled `title` by a click, then the sub-menus of the lines `path` by the
/// pointer resting on each; the innermost menu, or null when one of them did not open.
inline TextMenu* OpenMenuPath(const std::string& title, const std::vector<std::string>& path) {
    BaseWidget* bar = PenInterface::TopMenuPanel;
    BaseWidget* opener = bar != nullptr ? FindLabelled(bar, title.c_str()) : nullptr;
    TextMenu* menu = MenuOf(opener);
    if (menu == nullptr) return nullptr;
    const auto shown = [menu] { return menu->Holder->Visible; };
    if (!menu->Holder->Visible) {
        // While the bar is active a title opens its menu once the pointer rests on it, and a click
        // would close it again: the click only where resting did not open it.
        const bool opened =
            (TextMenu::TopMenuActive && RestOn(*opener) &&
             FramesUntil(shown, testsupport::kEffectWaitMs, "the menu " + title + " with the pointer on its title")) ||
            InputUntil([opener] { QuickClick(*opener); }, shown, "the menu " + title + " after a click on its title");
        if (!opened) return nullptr;
    }
    for (const std::string& name : path) {
        BaseWidget* line = MenuLine(menu, name);
        TextMenu* sub = MenuOf(line);
        if (sub == nullptr) return nullptr;
        if (!sub->Holder->Visible) {
            RestOn(*line);
            if (!FramesUntil([&] { return sub->Holder->Visible; }, testsupport::kEffectWaitMs, "the sub-menu of " + name))
                return nullptr;
        }
        menu = sub;
    }
    Frames(1);
    return menu;
}

/// The user answering every modal box through the X test extension, one step per tick of the
/// toolkit's timer, which the box's own frames pump: a while after a box shows, its key is tapped
/// (Escape, the box's last button, unless the road chose Enter, its first); a box that takes no
/// key gets a click on its Cancel, No or Ok button; one that takes neither is ended as its close
/// button would end it, and counted with its texts.
struct BoxHand {
    KeySym Key = XK_Escape;
    int Boxes = 0, Unanswered = 0;
    /// The texts of each box that took neither a key nor a click, a line each.
    std::string UnansweredTexts;

    void Tick() {
        BaseWidget* box = GlobalModalMsgBoxPtr;
        if (box == nullptr || box->Dead || BMG != 0) {
            m_Ticks = m_Step = 0;
            m_Shown = nullptr;
            return;
        }
        if (box != m_Shown) {
            m_Shown = box;
            ++Boxes;
            m_Ticks = m_Step = 0;
        }
        if (++m_Ticks < 10) return;
        m_Ticks = 0;
        const int step = m_Step++;
        if (step < 3) {
            TapKey(Key);
        } else if (step < 9) {
            BaseWidget* button = nullptr;
            for (const char* id : {"Cancel", "No", "Ok"})
                if (button == nullptr) button = FindLabelled(box, TextManager::GetText(id));
            if (button == nullptr) {
                m_Step = 9;
            } else if (step % 3 == 0) {
                MoveTo(int(button->ScreenX + button->Width / 2), int(button->ScreenY + button->Height / 2));
            } else {
                LeftButton(step % 3 == 1);
            }
            XFlush(Dpy());
        } else {
            ++Unanswered;
            Collect(box, UnansweredTexts);
            UnansweredTexts += "\n";
            BMG = 99;
        }
    }
    static gboolean OnTimer(gpointer hand) {
        static_cast<BoxHand*>(hand)->Tick();
        return TRUE;
    }
    /// From now on file and text dialogs answer as cancelled, the toolkit's message boxes as
    /// closed, and the program's own boxes are answered by this hand, with real keys.
    void Start() {
        for (int i = 0; i < 400; ++i) comms::cDialogScript::ScriptAnswers({""});
        for (int i = 0; i < 400; ++i) comms::cMessageBoxHost::ScriptAnswers({0});
        m_Timer = g_timeout_add(20, &OnTimer, this);
    }
    /// Ends what `Start` began.
    void Stop() {
        if (m_Timer != 0) g_source_remove(m_Timer);
        m_Timer = 0;
        comms::cDialogScript::ClearScript();
        comms::cMessageBoxHost::ClearScript();
    }

private:
    static void Collect(const BaseWidget* w, std::string& out) {
        if (auto* t = dynamic_cast<const TextWidget*>(w); t != nullptr && t->Text.GetText()[0] != 0)
            out += std::string(t->Text.GetText()) + "|";
        for (int i = 0; i < w->SubWidgets.NValues; ++i) Collect(w->SubWidgets[i], out);
    }
    BaseWidget* m_Shown = nullptr;
    int m_Ticks = 0, m_Step = 0;
    guint m_Timer = 0;
};

} // namespace inprocess
