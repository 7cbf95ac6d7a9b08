/// `OneUVSet`: the paint mesh's copy of the texture coordinates and polygon records of the model
/// as it was imported.
#pragma once

#include "ClassEngine/containers/DynArray.h"

struct OneUVSet {
    struct UV {
        float u, v;
    };
    /// Per polygon a header whose first integer is its corner count, then one record per corner
    /// with its position, texture-coordinate and normal indices.
    struct PolyRecord {
        int a, b, c;
    };
    DynArray<UV, 15> TexCoords;
    DynArray<PolyRecord, 15> Polygons;

    /// Frees both arrays.
    void Free() {
        TexCoords.Clear();
        Polygons.Clear();
    }
};
