#include "framework/widgets/cTheme_Fragile.h"

namespace comms {

void cTheme_Fragile::Draw(const DrawArgs& args) const {
    if (!BeginClip(args.ClipRect)) return;
    EndClip();
}

} // namespace comms
