// Diagnostics of a cross field in the debug drawing lists: the parameter directions of trusted
// faces, the edges around singular vertices, the cut edges, and small helpers for one face.
#include "MC/render/DebugOverlay.h"
#include "retopo/quad/CrossField.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

// The two parameter directions of a face (edge: its edge 0) from its centroid, `length` long.
void FaceBasis(const CrossFieldFace& r, heEdge* edge, float length) {
    // Faces whose kMax is not above 1e-8 draw nothing, which covers the faces `Expand` reset to 0
    // and never reached. The negated test also skips NaN.
    if (!(static_cast<double>(r.kMax) > 1e-8)) return;
    const comms::cVec3 p0 = edge->vertex->pos, p1 = edge->next->vertex->pos, p2 = edge->next->next->vertex->pos;
    const comms::cVec3 x = (p1 - p0).ToNormal();
    // The two cross products turn y towards corner 2, giving the same frame as `FaceFrame`, in
    // which `r.angle` was measured.
    const comms::cVec3 y = comms::cVec3::Cross(x, comms::cVec3::Cross(p2 - p0, p1 - p0).ToNormal()).ToNormal();
    const comms::cVec3 c = (p0 + p1 + p2) * 0.33333334f;
    // uTurns and vTurns count quarter turns added to the field angle: with angle 0.2 and uTurns 1,
    // u is about 1.77 radians.
    const float u = r.uTurns * kPi * 0.5f + r.angle, v = r.vTurns * kPi * 0.5f + r.angle;
    AddDbgLine(c, c + (x * std::cos(u) + y * std::sin(u)) * length, 0xFFFF0000u, 0xFFFF0000u);
    AddDbgLine(c, c + (x * std::cos(v) + y * std::sin(v)) * length, 0xFF0000FFu, 0xFF0000FFu);
}

}  // namespace

void CrossField::DrawDbg() {
    for (int f = 0; f < FaceCount(); ++f) FaceBasis(faces[f], FaceEdge(f, 0), 4.25f);
    for (int i = 0; i < singularVerts.NValues; ++i) {
        heVertex& v = mesh.vertices[singularVerts[i]];
        ForEachOutEdge(v, [&](heEdge* e) { AddDbgLine(v.pos, e->next->vertex->pos, 0xFFFFFFFFu, 0xFFFFFF00u); });
    }
}

void CrossField::DrawSpans() {
    for (int f = 0; f < FaceCount(); ++f)
        for (int k = 0; k < 3; ++k) {
            // A set bit k hides edge k, so flags of 5 (bits 0 and 2) leave only edge 1 drawn.
            if ((faceCutFlags[f] >> k) & 1) continue;
            heEdge* e = FaceEdge(f, k);
            AddDbgLine(e->vertex->pos, e->next->vertex->pos, 0xFFFFFF00u, 0xFFFFFF00u);
        }
}

void DbgTriBasis(CrossFieldFace* face, heEdge* edge, float scale) { FaceBasis(*face, edge, 0.25f * scale); }

void DbgTri(heEdge* edge, int, unsigned colour) {
    comms::cVec3 p[3] = {edge->vertex->pos, edge->next->vertex->pos, edge->next->next->vertex->pos};
    // Each call moves the corners 1/11 of the way to the centroid, which itself stays put, so the
    // outline keeps clear of neighbouring triangles.
    auto shrink = [&p] {
        const comms::cVec3 c = (p[0] + p[1] + p[2]) / 3.0f;
        for (comms::cVec3& q : p) q = (q * 10 + c) * 0.09090909f;
    };
    shrink();
    for (int k = 0; k < 3; ++k) AddDbgLine(p[k], p[(k + 1) % 3], colour, colour);
    // The second shrink leaves the corners at 100/121 of their first distance from the centroid;
    // the single inner line then shows which edge was passed in.
    shrink();
    AddDbgLine(p[0], p[1], colour, colour);
}

void AddDbgStar(comms::cVec3 centre, unsigned colour) {
    for (int i = 0; i < 10; ++i) {
        const comms::cVec3 d = comms::cVec3::RandNormal();
        AddDbgLine(centre - d * 0.5f, centre + d * 0.5f, colour, colour);
    }
}
