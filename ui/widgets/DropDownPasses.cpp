#include "ui/widgets/DropDownPasses.h"

#include <unordered_map>

namespace {

unsigned s_Pass = 0;
// The pass in which each widget asked was last drawn or, between passes, opened.
std::unordered_map<const BaseWidget*, unsigned> s_Seen;

} // namespace

void NextDrawingPass() { ++s_Pass; }

void NoteDropDownOpened(const BaseWidget* widget) { s_Seen[widget] = s_Pass; }

bool DropDownStillShown(const BaseWidget* widget) {
    const auto [at, fresh] = s_Seen.emplace(widget, s_Pass);
    const bool shown = fresh || at->second + 1 >= s_Pass;
    at->second = s_Pass;
    return shown;
}

void ForgetDropDown(const BaseWidget* widget) {
    if (!s_Seen.empty()) s_Seen.erase(widget);
}
