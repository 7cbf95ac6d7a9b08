/*
 * Two parallel lists share one index: the position where a per-point callback is found also
 * selects its per-texel twin.
 */
#include "paint/texels/PaintCallbackPairs.h"

DynArray<fnModPoint, 16> fnModList;
DynArray<fnModPointPL, 16> fnModListPL;

void RegisterPLFN(fnModPoint vertexFn, fnModPointPL texelFn) {
    if (fnModList.find(vertexFn) >= 0) return;
    if (fnModList.Add(vertexFn) < 0) return;
    // Removing the callback again when its twin cannot be added keeps the indices aligned for
    // `ConvertPLFN`.
    if (fnModListPL.Add(texelFn) < 0) fnModList.pop_back();
}

void InitPLFN() {
    const PLFNPair* pairs =
        PaintCallbackHooks::StandardPenPairs != nullptr ? PaintCallbackHooks::StandardPenPairs() : nullptr;
    // Nothing is registered yet, so a later call can still succeed.
    if (pairs == nullptr) return;
    for (int i = 0; i < 3; ++i) RegisterPLFN(pairs[i].Vertex, pairs[i].Texel);
}

fnModPointPL ConvertPLFN(fnModPoint vertexFn) {
    for (int i = 0; i < fnModList.NValues; ++i) {
        if (fnModList[i] == vertexFn) return fnModListPL[i];
    }
    return nullptr;
}
