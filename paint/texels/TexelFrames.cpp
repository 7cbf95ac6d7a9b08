// Texel frames and world normals: a face's frame at a UV position, tangent-space colours of world
// vectors, the world-space normal map of a store and the per-texel frame records of a face.
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelOptionsState.h"
#include "paint/texels/TexelStoreWalk.h"
#include "paint/texels/RasterTBN.h"

#include <cmath>
#include <cstring>

int WorldNormalsInQuad::SessionID = 0;

namespace {

using texelwalk::CornerUV;
using texelwalk::FaceRing;

// Keeps the low byte and does not clamp: 256 would wrap to 0. Callers therefore scale unit vectors
// by 127 or 126.5 around 128, which tops out at 255.
unsigned PackByte(float v) { return unsigned(int(v)) & 0xFFu; }

// The fan triangle of the ring nearest to (u, v) and the weights of its three corners.
bool NearestFan(PolyMesh* mesh, const std::vector<unsigned>& ring, float u, float v, unsigned (&corner)[3],
                float (&w)[3]) {
    bool found = false;
    float best = 0;
    // The ring is split into triangles that share corner 0, so five corners give three. The first
    // triangle is taken unconditionally and a later one replaces it when its st.z is smaller; on a
    // tie the earlier one stays.
    for (size_t k = 2; k < ring.size(); ++k) {
        const comms::cVec3 st = getuv(comms::cVec2(u, v), CornerUV(mesh, ring[0]), CornerUV(mesh, ring[k - 1]),
                                      CornerUV(mesh, ring[k]));
        if (found && !(st.z < best)) continue;
        found = true;
        best = st.z;
        corner[0] = ring[0], corner[1] = ring[k - 1], corner[2] = ring[k];
        // The weights add up to 1: st (0.2, 0.3) gives 0.5, 0.2 and 0.3.
        w[0] = 1 - st.x - st.y, w[1] = st.x, w[2] = st.y;
    }
    return found;
}

// T, B made orthogonal to N (and to each other) in the order the option asks.
void Orthogonalise(comms::cVec3& T, comms::cVec3& B, const comms::cVec3& N, bool tangentFirst) {
    // The references let the caller's T and B change in place. The first axis keeps its direction
    // as far as N allows, while the second gives way to both, so the order decides which axis is
    // distorted more.
    comms::cVec3& first = tangentFirst ? T : B;
    comms::cVec3& second = tangentFirst ? B : T;
    GrammShmidt(first, N);
    first.Normalize();
    GrammShmidt(second, N);
    GrammShmidt(second, first);
    second.Normalize();
}

} // namespace

comms::cVec3 WorldNormalsInQuad::T2W(comms::cVec3 t) const {
    // The binormal counts negatively here and in V32DW. Both signs have to change together, or a
    // vector packed by one would not come back through the other.
    return (NormalRow * t.z + TangentRow * t.x - BinormalRow * t.y).ToNormal();
}

comms::cVec3 WorldNormalsInQuad::DW2V3(unsigned packed) const {
    // Each byte is centred on 128, so 0xFF8080 unpacks to (0, 0, 127) and becomes the plain row
    // normal after scaling to unit length.
    const comms::cVec3 t(float(int(packed & 0xFF) - 128), float(int((packed >> 8) & 0xFF) - 128),
                         float(int((packed >> 16) & 0xFF) - 128));
    return T2W(t.ToNormal());
}

unsigned WorldNormalsInQuad::V32DW(const comms::cVec3& w) const {
    const comms::cVec3 t = comms::cVec3(comms::cVec3::Dot(w, TangentRow), -comms::cVec3::Dot(w, BinormalRow),
                                        comms::cVec3::Dot(w, NormalRow))
                               .ToNormal();
    return PackByte(128 + 127 * t.x) | (PackByte(128 + 127 * t.y) << 8) | (PackByte(128 + 127 * t.z) << 16) |
           0xFF000000u;
}

void ModelPointsScope::GetTBN(int face, float u, float v, comms::cVec3& T, comms::cVec3& B, comms::cVec3& N) {
    // Set first so that each early return leaves zero vectors and not stale ones; callers get no
    // other sign of failure.
    T = B = N = comms::cVec3::Zero;
    if (Mesh == nullptr || face < 0 || face >= Mesh->Faces.NValues) return;
    const std::vector<unsigned> ring = FaceRing(Mesh, face);
    // Fewer than three corners hold no triangle; rings above 249 corners are not handled and also
    // give zero vectors.
    if (ring.size() < 3 || ring.size() > 249) return;
    unsigned c[3];
    float w[3];
    if (!NearestFan(Mesh, ring, u, v, c, w)) return;
    for (int i = 0; i < 3; ++i) {
        const VertexUV& corner = Mesh->UVVerts[int(c[i])];
        N += Mesh->Normals[corner.NormalIndex] * w[i];
        T += corner.Tangent * w[i];
        B += corner.Binormal * w[i];
    }
    N.Normalize();
    // Option 2 asks for the normal alone. Of the rest, 0 lets the tangent lead and other values
    // let the binormal lead.
    if (AppOptionsTexelState::TBN_Normalisation == 2) {
        T = B = comms::cVec3::Zero;
        return;
    }
    Orthogonalise(T, B, N, AppOptionsTexelState::TBN_Normalisation == 0);
}

unsigned ModelPointsScope::GetLocalNColor(int face, float u, float v, comms::cVec3 w) {
    w.Normalize();
    comms::cVec3 T, B, N;
    GetTBN(face, u, v, T, B, N);
    // The bytes from low to high hold the normal, binormal and tangent parts, with normal and
    // tangent negated. The factor 126.5 keeps a unit vector within 1..254.
    return PackByte(128 - 126.5f * comms::cVec3::Dot(w, N)) | (PackByte(128 + 126.5f * comms::cVec3::Dot(w, B)) << 8) |
           (PackByte(128 - 126.5f * comms::cVec3::Dot(w, T)) << 16) | 0xFF000000u;
}

void ModelPointsScope::ExportWorldNormarls(unsigned int* out, bool) {
    if (Width <= 0 || Height <= 0) return;
    // Filled before the mesh test, so a store without a mesh still yields a defined image, with
    // the same background as ExportNormarls.
    std::memset(out, 0x17, size_t(Width) * size_t(Height) * sizeof(unsigned));
    if (Mesh == nullptr) return;
    for (int f = 0; f < Mesh->Faces.NValues; ++f) {
        ShortPtArray* list = Mesh->Faces[f].PtArray;
        // Point coordinates of a face count in its own store's texture, so faces of other stores
        // must not be drawn into this image.
        if (list == nullptr || StoreOfFace(Mesh, f) != this) continue;
        for (int i = 0; i < list->Count; ++i) {
            const ShortPoint& p = list->Points()[i];
            comms::cVec3 T, B, N;
            // The frame is taken at the texel's centre in texel row order; the rows are turned
            // over just for the output index below.
            GetTBN(f, (float(p.X) + 0.5f) / float(Width), (float(p.Y) + 0.5f) / float(Height), T, B, N);
            const LayersSumm* s = GetAbsoluteLS(p.X, p.Y);
            if (s == nullptr || s->Kind() == LayersSumm::kNoFace) continue;
            int a = s->NX + s->MapNX - 128, b = s->NY + s->MapNY - 128;
            clampnm(a, b);
            const float nx = float(a - 128), ny = float(b - 128);
            const float nz = float(int(std::sqrt(std::fmax(0.0f, 16384 - nx * nx - ny * ny))));
            const comms::cVec3 n = comms::cVec3(nx, ny, nz).ToNormal();
            // The normal is subtracted here and the packing below negates once more, so it comes
            // out upright: a flat texel with N (0, 0, 1) gives w.z -1 and 128 + 127 = 255 in byte
            // 2.
            const comms::cVec3 w = T * n.x + B * n.y - N * n.z;
            out[size_t(p.X) + size_t(Height - 1 - p.Y) * size_t(Width)] =
                PackByte(128 - 127 * w.x) | (PackByte(128 - 127 * w.y) << 8) | (PackByte(128 - 127 * w.z) << 16) |
                0xFF000000u;
        }
    }
}

void ModelPointsScope::AddFaceToWorldNrm(int face, int mode) {
    if (Mesh == nullptr || face < 0 || face >= Mesh->Faces.NValues) return;
    RasterTBN rast;
    // Scope, mode, stamps and block reference are set once for the face, while the three corner
    // frames are refilled before each Rasterize call.
    rast.Scope = this;
    rast.Mode = mode;
    rast.StampLayer = Mesh->CurrLayer;
    rast.StampFace = face;
    rast.Ref = MapQuadRef(Mesh->CurrLayer);
    const std::vector<unsigned> ring = FaceRing(Mesh, face);
    for (size_t k = 2; k + 1 < ring.size(); ++k) {
        const unsigned c[3] = {ring[0], ring[k - 1], ring[k]};
        comms::cVec3 p[3];
        for (int i = 0; i < 3; ++i) {
            const VertexUV& corner = Mesh->UVVerts[int(c[i])];
            // UVs are scaled to texel units, so u 0.5 in a store 1024 wide gives x 512. Normals
            // are indexed separately through NormalIndex, as UV corners do not carry them.
            p[i] = comms::cVec3(float(Width) * corner.u, float(Height) * corner.v, 0);
            rast.VertTan[i] = corner.Tangent;
            rast.VertBin[i] = corner.Binormal;
            rast.VertNrm[i] = Mesh->Normals[corner.NormalIndex];
        }
        rast.Rasterize(p[0], p[1], p[2]);
    }
}
