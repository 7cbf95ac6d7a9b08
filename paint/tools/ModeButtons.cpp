// The numbering walk of the mode buttons.
#include "paint/tools/ModeButtons.h"

#include "ui/widgets/FrameWidget.h"

#include <cstring>

void ModeButtons::Scan(BaseWidget* w, const char* prefix, int mode, int& counter) {
    if (w == nullptr || w->Dead) return;
    if (auto* frame = dynamic_cast<FrameWidget*>(w); frame != nullptr && std::strstr(w->Name.GetText(), prefix) != nullptr) {
        // The ordinal is compared before it grows: with counter entering at 0 and mode 1, the
        // second matching frame shows pressed and other matches are released.
        frame->Selected = counter == mode;
        ++counter;
    }
    for (int i = 0; i < w->SubWidgets.NValues; ++i) Scan(w->SubWidgets[i], prefix, mode, counter);
}
