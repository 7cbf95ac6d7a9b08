/// The process-wide table pairing each per-point paint callback with its per-texel twin, so that
/// a stroke reaches render targets that keep their paint per texel.
#pragma once

#include "ClassEngine/containers/DynArray.h"

struct ModPointInfo;
struct ModPointInfoPL;

using fnModPoint = float (*)(float degree, ModPointInfo& point, float a, float b);
using fnModPointPL = float (*)(float degree, ModPointInfoPL& point, float a, float b);

extern DynArray<fnModPoint, 16> fnModList;
extern DynArray<fnModPointPL, 16> fnModListPL;

/// Appends the pair unless `vertexFn` is already listed (the earlier twin stays).
void RegisterPLFN(fnModPoint vertexFn, fnModPointPL texelFn);
/// Registers the standard pen's three pairs; calling it again changes nothing.
void InitPLFN();
/// The texel twin of a registered callback, null for any other.
fnModPointPL ConvertPLFN(fnModPoint vertexFn);

/// A per-point callback and its texel twin.
struct PLFNPair {
    fnModPoint Vertex;
    fnModPointPL Texel;
};

/// The standard pen's per-point routines live with the surface modificator, which hands them
/// over at start-up.
struct PaintCallbackHooks {
    /// The three pairs of `GeneralPen`: `ModifyPointPS`, `ModifyPoint`, `ModifyPointGrow` with
    /// their texel twins (null: none yet).
    static inline const PLFNPair* (*StandardPenPairs)() = nullptr;
};
