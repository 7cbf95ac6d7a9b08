// Removing the tool parameter windows when a tool is left or the interface is rebuilt.
#include "ui/interface/ToolParamWindows.h"

#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"

#include <cstdio>
#include <cstring>

namespace {

// Finds the tool windows among the root's direct children by exact name, then hides and destroys
// them. The names must match the ids `AddToolClassPanel` prints, and a page above 5 needs a higher
// limit here.
bool IsToolParamName(const char* name) {
    char id[32], shell[32];
    for (int page = 0; page <= 5; ++page) {
        std::snprintf(id, sizeof(id), "TOOL_PARAM%d", page);
        std::snprintf(shell, sizeof(shell), "TOOL_PARAM%d_SINGLE", page);
        if (std::strcmp(name, id) == 0 || std::strcmp(name, shell) == 0) return true;
    }
    return false;
}

} // namespace

void DestroyToolParam() {
    BaseWidget* root = PenInterface::Root;
    if (root == nullptr) return;
    for (int i = 0; i < root->SubWidgets.NValues; ++i) {
        BaseWidget* child = root->SubWidgets[i];
        // Children already marked dead are passed over, so a repeated call does not destroy them
        // twice.
        if (child == nullptr || child->Dead || !IsToolParamName(child->Name.GetText())) continue;
        child->Visible = false;
        child->Destroy();
    }
}
