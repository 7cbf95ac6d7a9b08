/// What the window tests click in the retopology room: the shown widgets by name, the room tabs,
/// the entries of the room's mode and command lists, and the lines of the "Retopo" menu. Include
/// it where InProcessProgram.h may be included.
#pragma once

#include "tests/app/ShownWidgets.h"
#include "tests/app/LabelledWidget.h"
#include "tests/app/TopMenuBar.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace inprocess {

/// The shown widget named `name` among the interface's top-level widgets.
inline BaseWidget* Named(const std::string& name) {
    const auto named = [&](BaseWidget* w) { return !w->Dead && w->Name.GetText() != nullptr && name == w->Name.GetText(); };
    for (BaseWidget* top : {PenInterface::WholeScreen, PenInterface::Root})
        if (BaseWidget* found = FindShown(top, named)) return found;
    return nullptr;
}

/// The tab of the room whose page is `pageId`, in the strip above the view.
inline BaseWidget* RoomTab(const char* pageId) {
    BaseWidget* strip = Named("PAGES");
    return strip != nullptr ? FindLabelled(strip, TextManager::GetText(pageId)) : nullptr;
}

/// Opens the Retopo menu by a click on its title and answers its line `id` in `line`.
inline void OpenRetopoMenuAt(const char* id, BaseWidget*& line) {
    TextWidget* title = nullptr;
    TextMenu* menu = TopMenu("Retopo", title);
    ASSERT_NE(menu, nullptr) << "no Retopo menu on the bar";
    ClickMiddle(*title);
    ASSERT_TRUE(FramesUntil([menu] { return menu->Holder->Visible; }, testsupport::kEffectWaitMs, "the Retopo menu"))
        << "the title opened no menu";
    for (int i = 0; i < menu->Holder->SubWidgets.NValues && line == nullptr; ++i) {
        BaseWidget* w = menu->Holder->SubWidgets[i];
        if (!w->Dead && std::string(w->Name.GetText()) == std::string("$") + id) line = w;
    }
    ASSERT_NE(line, nullptr) << "no line " << id;
}

/// Opens the Retopo menu by its title and clicks its line `id`.
inline void RetopoMenuLine(const char* id) {
    BaseWidget* line = nullptr;
    OpenRetopoMenuAt(id, line);
    if (line != nullptr) ClickMiddle(*line);
}

/// Clicks the entry of the room's mode and command lists that shows the text of `id`.
inline void ListEntry(const char* id) {
    const std::string name = "$[Page" + std::to_string(BasicTool::CurrentPage) + "]" + TextManager::GetText(id);
    BaseWidget* entry = Named(name);
    ASSERT_NE(entry, nullptr) << "no entry " << id << " in the room's lists";
    ClickMiddle(*entry);
}

} // namespace inprocess
