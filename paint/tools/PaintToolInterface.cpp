// The toolset and panel calls the paint tools share.
#include "paint/tools/PaintToolInterfaceHooks.h"

void PaintToolInterface::AddPenAndChannels() {
    using H = PaintToolInterfaceHooks;
    // Each hook is tested on its own, so a missing pen control does not keep the channel switches
    // out.
    if (H::AddPenControls != nullptr) H::AddPenControls(true, true);
    if (H::AddChannelControl == nullptr) return;
    for (int position = 0; position < 3; ++position) H::AddChannelControl(position);
}

BaseWidget* PaintToolInterface::AddClassPanel(const char* title, BaseClass* object) {
    // Callers must expect null, both without the hook and when the hook makes no panel.
    return PaintToolInterfaceHooks::AddToolClassPanel != nullptr ? PaintToolInterfaceHooks::AddToolClassPanel(title, object)
                                                                 : nullptr;
}
