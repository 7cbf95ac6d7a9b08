/// `OneUVSet`: the paint mesh's copy of the texture coordinates and polygon records of the model
/// as it was imported.
#pragma once

#include "ClassEngine/containers/DynArray.h"

class BinStream;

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

    /// Writes the scene-file record: nt, the coordinates, np, the polygon records.
    void Store(BinStream& stream) const;
    /// Reads the record, replacing both arrays; false for a damaged record (a count beyond the
    /// bytes left, a short read), which leaves both arrays as they were.
    bool Restore(BinStream& stream);
    /// Frees both arrays.
    void Free() {
        TexCoords.Clear();
        Polygons.Clear();
    }
};
