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

#include <cstring>
#include <vector>

namespace {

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

constexpr unsigned int kSelected = 0xFFFFFF00u, kDimmed = 0x6000FFFFu, kSeam = 0xFF00FF00u;
constexpr int kBufferVertices = 65000;

// The resources kept for the run, made on first use (again only if another device is installed).
struct Resources {
    int uvShader = -1, tileFactor = -1, wireBufferShader = -1, wireShader = -1;
    int checkers[3] = {-1, -1, -1};
    int blend = -1;
    int generation = -1;
};

Resources& Shared() {
    static Resources r;
    if (r.generation != int(comms::cRender::GetDeviceGeneration())) {
        r.generation = int(comms::cRender::GetDeviceGeneration());
        // Layers and mirrored copies are translucent.
        r.blend = comms::cRender::GetBlendStateID(comms::cBlendFactor::SrcAlpha, comms::cBlendFactor::InvSrcAlpha,
                                                  comms::cBlendMode::Add, 15);
        r.uvShader = IRS->GetShaderID("uv", comms::VertexTS::FormatID, "#define WORLD_SPACE");
        r.tileFactor = IRS->GetShaderVarID(r.uvShader, "TileFactor");
        r.wireBufferShader = IRS->GetShaderID("wires", comms::VertexPC::FormatID, "#define WORLD_SPACE");
        r.wireShader = IRS->GetShaderID("wires", comms::cVertex::PositionColored::FormatID, "#define WORLD_SPACE");
        const char* files[3] = {"textures/checker0.tga", "textures/checker1.tga", "textures/checker2.tga"};
        for (int k = 0; k < 3; ++k) r.checkers[k] = IRS->GetTextureID(files[k], false);
    }
    return r;
}

int CheckerTexture(const Resources& r) {
    const int type = RetopoToolState::CheckerType;
    if (type == 3) return RetopoToolState::CheckerCustomTexture != -1 ? RetopoToolState::CheckerCustomTexture : r.checkers[0];
    return type >= 0 && type < 3 ? r.checkers[type] : r.checkers[0];
}

float Extrusion() {
    RetopoToolState* tool = ActiveRetopoTool();
    return tool != nullptr ? tool->RetopoExtrusion : 0.0f;
}

unsigned int SwapRedBlue(unsigned int c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

unsigned int IslandColour(int cluster) {
    if (cluster == -1) return 0xFF808080u;
    const int n = RetopoToolState::PalColors.NValues;
    if (n == 0) return 0xFF808080u;
    return RetopoToolState::PalColors[((cluster % n) + n) % n];
}

unsigned int PackNormal(const comms::cVec3& n) {
    return V4D2DW(comms::cVec4(127 * n.x + 128, 127 * n.y + 128, 127 * n.z + 128, 128));
}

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
        t(3, axis) = 2 * GeneralPen::SymmCenter[axis];
    }
    return t;
}

// A buffer of the faces of one batch, filled and handed over to the renderer.
StaticMesh* MakeBuffer(const std::vector<FaceVertex>& vertices, const std::vector<unsigned short>& indices, int room,
                       int shader, int texture) {
    StaticMesh* mesh = new StaticMesh;
    mesh->create(room, int(indices.size()), comms::VertexTS::FormatID);
    mesh->setShader(shader);
    mesh->setTexture(texture, 0);
    if (!vertices.empty() && mesh->VertexSize == int(sizeof(FaceVertex))) {
        std::memcpy(mesh->getVertexData(), vertices.data(), vertices.size() * sizeof(FaceVertex));
    }
    if (!indices.empty()) std::memcpy(mesh->getIndices(), indices.data(), indices.size() * sizeof(unsigned short));
    mesh->setNVert(int(vertices.size()));
    mesh->setNInd(int(indices.size()));
    mesh->setNPri(int(indices.size()) / 3);
    mesh->unlock();
    return mesh;
}

} // namespace

void RetopoToolState::CheckPalColors(int n) {
    while (PalColors.NValues < n) {
        comms::cVec3 hsv(360 * comms::cMath::Rand01(), 0.7f + 0.3f * comms::cMath::RandRange1(),
                         160 + 40 * comms::cMath::RandRange1());
        comms::cVec3 rgb;
        HSVtoRGB(hsv, rgb);
        PalColors.Add(0xFF000000u | V4D2DW(comms::cVec4(rgb.x, rgb.y, rgb.z, 0)));
    }
}

void ClusteredMesh::DrawFace(int face, unsigned colour) {
    const float e = Extrusion();
    meshrings::ForEachEdge(FaceVerts, unsigned(face), [&](unsigned int a, unsigned int b) {
        ::rsLine(Verts[int(a)] + VertNormals[int(a)] * e, Verts[int(b)] + VertNormals[int(b)] * e, colour, colour);
    });
}

void ClusteredMesh::DrawVert(int vertex, unsigned colour) {
    DrawCoolScreenSphere(Verts[vertex] + VertNormals[vertex] * Extrusion(), 4, colour);
}

namespace {

// Whether the paint-mesh face of a UV tool's face is hidden.
bool HiddenInPaintMesh(const ClusteredMesh& m, int f) {
    if (m.RetopoMode) return false;
    const unsigned int base = PMS.GetInvParent(f);
    return base != 0xFFFFFFFFu && base < unsigned(PMS.Faces.NValues) && !PMS.Faces[int(base)].Visible;
}

// Fills the face and wire arrays of one batch of faces.
struct BatchWriter {
    ClusteredMesh& m;
    float e, vFactor, snap;
    bool anySeam;
    std::vector<FaceVertex> vertices;
    std::vector<unsigned short> indices;
    std::vector<WireVertex> wires;
    DynArray<unsigned int, 15> ring, uvs;

    comms::cVec2 UV(int k) const {
        const unsigned int u = k < uvs.NValues ? uvs[k] : 0xFFFFFFFFu;
        if (u >= unsigned(m.UVVerts.NValues)) return comms::cVec2(0, 0);
        return comms::cVec2(m.UVVerts[int(u)].UV.x, m.UVVerts[int(u)].UV.y * vFactor);
    }

    void Wire(unsigned int p, unsigned int c, const comms::cVec3& a, const comms::cVec3& b) {
        if (!m.DrawWires) return;
        if (p <= c && m.EdgeFaces.get(EdgeKey(p, c), 1, false) != nullptr) return;  // written from the other face
        const unsigned int colour = anySeam && m.SeamEdges.get(EdgeKey(p, c), 0, false) != nullptr ? kSeam : 0xFF000000u;
        wires.push_back(WireVertex{a.x, a.y, a.z, colour});
        wires.push_back(WireVertex{b.x, b.y, b.z, colour});
    }

    /// Emits face f, whose ring has been read into `ring` (n corners) and its UV ring into `uvs`.
    void Face(int f, int n, unsigned int colour) {
        if (n == 0) return;
        const MeshFaceInfo& info = m.Faces[f];
        const unsigned int normal = PackNormal(info.Normal);
        // A fan this large could not be indexed with 16 bits.
        if (size_t(n) + 1 > 65535) {
            comms::cLog::Warning("Retopology face %d has too many corners to draw (%d).", f, n);
            return;
        }
        const unsigned short base = static_cast<unsigned short>(vertices.size());
        if (m.RetopoMode && n > 2) {
            bool kept = false;
            double shortest = 100;
            for (int k = 0; k < n; ++k) {
                comms::cVec3 p = m.Verts[int(ring[k])];
                kept = kept || (m.CheckPointSymm(p, false, snap, nullptr) & 1) != 0;
                shortest = std::min(shortest, double(comms::cVec3::Distance(m.Verts[int(ring[k])], m.Verts[int(ring[(k + 1) % n])])));
            }
            if (!kept) return;
            comms::cVec2 mean(0, 0);
            for (int k = 1; k <= n; ++k) mean += UV(k % n);
            mean = mean / float(n);
            const unsigned int tinted = colour & (info.Group == m.CurGroup ? 0xA0FFFFFFu : 0x40FFFFFFu);
            vertices.push_back(FaceVertex{0, 0, 0, mean.x, mean.y, tinted, normal});
            comms::cVec3 sum(0, 0, 0), previous(0, 0, 0), first(0, 0, 0);
            for (int k = 0; k < n; ++k) {
                comms::cVec3 p = m.Verts[int(ring[k])], nv = m.VertNormals[int(ring[k])];
                m.CheckPointSymm(p, false, snap, &nv);
                sum += p;
                const comms::cVec3 q = p + nv * e;
                const comms::cVec2 uv = UV(k);
                vertices.push_back(FaceVertex{q.x, q.y, q.z, uv.x, uv.y, tinted, normal});
                if (k > 0) {
                    indices.insert(indices.end(), {static_cast<unsigned short>(base + 1 + k), base, static_cast<unsigned short>(base + k)});
                    Wire(ring[k - 1], ring[k], previous, q);
                } else {
                    first = q;
                }
                previous = q;
            }
            indices.insert(indices.end(), {static_cast<unsigned short>(base + 1), base, static_cast<unsigned short>(base + n)});
            Wire(ring[n - 1], ring[0], previous, first);
            const double lift = 0.1 * shortest + double(e);
            const comms::cVec3 c = sum / float(n) + info.Normal * float(lift);
            vertices[base].x = c.x, vertices[base].y = c.y, vertices[base].z = c.z;
            return;
        }
        const unsigned int plain = m.RetopoMode ? (colour & 0x80FFFFFFu) : colour;
        for (int k = 0; k < n; ++k) {
            const comms::cVec3& p = m.Verts[int(ring[k])];
            const comms::cVec2 uv = UV(k);
            vertices.push_back(FaceVertex{p.x, p.y, p.z, uv.x, uv.y, plain, normal});
            if (k >= 2) indices.insert(indices.end(), {base, static_cast<unsigned short>(base + k - 1), static_cast<unsigned short>(base + k)});
            Wire(ring[(k + n - 1) % n], ring[k], m.Verts[int(ring[(k + n - 1) % n])], p);
        }
    }
};

} // namespace

void ClusteredMesh::RebuildDisplayMeshes() {
    const Resources& r = Shared();
    UVMeshStamp += 1234567;
    Modified = false;
    for (int i = 0; i < DisplayMeshes.NValues; ++i) delete DisplayMeshes[i];
    DisplayMeshes.Clear();
    UpdatePosVisibility();

    hash_context seams;
    SeamEdges.start_scan(seams);
    const bool anySeam = SeamEdges.next(seams) != nullptr;
    BatchWriter w{*this, Extrusion(), RetopoToolState::CheckerType == 3 ? -1.0f : UVScale, AppOptions::SymmSnapValue, anySeam,
                  {}, {}, {}, {}, {}};
    const int texture = CheckerTexture(r);
    w.vertices.reserve(kBufferVertices + 1024);
    w.indices.reserve(3 * (kBufferVertices + 1024));
    if (DrawWires) w.wires.reserve(size_t(4 * Faces.NValues + 64));
    // One walk: each face is counted into the estimate and emitted into the open batch, which
    // closes once the estimate passes the bound or at the last slot.
    int estimate = 0, estimatedIndices = 0;
    for (int f = 0; f < Faces.NValues; ++f) {
        // Every UV vertex takes the UV set of the face that names it, drawn or not.
        meshrings::ToArray(FaceUVVerts, unsigned(f), w.uvs);
        for (int k = 0; k < w.uvs.NValues; ++k) {
            if (w.uvs[k] < unsigned(UVVerts.NValues)) UVVerts[int(w.uvs[k])].UVSet = Faces[f].UVSet;
        }
        const int n = ToDA(unsigned(f), w.ring);
        const int m = n > 0 ? n + 1 : 0;
        if (m > 0 && !HiddenInPaintMesh(*this, f)) {
            estimate += m >= 3 ? m : m - 1;
            estimatedIndices += m >= 3 ? 3 * m - 3 : std::max(3 * m - 9, 0);
            const MeshFaceInfo& info = Faces[f];
            if (info.Visible && info.UVSet == CurUVSet) {
                // The open batch closes first rather than let a face wrap its 16-bit indices.
                if (!w.vertices.empty() && w.vertices.size() + size_t(n) + 1 > 65535) {
                    DisplayMeshes.Add(MakeBuffer(w.vertices, w.indices, int(w.vertices.size()) + 128, r.uvShader, texture));
                    w.vertices.clear();
                    w.indices.clear();
                }
                const unsigned int colour = RetopoToolState::CheckerType == 3 ? 0xFFFFFFFFu : IslandColour(info.Cluster);
                w.Face(f, n, SwapRedBlue(colour));
            }
        }
        if (estimate <= kBufferVertices && f != Faces.NValues - 1) continue;
        DisplayMeshes.Add(MakeBuffer(w.vertices, w.indices, std::max(estimate + 128, int(w.vertices.size())), r.uvShader, texture));
        w.vertices.clear();
        w.indices.clear();
        estimate = estimatedIndices = 0;
    }
    if (DrawWires && !w.wires.empty()) {
        StaticMesh* mesh = new StaticMesh;
        mesh->setTopology(comms::cTopology::LineList);
        mesh->create(int(w.wires.size()), 0, comms::VertexPC::FormatID);
        mesh->setShader(r.wireBufferShader);
        if (mesh->VertexSize == int(sizeof(WireVertex))) {
            std::memcpy(mesh->getVertexData(), w.wires.data(), w.wires.size() * sizeof(WireVertex));
        }
        mesh->setNVert(int(w.wires.size()));
        mesh->setNPri(int(w.wires.size()) / 2);
        mesh->unlock();
        DisplayMeshes.Add(mesh);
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
    const int mask = RetopoMode ? (GeneralPen::SymmetryMask & 7) : 0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z) {
                const int mirrored = x | (y << 1) | (z << 2);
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
        if (seed < 0 || seed >= Faces.NValues) continue;
        DrawCoolSphere(GetFaceCenter(seed), GetFaceIntRadius(seed), IslandColour(Faces[seed].Cluster), false);
    }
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
    if (tool == nullptr || tool->DrawSelectedElements()) {
        const bool faces = tool == nullptr || tool->AllowSelFaces();
        const bool edges = tool == nullptr || tool->AllowSelEdges() || tool->AllowSelEdgeLoops() || tool->AllowSelEdgeRings();
        for (int i = 0; i < SelFaces.NValues; ++i) DrawFace(int(SelFaces[i]), faces ? kSelected : kDimmed);
        const float e = Extrusion();
        for (int i = 0; i < SelEdges.NValues; ++i) {
            const DWORDS2 s = SelEdges[i];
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
    if (SelEdges.find(key) < 0) return;
    if (b < a) t = 1 - t;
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
    const auto at = [&](DWORDS2 e, float q) { return Verts[int(e.a)] + (Verts[int(e.b)] - Verts[int(e.a)]) * q; };
    for (const Line& l : lines) ::rsLine(at(l.e0, l.t0), at(l.e1, l.t1), 0xFF00FFFFu, 0xFF00FFFFu);
    rsFlush(true, true, true, true);
}
