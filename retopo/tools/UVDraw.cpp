// The content of the UV preview window: the optional custom checker, the frame of the unit
// square, the layout meshes of the current UV set through the "uvpreview" shader, the UV
// selection, the element under the pointer, the UV brush profile, the transform handle and the
// selection shape; and the checker choice.
#include "retopo/tools/UV_map_Tool.h"

#include "framework/core/PackedColors.h"
#include "framework/platform/KeyState.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/tools/UVDebugText.h"
#include "retopo/tools/UVLayout.h"
#include "retopo/tools/UVView.h"
#include "ui/interface/TexPreview.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SelectionDraw.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using comms::cVec4;

namespace {

// These two colours separate the stored selection from the element under the pointer. Both passes
// use the same outline helpers, and hover is drawn later, so it stays visible over a selected
// element.
constexpr unsigned kSelected = 0xFF00FFFFu;
constexpr unsigned kHover = 0xFFFFFF00u;

// Every id starts at -1, which marks a shader variable that was not found. DrawUV tests for that
// before setting a variable.
struct PreviewShader {
    int id = -1, rectLT = -1, rectRB = -1, opacity = -1;
};

// The lookups run once, on the first call, so the render system must exist by then. Later calls
// return the same ids.
const PreviewShader& Preview() {
    static const PreviewShader s = [] {
        PreviewShader p;
        p.id = IRS->GetShaderID("uvpreview", comms::cVertex::PositionColored::FormatID, "");
        p.rectLT = IRS->GetShaderVarID(p.id, "RectLT");
        p.rectRB = IRS->GetShaderVarID(p.id, "RectRB");
        p.opacity = IRS->GetShaderVarID(p.id, "Opacity");
        return p;
    }();
    return s;
}

// A window point as the projection sees it (the whole window spans -1 to 1, y up).
cVec2 ToProjection(cVec2 p) {
    // A width or height of zero is replaced by 1, which keeps the division valid before the window
    // has a size. With InitVP at 0, 0 and 800 by 600, the point (200, 150) becomes (-0.5, 0.5).
    const float w = InitVP.width > 0 ? InitVP.width : 1, h = InitVP.height > 0 ? InitVP.height : 1;
    return cVec2(2 * (p.x - InitVP.x) / w - 1, 1 - 2 * (p.y - InitVP.y) / h);
}

bool Inside(float x, float y, const Rct& r) { return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height; }

void Line(cVec2 a, cVec2 b, unsigned colour) { rsLine(a.x, a.y, b.x, b.y, 0, colour); }

void Flush() { rsFlush(true, true, true, true); }

// Decides both whether the checker picture is drawn and how opaque the layout over it is, so the
// two cannot disagree within a frame.
bool CustomCheckerShown() {
    return RetopoToolState::CheckerType == 3 && RetopoToolState::CheckerCustomTexture != -1;
}

} // namespace

// Ids out of range draw nothing, so DrawUV can pass the result of a nearest-element search without
// testing it first.
void ClusteredMesh::DrawUvVertex(int uvVert, unsigned colour) {
    if (uvVert < 0 || uvVert >= UVVerts.NValues) return;
    const cVec2 p = UV2Scr(UVVerts[uvVert].UV);
    rsRect(p.x, p.y, 3, colour);
}

// The ends are compared as unsigned numbers, so a -1 kept in either one turns into a huge id and
// is rejected before UVVerts is read.
void ClusteredMesh::DrawUvEdge(DWORDS2 edge, unsigned colour) {
    if (int(edge.a) < 0 || edge.a >= unsigned(UVVerts.NValues) || edge.b >= unsigned(UVVerts.NValues)) return;
    Line(UV2Scr(UVVerts[int(edge.a)].UV), UV2Scr(UVVerts[int(edge.b)].UV), colour);
}

void ClusteredMesh::DrawUvFace(int face, unsigned colour) {
    if (face < 0 || face >= Faces.NValues) return;
    meshrings::ForEachEdge(FaceUVVerts, unsigned(face), [&](unsigned a, unsigned b) { DrawUvEdge(DWORDS2{a, b}, colour); });
}

// Draws in layers from back to front: checker, frame, layout meshes, debug texts, selection,
// hover, handle, selection shape. The batches are flushed between layers to keep that order. The
// handle drag and the selection press are also carried out here, because they need the positions
// worked out while drawing. Once the viewport has been replaced, each way out has to restore it.
void UV_map_Tool::DrawUV() {
    ClusteredMesh& m = Mesh;
    // Releasing the button ends a handle drag. This comes before the early returns, so a drag also
    // ends when there is no window or the window is too low to draw.
    if (!Widgets::lPressed) m.UvHandleState = -1;
    BaseWidget* window = BaseWidget::CurrentWidget;
    if (window == nullptr) return;
    const Rct rect{window->ScreenX, window->ScreenY, window->Width, window->Height};
    if (rect.height < 8) return;
    InitUV_rect();
    const Rct viewport = IRS->GetViewPort();
    IRS->SetViewPort(rect);
    rsRestoreShader();
    const float mx = float(Widgets::MouseX), my = float(Widgets::MouseY);
    const bool pointerInside = Inside(mx, my, rect);

    // The island preview replaces the layout only while the handle is idle and the pointer is
    // elsewhere. DrawIslandPreview stands last in the condition because it can start a background
    // calculation, which the cheaper tests should prevent when the preview is not wanted.
    if (m.UvHandleState == -1 && !pointerInside && AppOptions::RealtimeUVPreview && DrawIslandPreview(rect)) {
        Flush();
        IRS->SetViewPort(viewport);
        return;
    }

    const cVec2 p0 = UV2Scr(cVec2(0, 0)), p1 = UV2Scr(cVec2(1, 1));
    if (CustomCheckerShown()) {
        static const int hud = IRS->GetScreenShader("hud");
        rsSetShader(hud);
        rsSetTexture(RetopoToolState::CheckerCustomTexture, 0);
        rsRect(Rct{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, Rct{0, 0, 1, 1}, 0, 0xFFFFFFFFu);
        // The queued rectangle must be drawn while its texture and shader are still bound, so the
        // flush precedes the unbinding.
        Flush();
        rsSetTexture(-1, 0);
        rsRestoreShader();
    }
    rsFrame(Rct{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, 0, 0x80FFFF00u);
    Flush();

    // The layout meshes are rebuilt only when the hash of the UV data differs from the one stored
    // at the last build; otherwise the existing meshes are drawn again.
    const int hash = int(GetUVHash(&m));
    if (hash != m.UVMeshStamp) {
        m.UVMeshStamp = hash;
        m.CreateUVMesh();
    }
    const PreviewShader& s = Preview();
    if (s.rectLT >= 0 && s.rectRB >= 0) {
        IRS->SetShader(s.id);
        if (s.opacity >= 0) IRS->SetShaderVar(s.id, s.opacity, CustomCheckerShown() ? 0.6f : 1.0f);
        // RectRB receives the extent from the first corner, not the second corner itself. If the
        // unit square runs from -0.5 to 0.5 across the projection, the x values sent are -0.5 and
        // 1.
        const cVec2 lt = ToProjection(p0), rb = ToProjection(p1) - lt;
        IRS->SetShaderVar(s.id, s.rectLT, cVec4(lt.x, lt.y, 0, 0));
        IRS->SetShaderVar(s.id, s.rectRB, cVec4(rb.x, rb.y, 0, 0));
        if (m.UVPolyMesh != nullptr) {
            m.UVPolyMesh->setShader(s.id);
            m.UVPolyMesh->render();
        }
        if (m.UVLineMesh != nullptr) {
            // The polygons may have been drawn at 0.6 over a custom checker. The value stays set
            // in the shader, so it is put back to 1 for the lines.
            if (s.opacity >= 0) IRS->SetShaderVar(s.id, s.opacity, 1.0f);
            m.UVLineMesh->setShader(s.id);
            m.UVLineMesh->render();
        }
        rsRestoreShader();
    }
    DrawUText();
    Flush();

    // The selection; the ends it draws place the handle.
    cVec2 sum(0, 0);
    // DriveUvHandle divides sum by count to find the handle's centre. An end is added once for
    // each side that uses it, so a vertex shared by several selected sides pulls the centre more
    // strongly.
    int count = 0;
    const auto take = [&](cVec2 p) {
        sum += p;
        ++count;
    };
    for (int i = 0; i < m.SelFaces.NValues; ++i) {
        cVec2 firstEnds(0, 0);
        int sides = 0;
        meshrings::ForEachEdge(m.FaceUVVerts, m.SelFaces[i], [&](unsigned a, unsigned b) {
            if (a >= unsigned(m.UVVerts.NValues) || b >= unsigned(m.UVVerts.NValues)) return;
            const cVec2 pa = UV2Scr(m.UVVerts[int(a)].UV), pb = UV2Scr(m.UVVerts[int(b)].UV);
            Line(pa, pb, kSelected);
            take(pa);
            take(pb);
            // Only the first end of each side is added, so going round a closed face counts each
            // corner once. For corners (0,0), (10,0), (10,10) and (0,10) the sum is (20,20), and
            // dividing by 4 sides puts the mark at (5,5).
            firstEnds += pa;
            ++sides;
        });
        if (sides > 0) {
            const cVec2 c = firstEnds * (1.0f / float(sides));
            rsRect(c.x, c.y, 3, kSelected);
        }
    }
    DynArray<unsigned int, 15> faces;
    // A mesh edge is drawn once for each face that holds it, using that face's own UV vertices, so
    // an edge on a seam shows up in two places. These ends are not passed to take, so mesh edges
    // alone leave count at 0 and no handle appears.
    for (int i = 0; i < m.SelEdges.NValues; ++i) {
        const DWORDS2 e = m.SelEdges[i];
        meshrings::Entries(m.EdgeFaces, e, faces);
        for (int k = 0; k < faces.NValues; ++k) {
            const int ua = m.GetUvByFID(faces[k], e.a), ub = m.GetUvByFID(faces[k], e.b);
            if (ua < 0 || ub < 0 || ua >= m.UVVerts.NValues || ub >= m.UVVerts.NValues) continue;
            const cVec2 pa = UV2Scr(m.UVVerts[ua].UV), pb = UV2Scr(m.UVVerts[ub].UV);
            // Four copies shifted by half a pixel make the line look thicker than the UV edges
            // drawn below.
            for (const cVec2 d : {cVec2(-0.5f, -0.5f), cVec2(0.5f, -0.5f), cVec2(-0.5f, 0.5f), cVec2(0.5f, 0.5f)})
                Line(pa + d, pb + d, kSelected);
        }
    }
    for (int i = 0; i < m.SelUVEdges.NValues; ++i) {
        const DWORDS2 e = m.SelUVEdges[i];
        if (e.a >= unsigned(m.UVVerts.NValues) || e.b >= unsigned(m.UVVerts.NValues)) continue;
        const cVec2 pa = UV2Scr(m.UVVerts[int(e.a)].UV), pb = UV2Scr(m.UVVerts[int(e.b)].UV);
        Line(pa, pb, kSelected);
        take(pa);
        take(pb);
    }
    for (int i = 0; i < m.SelUVVerts.NValues; ++i) {
        const int v = int(m.SelUVVerts[i]);
        if (v >= m.UVVerts.NValues) continue;
        const cVec2 p = UV2Scr(m.UVVerts[v].UV);
        rsRect(p.x, p.y, 3, kSelected);
        take(p);
    }
    Flush();

    const cVec2 uv = Scr2UV(cVec2(mx, my));
    if (pointerInside) {
        if (uvFaces) m.DrawUvFace(m.GetNearFace(uv), kHover);
        if (uvEdges) m.DrawUvEdge(m.GetNearEdge(uv), kHover);
        if (uvVerts) m.DrawUvVertex(m.GetNearVert(uv), kHover);
        PickResult r;
        r.SetNone();
        // More than one kind of element may be reported at once; the three draw calls skip ids
        // that are out of range.
        if (uvTweak && m.GetNearSomething(uv, r)) {
            m.DrawUvFace(r.Face, kHover);
            m.DrawUvEdge(r.Edge, kHover);
            m.DrawUvVertex(r.Vert, kHover);
        }
        if (uvBrush) DrawBrushProfile();
        Flush();
    }
    // Points are read in pairs and an odd last one is ignored: five points give two lines.
    for (int i = 0; i + 1 < DbgUvLine.Count(); i += 2) Line(UV2Scr(DbgUvLine[i]), UV2Scr(DbgUvLine[i + 1]), 0xFFFFFFFFu);
    Flush();

    DriveUvHandle(sum, count, rect);
    Flush();
    // DriveUvHandle has just updated UvHandleState. Values from 100 up mean that the handle is
    // being dragged, and the press must then not change the selection as well.
    if (UV_WorkMode <= 2 && pointerInside && m.UvHandleState <= 99 && Widgets::lPressed) m.OnUV_Sel(uv.x, uv.y, false);
    BasicTool* active = BasicTool::ActiveTool();
    if (active != nullptr && active->AllowRectSelection() && !active->IgnoreRectSelection() &&
        PenSelectionState::SelectionMode != 0)
        DrawSelMode(nullptr, 0x8000FF00u);
    Flush();
    IRS->SetViewPort(viewport);
}

// Returns true when the preview has taken over the window, even if it drew nothing, and false when
// DrawUV should go on to the layout.
bool UV_map_Tool::DrawIslandPreview(const Rct& rect) {
    ClusteredMesh& m = Mesh;
    const int hit = m.CurPick.HitFace;
    if (hit < 0 || hit >= m.Faces.NValues) return false;
    // Cluster numbers start at 1, so island 1 is Clusters[0], and anything below 1 means the face
    // has no island to show.
    const int island = m.Faces[hit].Cluster;
    if (island < 1 || island > m.Clusters.NValues) return false;
    const ClusterPreview* preview = m.Clusters[island - 1].preview;
    if (preview == nullptr) {
        // Computed in the background; the layout shows meanwhile.
        ClusterThread.CalcClusterInfo(island, this);
        return false;
    }
    const float bw = preview->width, bh = preview->height, big = std::max(bw, bh);
    if (!(bw > 0) || !(bh > 0)) return true;
    // Vertex coordinates are relative to the longer side of the island, hence the factor big. A
    // 200 by 100 preview in a 400 by 300 window gives min(400, 600) = 400, so the island fills 400
    // by 200 pixels.
    const float s = std::min(rect.width * big / bw, rect.height * big / bh);
    const auto at = [&](int k) {
        const ClusterPreview::Vertex& v = preview->vertices[size_t(k)];
        return cVec3(rect.x + s * v.u, rect.y + s * v.v, 0);
    };
    const std::vector<int>& list = preview->polygons;
    const int vertices = int(preview->vertices.size());
    // The list holds packed records: corner count, face, then that many vertex indices. For
    // example, 3, 7, 0, 1, 2 is a triangle of face 7. A record running past the end stops the
    // loop. One with a bad index is merely skipped, as i has already moved on to the next record.
    for (size_t i = 0; i + 1 < list.size();) {
        const int n = list[i], face = list[i + 1];
        if (n < 0 || i + 2 + size_t(n) > list.size()) break;
        const int* corners = &list[i + 2];
        i += 2 + size_t(n);
        bool valid = true;
        for (int k = 0; k < n && valid; ++k) valid = corners[k] >= 0 && corners[k] < vertices;
        if (!valid) continue;
        const float factor = face >= 0 && face < m.Faces.NValues ? m.Faces[face].UVRatio : 0;
        // The ratio is clamped to 0 to 1 before it becomes a blend weight, and the two weights add
        // up to 255: a ratio of 0.5 gives 127 and 128.
        const int c = int(std::min(1.0f, std::max(0.0f, factor)) * 255);
        const unsigned fill = face == hit ? 0xFFFFFF00u : MixDWORD(0x80FFFFFFu, 0x80FF0000u, c, 255 - c);
        // The polygon is filled as a fan around its first corner: five corners make three
        // triangles, and fewer than three make none.
        for (int k = 1; k + 1 < n; ++k) ::rsPoly2D(at(corners[0]), at(corners[k]), at(corners[k + 1]), fill, fill, fill);
        for (int k = 0; k < n; ++k) {
            const cVec3 a = at(corners[k]), b = at(corners[(k + 1) % n]);
            rsLine(a.x, a.y, b.x, b.y, 0, 0x60FFFFFFu);
        }
    }
    return true;
}

// Plots the brush's falloff across its diameter as a curve rising from the pointer. Shift switches
// both the curve and its strength from the depth to the smoothing setting.
void UV_map_Tool::DrawBrushProfile() {
    const bool smooth = _SHIFT();
    const float r = PenFrameState::PenRadius, mx = float(Widgets::MouseX), my = float(Widgets::MouseY);
    const float k = smooth ? PenFrameState::SmoothDegree : PenFrameState::DeepDegree;
    const unsigned colour = smooth ? 0xA000FF00u : 0xA0FF0000u;
    cVec2 previous(0, 0);
    for (int i = 0; i <= 100; ++i) {
        const float x = -1 + 0.02f * float(i);
        // The smoothing curve is (1 - x²)²: 1 at the centre, 0.5625 at half the radius and 0 at
        // the rim. With a radius of 40 and a degree of 0.5 it peaks 20 pixels above the pointer.
        const float b = smooth ? (1 - x) * (1 - x) * (1 + x) * (1 + x) : PenShapeWeight(x, 0);
        const cVec2 p(mx + r * x, my - b * k * r);
        if (i > 0) Line(previous, p, colour);
        previous = p;
    }
    // The pen circle, one pixel wide.
    constexpr int kSegments = 64;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * float(i) / kSegments, a1 = 6.2831853f * float(i + 1) / kSegments;
        Line(cVec2(mx + r * std::cos(a0), my + r * std::sin(a0)), cVec2(mx + r * std::cos(a1), my + r * std::sin(a1)),
             0xFFFFFFFFu);
    }
}

// The mesh is marked modified for any checker type. Only type 3 goes on to ask for a texture, and
// the dialog works on a copy, so the stored texture changes only when SelectTexture returns true.
void UV_map_Tool::ChangeChecker() {
    Mesh.Modified = true;
    if (CheckerType != 3) return;
    int texture = CheckerCustomTexture;
    if (SelectTexture(&texture)) CheckerCustomTexture = texture;
}
