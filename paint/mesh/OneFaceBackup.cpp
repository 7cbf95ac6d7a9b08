// A face backup's arrays and the fields it keeps in the record's byte layout.
#include "paint/mesh/OneFaceBackup.h"

#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/SurfacePoints.h"

#include <cstring>

// The pointer is copied bytewise into `Head`, so a narrower slot would be overrun.
static_assert(sizeof(TempBrushInfo*) <= sizeof(UndoFaceBackup::Head), "the scratch pointer fits its slot");
static_assert(sizeof(UndoFaceBackup::Members) == 8 * sizeof(comms::cVec3), "four corner positions, four normals");

// The swaps move the arrays without copying and leave `from` with the empty ones of this new
// object. `Head` is not taken over, so the two objects never own the same scratch area.
OneFaceBackup::OneFaceBackup(UndoFaceBackup&& from) {
    Grid.swap(from.Grid);
    Cells12.swap(from.Cells12);
    Cells4.swap(from.Cells4);
    Layer = from.Layer;
    std::memcpy(Members, from.Members, sizeof Members);
    Face = from.Face;
    Recorded = from.Recorded;
    Flag2 = from.Flag2;
}

OneFaceBackup::~OneFaceBackup() { delete[] Scratch(); }

OneLayerPoint* OneFaceBackup::LayerPoints() {
    return Grid.empty() ? nullptr : reinterpret_cast<OneLayerPoint*>(Grid.data());
}

float* OneFaceBackup::Freezes() { return Cells4.empty() ? nullptr : reinterpret_cast<float*>(Cells4.data()); }

comms::cVec3* OneFaceBackup::BaseNs() {
    return Cells12.empty() ? nullptr : reinterpret_cast<comms::cVec3*>(Cells12.data());
}

// The pointer is copied out of the raw bytes, which needs no particular alignment of `Head`.
TempBrushInfo* OneFaceBackup::Scratch() const {
    TempBrushInfo* p = nullptr;
    std::memcpy(&p, Head, sizeof p);
    return p;
}

// An existing area is kept whatever its size, so a later call with more cells does not enlarge it.
void OneFaceBackup::EnsureScratch(size_t cells) {
    if (Scratch() != nullptr || cells == 0) return;
    TempBrushInfo* p = new TempBrushInfo[cells]();
    std::memcpy(Head, &p, sizeof p);
}

comms::cVec3 OneFaceBackup::CornerPos(int k) const {
    comms::cVec3 v;
    std::memcpy(&v, Members + size_t(k) * sizeof v, sizeof v);
    return v;
}

// Normals follow the four positions: with 12-byte vectors, k = 1 reads vector 5, at byte 60.
// `SetCorner` writes by the same layout, and k is not range-checked.
comms::cVec3 OneFaceBackup::CornerN(int k) const {
    comms::cVec3 v;
    std::memcpy(&v, Members + (4 + size_t(k)) * sizeof v, sizeof v);
    return v;
}

void OneFaceBackup::SetCorner(int k, const comms::cVec3& pos, const comms::cVec3& normal) {
    std::memcpy(Members + size_t(k) * sizeof pos, &pos, sizeof pos);
    std::memcpy(Members + (4 + size_t(k)) * sizeof normal, &normal, sizeof normal);
}
