// The point map between a face and its counterpart: the affine map that takes the face's four
// corners onto the matching corners of the other face.
#include "paint/tools/SymmTransform.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/TopoSymmFaces.h"
#include "paint/tools/TopoSymmTool.h"

#include <cmath>

SymmTransform SymmTransform::Current;

namespace {

comms::cVec4 Times(const comms::cVec4& v, const comms::cMat4& m) {
    comms::cVec4 out(0, 0, 0, 0);
    for (int c = 0; c < 4; ++c) {
        const float x = v.x * m.m[c] + v.y * m.m[4 + c] + v.z * m.m[8 + c] + v.w * m.m[12 + c];
        (c == 0 ? out.x : c == 1 ? out.y : c == 2 ? out.z : out.w) = x;
    }
    return out;
}

comms::cVec3 CornerPos(int vertex, bool beforeStroke) {
    if (beforeStroke)
        if (const VertexBackup* b = SurfaceModificator::Backup[unsigned(vertex)]) return b->Pos * PMS.Scale;
    return topo::WorldPos(PMS, vertex);
}

// A normal of the corner frame (e1, e2) as long as the square root of its area, so that the
// frame keeps the scale of the face.
comms::cVec3 FrameNormal(const comms::cVec3& e1, const comms::cVec3& e2) {
    comms::cVec3 n = comms::cVec3::Cross(e1, e2);
    const float area = n.Length();
    return area > 0 ? n * (1 / std::sqrt(area)) : n;
}

} // namespace

bool SymmTransform::CreateFrom(int face, bool beforeStroke) {
    if (face < 0) return false;
    const FaceToFace* rec = TopoSymmTool::SymmMap[unsigned(face)];
    if (rec == nullptr) return false;
    const std::vector<int> sv = topo::EntryVertices(PMS, unsigned(face));
    const std::vector<int> dv = topo::EntryVertices(PMS, rec->opposite);
    if (sv.size() != 5 || dv.size() != 5) return false;
    const int m = int(rec->sides), t = int(rec->shift);
    if (m <= 0) return false;
    comms::cVec3 S[4], D[4];
    for (int k = 0; k < 4; ++k) {
        if (sv[size_t(k)] < 0 || dv[size_t(k)] < 0) return false;
        S[k] = CornerPos(sv[size_t(k)], beforeStroke);
    }
    for (int j = 0; j < 4; ++j) D[(((m + t - j) % m + m) % m + 3) % 4] = CornerPos(dv[size_t(j)], beforeStroke);
    S0 = S[0];
    D0 = D[0];
    comms::cMat4 Ms, Md;
    for (int k = 0; k < 4; ++k) {
        Ms.SetRow(k, comms::cVec4(S[k] - S0, 1));
        Md.SetRow(k, comms::cVec4(D[k] - D0, 1));
    }
    comms::cMat4 inverse;
    if (comms::cMat4::Invert(Ms, &inverse)) {
        M = inverse * Md;
        return true;
    }
    // Four corners in one plane (every flat quad) span no volume: the map is then the one of
    // the corner frames at corner 0, edges to corners 1 and 3 and the face normal.
    const comms::cVec3 s1 = S[1] - S0, s3 = S[3] - S0, d1 = D[1] - D0, d3 = D[3] - D0;
    comms::cMat3 A(s1, s3, FrameNormal(s1, s3)), A1;
    const comms::cMat3 B(d1, d3, FrameNormal(d1, d3));
    if (!comms::cMat3::Invert(A, &A1)) return false;
    M = comms::cMat4(A1 * B);
    return true;
}

bool SymmTransform::CreateFromPick() {
    const int face = PMS.LastPick.Hit ? PMS.LastPick.Face : -1;
    return Create(face);
}

comms::cVec3 SymmTransform::TransformPt(const comms::cVec3& p) const {
    const comms::cVec4 q = Times(comms::cVec4(p - S0, 1), M);
    const float w = q.w != 0 ? q.w : 1;
    return D0 + q.ToVec3() * (1 / w);
}

comms::cVec3 SymmTransform::TransformVec(const comms::cVec3& p, const comms::cVec3& v) const {
    const float L = v.Length();
    if (L == 0) return v;
    const comms::cVec3 c = p - S0, c2 = c + v * (1 / (10 * L));
    comms::cVec3 d = Times(comms::cVec4(c2, 1), M).ToVec3() - Times(comms::cVec4(c, 1), M).ToVec3();
    const float l = d.Length();
    return l > 0 ? d * (L / l) : d;
}

comms::cMat3 SymmTransform::GetRotation(const comms::cVec3& p) const {
    return comms::cMat3(TransformVec(p, comms::cVec3(1, 0, 0)), TransformVec(p, comms::cVec3(0, 1, 0)),
                        TransformVec(p, comms::cVec3(0, 0, 1)));
}
