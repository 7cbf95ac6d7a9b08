#include "ui/interface/DefaultHotkeys.h"

#include "ui/options/AppOptions.h"
#include "ui/widgets/TextManager.h"

#include <cstring>

// Key numbers are Windows virtual-key numbers.
const DefaultHotkey kDefaultHotkeys[23] = {
    {"UNDO", 90, false, true, false, true},          {"REDO", 89, false, true, false, true},
    {"COPY", 67, false, true, false, true},          {"PASTE", 86, false, true, false, true},
    {"DEC_OPACITY", 79, false, false, false, true},  {"INC_OPACITY", 80, false, false, false, true},
    {"DEC_ANGLE", 57, false, false, false, true},    {"INC_ANGLE", 48, false, false, false, true},
    {"DEC_RADIUS", 219, false, false, false, true},  {"INC_RADIUS", 221, false, false, false, true},
    {"DEC_DEGREE", 189, false, false, false, true},  {"INC_DEGREE", 187, false, false, false, true},
    {"DEC_SM_DEGREE", 189, true, false, false, true}, {"INC_SM_DEGREE", 187, true, false, false, true},
    {"DEC_SPEC_OPACITY", 186, false, false, false, true}, {"INC_SPEC_OPACITY", 222, false, false, false, true},
    {"DEC_SPEC_DEGREE", 188, false, false, false, true}, {"INC_SPEC_DEGREE", 190, false, false, false, true},
    {"SWAP_COLORS", 88, false, false, false, true},  {"QuickPanel", 192, false, false, false, true},
    {"Execute", 13, false, false, false, true},      {"Escape", 27, false, false, false, true},
    {"NAVIFRAME", 65, true, false, false, false},
};

void InstallDefaultHotkeys() {
    // Older option files stored these two under their localised texts. Where the text is the id
    // itself (no language loaded) the entry is the current one and must keep its key.
    for (const char* id : {"UNDO", "REDO"}) {
        const char* text = TextManager::GetText(id);
        if (text != nullptr && std::strcmp(text, id) != 0) AppOpt.DeleteHotKey(text);
    }
    for (const DefaultHotkey& key : kDefaultHotkeys) {
        if (AppOpt.GetHotKey(key.Command) != nullptr) continue;
        AppOpt.AddHotKey(key.Command, key.Code, key.Shift, key.Ctrl, key.Alt, key.Firm, false);
    }
}
