#include "framework/widgets/cTheme.h"

namespace comms {

// No framework window draws through a theme yet, so there is nothing to create.
void cTheme::Init() {}

} // namespace comms
