/// The walk of the window tests through the shown tool's options panel, as a user explores it:
/// every switch of the panel used through the X test extension (each button clicked, each
/// choice list's every line chosen, each check box ticked and given back) and, whenever the
/// panel then shows controls it had not shown before, the pointer rested on each of them.
/// Include it where RoomWalk.h may be included.
#pragma once

#include "tests/app/RoomWalk.h"
#include "ui/widgets/ComboBox.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace inprocess {

/// The shown tool's options panel: the pop-up window of the current page's tool parameters;
/// null when none shows.
inline BaseWidget* OptionsPanel();

/// The counts of what a walk did.
struct OptionsWalked {
    int Switches = 0, NewViews = 0, Hovered = 0;
};

namespace optionswalk {
struct Switch;
}

/// The walker of the tools' options panels along a whole road: it remembers the switches it used,
/// the views the panels showed and the controls it hovered, so that a switch that many tools'
/// panels show is used once over the road, a view met again is not hovered again, nor a control
/// that another view showed too.
class OptionsWalk {
public:
    /// Every switch of the shown options panel not used before, a button by a click, a choice
    /// list by choosing each of its lines and then the one it had, a check box by a tick and a
    /// second one; the controls of every new view hovered, the first view's too. A switch that
    /// the panel no longer shows once its turn comes (another one changed the panel) waits for a
    /// panel that shows it.
    OptionsWalked WalkShownPanel();

private:
    void Use(const optionswalk::Switch& s);
    void Settle();
    void HoverIfNew();

    std::set<std::string> m_Used, m_Views, m_Hovered;
    OptionsWalked m_Walked;
};

namespace optionswalk {

// What a control of the panel switches: a button, a line of a choice list, a check box.
enum Kind { kButton, kChoice, kCheck };

struct Switch {
    std::string Key;  // the same control after the panel was rebuilt
    Kind What;
    BaseWidget* Widget;
    int Lines = 0;    // a choice list's lines
};

// Whether the pointer can reach the widget: shown, live, with its middle inside the panel's
// window and the drawing area (a long panel scrolls its lower controls out of sight).
inline bool Reachable(const BaseWidget* w, const BaseWidget* panel) {
    if (w->Dead || !w->Visible || w->Width < 2 || w->Height < 2) return false;
    const float x = w->ScreenX + w->Width / 2, y = w->ScreenY + w->Height / 2;
    return x > panel->ScreenX && x < panel->ScreenX + panel->Width && y > panel->ScreenY &&
           y < panel->ScreenY + panel->Height && x < cLinuxMain_GetClientWidth() && y < cLinuxMain_GetClientHeight();
}

// Every reachable widget under the panel, in tree order, the lists of choice lists left out
// (they show only while open).
inline void Shown(BaseWidget* w, const BaseWidget* panel, std::vector<BaseWidget*>& out) {
    if (w == nullptr || w->Dead || !w->Visible) return;
    if (w != panel && Reachable(w, panel)) out.push_back(w);
    const auto* list = dynamic_cast<const ComboBox*>(w);
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (list == nullptr || w->SubWidgets[i] != list->Holder) Shown(w->SubWidgets[i], panel, out);
}

inline std::string NameOf(const BaseWidget* w) { return w->Name.GetText() != nullptr ? w->Name.GetText() : ""; }
inline std::string HintOf(const BaseWidget* w) { return w->Hint.GetText() != nullptr ? w->Hint.GetText() : ""; }

// What the panel shows: the names and hints of its reachable widgets (not their texts, which
// show values that a command changes).
inline std::string View(BaseWidget* panel) {
    std::vector<BaseWidget*> shown;
    Shown(panel, panel, shown);
    std::string view;
    for (BaseWidget* w : shown) view += NameOf(w) + "|" + HintOf(w) + "\n";
    return view;
}

// The lines of a choice list that take an index, in its order.
inline std::vector<BaseWidget*> ChoiceLines(const ComboBox& list) {
    std::vector<BaseWidget*> lines;
    for (int i = 0; list.Holder != nullptr && i < list.Holder->SubWidgets.NValues; ++i) {
        BaseWidget* c = list.Holder->SubWidgets[i];
        if (c->Visible && !c->Dead && dynamic_cast<FrameWidget*>(c) == nullptr && dynamic_cast<TextWidget*>(c) != nullptr)
            lines.push_back(c);
    }
    return lines;
}

inline std::string Address(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

// The switches the panel shows now, in tree order: its buttons (the member panel names a
// command's button "$" and the command), its choice lists (by the value they set) and its check
// boxes (by the flag they set).
inline std::vector<Switch> Switches(BaseWidget* panel) {
    std::vector<BaseWidget*> shown;
    Shown(panel, panel, shown);
    std::vector<Switch> switches;
    for (BaseWidget* w : shown) {
        const std::string name = NameOf(w);
        if (auto* list = dynamic_cast<ComboBox*>(w); list != nullptr && list->Target != nullptr) {
            const int lines = int(ChoiceLines(*list).size());
            if (lines > 1) switches.push_back({"list " + Address(list->Target), kChoice, w, lines});
        } else if (auto* box = dynamic_cast<TextWidget*>(w); box != nullptr && box->CheckTarget != nullptr) {
            switches.push_back({"check " + Address(box->CheckTarget), kCheck, w});
        } else if (dynamic_cast<FrameWidget*>(w) != nullptr && name.size() > 1 && name[0] == '$') {
            switches.push_back({"button " + name, kButton, w});
        }
    }
    return switches;
}

// The switch of the shown options panel that `key` names; null when the panel no longer shows it.
inline const Switch* Find(const std::vector<Switch>& switches, const std::string& key) {
    for (const Switch& s : switches)
        if (s.Key == key) return &s;
    return nullptr;
}

// Chooses line `index` of the choice list: a click opens its list, a click on the line chooses it.
inline void Choose(ComboBox& list, int index) {
    QuickClick(list);
    if (!FramesUntil([&] { return list.Holder->Visible; }, testsupport::kEffectWaitMs, "the lines of a choice list")) return;
    const std::vector<BaseWidget*> lines = ChoiceLines(list);
    if (index < int(lines.size())) QuickClick(*lines[size_t(index)]);
}

}  // namespace optionswalk

inline BaseWidget* OptionsPanel() {
    const std::string id = "TOOL_PARAM" + std::to_string(BasicTool::CurrentPage);
    BaseWidget* outer = Named(id);
    if (outer == nullptr) return nullptr;
    // The dock's header and the window it holds share the name; the window holds the controls.
    BaseWidget* inner = FindShown(outer, [&](BaseWidget* w) { return w != outer && !w->Dead && optionswalk::NameOf(w) == id; });
    return inner != nullptr ? inner : outer;
}

inline OptionsWalked OptionsWalk::WalkShownPanel() {
    namespace ow = optionswalk;
    m_Walked = {};
    HoverIfNew();
    for (int n = 0; n < 400; ++n) {
        BaseWidget* panel = OptionsPanel();
        if (panel == nullptr) break;
        const std::vector<ow::Switch> switches = ow::Switches(panel);
        const ow::Switch* next = nullptr;
        for (const ow::Switch& s : switches)
            if (next == nullptr && !m_Used.count(s.Key)) next = &s;
        if (next == nullptr) break;
        m_Used.insert(next->Key);
        ++m_Walked.Switches;
        Use(*next);
    }
    return m_Walked;
}

inline void OptionsWalk::Use(const optionswalk::Switch& s) {
    namespace ow = optionswalk;
    const std::string key = s.Key;
    // The same switch in the panel as it is now: a click may have rebuilt it.
    std::vector<ow::Switch> now;
    const auto again = [&]() -> const ow::Switch* {
        BaseWidget* panel = OptionsPanel();
        now = panel != nullptr ? ow::Switches(panel) : std::vector<ow::Switch>{};
        return ow::Find(now, key);
    };
    if (s.What == ow::kButton) {
        QuickClick(*s.Widget);
        Settle();
    } else if (s.What == ow::kCheck) {
        QuickClick(*s.Widget);
        Settle();
        if (const ow::Switch* back = again()) {
            QuickClick(*back->Widget);
            Settle();
        }
    } else {
        const int had = static_cast<ComboBox*>(s.Widget)->Current;
        for (int line = 0; line <= s.Lines; ++line) {
            const ow::Switch* list = again();
            if (list == nullptr) return;
            ow::Choose(*static_cast<ComboBox*>(list->Widget), line < s.Lines ? line : had);
            Settle();
        }
    }
}

// After a switch: any menu or pop-up the click opened closed, then the panel's controls hovered
// when it shows a view not met before.
inline void OptionsWalk::Settle() {
    Frames(1);
    CloseMenus();
    HoverIfNew();
}

inline void OptionsWalk::HoverIfNew() {
    BaseWidget* panel = OptionsPanel();
    if (panel == nullptr || !m_Views.insert(optionswalk::View(panel)).second) return;
    ++m_Walked.NewViews;
    std::vector<BaseWidget*> shown;
    optionswalk::Shown(panel, panel, shown);
    std::vector<std::pair<int, int>> points;
    for (BaseWidget* w : shown) {
        const std::string hint = optionswalk::HintOf(w);
        if (!hint.empty() && m_Hovered.insert(optionswalk::NameOf(w) + "|" + hint).second)
            points.emplace_back(int(w->ScreenX + w->Width / 2), int(w->ScreenY + w->Height / 2));
    }
    // The widgets may go while the pointer rests on another; their places stay.
    for (const auto& [x, y] : points) {
        PointerTo(x, y);
        ++m_Walked.Hovered;
    }
}

}  // namespace inprocess
