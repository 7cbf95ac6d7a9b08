/// `OneFaceBackup`: one face's values of one layer as a stroke first found them, with its freeze
/// amounts, base normals, first four corners and the brush's per-point scratch area. Its fields
/// are the face entry of the paint mesh's undo record.
#pragma once

#include "framework/core/cSpinLock.h"
#include "framework/core/cVec3.h"
#include "ui/tools/PaintUndoState.h"

#include <cstddef>

struct OneLayerPoint;
struct TempBrushInfo;

/// The value arrays are `Grid` (`LayerPoints`), `Cells12` (`BaseNs`) and `Cells4` (`Freezes`),
/// empty where the pointer would be null; `Head` holds the owned scratch pointer, `Members` the
/// corner positions and normals, `Recorded` the `IsHistory` flag.
struct OneFaceBackup : UndoFaceBackup {
    OneFaceBackup() = default;
    /// Takes over the fields and value arrays of a backup read from a record (no scratch area).
    explicit OneFaceBackup(UndoFaceBackup&& from);
    ~OneFaceBackup() override;
    OneFaceBackup(const OneFaceBackup&) = delete;
    OneFaceBackup& operator=(const OneFaceBackup&) = delete;

    OneLayerPoint* LayerPoints();
    float* Freezes();
    comms::cVec3* BaseNs();
    /// Null until `EnsureScratch`.
    TempBrushInfo* Scratch() const;
    /// Gives the backup `cells` zero-filled scratch records unless it has an area already.
    void EnsureScratch(size_t cells);
    /// Corner k (0..3) of `CornerPos` / `CornerN`, as they stand in the record.
    comms::cVec3 CornerPos(int k) const;
    comms::cVec3 CornerN(int k) const;
    void SetCorner(int k, const comms::cVec3& pos, const comms::cVec3& normal);

    int& LayerID() { return Layer; }
    int& FaceIdx() { return Face; }
    bool& IsHistory() { return Recorded; }
};

class PolyMesh;

/// Serialises the stroke history's lookups and insertions (taken before `GetSomeLayerMutex`).
extern comms::cSpinLock DropFaceToUndoMutex;

/// Fills `b` with the present state of `face` for the mesh's `CurrLayer`; with `keepEmpty` a
/// face without values of that layer gets no value arrays, else its values are made first.
void CopyFaceToBackup(PolyMesh* mesh, unsigned face, OneFaceBackup* b, bool keepEmpty);
