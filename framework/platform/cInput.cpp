#include "framework/platform/cInput.h"

namespace comms {

void cInput::StopVibrations() {}

} // namespace comms
