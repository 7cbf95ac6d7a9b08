/*
 * Frees every array the sculpt hash points to, then empties the hash itself.
 */
#include "paint/modificator/SurfaceModificator.h"

void SurfaceModificator::ClearSculptHash() {
    hash_context ctx;
    SculptHash.start_scan(ctx);
    while (DynArray<comms::cVec3, 15>** arr = SculptHash.next(ctx)) {
        delete *arr;
        *arr = nullptr;
    }
    SculptHash.reset();
}
