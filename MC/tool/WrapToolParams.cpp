/*
 * Bends or twists a volume's surface about the line between the two pivots of the straight handle,
 * then turns the result into repeated copies. Process measures a frame (origin, three directions,
 * extent) on one volume and reuses it for the child volumes, so they follow the same deformation.
 * Vertices are computed from a saved copy of each cell surface, not from the last result, so
 * repeated previews do not add up. ApplyWrap builds its copies from the frame left by the last
 * measurement, so that has to come first; DiscardWrap puts the saved vertices back.
 */
#include "MC/tool/WrapToolParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "MC/picking/MeshMerger.h"
#include "MC/sculpt/SurfaceTriangles.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolHelpers.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/UndoMaster.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <tbb/parallel_for.h>

namespace {

using comms::cMat4;
using comms::cVec3;

// Masks passed with the members: bit 0 for bend, bit 1 for twist, kAll for both. WrapType itself
// holds 0 for bend and 1 for twist.
constexpr unsigned kAll = 0xFFFFFFFF, kBend = 1, kTwist = 2;
constexpr float kPi = 3.1415927f;

float Power(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// The undeformed shape of a cell surface: its saved copy, refreshed when the surface was
// re-extracted since (the vertex count changed).
void RefreshSaved(VolumeCellAttrib& a) {
    if (a.VertBackup.NValues == a.Vertices.NValues) return;
    a.Vertices.CopyArrayTo(a.VertBackup);
}

// fn(key, cell surface) for every cell of v that has a surface.
template <class Fn>
void ForEachSurface(VolumeObject& v, const Fn& fn) {
    ForEachCell(v, [&](const tri_DWORD& key, const VolumeCell* cell) {
        // The cell is const here, but the surface it points to is not, and the callbacks do change
        // it.
        if (cell->Attrib != nullptr) fn(key, *cell->Attrib);
    });
}

// The volumes of the child layers of v's layer, in order.
template <class Fn>
void ForEachChild(VolumeObject* v, const Fn& fn) {
    // A volume that is not in the layer tree is treated as having no children.
    VoxTreeBranch* layer = RootVTree.find(v);
    if (layer == nullptr) return;
    for (int i = 0; i < layer->ChildObjects.NValues; ++i) {
        VoxTreeBranch* child = layer->ChildObjects[i];
        if (child != nullptr && child->Volume != nullptr) fn(*child);
    }
}

// Each volume is visited once: an instance layer below a volume's own layer may show it again.
bool FirstVisit(VolumeObject* v, DynArray<VolumeObject*, 15>& done) { return done.AddOnce(v); }

} // namespace

void WrapToolParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // The lines are added only to an empty list, and their order matters: twist has to be value 1,
    // which the code below tests for.
    if (Enumerator* e = ENUM.Get("WRAP_TYPE"); e != nullptr && e->GetAmount() == 0) {
        e->Add("WRAP_BEND");
        e->Add("WRAP_TWIST");
    }
    static CtrlISliderRange segments{1, 20};
    static CtrlFSliderRange angle{0, 360, 0, 1, 0};
    static CtrlFSliderRange step{0, 100, 0, 1, 0};
    static CtrlFSliderRange scale{0, 2, 0, 1, 0};
    static CtrlFSliderRange overlap{0, 100, 0, 1, 0};
    REG_ENUM_EX(_index, WrapType, "WrapType", "WRAP_TYPE", kAll);
    REG_MEMBER_EX(_bool, PreviewImmediately, "PreviewImmediately", nullptr, kAll);
    REG_MEMBER_EX(_bool, MergeToSeparateInstances, "MergeToSeparateInstances", nullptr, kAll);
    // WrapSegments, StepScale and SelfOverlap are registered once per wrap type, so each type
    // lists them in its own order.
    REG_MEMBER_EX(CtrlISlider, WrapSegments, "WrapSegments", &segments, kBend);
    REG_MEMBER_EX(CtrlFSlider, StartAngle, "StartAngle", &angle, kBend);
    REG_MEMBER_EX(CtrlFSlider, EndAngle, "EndAngle", &angle, kBend);
    REG_MEMBER_EX(CtrlFSlider, ForwardStep, "ForwardStep", &step, kBend);
    REG_MEMBER_EX(CtrlFSlider, StepScale, "StepScale", &scale, kBend);
    REG_MEMBER_EX(CtrlFSlider, SelfOverlap, "SelfOverlap", &overlap, kBend);
    REG_MEMBER_EX(CtrlISlider, WrapSegments, "WrapSegments", &segments, kTwist);
    REG_MEMBER_EX(CtrlFSlider, TwistAngle, "TwistAngle", &angle, kTwist);
    REG_MEMBER_EX(CtrlFSlider, StepScale, "StepScale", &scale, kTwist);
    REG_MEMBER_EX(CtrlFSlider, SelfOverlap, "SelfOverlap", &overlap, kTwist);
}

void WrapToolParams::CollectActiveVO(VoxTreeBranch* branch) {
    if (branch == nullptr) return;
    // A volume shown by several layers may be added more than once; IsActive only asks whether it
    // is present.
    if (branch->Volume != nullptr) ActiveVO.Add(branch->Volume);
    for (int i = 0; i < branch->ChildObjects.NValues; ++i) CollectActiveVO(branch->ChildObjects[i]);
}

bool WrapToolParams::IsActive(const VolumeObject* volume) const {
    for (int i = 0; i < ActiveVO.NValues; ++i) {
        if (ActiveVO[i] == volume) return true;
    }
    return false;
}

// Sums up everything the preview depends on, so Process can skip the work while nothing has
// changed. The pivots and the undo level are added separately because they are not members of this
// class.
int WrapToolParams::Fingerprint() {
    xmlQuote element;
    Save(element, this, nullptr);
    DString text;
    element.GetXMLSource(&text, 0);
    // Unsigned arithmetic lets the sum wrap around on overflow. The position weight makes order
    // count: "ab" gives 97 + 2 * 98 = 293, "ba" gives 98 + 2 * 97 = 292.
    std::uint32_t sum = 0;
    const char* bytes = text.GetText();
    for (int i = 0; i < text.GetLength(); ++i)
        sum += static_cast<std::uint32_t>(i + 1) * static_cast<std::uint32_t>(static_cast<signed char>(bytes[i]));
    const StrightHandlers& handle = m_VoxelSculptTool.SHandler;
    sum += static_cast<std::uint32_t>(v3hash(handle.Pivot1, 1.443f));
    sum += static_cast<std::uint32_t>(v3hash(handle.Pivot2, 2.654f));
    sum += static_cast<std::uint32_t>(WrapType);
    sum += static_cast<std::uint32_t>(UndoMaster::UndoLevel);
    return static_cast<int>(sum);
}

// With check set, the volume is deformed only if the fingerprint changed, and recompute is
// ignored. Without check, recompute chooses between measuring a new frame and using the present
// one, which is how Deform passes its frame to the children. The active list is rebuilt even for a
// null volume.
void WrapToolParams::Process(VolumeObject* volume, bool check, bool recompute) {
    ActiveVO.Del(0, ActiveVO.NValues);
    CollectActiveVO(RootVTree.find(CurVObj));
    if (volume == nullptr) return;
    if (!check) {
        Deform(volume, recompute);
        return;
    }
    // The new fingerprint is not stored on this path, so the change is still noticed by the first
    // call after the key is released.
    if (_KEY(1) && !PreviewImmediately) return;
    const int hash = Fingerprint();
    if (hash == ParamsHash) return;
    ParamsHash = hash;
    // Transform and CollectTransforms divide by the segment count, so it must be at least one.
    if (WrapSegments < 1) WrapSegments = 1;
    Process(volume, false, true);
}

// Sets the frame from the handle and the saved vertices. It answers false when there are no
// vertices or the extent is empty after the overlap is taken off; Deform then leaves the surface
// as it is.
bool WrapToolParams::MeasureFrame(VolumeObject* volume) {
    const StrightHandlers& handle = m_VoxelSculptTool.SHandler;
    volume->UpdateMesh(false);
    cVec3 sum = cVec3::Zero;
    int count = 0;
    ForEachSurface(*volume, [&](const tri_DWORD&, VolumeCellAttrib& a) {
        if (a.Vertices.NValues == 0) return;
        // The saved vertices are measured because the live ones may already be bent by an earlier
        // preview.
        RefreshSaved(a);
        for (int i = 0; i < a.VertBackup.NValues; ++i) sum += a.VertBackup[i].Pos;
        count += a.VertBackup.NValues;
    });
    cVec3 centre = handle.Pivot1 + cVec3(0, 1, 0);
    if (count > 0) {
        centre = sum * (1.0f / static_cast<float>(count));
        volume->TransformPt(centre);
    }
    Origin = handle.Pivot1;
    const cVec3 d = centre - Origin;
    const cVec3 directions[6] = {cVec3(1, 0, 0), cVec3(-1, 0, 0), cVec3(0, 1, 0),
                                 cVec3(0, -1, 0), cVec3(0, 0, 1), cVec3(0, 0, -1)};
    // Picks the signed coordinate axis closest to the direction from the origin to the surface's
    // centre: (1, -5, 2) gives (0, -1, 0) with a product of 5. On a tie the earlier entry stays.
    cVec3 chosen = directions[0];
    float best = cVec3::Dot(d, chosen);
    for (const cVec3& dir : directions) {
        const float dot = cVec3::Dot(d, dir);
        if (dot > best) {
            best = dot;
            chosen = dir;
        }
    }
    AxisDir = handle.Pivot2 - handle.Pivot1;
    const float length = AxisDir.Length();
    if (length > 0) AxisDir *= 1.0f / length;
    // The product vanishes when the handle runs along the chosen axis, so Y and then Z are tried.
    // For a handle along Y with Y chosen, the first two are zero and Y x Z gives X.
    SideDir = cVec3::Cross(AxisDir, chosen);
    if (SideDir.LengthSq() == 0) SideDir = cVec3::Cross(AxisDir, cVec3(0, 1, 0));
    if (SideDir.LengthSq() == 0) SideDir = cVec3::Cross(AxisDir, cVec3(0, 0, 1));
    SideDir.Normalize2();
    // This points away from the chosen direction: a handle along X with Y chosen gives side Z and
    // radial -Y.
    RadialDir = cVec3::Cross(AxisDir, SideDir);
    RadialDir.Normalize2();
    // The extent is taken along the direction that Transform turns into an angle: the axis for a
    // twist, the side for a bend.
    const cVec3 along = WrapType == 1 ? AxisDir : SideDir;
    // The reversed start values survive if no vertex is met, and the test after the loop relies on
    // that.
    ExtentMin = FLT_MAX;
    ExtentMax = -FLT_MAX;
    ForEachSurface(*volume, [&](const tri_DWORD&, VolumeCellAttrib& a) {
        for (int i = 0; i < a.VertBackup.NValues; ++i) {
            cVec3 p = a.VertBackup[i].Pos;
            volume->TransformPt(p);
            const float t = cVec3::Dot(p - Origin, along);
            ExtentMin = std::fmin(ExtentMin, t);
            ExtentMax = std::fmax(ExtentMax, t);
        }
    });
    if (ExtentMax < ExtentMin) return false;
    // SelfOverlap is a percentage, half of it taken off each end: an extent of 0 to 10 with 20
    // percent becomes 1 to 9. The copies are spaced by this shorter length and so overlap. At 100
    // percent nothing is left and the answer is false.
    const float trim = (ExtentMax - ExtentMin) * SelfOverlap;
    ExtentMax -= trim / 200;
    ExtentMin += trim / 200;
    return ExtentMax > ExtentMin;
}

void WrapToolParams::Deform(VolumeObject* volume, bool recompute) {
    if (volume->SurfMode) volume->ApplyMeshChange(false);
    if (recompute) {
        if (!MeasureFrame(volume)) return;
    } else if (!(ExtentMax > ExtentMin)) {
        return;
    }
    struct Surface {
        tri_DWORD Key;
        VolumeCellAttrib* Mesh;
    };
    std::vector<Surface> surfaces;
    ForEachSurface(*volume, [&](const tri_DWORD& key, VolumeCellAttrib& a) {
        // The saved copies are refreshed here, before the parallel loop, which then only reads
        // them.
        if (a.Vertices.NValues > 0) RefreshSaved(a);
        surfaces.push_back(Surface{key, &a});
    });
    // Every vertex is computed from its own saved copy alone, so the cells may go in any order.
    tbb::parallel_for(std::size_t(0), surfaces.size(), [&](std::size_t s) {
        VolumeCellAttrib& a = *surfaces[s].Mesh;
        if (a.Vertices.NValues == 0) return;
        for (int i = 0; i < a.VertBackup.NValues; ++i) {
            cVec3 n = a.VertBackup[i].N;
            cVec3 p = a.VertBackup[i].Pos;
            volume->TransformNrm(n);
            volume->TransformPt(p);
            cVec3 t1 = cVec3::Cross(n, cVec3(1, 0, 0));
            // A normal within about 6 degrees of X gives too short a product for a stable tangent,
            // so Y is used instead.
            if (t1.LengthSq() < 0.01f) t1 = cVec3::Cross(n, cVec3(0, 1, 0));
            t1.Normalize2();
            const cVec3 t2 = cVec3::Cross(n, t1);
            // The new normal comes from deforming the point and two neighbours 0.01 away along the
            // tangents, then crossing the two differences. Since t1 x t2 points along n, an
            // unchanged surface keeps its normal's direction.
            const cVec3 q0 = Transform(p);
            const cVec3 q1 = Transform(p + t1 * 0.01f);
            const cVec3 q2 = Transform(p + t2 * 0.01f);
            cVec3 normal = cVec3::Cross(q1 - q0, q2 - q0);
            cVec3 position = q0;
            // The deformation works in world space while vertices are stored in the volume's own
            // space, so both results are taken back.
            volume->TransformNrmInv(normal);
            volume->TransformPtInv(position);
            a.Vertices[i].N = normal;
            a.Vertices[i].Pos = position;
        }
    });
    for (const Surface& s : surfaces) volume->MarkDirtyCell(s.Key.x, s.Key.y, s.Key.z, true);
    // The visible own volumes below follow with the same frame.
    ForEachChild(volume, [&](VoxTreeBranch& child) {
        // Passing false for recompute keeps the parent's frame; deeper levels are reached because
        // each child runs Deform in turn.
        if (child.Volume->Visible && !child.Instance && child.Volume != volume) Process(child.Volume, false, false);
    });
}

// Maps a world point of the undeformed shape to its deformed place, using only the frame and the
// parameters. It changes no state, so the parallel loop in Deform may call it from several
// threads.
cVec3 WrapToolParams::Transform(cVec3 p) const {
    const cVec3 d = p - Origin;
    float a = cVec3::Dot(d, SideDir);
    float b = cVec3::Dot(d, RadialDir);
    float c = cVec3::Dot(d, AxisDir);
    const float len = ExtentMax - ExtentMin;
    const float S = StepScale;
    if (WrapType != 1) {
        const float t = a / len;
        const float s = S != 1 ? Power(S, t) : 1.0f;
        const float h = c + t * ForwardStep;
        // One extent covers one segment's share of the angle: from 0 to 360 degrees with 4
        // segments, t = 0.5 gives 45 degrees. The distance b along RadialDir becomes the radius.
        const float theta = ((EndAngle - StartAngle) * t / static_cast<float>(WrapSegments) + StartAngle) * kPi / 180;
        return Origin + (AxisDir * h + SideDir * (b * std::cos(theta)) + RadialDir * (b * std::sin(theta))) * s;
    }
    const float t = c / len;
    const float theta = t * TwistAngle * kPi / 180;
    if (S != 1) {
        const float s = Power(S, t);
        a *= s;
        b *= s;
        // The height is the integral of the growing scale, so length stretches along with width:
        // with StepScale 2, the end at t = 1 lies at 1 / ln 2, about 1.44 extents. A scale of 1 is
        // kept out because its logarithm is zero.
        c = (s - 1) / std::log(S) * len;
    }
    const float cs = std::cos(theta), sn = std::sin(theta);
    return Origin + AxisDir * c + (SideDir * cs + RadialDir * sn) * a + (RadialDir * cs - SideDir * sn) * b;
}

// Appends one matrix per segment. Products apply from left to right: the volume's own transform,
// the scaling about Origin, the turn, then the shift along the axis. Copy 0 has scale 1 and no
// turn or shift, so it leaves the volume in place.
void WrapToolParams::CollectTransforms(VolumeObject* volume, DynArray<cMat4, 15>& out) {
    if (volume == nullptr) return;
    if (WrapSegments < 1) WrapSegments = 1;
    const cMat4& V = volume->Transform;
    const float len = ExtentMax - ExtentMin;
    const float S = StepScale;
    // The climb of segment j: geometric with a step scale, else linear.
    auto climb = [&](int j, float s) { return S != 1 ? (s - 1) / std::log(S) : static_cast<float>(j); };
    if (WrapType == 1) {
        cMat4 turn;
        turn.RotationAt(Origin, AxisDir, TwistAngle);
        cMat4 acc = cMat4::Identity;
        for (int j = 0; j < WrapSegments; ++j) {
            const float s = Power(S, static_cast<float>(j));
            cMat4 scaling, shift;
            scaling.ScalingAt(Origin, s);
            // Uses the same stretched height as Transform, so each copy starts where the one
            // before ends. With StepScale 2, copy 2 has scale 4 and climbs 3 / ln 2, about 4.33
            // extents; with scale 1 it climbs 2.
            shift.Translation(AxisDir * (len * climb(j, s)));
            out.Add(V * scaling * acc * shift);
            // The turn is added after use, so copy j is turned j times: 30 degrees gives 0, 30,
            // 60.
            acc = acc * turn;
        }
        return;
    }
    for (int i = 0; i < WrapSegments; ++i) {
        const float s = Power(S, static_cast<float>(i));
        cMat4 scaling, turn, shift;
        scaling.ScalingAt(Origin, s);
        // From 0 to 360 degrees with 4 segments, the copies stand at 0, 90, 180 and 270.
        // StartAngle is not added, as the bent surface already contains it.
        turn.RotationAt(Origin, AxisDir, static_cast<float>(i) * (EndAngle - StartAngle) / static_cast<float>(WrapSegments));
        shift.Translation(AxisDir * (ForwardStep * climb(i, s)));
        out.Add(V * scaling * turn * shift);
    }
}

void WrapToolParams::ApplyWrap(VolumeObject* volume) {
    if (volume == nullptr) return;
    if (MergeToSeparateInstances) {
        WrapIntoInstances(volume);
        return;
    }
    // One list serves the whole recursion, so a volume met again further down is not wrapped a
    // second time.
    DynArray<VolumeObject*, 15> done;
    WrapIntoVoxels(volume, done);
    // The emptying and the merges backed up every cell they changed: one step gives them back.
    Volume_Undo::Drop(nullptr, nullptr);
}

void WrapToolParams::WrapIntoVoxels(VolumeObject* volume, DynArray<VolumeObject*, 15>& done) {
    if (!FirstVisit(volume, done)) return;
    DynArray<cMat4, 15> copies;
    CollectTransforms(volume, copies);
    // Each copy maps the volume's space onto itself.
    for (int k = 0; k < copies.NValues; ++k) copies[k] = copies[k] * volume->InvTransform;
    MeshMerger merger;
    // The triangles have to be collected before the volume is emptied, as they come from the
    // surface that emptying gives up.
    AddSurfaceTriangles(*volume, merger, copies, 0, false);
    volume->SetEmplty();
    merger.Merge(volume, 0, true);
    ForEachChild(volume, [&](VoxTreeBranch& child) { WrapIntoVoxels(child.Volume, done); });
}

void WrapToolParams::WrapIntoInstances(VolumeObject* volume) {
    DynArray<cMat4, 15> copies;
    CollectTransforms(volume, copies);
    DynArray<cMat4, 15> itself;
    // Only the deformed surface itself is merged back, once; the other segments become cloned
    // layers.
    itself.Add(cMat4::Identity);
    MeshMerger merger;
    AddSurfaceTriangles(*volume, merger, itself, 0, false);
    volume->SetEmplty();
    merger.Merge(volume, 0, true);
    Volume_Undo::Drop(nullptr, nullptr);
    volume->UpdateMesh(false);
    VoxTreeBranch* layer = RootVTree.find(volume);
    // Remembered so that the same layer can be made current again after the cloning.
    VoxTreeBranch* const current = VoxTreeBranch::Current();
    // Starts at 1 because the volume itself already stands for copy 0.
    for (int k = 1; layer != nullptr && k < copies.NValues; ++k)
        layer->Clone(false, nullptr, true, true, layer->InvM * copies[k], false);
    Volume_Undo::NoDrop();
    if (current != nullptr) VolumeObject::SetCur(current);
}

void WrapToolParams::DiscardWrap(VolumeObject* volume) {
    if (volume == nullptr) return;
    DynArray<VolumeObject*, 15> done;
    Discard(volume, done);
}

void WrapToolParams::Discard(VolumeObject* volume, DynArray<VolumeObject*, 15>& done) {
    if (!FirstVisit(volume, done)) return;
    ForEachSurface(*volume, [&](const tri_DWORD& key, VolumeCellAttrib& a) {
        const int saved = a.VertBackup.NValues;
        // The copy goes back only if the counts agree; otherwise it belongs to an earlier surface,
        // and the live vertices stay. It is cleared in both cases, so the next preview saves a
        // fresh one.
        if (saved != 0 && a.Vertices.NValues == saved) a.VertBackup.CopyArrayTo(a.Vertices);
        a.VertBackup.Clear();
        volume->MarkDirtyCell(key.x, key.y, key.z, true);
    });
    // Hidden children and instance layers are visited too, unlike in Deform, so no saved copy
    // stays behind below this volume.
    ForEachChild(volume, [&](VoxTreeBranch& child) { Discard(child.Volume, done); });
}
