// The UV wireframe: each face's loop of texture corners as preview-pixel segments. With the
// base mesh's loops, a face is shown by the first paint face made from it, and only a base face
// that is its own paint face colours its open edges.
#include "ui/interface/TexPreviewWires.h"

#include "framework/render/ImmediateBatches.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/TexPreview.h"
#include "ui/interface/TexPreviewMapping.h"

#include <algorithm>

namespace {

constexpr unsigned kOpenEdgeColour = 0xFF00FFFFu;
constexpr unsigned kEdgeColour = 0xFFFFFF00u;
constexpr unsigned kNoFace = 0xFFFFFFFFu;

using FaceLoops = uni_hash<unsigned int, unsigned int, 1470993, 512>;

// The largest face key of the loops; -1 when there is none.
long long LargestKey(FaceLoops& loops) {
    long long k = -1;
    for (int n = 0; n < loops.Blocks.NValues * 512; ++n)
        if (const unsigned* key = loops.key(n); key != nullptr && loops.elem(n) != nullptr) k = std::max(k, static_cast<long long>(*key));
    return k;
}

bool StrictlyInside(const comms::cVec2& p) {
    return p.x > BaseUVX && p.x < BaseUVX + TexPreviewL && p.y > BaseUVY && p.y < BaseUVY + TexPreviewH;
}

// Queues the loop stored under `key`; segment i is cyan when bit i mod 4 of `openEdges` is set.
void DrawLoop(PolyMesh& m, FaceLoops& loops, unsigned key, unsigned openEdges) {
    hash_context ctx;
    loops.start_scan(key, ctx);
    comms::cVec2 previous(0, 0);
    bool havePrevious = false;
    int segment = 0;
    while (const unsigned* corner = loops.next(ctx)) {
        // A corner the mesh does not hold breaks the loop rather than joining its neighbours.
        if (*corner >= unsigned(m.UVVerts.NValues)) {
            havePrevious = false;
            ++segment;
            continue;
        }
        const VertexUV& c = m.UVVerts[int(*corner)];
        comms::cVec2 p = CalcPV_XY(c.u, 1.0 - c.v);
        p.x += BaseUVX;
        p.y += BaseUVY;
        if (havePrevious) {
            if (StrictlyInside(previous) || StrictlyInside(p)) {
                const unsigned colour = (openEdges >> (segment % 4)) & 1u ? kOpenEdgeColour : kEdgeColour;
                rsLine(previous.x, previous.y, p.x, p.y, 0, colour);
            }
            ++segment;
        }
        previous = p;
        havePrevious = true;
    }
}

} // namespace

void DrawUVWires() {
    if (DrawWF != 1 && DrawWF != 2) return;
    PolyMesh& m = PMS;
    const bool base = DrawWF == 1;
    FaceLoops& loops = base ? m.BaseFaceVerts : m.FaceVerts;
    const long long last = LargestKey(loops);
    for (long long l = 0; l <= last; ++l) {
        unsigned face = unsigned(l);
        if (base) {
            const unsigned made = m.GetInvParent(int(l));
            if (made != kNoFace) face = made;
        }
        if (face >= unsigned(m.Faces.NValues)) continue;
        const OneFace& f = m.Faces[int(face)];
        if (!f.Visible || f.RTIdx != CurViewRT) continue;
        DrawLoop(m, loops, unsigned(l), face == unsigned(l) ? f.UVBorder : 0u);
    }
}
