/// `comms::cCodecAnim`, the codec of the framework's own "cAnim" clip files, over `comms::cAnim`.
#pragma once

#include "framework/images/cCodecAnim.h"
#include "framework/scene/cAnim.h"

namespace comms {

using cCodecAnim = cCodecAnimT<cAnim>;

} // namespace comms
