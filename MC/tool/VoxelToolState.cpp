// The voxel tool's state at the end of a volume undo record: the gizmo's last position, angle
// and scale, the straight handle's matrices and ends, the box handle's axes, position and
// placement, and the spline boxes of the mode and of the text mode.
#include "MC/tool/VoxelSculptTool.h"

#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/MemoryBinStream.h"

#include <vector>

namespace {

void Put(BinStream& s, const comms::cVec3& v) { s.Write(&v.x, 12); }
void Put(BinStream& s, const comms::cMat4& m) { s.Write(m.m, 64); }
void Put(BinStream& s, const comms::cAngles& a) { Put(s, comms::cVec3(a.x, a.y, a.z)); }

// False when the stream holds fewer bytes than the value; the value is then left as it was.
bool Get(BinStream& s, comms::cVec3& v) {
    if (s.BytesLeft() < 12) return false;
    return s.Read(&v.x, 12) == 12;
}
bool Get(BinStream& s, comms::cMat4& m) {
    if (s.BytesLeft() < 64) return false;
    return s.Read(m.m, 64) == 64;
}

} // namespace

void VoxelSculptTool::WriteToolState(BinStream& s) {
    Put(s, LastPos);
    Put(s, LastAngle);
    Put(s, LastScale);
    Put(s, SHandler.CommittedTM);
    Put(s, SHandler.LiveTM);
    Put(s, SHandler.Pivot1);
    Put(s, SHandler.Pivot2);
    // The replay restores the stored ends, so the handle shows what undo would bring back.
    SHandler.Pivot1 = SHandler.StoredPivot1;
    SHandler.Pivot2 = SHandler.StoredPivot2;
    for (const comms::cVec3& axis : Placer.Axes) Put(s, axis);
    Put(s, Placer.Position);
    Put(s, Placer.GlobalTransform);
    (CurrentMode == 38 ? TextBox : CurvesBox).Store(&s);
    TextBox.Store(&s);
}

bool VoxelSculptTool::ReadToolState(BinStream& s) {
    // The fixed part is read whole before anything changes.
    comms::cVec3 pos, angle, scale, end1, end2, axes[3], position;
    comms::cMat4 second, first, placement;
    bool whole = Get(s, pos) && Get(s, angle) && Get(s, scale) && Get(s, second) && Get(s, first);
    whole = whole && Get(s, end1) && Get(s, end2);
    for (comms::cVec3& axis : axes) whole = whole && Get(s, axis);
    whole = whole && Get(s, position) && Get(s, placement);
    if (!whole) return false;
    // The spline boxes end the record: both are checked on a copy before anything changes.
    MemoryBinStream boxes;
    std::vector<unsigned char> rest(static_cast<size_t>(s.BytesLeft()));
    if (!rest.empty()) {
        if (s.Read(rest.data(), static_cast<long long>(rest.size())) != static_cast<long long>(rest.size())) return false;
        boxes.Write(rest.data(), static_cast<long long>(rest.size()));
    }
    SplineBox checkMode, checkText;
    boxes.SetReadPos(0);
    if (!checkMode.Restore(&boxes) || !checkText.Restore(&boxes)) return false;
    boxes.SetReadPos(0);
    CurrPos = pos;
    CurrAngle = comms::cAngles(angle.x, angle.y, angle.z);
    CurrScale = scale;
    SHandler.CommittedTM = second;
    SHandler.LiveTM = first;
    SHandler.StoredPivot1 = end1;
    SHandler.StoredPivot2 = end2;
    for (int i = 0; i < 3; ++i) Placer.Axes[i] = axes[i];
    Placer.Position = position;
    Placer.GlobalTransform = placement;
    return (CurrentMode == 38 ? TextBox : CurvesBox).Restore(&boxes) && TextBox.Restore(&boxes);
}
