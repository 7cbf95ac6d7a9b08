// The sculpt tool's per-vertex callbacks and the pass of the frame: which callback, selection
// edit or transform the mode and the modifier keys ask for, once per symmetry copy.
#include "retopo/polysculpt/SculptTool.h"

#include "framework/core/cMat4.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "retopo/polysculpt/SculptPen.h"
#include "retopo/polysculpt/SculptSymmetry.h"

#include <cmath>
#include <cstring>

// A name's position is its mode number: Apply switches on it and the panel fills its mode
// enumerators in this order, so entries can't be moved here alone.
const char* const SculptTool::kModeNames[10] = {"SCULPT_DRAG",   "SCULPT_SELTRANSFORM", "SCULPT_NPOINTS",
                                                "SCULPT_DRAW",   "SCULP_COLLAPSE",      "SCULP_EXPAND",
                                                "SCULP_FOLLOW",  "SCULP_FOLLOW_TANGENT", "SCULP_PLANE",
                                                "SCULP_SMOOTH"};

namespace {

using SM = SurfaceModificator;

// 1 - (d / R)^2 with d the distance of the vertex from the stroke path.
float Falloff(const comms::cVec3& pos, PolyMesh* mesh) {
    // Scaling brings the vertex into the units of the stroke path and radius. The result is 1 on
    // the path, 0.75 at half the radius, 0 at the rim and negative beyond, so callers test the
    // sign.
    const float d = SM::GetDistToRode(pos * mesh->Scale);
    const float r = d / SM::Radius;
    return 1 - r * r;
}

comms::cVec3 Tangential(const comms::cVec3& v, const comms::cVec3& n) { return v - n * comms::cVec3::Dot(v, n); }

} // namespace

// Leaves pos alone and only sets the strength: at half the radius the weight is 0.75 squared,
// 0.5625 of CommonDegree. The negated comparison also rejects a NaN falloff, as 0 / 0 gives for a
// zero radius.
float SculptTool::ModifySmooth(comms::cVec3& pos, float& weight, comms::cVec3, PolyMesh* mesh) {
    const float k = Falloff(pos, mesh);
    if (!(k > 0)) {
        weight = 0;
        return 0;
    }
    weight = k * k * CommonDegree;
    return k;
}

float SculptTool::Modify(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh) {
    const float scale = mesh->Scale, r = SM::Radius;
    float t = 0;
    const comms::cVec3 v = SM::GetDVToRode(pos * scale, t) / r;
    const float tt = comms::cVec3::Dot(v, GL_T), b = comms::cVec3::Dot(v, GL_B);
    // Offsets are in radii along GL_T and GL_B, so the footprint is a square, unlike the round
    // falloff of the other brushes.
    if (tt * tt < 1 && b * b < 1) {
        const BasicPenShape& shape = SculptPenShape();
        const float w = shape.GetWeight(tt, b) * shape.DepthModulator;
        if (w > 0) {
            const float k = w * w * CommonDegree;
            // With w = 0.5, CommonDegree 1, radius 10, DeepDegree 1 and scale 1, k is 0.25 and a
            // unit normal lifts the vertex by 0.25 * 10 * 0.2 = 0.5.
            pos += normal * (k * r * GeneralPen::DeepDegree * 0.2f / scale);
            return k;
        }
    }
    weight = 0;
    return 0;
}

float SculptTool::ModifyMove(comms::cVec3& pos, float& weight, comms::cVec3, PolyMesh* mesh) {
    const float k = Falloff(pos, mesh);
    if (!(k > 0)) {
        weight = 0;
        return 0;
    }
    const float kk = k * k * CommonDegree;
    pos += (SM::CurrPos - SM::PrevPos) * (kk * GeneralPen::DeepDegree / mesh->Scale);
    return kk;
}

float SculptTool::ModifyTangent(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh) {
    const float k = Falloff(pos, mesh);
    if (!(k > 0)) {
        weight = 0;
        return 0;
    }
    const float kk = k * k * CommonDegree;
    pos += Tangential(SM::CurrPos - SM::PrevPos, normal) * (kk * GeneralPen::DeepDegree / mesh->Scale);
    return kk;
}

float SculptTool::ModifyCollapse(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh) {
    const float k = Falloff(pos, mesh);
    if (!(k > 0)) {
        weight = 0;
        return 0;
    }
    const float kk = k * k * CommonDegree;
    comms::cVec3 r = Tangential(pos * mesh->Scale - SM::CurrPos, normal);
    r.Normalize();
    // The push peaks at kk = 0.5, where f is 0.25, and fades to zero both at the rim and where kk
    // reaches 1, so the middle of a full-strength stroke stays put. A positive DeepDegree drives
    // vertices away from CurrPos, a negative one pulls them in.
    const float f = (1 - kk) * kk;
    pos += r * (f * SM::Radius * GeneralPen::DeepDegree * 0.1f / mesh->Scale);
    return f;
}

float SculptTool::ModifyPlanar(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh) {
    weight = 0;
    const float k = Falloff(pos, mesh);
    if (!(k > 0)) return 0;
    const float kk = k * k * CommonDegree;
    const float scale = mesh->Scale;
    const comms::cVec3 r = pos * scale - SM::CurrPos;
    const float s = comms::cVec3::Dot(r, normal);
    // Only the height over the plane through CurrPos shrinks, by at most half while kk stays
    // within 1: a height of 2 with kk = 0.5 becomes 2 * 0.75 = 1.5.
    const float keep = float(1.0 - double(kk) / 2.0);
    pos = (SM::CurrPos + (r - normal * s) + normal * (s * keep)) / scale;
    weight = float(0.2 * double(kk));
    return kk;
}

// The result is built from startPos rather than the current pos, so repeated passes of one drag
// don't add up.
float SculptTool::ModifyDrag(comms::cVec3& pos, comms::cVec3 startPos, float degree, PolyMesh*) {
    // A negative degree marks the mirrored side of a symmetric grab.
    if (degree > 0) pos = startPos + degree * DragDist;
    else pos = startPos - degree * DragDistN;
    return degree;
}

void SculptTool::Apply() {
    const float savedDepth = GeneralPen::DeepDegree;
    const bool ctrl = _CTRL(), shift = _SHIFT();
    if (ctrl) GeneralPen::DeepDegree = -GeneralPen::DeepDegree;
    SculptCallback sculpt = nullptr, smooth = nullptr;
    SculptSelCallback selection = nullptr;
    float degree = 0;
    const int mode = CurrentMode;
    // Shift turns the other modes into smoothing, but in mode 1 with sub-mode 0 or 1 it is left to
    // the selection code below, where it picks operation 3 unless Ctrl is also down.
    if (shift && !(mode == 1 && SelMode <= 1)) {
        smooth = ModifySmooth;
        degree = GeneralPen::SmoothDegree;
    } else {
        switch (mode) {
            case 0:
                if (!EnableDrag) break;
                if (ctrl) {
                    // Ctrl keeps only the part of the drag along the selection normal. The
                    // projection overwrites the stored drag vectors, and projecting again changes
                    // nothing if the normals have unit length.
                    DragDist = scp.SelNormal * comms::cVec3::Dot(scp.SelNormal, DragDist);
                    DragDistN = scp.MirrSelNormal * comms::cVec3::Dot(scp.MirrSelNormal, DragDistN);
                }
                selection = ModifyDrag;
                break;
            case 1:
                if (SelMode == 0 && GeneralPen::SelectionMode == 0)
                    scp.AddCurrVertsListToSelectionWithSymmetry(ctrl ? 2 : shift ? 3 : 1);
                if (SelMode > 0 && (HandlerStateChanged || EnableDrag)) {
                    if (SelMode == 2) {
                        scp.ApplyTranslation(StartPos, DragDist);
                    } else if (SelMode == 3) {
                        if (HandlerStateChanged) {
                            comms::cMat4 to, back;
                            // The pivot goes to the origin first, so the rotation turns the
                            // selection about CurrPos.
                            to.Translation(-CurrPos);
                            back.Translation(CurrPos);
                            scp.ApplyTransform(to * CurrAngle.ToMat4() * back);
                        } else {
                            scp.ApplyRotateTransform(StartPos, DragDist);
                        }
                    } else if (SelMode == 4) {
                        if (HandlerStateChanged) {
                            comms::cMat4 m;
                            scp.ApplyTransform(m.ScalingAt(CurrPos, CurrScale));
                        } else {
                            scp.ApplyScaleTransform(StartPos, DragDist);
                        }
                    }
                }
                break;
            case 2:
                if (!(HandlerStateChanged || EnableDrag)) break;
                if (MoveMode == 0) scp.ApplyTranslation(StartPos, DragDist);
                else if (MoveMode == 1) scp.ApplyRotateTransform(StartPos, DragDist);
                else if (MoveMode == 2) scp.ApplyScaleTransform(StartPos, DragDist);
                break;
            case 3: sculpt = Modify; break;
            case 4:
                // Collapse is the expand callback with the depth negated. Ctrl has already negated
                // it once, so Ctrl makes this mode expand and mode 5 collapse.
                GeneralPen::DeepDegree = -GeneralPen::DeepDegree;
                sculpt = ModifyCollapse;
                break;
            case 5: sculpt = ModifyCollapse; break;
            case 6: sculpt = ModifyMove; break;
            case 7: sculpt = ModifyTangent; break;
            case 8: sculpt = ModifyPlanar; break;
            case 9:
                smooth = ModifySmooth;
                degree = GeneralPen::SmoothDegree;
                break;
            default: break;
        }
    }
    CommonDegree = mode == 0 || mode == 2 ? 1.0f : SurfaceModificator::Pressure;
    // Just the callbacks are repeated for symmetry copies. The selection edits and transforms
    // called directly in the switch above have already run, once per Apply.
    const auto run = [&] {
        if (sculpt != nullptr) scp.ApplySculptModification(sculpt, degree);
        if (smooth != nullptr) scp.ApplySmooth(smooth, degree);
        if (selection != nullptr) scp.ApplySelModification(selection);
    };
    run();
    ForSymmetryCopies(GeneralPen::SymmetryMask, [&](int flags) {
        GeneralPen::PushSymmParam(flags);
        // The vertex list has to be rebuilt after the symmetry parameters are pushed, so that the
        // callbacks get the vertices for this copy.
        SurfaceModificator::CreateVertList();
        run();
        GeneralPen::PopSymmParam(flags);
    });
    // Restored only after the copies, which need the same sign of depth as the first run.
    GeneralPen::DeepDegree = savedDepth;
}
