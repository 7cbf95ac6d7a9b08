// Field lines traced face by face, the hook that draws one from the pen, and the test mesh of
// the parametrisation on a checker texture.
#include "retopo/quad/CrossFieldTrace.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/quad/CrossField.h"
#include "ui/tools/BasicTool.h"

#include <cmath>
#include <cstring>

// `testQu2` traces through this field and does nothing while it is null.
CrossField* CF = nullptr;

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;

struct P2 {
    float x, y;
};

}  // namespace

void CrossField::SaveTestMesh(const char* fileName) {
    comms::cMeshConatainer mc;
    // Positions and texture coordinates are added in their own index order, so the face records
    // below can use `vert` and `tc` as indices directly.
    for (int v = 0; v < VertCount(); ++v) mc.Positions.Add(mesh.vertices[v].pos);
    for (int t = 0; t < texVerts.Count(); ++t) mc.TexCoords.Add(comms::cVec2(texVerts[t].u, texVerts[t].v));
    for (int f = 0; f < FaceCount(); ++f) {
        const int* tc = faces[f].tc;
        // Faces without three distinct texture vertices are left out: a negative index means one
        // is not set, and a repeated one, as in 4, 4, 7, has no area in the texture.
        if (tc[0] < 0 || tc[1] < 0 || tc[2] < 0 || tc[0] == tc[1] || tc[1] == tc[2] || tc[0] == tc[2]) continue;
        // A face is written as a header record holding its corner count, then one record per
        // corner with position, texture and normal index, -1 standing for no normal.
        mc.Raw.Add(comms::cVec<int, 3>(3, 0, 0));
        for (int k = 0; k < 3; ++k) mc.Raw.Add(comms::cVec<int, 3>(texVerts[tc[k]].vert, tc[k], -1));
    }
    mc.Objects.Add(comms::cMeshConatainer::Object());
    comms::cSurface grid;
    grid.Name = "grid";
    grid.Maps[0].File = "grid64.png";
    mc.Materials.Add(grid);
    comms::cMeshIO::SaveMesh(mc, fileName);
}

void CrossField::CreateTrace(TraceLine& line, comms::cVec3 point) {
    int best = -1;
    float bestD = 0;
    for (int v = 0; v < VertCount(); ++v) {
        const float d = comms::cVec3::DistanceSq(mesh.vertices[v].pos, point);
        if (best < 0 || d < bestD) best = v, bestD = d;
    }
    // An empty mesh or a vertex without edges leaves the line as the caller passed it.
    if (best < 0 || mesh.vertices[best].outEdge == nullptr) return;
    line.faceIndex = mesh.vertices[best].outEdge->face->index;
    line.exitEdge = line.exitEdgeCopy = 0;
    line.dirAngle = 0;
    line.exitT = line.prevExitT = 0;
    line.segStart = line.segEnd = mesh.vertices[best].pos;
}

bool CrossField::TraceFace(TraceLine& line) {
    heEdge* e = FaceEdge(line.faceIndex, line.exitEdge);
    // At an open border the trace ends and the line keeps its last state.
    if (e->twin == nullptr) return false;
    const int g = e->twin->face->index;
    // transport[k] carries an angle from the neighbour into this face, so crossing the other way
    // subtracts it.
    float a = line.dirAngle - faces[line.faceIndex].transport[line.exitEdge];
    float d = a - faces[g].angle;
    while (d >= kQuarterPi) d -= kHalfPi;
    while (d < -kQuarterPi) d += kHalfPi;
    // This snaps the heading to the nearest of the field's four directions: a heading of 100
    // degrees over a field at 5 leaves d = 5 and becomes 95.
    a -= d;
    const int j = EdgeIndex(e->twin);

    const comms::cVec3 origin = FaceEdge(g, 0)->vertex->pos;
    const comms::cVec3 c1 = FaceEdge(g, 1)->vertex->pos - origin, c2 = FaceEdge(g, 2)->vertex->pos - origin;
    const comms::cVec3 x = c1.ToNormal();
    // Removing the part along x leaves y pointing towards corner 2, the frame of `FaceFrame`, so
    // the field angle can be used directly in these plane coordinates.
    const comms::cVec3 y = (c2 - x * comms::cVec3::Dot(c2, x)).ToNormal();
    const P2 P[3] = {{0, 0}, {comms::cVec3::Dot(c1, x), comms::cVec3::Dot(c1, y)}, {comms::cVec3::Dot(c2, x), comms::cVec3::Dot(c2, y)}};
    const P2 &pj = P[j], &pj1 = P[(j + 1) % 3];
    // The twin runs the other way, so exitT, measured from the start of the old edge, weighs the
    // twin's start: 0.25 gives a quarter of pj and three quarters of pj1.
    const P2 E{line.exitT * pj.x + (1 - line.exitT) * pj1.x, line.exitT * pj.y + (1 - line.exitT) * pj1.y};
    const P2 dir{std::cos(a), std::sin(a)};

    // If neither edge is hit, these defaults stand and the segment ends at corner 0.
    int exit = 0;
    float s = 0;
    P2 X{0, 0};
    for (int k = 0; k < 3; ++k) {
        // The ray starts on the entry edge and would meet it at once, so only the other two are
        // tried.
        if (k == j) continue;
        const P2 &q0 = P[k], &q1 = P[(k + 1) % 3];
        const P2 edge{q1.x - q0.x, q1.y - q0.y};
        const float len2 = edge.x * edge.x + edge.y * edge.y;
        const float denom = dir.x * edge.y - dir.y * edge.x;
        if (!(len2 > 0) || denom == 0) continue;
        // E + t dir = q0 + r edge.
        const float t = ((q0.x - E.x) * edge.y - (q0.y - E.y) * edge.x) / denom;
        const P2 hit{E.x + t * dir.x, E.y + t * dir.y};
        const float r = (edge.x * (hit.x - q0.x) + edge.y * (hit.y - q0.y)) / len2;
        // The hit must lie between the edge's ends; r is also the value kept as exitT for the next
        // face.
        if (r < 0 || r > 1) continue;
        exit = k;
        s = r;
        X = hit;
        break;
    }
    // Each segment starts where the last one ended, so consecutive calls draw a connected line.
    line.segStart = line.segEnd;
    line.segEnd = origin + x * X.x + y * X.y;
    line.faceIndex = g;
    line.exitEdge = line.exitEdgeCopy = exit;
    line.dirAngle = a;
    line.prevExitT = line.exitT;
    line.exitT = s;
    return true;
}

void testQu2() {
    BasicTool* tool = BasicTool::ActiveTool();
    if (tool == nullptr || std::strcmp(tool->ToolName.GetText(), "VOX_SCULPT_TOOL") != 0 || CF == nullptr) return;
    TraceLine line;
    CF->CreateTrace(line, PMS.LastPick.Pos);
    comms::rsRestoreShader();
    // At most five faces are traced per call, fewer when the line meets a border.
    for (int i = 0; i < 5; ++i) {
        if (!CF->TraceFace(line)) break;
        comms::rsLine(line.segStart, line.segEnd, 0xFFFFFFFFu, 0xFFFFFFFFu);
    }
    comms::rsFlush(true, true, true, true);
}

void TestMesh(comms::cMeshConatainer*) {}
