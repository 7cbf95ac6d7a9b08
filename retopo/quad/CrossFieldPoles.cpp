// Spreading the poles of a cross field: a vertex round which the field turns a full circle (the
// pole of a UV sphere, where its thin triangles meet and the field follows the parallels) would
// have to be a grid node of valence 0, and the parametrisation collapses round it. A cap of
// faces around it gets one direction instead, so the turn reappears on the cap's rim as four
// quarter-turn singular vertices, as at the corners of a cube's face.
#include "retopo/quad/CrossField.h"

#include <cmath>
#include <vector>

namespace {

// A face of the cap leans from the pole's normal by less than the angle whose cosine is 2/3:
// on a sphere such a cap holds a sixth of its area, a cube face's share.
constexpr float kCapCosine = 2.0f / 3.0f;

// Whether the field of face f was fixed by a feature edge or the symmetry plane (two corners on
// fixed vertices): a cap does not take such a face, nor grow across it.
bool Constrained(CrossField& cf, int f) {
    int fixed = 0;
    for (int k = 0; k < 3; ++k) fixed += cf.fixedVerts.get(static_cast<int>(cf.FaceEdge(f, k)->vertex->index)) ? 1 : 0;
    return fixed >= 2;
}

// Gives the cap around vertex v one direction, carried onto each face by projection into its
// plane; faces already in another cap (`taken`) stay as they are.
void SpreadPole(CrossField& cf, int v, std::vector<char>& taken) {
    heVertex& pole = cf.mesh.vertices[v];
    comms::cVec3 normal(0, 0, 0);
    std::vector<int> cap;
    ForEachOutEdge(pole, [&](heEdge* e) {
        const int f = e->face->index;
        normal += cf.faces[f].normal * cf.faces[f].area;
        if (!taken[f] && !Constrained(cf, f)) {
            taken[f] = 1;
            cap.push_back(f);
        }
    });
    if (normal.Normalize() <= 0) return;
    comms::cVec3 dir = pole.outEdge->next->vertex->pos - pole.pos;
    dir -= normal * comms::cVec3::Dot(dir, normal);
    if (dir.Normalize() <= 0) return;
    for (size_t i = 0; i < cap.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            heEdge* e = cf.FaceEdge(cap[i], k);
            if (e->twin == nullptr) continue;
            const int g = e->twin->face->index;
            if (taken[g] || comms::cVec3::Dot(cf.faces[g].normal, normal) <= kCapCosine || Constrained(cf, g)) continue;
            taken[g] = 1;
            cap.push_back(g);
        }
    for (int f : cap) {
        CrossFieldFace& r = cf.faces[f];
        const comms::cVec3 d = dir - r.normal * comms::cVec3::Dot(dir, r.normal);
        comms::cVec3 x, y;
        FaceFrame(cf, f, x, y);
        r.angle = std::atan2(comms::cVec3::Dot(d, y), comms::cVec3::Dot(d, x));
    }
}

}  // namespace

int CrossField::SpreadPoles() {
    std::vector<int> poles;
    for (int i = 0; i < singularVerts.NValues; ++i)
        if (std::fabs(TurnsAround(singularVerts[i])) > 1.5f) poles.push_back(singularVerts[i]);
    if (poles.empty()) return 0;
    std::vector<char> taken(static_cast<size_t>(FaceCount()), 0);
    for (int v : poles) SpreadPole(*this, v, taken);
    SeekForSpecialVerts(9);  // as after the last extrapolation pass
    return static_cast<int>(poles.size());
}
