/// The record of a face made by dividing another one: blank (no grid, no layers), one level up,
/// on the divided face's material, sub-object, render target and UV set.
#pragma once

#include "paint/mesh/MeshRecords.h"

/// `inheritVisible`: hidden with a hidden divided face; otherwise always visible.
inline OneFace ChildFace(const OneFace& divided, unsigned char level, bool inheritVisible) {
    OneFace f = OneFace::Fresh();
    f.Level = level;
    f.Visible = inheritVisible ? divided.Visible : true;
    f.MtlIdx = divided.MtlIdx;
    f.ObjIdx = divided.ObjIdx;
    f.RTIdx = divided.RTIdx;
    f.UVSetIdx = divided.UVSetIdx;
    return f;
}
