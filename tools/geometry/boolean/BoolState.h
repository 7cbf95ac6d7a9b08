/// The process-wide state of the mesh booleans: the last hit of `iSectionTri` and its
/// degenerate-contact flag, the switch for diagnostic files, and the one planar triangulator that
/// every local re-triangulation reuses. The booleans are single-threaded and not re-entrant.
#pragma once

#include "retopo/quad/plane/iPlaneTriangulator.h"

struct bool_state {
    double _isLastU = 0, _isLastV = 0;   // barycentric position of the last hit
    bool _isCriticalSituation = false;   // only ever set by `iSectionTri`, cleared by its caller
    /// When set, a local triangulation that went wrong is written to the user folder's
    /// "Temp/out.ply".
    bool Diagnostics = false;
    iPlaneTriangulator Triangulator;
};

/// The one state, made at the first use and kept until the program ends.
bool_state& BoolState();
