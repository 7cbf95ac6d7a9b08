/// The mirror copies of the symmetry mask that painting tools apply after the unmirrored pass:
/// codes x + 2y + 4z for every combination of the mask's bits except (0, 0, 0), x outermost.
#pragma once

#include "paint/brush/GeneralPen.h"

/// Runs `pass` once per mirror copy with the pen switched to that copy.
template <class Pass>
void ForEachMirrorCopy(Pass pass) {
    const int mask = GeneralPen::SymmetryMask;
    for (int x = 0; x <= (mask & 1); ++x)
        for (int y = 0; y <= ((mask >> 1) & 1); ++y)
            for (int z = 0; z <= ((mask >> 2) & 1); ++z) {
                if (x + y + z == 0) continue;
                const int code = x + 2 * y + 4 * z;
                GeneralPen::PushSymmParam(code);
                pass(code);
                GeneralPen::PopSymmParam(code);
            }
}
