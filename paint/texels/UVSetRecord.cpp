// The scene-file record of the imported model's texture coordinates and polygon records:
// nt, nt (u, v) float pairs, np, np records of three 32-bit integers, little-endian.
#include "ClassEngine/reflection/BinStream.h"
#include "paint/mesh/OneUVSet.h"

#include <cstring>
#include <utility>

namespace {

constexpr int kSlack = 15;

// Writes the count and, when there are any, the elements.
template <class T>
void StoreArray(BinStream& stream, const DynArray<T, 15>& a) {
    stream.WriteDWORD(unsigned(a.NValues));
    if (a.NValues > 0) stream.Write(a.Values, (long long)sizeof(T) * a.NValues);
}

// Reads a count and its elements into `out`; false when the count does not fit the bytes left
// (checked before anything is allocated) or the elements cannot all be read.
template <class T>
bool ReadArray(BinStream& stream, DynArray<T, 15>& out) {
    if (stream.BytesLeft() < 4) return false;
    const unsigned long long n = stream.ReadDWORD();
    if (n == 0) return true;
    if (n * sizeof(T) > (unsigned long long)stream.BytesLeft() || n + kSlack > 0x7FFFFFFFull) return false;
    if (!out.Check(int(n + kSlack))) return false;
    std::memset(static_cast<void*>(out.Values), 0, sizeof(T) * size_t(n));
    out.NValues = int(n);
    return stream.Read(out.Values, (long long)(sizeof(T) * n)) == (long long)(sizeof(T) * n);
}

template <class T>
void Take(DynArray<T, 15>& to, DynArray<T, 15>& from) {
    std::swap(to.Values, from.Values);
    std::swap(to.NValues, from.NValues);
    std::swap(to.MaxValues, from.MaxValues);
}

} // namespace

void OneUVSet::Store(BinStream& stream) const {
    StoreArray(stream, TexCoords);
    StoreArray(stream, Polygons);
}

bool OneUVSet::Restore(BinStream& stream) {
    DynArray<UV, 15> coords;
    DynArray<PolyRecord, 15> polygons;
    if (!ReadArray(stream, coords) || !ReadArray(stream, polygons)) return false;
    Free();
    Take(TexCoords, coords);
    Take(Polygons, polygons);
    return true;
}
