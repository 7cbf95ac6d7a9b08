// Drawing the retopology mesh every frame: face buffers tinted by island and textured with a
// checker, a wire buffer, mirrored copies under symmetry, island markers, the picked face, the
// selections, the seams, the outline helpers and the preview of an edge-ring split. The buffers
// are rebuilt only while the mesh is marked modified.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/core/cMath.h"
#include "framework/core/cVec4.h"
#include "framework/platform/cLog.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "paint/brush/ColorConversions.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"
#include "retopo/mesh/RingWalk.h"
#include "ui/options/AppOptions.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Face writes these straight into vertex buffer memory through a cast pointer, so the order and
// size of the fields are part of the buffer format: five floats and two packed words, 20 + 8
// bytes.
struct FaceVertex {
    float x, y, z, u, v;
    unsigned int colour, normal;
};
static_assert(sizeof(FaceVertex) == 28, "the textured face vertex is 28 bytes");

struct WireVertex {
    float x, y, z;
    unsigned int colour;
};
static_assert(sizeof(WireVertex) == 16, "the position-colour vertex is 16 bytes");

// The top byte is the alpha, so kDimmed at 0x60 is about 38% opaque.
constexpr unsigned int kSelected = 0xFFFFFF00u, kDimmed = 0x6000FFFFu, kSeam = 0xFF00FF00u;
// Bound on the estimated vertices of a batch. A batch closes after the face that passes it, so it
// can end somewhat above this number; the separate 65535 test keeps the indices within 16 bits.
constexpr int kBufferVertices = 65000;

// The resources kept for the run, made on first use (again only if another device is installed).
struct Resources {
    int uvShader = -1, tileFactor = -1, wireBufferShader = -1, wireShader = -1;
    int checkers[3] = {-1, -1, -1};
    int blend = -1;
    // The device generation the ids belong to; Shared compares it with the current one on each
    // call and loads all of them again when they differ.
    int generation = -1;
};

Resources& Shared() {
    static Resources r;
    if (r.generation != int(comms::cRender::GetDeviceGeneration())) {
        r.generation = int(comms::cRender::GetDeviceGeneration());
        // Layers and mirrored copies are translucent.
        r.blend = comms::cRender::GetBlendStateID(comms::cBlendFactor::SrcAlpha, comms::cBlendFactor::InvSrcAlpha,
                                                  comms::cBlendMode::Add, 15);
        // The shader ids come before the variable lookup, as TileFactor is looked up inside
        // uvShader.
        r.uvShader = IRS->GetShaderID("uv", comms::VertexTS::FormatID, "#define WORLD_SPACE");
        r.tileFactor = IRS->GetShaderVarID(r.uvShader, "TileFactor");
        r.wireBufferShader = IRS->GetShaderID("wires", comms::VertexPC::FormatID, "#define WORLD_SPACE");
        // The same shader is asked for a second time with another vertex format: wireBufferShader
        // draws the prebuilt wire buffer, wireShader the lines queued with rsLine.
        r.wireShader = IRS->GetShaderID("wires", comms::cVertex::PositionColored::FormatID, "#define WORLD_SPACE");
        const char* files[3] = {"textures/checker0.tga", "textures/checker1.tga", "textures/checker2.tga"};
        for (int k = 0; k < 3; ++k) r.checkers[k] = IRS->GetTextureID(files[k], false);
    }
    return r;
}

// Type 3 is the custom texture and falls back to the first checker while none is set (-1). A type
// outside 0 to 3 also gives the first checker.
int CheckerTexture(const Resources& r) {
    const int type = RetopoToolState::CheckerType;
    if (type == 3) return RetopoToolState::CheckerCustomTexture != -1 ? RetopoToolState::CheckerCustomTexture : r.checkers[0];
    return type >= 0 && type < 3 ? r.checkers[type] : r.checkers[0];
}

// The distance by which retopology faces and selection outlines are lifted along the vertex
// normals; zero when no retopology tool is active.
float Extrusion() {
    RetopoToolState* tool = ActiveRetopoTool();
    return tool != nullptr ? tool->RetopoExtrusion : 0.0f;
}

// Exchanges the lowest and the third byte and keeps the other two: 0xFF102030 becomes 0xFF302010.
// The face buffers take island colours in this order, while the island markers take them
// unswapped.
unsigned int SwapRedBlue(unsigned int c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// Grey stands for a face without a cluster and for an empty palette. The double modulo keeps the
// index in range for negative clusters, as % keeps the sign: with 256 colours, -3 gives 253 and
// 300 gives 44.
unsigned int IslandColour(int cluster) {
    if (cluster == -1) return 0xFF808080u;
    const int n = RetopoToolState::PalColors.NValues;
    if (n == 0) return 0xFF808080u;
    return RetopoToolState::PalColors[((cluster % n) + n) % n];
}

// Maps each component from -1..1 to 1..255 so that it fits a byte: -1 gives 1, 0 gives 128, 1
// gives 255. A vector longer than one would leave that range.
unsigned int PackNormal(const comms::cVec3& n) {
    return V4D2DW(comms::cVec4(127 * n.x + 128, 127 * n.y + 128, 127 * n.z + 128, 128));
}

// Face and wire shaders are set through the same calls in DrawMesh, so a name that a shader does
// not have (negative id) is skipped.
void SetVar(int shader, const char* name, float value) {
    const int id = IRS->GetShaderVarID(shader, name);
    if (id >= 0) IRS->SetShaderVar(shader, id, value);
}

void SetVar(int shader, const char* name, const comms::cMat4& value) {
    const int id = IRS->GetShaderVarID(shader, name);
    if (id >= 0) IRS->SetShaderVar(shader, id, value);
}

// The mirror through the symmetry centre on the axes set in mirrored (row-vector convention).
comms::cMat4 MirrorTransform(int mirrored) {
    comms::cMat4 t = comms::cMat4::Identity;
    for (int axis = 0; axis < 3; ++axis) {
        if (!(mirrored & (1 << axis))) continue;
        t(axis, axis) = -1;
        // Negating alone mirrors through the origin; twice the centre moves the result back. With
        // the centre at 5, a point at 7 goes to -7 + 10 = 3, as far from 5 on the other side.
        t(3, axis) = 2 * GeneralPen::SymmCenter[axis];
    }
    return t;
}

} // namespace

// Only appends, so colours already handed out stay the same from frame to frame although new ones
// are random. DrawMesh calls it before the rebuild, whose threads then only read the palette.
void RetopoToolState::CheckPalColors(int n) {
    while (PalColors.NValues < n) {
        comms::cVec3 hsv(360 * comms::cMath::Rand01(), 0.7f + 0.3f * comms::cMath::RandRange1(),
                         160 + 40 * comms::cMath::RandRange1());
        comms::cVec3 rgb;
        HSVtoRGB(hsv, rgb);
        PalColors.Add(0xFF000000u | V4D2DW(comms::cVec4(rgb.x, rgb.y, rgb.z, 0)));
    }
}

// Queues the outline of a face, lifted by the same extrusion as the filled faces so that it lies
// on them. The caller flushes the lines; the face index is not checked here.
void ClusteredMesh::DrawFace(int face, unsigned colour) {
    const float e = Extrusion();
    meshrings::ForEachEdge(FaceVerts, unsigned(face), [&](unsigned int a, unsigned int b) {
        ::rsLine(Verts[int(a)] + VertNormals[int(a)] * e, Verts[int(b)] + VertNormals[int(b)] * e, colour, colour);
    });
}

// Uses the same lift as DrawFace. The index is not checked and must be valid in both Verts and
// VertNormals.
void ClusteredMesh::DrawVert(int vertex, unsigned colour) {
    DrawCoolScreenSphere(Verts[vertex] + VertNormals[vertex] * Extrusion(), 4, colour);
}

namespace {

// Whether the paint-mesh face of a UV tool's face is hidden.
bool HiddenInPaintMesh(const ClusteredMesh& m, int f) {
    // Retopology faces have no paint-mesh parent to ask, so they count as shown. So does a UV face
    // whose parent is the 0xFFFFFFFF marker or lies outside the paint mesh.
    if (m.RetopoMode) return false;
    const unsigned int base = PMS.GetInvParent(f);
    return base != 0xFFFFFFFFu && base < unsigned(PMS.Faces.NValues) && !PMS.Faces[int(base)].Visible;
}

// What one face puts into the buffers, counted before anything is written so that every face
// knows its slots and the faces can be written in parallel.
struct FacePlan {
    int corners = 0;       // ring length
    bool counted = false;  // counts into the batch estimate
    bool drawn = false;    // drawn in the current UV set
    // These must equal what FaceWriter::Face writes, or faces would overwrite each other. Zero
    // vertices marks a face that later passes skip.
    int vertices = 0, indices = 0, wires = 0;
    // Set by the serial batch walk. vertexAt and indexAt count from the start of the face's batch,
    // wireAt from the start of the single wire buffer that all batches share.
    int batch = 0, vertexAt = 0, indexAt = 0, wireAt = 0;
    int ringAt = 0, uvAt = 0, uvCount = 0;  // where its rings wait in its block's store
};

// The faces are read and written in fixed blocks; a block keeps the rings it read while counting
// for its writing.
constexpr int kBlockFaces = 512;
// The corners and wires arrays keep the same length, so one offset (ringAt) serves both. The UV
// rings have their own offset and count, as they may differ in length from the vertex rings.
struct BlockStore {
    std::vector<unsigned int> corners, uvs;  // the rings one after the other
    std::vector<unsigned char> wires;        // per corner: the edge from the previous corner is written
};

// The rebuild's reading of the mesh and its writing of one face into the slots planned for it.
struct FaceWriter {
    // Its methods run on several threads at once during the rebuild, so they must only read the
    // mesh and write to the slots they are given.
    ClusteredMesh& m;
    // The vFactor field scales V: the rebuild passes -1 for the custom checker, which flips it,
    // and UVScale otherwise.
    float e, vFactor, snap;
    bool anySeam;

    comms::cVec2 UV(const unsigned int* uvs, int uvCount, int k) const {
        // A corner past the end of the UV ring gets the largest unsigned value, so the range test
        // below covers both a short ring and a bad index; either gives (0, 0).
        const unsigned int u = k < uvCount ? uvs[k] : 0xFFFFFFFFu;
        if (u >= unsigned(m.UVVerts.NValues)) return comms::cVec2(0, 0);
        return comms::cVec2(m.UVVerts[int(u)].UV.x, m.UVVerts[int(u)].UV.y * vFactor);
    }

    // An edge is written by one face only: an interior edge from the face that runs it downwards.
    bool WritesWire(unsigned int p, unsigned int c) const {
        // The second entry in EdgeFaces tells that the edge has two faces. For such an edge
        // between 3 and 8, the face running 3 to 8 leaves it out and the neighbour running 8 to 3
        // writes it. A border edge is written whichever way it runs. This relies on neighbours
        // running their shared edge in opposite directions.
        return m.DrawWires && !(p <= c && m.EdgeFaces.get(EdgeKey(p, c), 1, false) != nullptr);
    }

    // Marks the written edges of the ring (the edge ending at each corner); their count.
    int Wires(const unsigned int* ring, int n, unsigned char* written) const {
        int count = 0;
        for (int k = 0; k < n; ++k) {
            // Entry 0 stands for the closing edge from the last corner to the first, which the fan
            // in Face writes after all the others.
            written[k] = WritesWire(ring[(k + n - 1) % n], ring[k]) ? 1 : 0;
            count += written[k];
        }
        return count;
    }

    // Whether a retopology face has a corner on the kept side of the mirror.
    bool Kept(const unsigned int* ring, int n) const {
        // One corner is enough, so a face that straddles the mirror is drawn whole; a face with
        // none gets no slots in the counting pass.
        for (int k = 0; k < n; ++k) {
            comms::cVec3 p = m.Verts[int(ring[k])];
            if ((m.CheckPointSymm(p, false, snap, nullptr) & 1) != 0) return true;
        }
        return false;
    }

    // Appends two vertices for a written edge and returns the next free slot. A skipped edge
    // leaves the slot where it was, so the edges stay packed and fill exactly the planned count.
    WireVertex* Wire(WireVertex* out, bool written, unsigned int p, unsigned int c, const comms::cVec3& a,
                     const comms::cVec3& b) const {
        if (!written) return out;
        // Testing anySeam first saves a hash lookup per edge on a mesh without seams.
        const unsigned int colour = anySeam && m.SeamEdges.get(EdgeKey(p, c), 0, false) != nullptr ? kSeam : 0xFF000000u;
        *out++ = WireVertex{a.x, a.y, a.z, colour};
        *out++ = WireVertex{b.x, b.y, b.z, colour};
        return out;
    }

    /// Writes face f (ring of n corners, its UV ring, its written edges) at the planned slots;
    /// `base` is the number of its first vertex in its buffer.
    void Face(int f, const unsigned int* ring, int n, const unsigned int* uvs, int uvCount, const unsigned char* written,
              unsigned int colour, FaceVertex* vertices, unsigned short* indices, unsigned short base,
              WireVertex* wires) const {
        const MeshFaceInfo& info = m.Faces[f];
        const unsigned int normal = PackNormal(info.Normal);
        // Retopology faces become a fan around a raised centre vertex; everything else takes the
        // plain branch below. The counting pass makes the same choice to size the slots, so the
        // two conditions must change together.
        if (m.RetopoMode && n > 2) {
            // The starting value also caps the result, so however long the edges are, their share
            // of the centre's lift is at most 10.
            double shortest = 100;
            for (int k = 0; k < n; ++k) {
                shortest = std::min(shortest, double(comms::cVec3::Distance(m.Verts[int(ring[k])], m.Verts[int(ring[(k + 1) % n])])));
            }
            comms::cVec2 mean(0, 0);
            // Each corner is added once, with corner 0 last through the modulo.
            for (int k = 1; k <= n; ++k) mean += UV(uvs, uvCount, k % n);
            mean = mean / float(n);
            // The mask lowers the alpha of an opaque colour to 0xA0 for faces of the current group
            // and to 0x40 for the others, so the current group stands out.
            const unsigned int tinted = colour & (info.Group == m.CurGroup ? 0xA0FFFFFFu : 0x40FFFFFFu);
            comms::cVec3 sum(0, 0, 0), previous(0, 0, 0), first(0, 0, 0);
            for (int k = 0; k < n; ++k) {
                comms::cVec3 p = m.Verts[int(ring[k])], nv = m.VertNormals[int(ring[k])];
                // Done on copies before anything is derived from them, so that the centre, the
                // extruded corner and the wires all start from the same position and the mesh
                // itself stays as it is.
                m.CheckPointSymm(p, false, snap, &nv);
                sum += p;
                const comms::cVec3 q = p + nv * e;
                const comms::cVec2 uv = UV(uvs, uvCount, k);
                // Slot 0 is left for the centre, which is known only after the loop; the corners
                // take slots 1 to n.
                vertices[1 + k] = FaceVertex{q.x, q.y, q.z, uv.x, uv.y, tinted, normal};
                // From the second corner on, each closes a triangle with the one before. A
                // triangle with base 10 gives (12, 10, 11) and (13, 10, 12) here and (11, 10, 13)
                // after the loop: nine indices, turning the same way as in the plain branch.
                if (k > 0) {
                    *indices++ = static_cast<unsigned short>(base + 1 + k);
                    *indices++ = base;
                    *indices++ = static_cast<unsigned short>(base + k);
                    wires = Wire(wires, written[k] != 0, ring[k - 1], ring[k], previous, q);
                } else {
                    // Kept for the closing wire, which needs the extruded first corner once the
                    // last one is known.
                    first = q;
                }
                previous = q;
            }
            *indices++ = static_cast<unsigned short>(base + 1);
            *indices++ = base;
            *indices++ = static_cast<unsigned short>(base + n);
            Wire(wires, written[0] != 0, ring[n - 1], ring[0], previous, first);
            // The centre rises by a tenth of the shortest edge on top of the extrusion, which
            // gives the face a slight dome: a shortest edge of 2 with an extrusion of 0.5 lifts it
            // by 0.7.
            const double lift = 0.1 * shortest + double(e);
            const comms::cVec3 c = sum / float(n) + info.Normal * float(lift);
            vertices[0] = FaceVertex{c.x, c.y, c.z, mean.x, mean.y, tinted, normal};
            return;
        }
        // Faces of the UV tools and retopology faces of one or two corners come here; their
        // corners are neither extruded nor passed through the symmetry check.
        const unsigned int plain = m.RetopoMode ? (colour & 0x80FFFFFFu) : colour;
        for (int k = 0; k < n; ++k) {
            const comms::cVec3& p = m.Verts[int(ring[k])];
            const comms::cVec2 uv = UV(uvs, uvCount, k);
            vertices[k] = FaceVertex{p.x, p.y, p.z, uv.x, uv.y, plain, normal};
            // A fan from the first corner: a quad gives (0, 1, 2) and (0, 2, 3) relative to base.
            // Two corners give no triangle, only wires.
            if (k >= 2) {
                *indices++ = base;
                *indices++ = static_cast<unsigned short>(base + k - 1);
                *indices++ = static_cast<unsigned short>(base + k);
            }
            wires = Wire(wires, written[k] != 0, ring[(k + n - 1) % n], ring[k], m.Verts[int(ring[(k + n - 1) % n])], p);
        }
    }
};

// A buffer sized for its vertices without the fill a plain `create` gives, as the rebuild writes
// every vertex (a format of another size keeps the fill and is left unwritten).
StaticMesh* NewBuffer(int room, int indices, int format, comms::cTopology::Enum topology, int vertexSize) {
    StaticMesh* mesh = new StaticMesh;
    mesh->setTopology(topology);
    mesh->create(0, indices, format);
    mesh->setMaxVert(room);
    unsigned char* data = mesh->getVertexData();
    if (data != nullptr && mesh->VertexSize != vertexSize) std::memset(data, 0xCD, size_t(room) * size_t(mesh->VertexSize));
    // The indices are asked for here on one thread, ahead of the block writers that ask for them
    // concurrently.
    if (indices > 0) mesh->getIndices();
    return mesh;
}

// One face buffer in the making. The batch walk adds up vertices and indices; room is the
// allocated vertex count and is at least as large as vertices.
struct Batch {
    int vertices = 0, indices = 0, room = 0;
    StaticMesh* mesh = nullptr;
    FaceVertex* vertexSlots = nullptr;  // null when the buffer's format is not the face vertex
};

} // namespace

// Works in passes: a parallel one counts what each face needs, a serial walk turns the counts into
// slots, and a parallel one writes the faces. Since no two faces share a slot, writing needs no
// locks. This thread alone creates the buffers and hands them to the device.
void ClusteredMesh::RebuildDisplayMeshes() {
    const Resources& r = Shared();
    UVMeshStamp += 1234567;
    Modified = false;
    // The mesh owns its display buffers, so the old ones are deleted before the list is refilled.
    for (int i = 0; i < DisplayMeshes.NValues; ++i) delete DisplayMeshes[i];
    DisplayMeshes.Clear();
    UpdatePosVisibility();

    hash_context seams;
    SeamEdges.start_scan(seams);
    const bool anySeam = SeamEdges.next(seams) != nullptr;
    const FaceWriter w{*this, Extrusion(), RetopoToolState::CheckerType == 3 ? -1.0f : UVScale, AppOptions::SymmSnapValue, anySeam};
    const int texture = CheckerTexture(r);
    const int faces = Faces.NValues;

    // A lookup may bring the paint mesh's inverse parent list up to date, so hidden faces are read
    // here, before the parallel passes.
    std::vector<unsigned char> hidden(size_t(faces), 0);
    if (!RetopoMode) {
        for (int f = 0; f < faces; ++f) hidden[size_t(f)] = HiddenInPaintMesh(*this, f) ? 1 : 0;
    }

    // Every UV vertex takes the UV set of the last face that names it, drawn or not.
    std::vector<std::atomic<int>> lastFace(size_t(UVVerts.NValues));
    tbb::parallel_for(tbb::blocked_range<int>(0, UVVerts.NValues, 4096), [&](const tbb::blocked_range<int>& range) {
        // The value -1 marks a UV vertex that no face names; it keeps the UV set it has.
        for (int u = range.begin(); u < range.end(); ++u) lastFace[size_t(u)].store(-1, std::memory_order_relaxed);
    });

    // Each face counts what it will write.
    std::vector<FacePlan> plans(static_cast<size_t>(faces));
    std::vector<BlockStore> blocks(size_t((faces + kBlockFaces - 1) / kBlockFaces));
    tbb::parallel_for(tbb::blocked_range<int>(0, int(blocks.size()), 1), [&](const tbb::blocked_range<int>& range) {
        DynArray<unsigned int, 15> ring, uvs;
        for (int block = range.begin(); block < range.end(); ++block) {
            BlockStore& store = blocks[size_t(block)];
            store.corners.reserve(4 * kBlockFaces);
            store.uvs.reserve(4 * kBlockFaces);
            store.wires.reserve(4 * kBlockFaces);
            for (int f = block * kBlockFaces; f < std::min(faces, (block + 1) * kBlockFaces); ++f) {
                meshrings::ToArray(FaceUVVerts, unsigned(f), uvs);
                for (int k = 0; k < uvs.NValues; ++k) {
                    if (uvs[k] >= unsigned(UVVerts.NValues)) continue;
                    std::atomic<int>& last = lastFace[size_t(uvs[k])];
                    int seen = last.load(std::memory_order_relaxed);
                    // An atomic maximum. If faces 7 and 12 name the same vertex on two threads, 12
                    // stays whichever comes first, as in a serial walk. A failed exchange reloads
                    // seen, and the loop ends once it is no longer below f.
                    while (seen < f && !last.compare_exchange_weak(seen, f, std::memory_order_relaxed)) {
                    }
                }
                FacePlan& plan = plans[size_t(f)];
                const int n = ToDA(unsigned(f), ring);
                plan.corners = n;
                // Wider than drawn: an invisible face or one of another UV set still adds to the
                // batch estimate, though it gets no vertices.
                plan.counted = n > 0 && hidden[size_t(f)] == 0;
                const MeshFaceInfo& info = Faces[f];
                plan.drawn = plan.counted && info.Visible && info.UVSet == CurUVSet;
                // A fan this large could not be indexed with 16 bits.
                if (!plan.drawn || size_t(n) + 1 > 65535) continue;
                const bool fan = RetopoMode && n > 2;
                if (fan && !w.Kept(ring.GetValues(), n)) continue;
                // A quad takes 5 vertices and 12 indices as a fan, 4 and 6 as a plain face. The
                // max covers faces of one or two corners, which have no triangle.
                plan.vertices = fan ? n + 1 : n;
                plan.indices = fan ? 3 * n : 3 * std::max(n - 2, 0);
                plan.ringAt = int(store.corners.size());
                plan.uvAt = int(store.uvs.size());
                plan.uvCount = uvs.NValues;
                store.corners.insert(store.corners.end(), ring.GetValues(), ring.GetValues() + n);
                store.uvs.insert(store.uvs.end(), uvs.GetValues(), uvs.GetValues() + uvs.NValues);
                store.wires.resize(store.corners.size());
                plan.wires = 2 * w.Wires(ring.GetValues(), n, &store.wires[size_t(plan.ringAt)]);
            }
        }
    });
    // Runs after the counting pass has finished, so lastFace is final and each UV vertex is
    // written by one thread.
    tbb::parallel_for(tbb::blocked_range<int>(0, UVVerts.NValues, 4096), [&](const tbb::blocked_range<int>& range) {
        for (int u = range.begin(); u < range.end(); ++u) {
            const int f = lastFace[size_t(u)].load(std::memory_order_relaxed);
            if (f >= 0) UVVerts[u].UVSet = Faces[f].UVSet;
        }
    });

    // The batches: one walk counts each face into the estimate and places it in the open batch,
    // which closes once the estimate passes the bound or at the last slot.
    std::vector<Batch> batches(1);
    int estimate = 0, wires = 0;
    for (int f = 0; f < faces; ++f) {
        FacePlan& plan = plans[size_t(f)];
        const int n = plan.corners, m = n + 1;
        // Leaves room for a centre vertex whether or not the face gets one: a quad counts 5, a
        // single corner counts 1.
        if (plan.counted) estimate += m >= 3 ? m : m - 1;
        if (plan.drawn) {
            // The open batch closes first rather than let a face wrap its 16-bit indices.
            if (batches.back().vertices > 0 && size_t(batches.back().vertices) + size_t(n) + 1 > 65535) {
                batches.back().room = batches.back().vertices + 128;
                batches.emplace_back();
            }
            // Such a face was left with zero vertices by the counting pass, so it takes no slots
            // and is reported instead.
            if (size_t(n) + 1 > 65535) comms::cLog::Warning("Retopology face %d has too many corners to draw (%d).", f, n);
            Batch& open = batches.back();
            plan.batch = int(batches.size()) - 1;
            plan.vertexAt = open.vertices;
            plan.indexAt = open.indices;
            plan.wireAt = wires;
            open.vertices += plan.vertices;
            open.indices += plan.indices;
            wires += plan.wires;
        }
        // Tested after the face is placed, so the face that passes the bound stays in the batch:
        // with quads alone, 13000 give exactly 65000 and the 13001st closes it.
        if (estimate <= kBufferVertices && f != faces - 1) continue;
        batches.back().room = std::max(estimate + 128, batches.back().vertices);
        if (f != faces - 1) batches.emplace_back();
        estimate = 0;
    }
    // The list starts with one open batch, and an empty mesh has no last face to close it.
    if (faces == 0) batches.clear();
    for (Batch& b : batches) {
        b.mesh = NewBuffer(b.room, b.indices, comms::VertexTS::FormatID, comms::cTopology::TriangleList, int(sizeof(FaceVertex)));
        if (b.mesh->VertexSize == int(sizeof(FaceVertex))) b.vertexSlots = reinterpret_cast<FaceVertex*>(b.mesh->getVertexData());
    }
    StaticMesh* wireMesh = nullptr;
    WireVertex* wireSlots = nullptr;
    // All wires go into one buffer; it is drawn without indices, so the 16-bit limit does not
    // split it.
    if (DrawWires && wires > 0) {
        wireMesh = NewBuffer(wires, 0, comms::VertexPC::FormatID, comms::cTopology::LineList, int(sizeof(WireVertex)));
        if (wireMesh->VertexSize == int(sizeof(WireVertex))) wireSlots = reinterpret_cast<WireVertex*>(wireMesh->getVertexData());
    }

    // The batches each block writes into: a batch is handed over once its last block is written.
    std::vector<std::atomic<int>> unwritten(batches.size());
    // Each block starts with an empty span (first past the end, last -1), so a block with nothing
    // to draw adds to no batch and later takes nothing off.
    std::vector<std::pair<int, int>> reach(blocks.size(), std::pair<int, int>(int(batches.size()), -1));
    for (int f = 0; f < faces; ++f) {
        if (plans[size_t(f)].vertices == 0) continue;
        std::pair<int, int>& span = reach[size_t(f / kBlockFaces)];
        span.first = std::min(span.first, plans[size_t(f)].batch);
        span.second = std::max(span.second, plans[size_t(f)].batch);
    }
    for (const std::pair<int, int>& span : reach) {
        for (int k = span.first; k <= span.second; ++k) unwritten[size_t(k)].fetch_add(1, std::memory_order_relaxed);
    }

    // Every face writes straight into its buffer slots (into scratch space when a format differs).
    const auto writeBlock = [&](int block, std::vector<FaceVertex>& scratchVertices, std::vector<WireVertex>& scratchWires) {
        const BlockStore& store = blocks[size_t(block)];
        for (int f = block * kBlockFaces; f < std::min(faces, (block + 1) * kBlockFaces); ++f) {
            const FacePlan& plan = plans[size_t(f)];
            if (plan.vertices == 0) continue;
            const Batch& b = batches[size_t(plan.batch)];
            FaceVertex* vertices = b.vertexSlots + plan.vertexAt;
            if (b.vertexSlots == nullptr) {
                scratchVertices.resize(size_t(plan.vertices));
                vertices = scratchVertices.data();
            }
            WireVertex* wireAt = wireSlots + plan.wireAt;
            // Also the case when wires are switched off: the planned count is then zero and Face
            // writes none.
            if (wireSlots == nullptr) {
                scratchWires.resize(size_t(plan.wires));
                wireAt = scratchWires.data();
            }
            const unsigned int colour = RetopoToolState::CheckerType == 3 ? 0xFFFFFFFFu : IslandColour(Faces[f].Cluster);
            w.Face(f, &store.corners[size_t(plan.ringAt)], plan.corners, store.uvs.data() + plan.uvAt, plan.uvCount,
                   &store.wires[size_t(plan.ringAt)], SwapRedBlue(colour), vertices, b.mesh->getIndices() + plan.indexAt,
                   static_cast<unsigned short>(plan.vertexAt), wireAt);
        }
        const std::pair<int, int>& span = reach[size_t(block)];
        // The release pairs with the acquire in takeBlocks: when this thread reads zero, it also
        // sees every vertex and index the other threads wrote for that batch. The span must be the
        // one counted up before, or the batch would be handed over early or not at all.
        for (int k = span.first; k <= span.second; ++k) unwritten[size_t(k)].fetch_sub(1, std::memory_order_release);
    };
    // Blocks are taken in order, by the helpers and by this thread while it waits for a batch, so
    // the device takes each batch while later ones are still being written.
    std::atomic<int> nextBlock{0};
    // Serves two callers. With untilEmpty it returns once the blocks run out, and waitFor may be
    // null. Otherwise it returns when the awaited batch has no unwritten blocks, writing blocks
    // meanwhile and yielding when none are left to take.
    const auto takeBlocks = [&](bool untilEmpty, const std::atomic<int>* waitFor) {
        std::vector<FaceVertex> scratchVertices;
        std::vector<WireVertex> scratchWires;
        while (untilEmpty || waitFor->load(std::memory_order_acquire) > 0) {
            const int block = nextBlock.fetch_add(1, std::memory_order_relaxed);
            if (block < int(blocks.size())) {
                writeBlock(block, scratchVertices, scratchWires);
            } else if (untilEmpty) {
                return;
            } else {
                std::this_thread::yield();
            }
        }
    };
    tbb::task_group helpers;
    // One helper fewer than the arena allows, as this thread writes too; with a concurrency of one
    // it writes every block itself.
    for (int t = 1; t < tbb::this_task_arena::max_concurrency(); ++t) helpers.run([&] { takeBlocks(true, nullptr); });
    for (size_t k = 0; k < batches.size(); ++k) {
        takeBlocks(false, &unwritten[k]);
        const Batch& b = batches[k];
        b.mesh->setShader(r.uvShader);
        b.mesh->setTexture(texture, 0);
        b.mesh->setNVert(b.vertices);
        b.mesh->setNInd(b.indices);
        b.mesh->setNPri(b.indices / 3);
        b.mesh->unlock();
        DisplayMeshes.Add(b.mesh);
    }
    takeBlocks(true, nullptr);
    // The helpers use this function's locals by reference, and any block may write wires, so all
    // must finish before the wire buffer is unlocked and the function returns.
    helpers.wait();
    if (wireMesh != nullptr) {
        wireMesh->setShader(r.wireBufferShader);
        wireMesh->setNVert(wires);
        wireMesh->setNPri(wires / 2);
        wireMesh->unlock();
        // Added last, so DrawMesh renders the wires after the faces of each copy.
        DisplayMeshes.Add(wireMesh);
    }
}

void ClusteredMesh::DrawMesh() {
    if (Faces.NValues == 0) return;
    UpdateHashes();
    RetopoToolState::CheckPalColors(256);
    const Resources& r = Shared();
    IRS->SetShader(r.uvShader);
    if (r.tileFactor >= 0) IRS->SetShaderVar(r.uvShader, r.tileFactor, RetopoToolState::CheckerType == 3 ? 1.0f : 8.0f);
    rsEnableZ(true);
    // The buffers hold only faces of the set they were built for, so another set forces a rebuild;
    // the selection is dropped with it.
    if (CurUVSet != DrawnUVSet) {
        Modified = true;
        DrawnUVSet = CurUVSet;
        ClearSel();
    }
    if (Modified || DisplayMeshes.NValues == 0) RebuildDisplayMeshes();

    IRS->SetShader(r.uvShader);
    SetShaderDefaults(r.uvShader, 1.0f);
    comms::cRender::PushBlendState();
    comms::cRender::SetBlendState(r.blend);
    // Bits 1, 2 and 4 stand for x, y and z; outside retopology mode only the original is drawn.
    const int mask = RetopoMode ? (GeneralPen::SymmetryMask & 7) : 0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z) {
                const int mirrored = x | (y << 1) | (z << 2);
                // Skips combinations that mirror an axis without symmetry: a mask of 5 draws 0, 1,
                // 4 and 5, the original and three copies.
                if ((mirrored & ~mask) != 0) continue;
                const comms::cMat4 transform = MirrorTransform(mirrored);
                for (int i = 0; i < DisplayMeshes.NValues; ++i) {
                    StaticMesh* mesh = DisplayMeshes[i];
                    const int shader = mesh->getShader();
                    IRS->SetShader(shader);
                    SetVar(shader, "Transform", transform);
                    SetVar(shader, "Opc", mirrored == 0 ? 1.0f : 0.5f);
                    SetVar(shader, "ViewBias", RetopoToolState::ViewBias);
                    mesh->render();
                }
            }
    comms::cRender::PopBlendState();

    rsFlush(true, true, true, true);
    rsRestoreShader();
    rsEnableZ(true);
    for (int i = 0; i < FixedClusters && i < Clusters.NValues; ++i) {
        const int seed = Clusters[i].SeedFace;
        // A seed may point past the current faces, so it is checked before the face is read.
        if (seed < 0 || seed >= Faces.NValues) continue;
        DrawCoolSphere(GetFaceCenter(seed), GetFaceIntRadius(seed), IslandColour(Faces[seed].Cluster), false);
    }
    // Without the depth test the picked face shows through whatever lies in front of it.
    rsEnableZ(false);
    if (CurPick.Face != -1 && CurPick.Face < Faces.NValues) {
        meshrings::ForEachEdge(FaceVerts, unsigned(CurPick.Face),
                               [&](unsigned int a, unsigned int b) { ::rsLine(Verts[int(a)], Verts[int(b)], kSelected, kSelected); });
    }
    rsFlush(true, true, true, true);
    rsSetShader(r.wireShader);
    rsEnableZ(true);
    SetVar(r.wireShader, "ViewBias", RetopoToolState::ViewBias);
    SetVar(r.wireShader, "Transform", comms::cMat4::Identity);

    RetopoToolState* tool = ActiveRetopoTool();
    // Without an active tool every kind of element counts as selectable. With one, selected faces
    // and edges that its mode cannot select are drawn dimmed, and vertices are left out.
    if (tool == nullptr || tool->DrawSelectedElements()) {
        const bool faces = tool == nullptr || tool->AllowSelFaces();
        const bool edges = tool == nullptr || tool->AllowSelEdges() || tool->AllowSelEdgeLoops() || tool->AllowSelEdgeRings();
        for (int i = 0; i < SelFaces.NValues; ++i) DrawFace(int(SelFaces[i]), faces ? kSelected : kDimmed);
        const float e = Extrusion();
        for (int i = 0; i < SelEdges.NValues; ++i) {
            const DWORDS2 s = SelEdges[i];
            // Selected edges that name a vertex beyond the current list are skipped, as both ends
            // index Verts and VertNormals.
            if (s.a >= unsigned(Verts.NValues) || s.b >= unsigned(Verts.NValues)) continue;
            ::rsLine(Verts[int(s.a)] + VertNormals[int(s.a)] * e, Verts[int(s.b)] + VertNormals[int(s.b)] * e, edges ? kSelected : kDimmed,
                   edges ? kSelected : kDimmed);
        }
        rsFlush(true, true, true, true);
        rsEnableZ(false);
        rsRestoreShader();
        if (tool == nullptr || tool->AllowSelVerts()) {
            for (int i = 0; i < SelVerts.NValues; ++i) DrawVert(int(SelVerts[i]), 0xFFA0A000u);
        }
    } else {
        rsRestoreShader();
        for (int i = 0; i < SelFaces.NValues; ++i) DrawFace(int(SelFaces[i]), 0xFF00FFFFu);
    }
    rsFlush(true, true, true, true);
    rsEnableZ(true);
    hash_context ctx;
    SeamEdges.start_scan(ctx);
    // Draws the seams as separate lines at the unextruded positions, leaving out edges that
    // GetEdgeVisibility rejects; the wire buffer colours its own seam edges as well.
    for (int node = SeamEdges.next_i(ctx); node >= 0; node = SeamEdges.next_i(ctx)) {
        const DWORDS2 s = *SeamEdges.key(node);
        if (GetEdgeVisibility(s.a, s.b)) ::rsLine(Verts[int(s.a)], Verts[int(s.b)], kSeam, kSeam);
    }
    rsFlush(true, true, true, true);
    rsRestoreShader();
    IRS->Flush();
}

void ClusteredMesh::DrawSplittedSelEdges(unsigned int a, unsigned int b, float t) {
    const DWORDS2 key = EdgeKey(a, b);
    // The preview exists only while the edge under the split is itself selected.
    if (SelEdges.find(key) < 0) return;
    // The fraction is counted from the first end of the key, which holds the lower vertex first:
    // for a = 9, b = 4 and t = 0.25 the split lies at 0.75 from vertex 4.
    if (b < a) t = 1 - t;
    // One piece of the cut across a face: a point on each of two edges, given as the edge and the
    // fraction along it.
    struct Line {
        DWORDS2 e0;
        float t0;
        DWORDS2 e1;
        float t1;
    };
    std::vector<Line> lines;
    WalkSelectedRing(*this, key, t, [&](DWORDS2 found, float q, DWORDS2 e, float p) { lines.push_back(Line{e, p, found, q}); });
    rsEnableZ(false);
    rsRestoreShader();
    // A fraction of 0 gives the edge's first vertex and 1 its second, so it must be measured along
    // the edge in the order in which it is stored.
    const auto at = [&](DWORDS2 e, float q) { return Verts[int(e.a)] + (Verts[int(e.b)] - Verts[int(e.a)]) * q; };
    for (const Line& l : lines) ::rsLine(at(l.e0, l.t0), at(l.e1, l.t1), 0xFF00FFFFu, 0xFF00FFFFu);
    rsFlush(true, true, true, true);
}
