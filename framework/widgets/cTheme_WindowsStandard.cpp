#include "framework/widgets/cTheme_WindowsStandard.h"

namespace comms {

void cTheme_WindowsStandard::Draw(const DrawArgs& args) const {
    if (!BeginClip(args.ClipRect)) return;
    EndClip();
}

} // namespace comms
