// The special tips: the full thumbnails of pen shapes and strips, and the tips tools draw.
#include "ui/interface/SpecialHints.h"

#include "ui/interface/PenInterface.h"

#include "paint/brush/GeneralPen.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/WidgetHooks.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The shape that "@@@PEN<i>" or "@@@STR<i>" names; null for another text or a bad index.
BasicPenShape* CodedShape(const char* text) {
    // "@@@PEN12" gives entry 12 of the radial shapes and "@@@STR12" entry 12 of the strips. Text
    // after the digits is ignored.
    const DynArray<BasicPenShape*, 15>* list = nullptr;
    if (std::strncmp(text, "@@@PEN", 6) == 0) list = &GeneralPen::RadialShapes;
    else if (std::strncmp(text, "@@@STR", 6) == 0) list = &GeneralPen::Strips;
    if (list == nullptr) return nullptr;
    char* end = nullptr;
    // strtol reports an overflow through errno and does not clear it on success, so an older error
    // would reject a good index.
    errno = 0;
    const long index = std::strtol(text + 6, &end, 10);
    if (end == text + 6 || errno != 0 || index < 0 || index >= list->NValues) return nullptr;
    return (*list)[static_cast<int>(index)];
}

// Looks at the prefix alone, so a code with a bad index still counts as a shape code.
bool IsShapeCode(const char* text) { return std::strncmp(text, "@@@PEN", 6) == 0 || std::strncmp(text, "@@@STR", 6) == 0; }

} // namespace

bool GetSpecificHintRect(const char* text, int& width, int& height) {
    if (text != nullptr)
        for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
            BasicTool* tool = BasicTool::Tools[i];
            if (tool != nullptr && tool->GetSpecificHintRect(text, width, height)) return true;
        }
    // The outputs are set here too, so a caller that ignores the result still has a size to use.
    width = 390;
    height = 96;
    return false;
}

void HandleSpecificHints(int x, int y, int, int, const char* text) {
    if (text == nullptr) return;
    // Returns even when the index is bad, so the tools are not offered a shape code.
    if (IsShapeCode(text)) {
        if (BasicPenShape* shape = CodedShape(text)) PenInterface::instance()->DrawFullPenThumbnail(shape, x, y, 0, 0);
        return;
    }
    // The first tool that answers true has handled the tip, and the later ones are not asked.
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
        BasicTool* tool = BasicTool::Tools[i];
        if (tool != nullptr && tool->HandleUnusualHint(text, x, y)) return;
    }
}

void InstallSpecialHintHooks() {
    WidgetInterfaceHooks::GetSpecificHintRect = [](const char* text, float& width, float& height) {
        int w = 0, h = 0;
        GetSpecificHintRect(text, w, h);
        width = static_cast<float>(w);
        height = static_cast<float>(h);
    };
    // The hook brings only a position and the text, so the size is looked up again here.
    WidgetInterfaceHooks::HandleSpecificHints = [](float x, float y, const char* text) {
        int w = 0, h = 0;
        GetSpecificHintRect(text, w, h);
        HandleSpecificHints(static_cast<int>(x), static_cast<int>(y), w, h, text);
    };
}
