/*
 * Builds the vertices of each guide shape on the CPU and sends them to cRender as line or triangle
 * primitives. The coloured shapes write one colour word into every vertex and select the "Colored"
 * shader before they draw. The CurShader functions send bare positions, so the caller has to set a
 * shader and its constants first. Shapes of variable size gather their data in function-local
 * static lists that are reset and reused on later calls, so such a function must not run on two
 * threads at once.
 */
#include "framework/render/cRenderGuides.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBounds.h"
#include "framework/core/cMat3.h"
#include "framework/core/cMat4.h"
#include "framework/core/cMath.h"
#include "framework/core/cRotation.h"
#include "framework/render/cDeviceIds.h"
#include "framework/render/cFrustum.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "framework/render/cViewer.h"

#include <cmath>

namespace comms {

namespace {

using Vertex = cVertex::PositionColored;

// Two triangles per face over the corner order of CubeOffset. Each is wound so that (second -
// first) x (third - first) points out of the cube: 0, 1, 3 gives -y, the bottom face. Reordering
// the corners would turn faces inside out under culling.
const unsigned int CubeTriangles[36] = {0, 1, 3, 1, 2, 3, 4, 7, 5, 5, 7, 6, 0, 7, 4, 0, 3, 7,
                                        3, 6, 7, 3, 2, 6, 2, 5, 6, 2, 1, 5, 1, 4, 5, 1, 0, 4};
// The lower ring, the upper ring, then the four uprights. It fits any eight corners where 0 to 3
// go round one face and k + 4 lies opposite k, which holds for both CubeOffset and the vertices of
// DrawBounds.
const unsigned int BoxEdges[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};

void SelectColored() {
    struct Ids : cDeviceIds {
        int Shader = -1;
    };
    // The id outlives the call and is fetched again only when NeedLookup() says so, which keeps
    // the lookup by name out of the ordinary draw.
    static Ids ids;
    if (ids.NeedLookup()) ids.Shader = cRender::GetShaderID("Colored", cVertex::PositionColored::FormatID, "");
    cRender::SetShader(ids.Shader);
}

Vertex V(const cVec3& p, unsigned int c) {
    Vertex v;
    v.Pos = p;
    v.Color = c;
    return v;
}

void AddLine(cList<Vertex>* list, const cVec3& a, const cVec3& b, unsigned int c) {
    list->Add(V(a, c));
    list->Add(V(b, c));
}

/// p turned about the axis through `origin` by `deg` degrees.
cVec3 RotateAbout(const cVec3& p, const cVec3& origin, const cVec3& axis, float deg) {
    // A 3x3 matrix can't hold a translation, so the pivot is moved to zero before the turn and
    // added back after it.
    const cRotation r(origin, axis, deg);
    return (p - origin) * r.ToMat3() + origin;
}

// A zero vector comes back as it is instead of being divided by its zero length, so callers can
// still get a vector that isn't of unit length.
cVec3 Normalised(const cVec3& v) { return v.Length() > 0 ? v / v.Length() : v; }

cVec3 Perp(const cVec3& v) { return Normalised(v.ToPerp()); }

// The index i must be 0 to 7 and h is half the edge. Corners 0 to 3 go round the face at y = -h,
// and 4 to 7 repeat them at y = +h.
cVec3 CubeOffset(int i, float h) {
    static const float Signs[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                      {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
    return cVec3(Signs[i][0] * h, Signs[i][1] * h, Signs[i][2] * h);
}

// Both lists must hold at least one element, as the address of element 0 is taken. The last
// argument is the index width in bytes, 4 for unsigned int.
template <class T> void DrawIndexedLists(cTopology::Enum t, const cList<T>& v, const cList<unsigned int>& i) {
    cRender::DrawIndexed(t, &v[0], v.Count(), &i[0], i.Count(), 4);
}

cVec3 Project(const cMat4& m, const cVec3& p) {
    cVec3 q = p;
    q.TransformCoordinate(m);
    return q;
}

// Leaves z out, so projected points are compared by their distance on the screen alone.
float Distance2D(const cVec3& a, const cVec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

void cRenderGuides::GridArgs::SetDefaults() {
    HalfSize = 20;
    YAxisLength = 20;
    MajorStep = 5;
    Subdivisions = 5;
    DrawAxes = DrawMajor = DrawMinor = true;
}

// Keeps the divisors in DrawGrid away from zero. Subdivisions falls back to 1, not to the 5 of
// SetDefaults; with 1 every cell line is a major line, so no minor ones appear. HalfSize is left
// alone, and a value smaller than a step gives no lines of that kind.
void cRenderGuides::GridArgs::Validate() {
    if (YAxisLength < 0.001f) YAxisLength = 20;
    if (MajorStep < 0.001f) MajorStep = 5;
    if (Subdivisions <= 0) Subdivisions = 1;
}

// Takes the arguments by value, so Validate corrects a copy and the caller's settings stay as they
// were.
void cRenderGuides::DrawGrid(GridArgs args) {
    static cList<Vertex> v;
    args.Validate();
    v.SetCount(0);
    const float S = args.HalfSize;
    // Adds four lines for one offset: two parallel to x at z = o and z = -o, and two parallel to z
    // at x = o and x = -o. An offset of 0 would double the lines through the origin, so both
    // callers count from 1 and leave those to the axes.
    const auto addOffsetLines = [&](float o, unsigned int c) {
        AddLine(&v, cVec3(-S, 0, o), cVec3(S, 0, o), c);
        AddLine(&v, cVec3(-S, 0, -o), cVec3(S, 0, -o), c);
        AddLine(&v, cVec3(o, 0, -S), cVec3(o, 0, S), c);
        AddLine(&v, cVec3(-o, 0, -S), cVec3(-o, 0, S), c);
    };
    if (args.DrawMinor) {
        const float cell = args.MajorStep / float(args.Subdivisions);
        // With the defaults the cell is 5 / 5 = 1 and n is 20. Offsets 5, 10, 15 and 20 are
        // skipped because the major pass draws them, and they stay empty when DrawMajor is off.
        const int n = int(S / cell);
        const unsigned int gray = ToColorWord(cColor::Gray);
        for (int k = 1; k <= n; k++)
            if (k % args.Subdivisions != 0) addOffsetLines(float(k) * cell, gray);
    }
    // The negative halves of x and z are black, and y has no negative half. The positive halves of
    // x, y and z each fill a different byte of the colour word below its top byte.
    if (args.DrawAxes) {
        const unsigned int black = ToColorWord(cColor::Black);
        AddLine(&v, cVec3::Zero, cVec3(-S, 0, 0), black);
        AddLine(&v, cVec3::Zero, cVec3(0, 0, -S), black);
        AddLine(&v, cVec3::Zero, cVec3(S, 0, 0), 0xFF0000FFu);
        AddLine(&v, cVec3::Zero, cVec3(0, args.YAxisLength, 0), 0xFF00FF00u);
        AddLine(&v, cVec3::Zero, cVec3(0, 0, S), 0xFFFF0000u);
    }
    if (args.DrawMajor) {
        // Rounds down, so no line falls outside the half size: 20 / 5 gives 4 offsets, while 22 /
        // 5 gives 4 as well and leaves a margin of 2.
        const int m = int(S / args.MajorStep);
        const unsigned int dim = ToColorWord(cColor::DimGray);
        for (int j = 1; j <= m; j++) addOffsetLines(float(j) * args.MajorStep, dim);
    }
    // With all three parts off, or a half size too small for a single line, there is no element 0
    // to point at.
    if (v.Count() == 0) return;
    SelectColored();
    cRender::DrawArrays(cTopology::LineList, &v[0], v.Count());
}

void cRenderGuides::DrawBounds(const cBounds& box, const cColor& color) {
    const unsigned int c = ToColorWord(color);
    const cVec3 &a = box.minimum, &b = box.maximum;
    // The ring at minimum y comes first and the same ring at maximum y follows, as BoxEdges needs.
    // The ring runs the opposite way to CubeOffset's, so CubeTriangles wouldn't face outwards on
    // these corners.
    const Vertex v[8] = {V(cVec3(a.x, a.y, a.z), c), V(cVec3(a.x, a.y, b.z), c), V(cVec3(b.x, a.y, b.z), c),
                         V(cVec3(b.x, a.y, a.z), c), V(cVec3(a.x, b.y, a.z), c), V(cVec3(a.x, b.y, b.z), c),
                         V(cVec3(b.x, b.y, b.z), c), V(cVec3(b.x, b.y, a.z), c)};
    SelectColored();
    cRender::DrawIndexed(cTopology::LineList, v, 8, BoxEdges, 24, 4);
}

void cRenderGuides::DrawFrustumWire(const cFrustum& f, const cColor& color) {
    const unsigned int c = ToColorWord(color);
    Vertex v[24];
    // Unrolls 12 edges into 24 vertices: i / 2 picks the edge and i % 2 its end, so i = 5 is the
    // second end of edge 2.
    for (int i = 0; i < 24; i++) v[i] = V(f.Points[cFrustum::Segments[i / 2][i % 2]], c);
    SelectColored();
    cRender::DrawArrays(cTopology::LineList, v, 24);
}

void cRenderGuides::DrawFrustumWireCurShader(const cFrustum& f) {
    cVec3 v[24];
    for (int i = 0; i < 24; i++) v[i] = f.Points[cFrustum::Segments[i / 2][i % 2]];
    cRender::DrawArrays(cTopology::LineList, v, 24);
}

void cRenderGuides::DrawFrustumSolidCurShader(const cFrustum& f) {
    cVec3 v[36];
    // Unrolls 12 triangles in the same way: i = 7 is corner 1 of triangle 2.
    for (int i = 0; i < 36; i++) v[i] = f.Points[cFrustum::Triangles[i / 3][i % 3]];
    cRender::DrawArrays(cTopology::TriangleList, v, 36);
}

// Draws one side profile at x = 0.45 and again at x = -0.45, then joins each pair of matching
// points. There is no position argument, so the caller's world matrix has to place the glyph.
void cRenderGuides::DrawCamera(const cColor& color) {
    // Each pair is z, then y.
    static const float Profile[10][2] = {{-0.3f, 0.55f}, {0, 0.45f},    {0, 0.75f},     {0.3f, 1.05f},
                                         {2, 1.05f},     {2, -0.45f},   {1.7f, -0.75f}, {0, -0.75f},
                                         {0, -0.45f},    {-0.3f, -0.55f}};
    const unsigned int c = ToColorWord(color);
    Vertex right[11], left[11], across[20];
    for (int i = 0; i < 10; i++) {
        const float a = Profile[i][0], b = Profile[i][1];
        right[i] = V(cVec3(0.45f, b, a), c);
        left[i] = V(cVec3(-0.45f, b, a), c);
        across[2 * i] = left[i];
        across[2 * i + 1] = right[i];
    }
    // A line strip doesn't close by itself, so the first point is repeated as the eleventh.
    right[10] = right[0];
    left[10] = left[0];
    SelectColored();
    cRender::DrawArrays(cTopology::LineStrip, right, 11);
    cRender::DrawArrays(cTopology::LineStrip, left, 11);
    cRender::DrawArrays(cTopology::LineList, across, 20);
}

// The poles are placed at axis * radius without normalising, so axis must have unit length for a
// round sphere.
void cRenderGuides::DrawSphereWire(const cVec3& center, float radius, const cColor& color, int slices, int stacks,
                                   const cVec3& axis) {
    static cList<Vertex> v;
    static cList<unsigned int> idx;
    if (slices < 1 || stacks < 2) return;
    // Each slice owns stacks - 1 points between the poles, and the two poles are shared: 8 slices
    // and 6 stacks give 8 * 5 + 2 = 42.
    const int n = slices * (stacks - 1) + 2;
    if (!v.SetCount(n) || !idx.SetCount(0)) return;
    const unsigned int c = ToColorWord(color);
    const cVec3 d0 = Perp(axis) * radius;
    for (int i = 0; i < slices; i++) {
        const cVec3 di = RotateAbout(d0, cVec3::Zero, axis, float(i) * 360.0f / float(slices));
        // di points to the equator. Turning it about an axis perpendicular to both di and the
        // sphere's axis moves it along its meridian, with 6 stacks in steps of 30 degrees from -60
        // to 60. The angles -90 and 90 are left out because they are the poles.
        const cVec3 bend = cVec3::Cross(axis * radius, di);
        for (int k = 1; k < stacks; k++)
            v[i * (stacks - 1) + k - 1] =
                V(RotateAbout(di, cVec3::Zero, Normalised(bend), float(k) * 180.0f / float(stacks) - 90.0f), c);
    }
    v[n - 2] = V(axis * radius, c);
    v[n - 1] = V(axis * -radius, c);
    // The points are built around zero, so every turn above can use the origin as its pivot; the
    // centre is added once at the end.
    for (int i = 0; i < n; i++) v[i].Pos += center;
    const auto add = [&](int a, int b) {
        idx.Add(static_cast<unsigned int>(a));
        idx.Add(static_cast<unsigned int>(b));
    };
    for (int i = 0; i < slices; i++) {
        // The modulo joins the last slice to the first. With 8 slices, slice 7 takes slice 0 as
        // its neighbour.
        const int b = i * (stacks - 1), b2 = ((i + 1) % slices) * (stacks - 1);
        add(n - 2, b);
        // Links each point to the next on its meridian and to its neighbour on the same ring. The
        // last ring has no further point to link to, so it is closed after the loop; with 2 stacks
        // the loop doesn't run and only that ring is left.
        for (int l = 0; l <= stacks - 3; l++) {
            add(b + l, b + l + 1);
            add(b + l, b2 + l);
        }
        add(n - 1, b + stacks - 2);
        add(b + stacks - 2, b2 + stacks - 2);
    }
    SelectColored();
    DrawIndexedLists(cTopology::LineList, v, idx);
}

namespace {

/// A cone's vertices in the colour word c: its base centre first when `withBase`, then the
/// tip, then the rim; false for no segments.
bool ConeVertices(const cVec3& tip, const cVec3& direction, float radius, float height, int segments,
                  unsigned int c, bool withBase, cList<Vertex>* v) {
    v->SetCount(0);
    if (segments < 1) return false;
    const cVec3 u = Normalised(direction);
    // The direction points from the base to the tip, so the base lies behind the tip.
    const cVec3 base = tip - u * height;
    const cVec3 first = base + Perp(u) * radius;
    if (withBase) v->Add(V(base, c));
    v->Add(V(tip, c));
    v->Add(V(first, c));
    // Stops before a full turn: 4 segments add 90, 180 and 270 degrees. The first rim point isn't
    // repeated, so callers must wrap their indices.
    for (int j = 1; j < segments; j++) v->Add(V(RotateAbout(first, base, u, float(j) * 360.0f / float(segments)), c));
    return true;
}

} // namespace

void cRenderGuides::DrawConeWire(const cVec3& tip, const cVec3& direction, float radius, float height,
                                 const cColor& color, int segments) {
    static cList<Vertex> v;
    static cList<unsigned int> idx;
    idx.SetCount(0);
    if (!ConeVertices(tip, direction, radius, height, segments, ToColorWord(color), false, &v)) return;
    for (int j = 1; j <= segments; j++) {
        idx.Add(static_cast<unsigned int>(j));
        idx.Add(0);
        idx.Add(static_cast<unsigned int>(j));
        // Vertex 0 is the tip, so the rim is 1 to segments. With 8 segments, 3 leads to 4 and 8
        // wraps to 1.
        idx.Add(static_cast<unsigned int>(j % segments + 1));
    }
    SelectColored();
    DrawIndexedLists(cTopology::LineList, v, idx);
}

void cRenderGuides::DrawConeSolid(const cVec3& tip, const cVec3& direction, float radius, float height,
                                  const cColor& color, int segments) {
    static cList<Vertex> v;
    static cList<unsigned int> idx;
    idx.SetCount(0);
    if (!ConeVertices(tip, direction, radius, height, segments, ToColorWord(color), true, &v)) return;
    for (int j = 0; j < segments; j++) {
        const unsigned int self = static_cast<unsigned int>(j + 2);
        const unsigned int next = static_cast<unsigned int>((j + 1) % segments + 2);
        // One triangle of the base and one of the side, with the base centre at 0, the tip at 1
        // and the rim from 2. They run along their shared rim edge in opposite directions, which
        // keeps the winding consistent over the whole cone.
        const unsigned int tri[6] = {0, next, self, self, next, 1};
        idx.AddRange(tri, 6);
    }
    if (idx.Count() < 3) return;
    SelectColored();
    DrawIndexedLists(cTopology::TriangleList, v, idx);
}

// Both arrays must hold count entries, and sizes are full edge lengths. All cubes go out in one
// draw call.
void cRenderGuides::DrawCubesCurShader(const cVec3* centers, const float* sizes, int count) {
    static cList<cVec3> v;
    static cList<unsigned int> idx;
    v.SetCount(0);
    idx.SetCount(0);
    if (count < 1) return;
    for (int i = 0; i < count; i++) {
        // Each cube's indices are shifted by the vertices already stored, so the third cube starts
        // at 16.
        const unsigned int base = static_cast<unsigned int>(v.Count());
        for (int k = 0; k < 8; k++) v.Add(centers[i] + CubeOffset(k, sizes[i] / 2));
        for (unsigned int t : CubeTriangles) idx.Add(base + t);
    }
    DrawIndexedLists(cTopology::TriangleList, v, idx);
}

void cRenderGuides::DrawCubeWire(const cVec3& center, float size, const cColor& color) {
    const unsigned int c = ToColorWord(color);
    Vertex v[8];
    for (int k = 0; k < 8; k++) v[k] = V(center + CubeOffset(k, size / 2), c);
    SelectColored();
    cRender::DrawIndexed(cTopology::LineList, v, 8, BoxEdges, 24, 4);
}

void cRenderGuides::DrawCubeSolid(const cVec3& center, float size, const cColor& color, const cQuat& rotation) {
    const unsigned int c = ToColorWord(color);
    const cMat3 m = rotation.ToMat3();
    cList<Vertex> v;
    // The corner is turned before the centre is added, so the cube spins about its own centre and
    // not about the world origin.
    for (int k = 0; k < 8; k++) v.Add(V(CubeOffset(k, size / 2) * m + center, c));
    // The index table reaches up to vertex 7, so a list that came up short must not be drawn.
    if (v.Count() != 8) return;
    SelectColored();
    cRender::DrawIndexed(cTopology::TriangleList, &v[0], 8, CubeTriangles, 36, 4);
}

void cRenderGuides::DrawCrossHair(const cVec3& center, float halfLength, const cColor& color) {
    const unsigned int c = ToColorWord(color);
    const Vertex v[6] = {V(center - cVec3(halfLength, 0, 0), c), V(center + cVec3(halfLength, 0, 0), c),
                         V(center - cVec3(0, halfLength, 0), c), V(center + cVec3(0, halfLength, 0), c),
                         V(center - cVec3(0, 0, halfLength), c), V(center + cVec3(0, 0, halfLength), c)};
    SelectColored();
    cRender::DrawArrays(cTopology::LineList, v, 6);
}

void cRenderGuides::DrawLine(const cVec3& from, const cVec3& to, const cColor& color) {
    const unsigned int c = ToColorWord(color);
    const Vertex v[2] = {V(from, c), V(to, c)};
    SelectColored();
    cRender::DrawArrays(cTopology::LineList, v, 2);
}

// Each segment is a separate DrawLine and thus a separate draw call, so the cost grows with
// segments.
void cRenderGuides::DrawCircle(const cVec3& center, float radius, const cVec3& normal, const cColor& color,
                               int segments) {
    const cVec3 n = Normalised(normal);
    const cVec3 p0 = center + Perp(n) * radius;
    cVec3 prev = p0;
    for (int k = 1; k < segments; k++) {
        const cVec3 p = RotateAbout(p0, center, n, float(k) * 360.0f / float(segments));
        DrawLine(prev, p, color);
        prev = p;
    }
    // Closes on the exact starting point instead of a computed 360-degree turn, so rounding can't
    // leave a gap.
    DrawLine(prev, p0, color);
}

void cRenderGuides::DrawFacingCircle(const cVec3& center, float radius, const cVec3& normal, const cColor& color,
                                     int segments) {
    const cViewer* viewer = cRender::s_Viewer;
    if (segments <= 0 || viewer == nullptr) return;
    const cVec3 sc = Project(viewer->WorldToScreen, center);
    // Measures the radius on the screen by projecting a point that lies one radius along the
    // viewer's up direction.
    const float screenRadius = Distance2D(sc, Project(viewer->WorldToScreen, center + viewer->Up * radius));
    const cVec3 n = Normalised(normal);
    const cVec3 p0 = center + Perp(n) * radius;
    cVec3 prev = p0;
    for (int k = 1; k <= segments; k++) {
        const cVec3 p = RotateAbout(p0, center, n, float(k) * 360.0f / float(segments));
        const cVec3 m = (prev + p) / 2;
        // Parallel rays share one direction in an orthographic view; in perspective it depends on
        // where the segment is seen from.
        const cVec3 v = viewer->Ortho ? viewer->Forward : Normalised(m - viewer->Pos);
        // A segment is kept when its midpoint is no farther along the view direction than the
        // centre and projects inside the screen radius. Looking along +z at a circle around zero,
        // a midpoint at z = -1 gives -1 and stays, while z = 1 is dropped.
        if (cVec3::Dot(m - center, v) <= 0 && screenRadius >= Distance2D(sc, Project(viewer->WorldToScreen, m)))
            DrawLine(prev, p, color);
        prev = p;
    }
}

// Fills a fan from the centre over the arc between the two directions, then draws its outline on
// top. The step must be greater than 0, as the angle is divided by it.
void cRenderGuides::DrawSector(const cVec3& center, float radius, const cVec3& from, const cVec3& to,
                               const cColor& lineColor, const cColor& fillColor, float stepDeg) {
    static cList<Vertex> fill, outline;
    static cList<unsigned int> idx;
    fill.SetCount(0);
    outline.SetCount(0);
    idx.SetCount(0);
    const cVec3 u = Normalised(from), w = Normalised(to);
    const float lu = u.Length(), lw = w.Length();
    const float c = lu > 0 && lw > 0 ? cVec3::Dot(u, w) / (lu * lw) : 1.0f;
    // Rounding can push the cosine just past 1 or -1, where acos gives NaN, so the ends are
    // handled apart. A zero direction counts as angle 0.
    const float angle = c <= -1 ? cMath::Pi : c >= 1 ? 0.0f : std::acos(c);
    // Rounds to the nearest number of steps: 90 degrees at a step of 20 is 4.5, which becomes 5
    // steps of 18 degrees. A very small angle still gets one step.
    int n = int(std::floor(angle * 57.295776f / stepDeg + 0.5f));
    if (n < 1) n = 1;
    const unsigned int fc = ToColorWord(fillColor), lc = ToColorWord(lineColor);
    fill.Add(V(center, fc));
    outline.Add(V(center, lc));
    const cVec3 first = center + u * radius;
    fill.Add(V(first, fc));
    outline.Add(V(first, lc));
    for (int k = 1; k <= n; k++) {
        const cVec3 p = center + Normalised(cVec3::Slerp(u, w, float(k) / float(n))) * radius;
        fill.Add(V(p, fc));
        outline.Add(V(p, lc));
    }
    outline.Add(V(center, lc));
    // Swaps the order of the fan's triangles when the arc's normal points along the view
    // direction, so the winding seen by the viewer is the same from both sides and culling treats
    // them alike. Without a viewer the order stays as built.
    const bool back = cRender::s_Viewer && cVec3::Dot(cVec3::Cross(u, w), cRender::s_Viewer->Forward) > 0;
    for (int k = 1; k <= n; k++) {
        idx.Add(0);
        idx.Add(static_cast<unsigned int>(back ? k + 1 : k));
        idx.Add(static_cast<unsigned int>(back ? k : k + 1));
    }
    SelectColored();
    DrawIndexedLists(cTopology::TriangleList, fill, idx);
    cRender::DrawArrays(cTopology::LineStrip, &outline[0], outline.Count());
}

} // namespace comms
