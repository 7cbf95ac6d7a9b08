// The toolset and panel calls that several paint tools share.
#include "paint/tools/PenToolHooks.h"

void PenToolRows::AddPenAndChannels() {
    using H = PenToolHooks;
    // A null hook skips only its own controls; the channel switches below are still tried.
    if (H::AddPenControls != nullptr) H::AddPenControls(true, true);
    if (H::AddChannelControl == nullptr) return;
    for (int position = 0; position < 3; ++position) H::AddChannelControl(position);
}

BaseWidget* PenToolRows::AddClassPanel(BaseWidget* parent, const char* title, BaseClass* object) {
    // The parent goes to the hook unchanged; without a hook the result is null.
    return PenToolHooks::AddToolClassPanel != nullptr ? PenToolHooks::AddToolClassPanel(parent, title, object) : nullptr;
}
