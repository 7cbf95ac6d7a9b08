// Feeds arbitrary bytes, written to a file, to the readers of the files that the layout,
// workspace and hotkey commands open: a page layout, a workspace and a hotkey list. Nothing may
// crash, and a workspace that reads must be pairs whose pages are 0 to 9.
#include "FuzzFolder.h"

#include "framework/platform/KeyState.h"
#include "ClassEngine/reflection/DString.h"
#include "ui/files/LayoutCommands.h"
#include "ui/options/DockLayout.h"
#include "ui/options/OneHotKey.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Hotkey files name their keys, as the program does from its start.
    CreateHotkeyEnum();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1 << 16) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    const std::string path = FuzzFolder() + "input.xml";
    if (!DString(text.c_str()).WriteToFile(path.c_str())) return 0;
    DocksLayout layout;
    ReadPageLayout(path.c_str(), layout);
    ClassArray<_str> items;
    if (ReadWorkspace(path.c_str(), items)) {
        if (items.NValues % 2 != 0) std::abort();
        for (int k = 0; k < items.NValues; k += 2) {
            const int page = std::atoi(items[k]->GetText());
            if (page < 0 || page > 9) std::abort();
        }
    }
    ClassArray<OneHotKey> keys;
    ReadHotkeys(path.c_str(), keys);
    return 0;
}
