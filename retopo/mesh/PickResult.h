/// `PickResult`: what a pick on the retopology mesh found under the cursor.
#pragma once

#include "framework/core/DWORDS2.h"
#include "framework/core/cVec3.h"

/// All four indices -1: nothing was picked and `Pos` carries no meaning.
struct PickResult {
    comms::cVec3 Pos;
    int Vert;
    int Face;
    int HitFace;
    DWORDS2 Edge;

    bool Nothing() const { return Vert == -1 && Face == -1 && HitFace == -1 && int(Edge.a) == -1; }
    void SetNone() {
        Vert = Face = HitFace = -1;
        Edge.a = Edge.b = 0xFFFFFFFFu;
    }
};
