/// The two 16-bit fields packed into `MCVertex::Extra`: the boundary edge key (signed, low
/// half) and the freeze weight (high half), read and written without changing the 28-byte layout.
#pragma once

#include "MC/volume/MCVertex.h"

/// Number of the cut block edge when it lies in a face of the block, else -1.
inline short GetEdgeKey(const MCVertex& v) { return static_cast<short>(v.Extra & 0xFFFFu); }
inline unsigned short GetFreezeWeight(const MCVertex& v) { return static_cast<unsigned short>(v.Extra >> 16); }
inline void SetEdgeKey(MCVertex& v, short key) { v.Extra = (v.Extra & 0xFFFF0000u) | static_cast<unsigned short>(key); }
inline void SetFreezeWeight(MCVertex& v, unsigned short w) { v.Extra = (v.Extra & 0xFFFFu) | (static_cast<unsigned int>(w) << 16); }
