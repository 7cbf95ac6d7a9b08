// Driving a half-edge mesh to a share of its triangles, the reduction dialog, and reading the
// mesh out into a triangulation context or a mesh container; the collapse view's helpers.
#include "MC/surface/HalfEdgeMesh.h"

#include "MC/surface/HalfEdgeMeshFlat.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/surface/DecimationParams.h"
#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Record = comms::cVec<int, 3>;

// New consecutive numbers of the vertices kept (the live ones, or all), -1 for the others.
std::vector<int> Renumber(HalfEdgeMesh& mesh, bool liveOnly) {
    std::vector<int> number(static_cast<std::size_t>(mesh.vertices.NValues), -1);
    int next = 0;
    for (int i = 0; i < mesh.vertices.NValues; ++i)
        if (!liveOnly || mesh.vertices[i].outEdge != nullptr) number[static_cast<std::size_t>(i)] = next++;
    return number;
}

// The three kept corners of a live face, false when a corner was not kept.
bool FaceCorners(const heFace& f, const std::vector<int>& number, int (&out)[3]) {
    // A removed face has no edge, so callers can walk the whole face array and skip whatever
    // returns false. The corners already written to out are then meaningless.
    if (f.edge == nullptr) return false;
    const heEdge* e = f.edge;
    // The corners come out in the order of the next links, so the triangle keeps its orientation.
    for (int k = 0; k < 3; ++k, e = e->next) {
        if (e->vertex == nullptr) return false;
        out[k] = number[e->vertex->index];
        if (out[k] < 0) return false;
    }
    return true;
}

// Writes the distribution of triangle counts around the live vertices to the log. The percentages
// relate to the vertices counted, not to all vertices.
void LogValences(HalfEdgeMesh& mesh) {
    int histogram[32] = {};
    int counted = 0, highest = 0;
    for (int i = 0; i < mesh.vertices.NValues; ++i) {
        if (mesh.vertices[i].outEdge == nullptr) continue;
        const int v = mesh.vertices[i].valence();
        // The histogram has slots 0 to 31. A vertex above that is left out of the total as well,
        // so the shares still add up to 100.
        if (v > 31) continue;
        ++histogram[v];
        ++counted;
        if (v > highest) highest = v;
    }
    // A live vertex has a valence of at least 1, so 0 here means nothing was counted, and the
    // division by counted below must not run.
    if (highest == 0) return;
    for (int v = 0; v <= highest; ++v)
        comms::cLog::Message("valence %d : %d (%.03f)", v, histogram[v], histogram[v] * 100.0f / counted);
}

} // namespace

// The unit changes on the way through: 75 entered in the dialog leaves as 0.75. DecParams is
// shared state that the dialog edits in place, so it is filled before ProcessDecParams and the box
// read it.
bool AskDecPercent(float& percent, int polycount) {
    DecParams.ReductionPercent = percent;
    DecParams.CurrentPolycount = polycount;
    ProcessDecParams(0);
    // The button sets are filled with the texts of the language on first use.
    if (OkCancel.NValues == 0) InitStdButtons();
    const int answer = ShowModalMessageBox(TextManager::GetText("REDUCTION_PARAMS"), " ", OkCancel, 0, &DecParams,
                                           nullptr, ProcessDecParams);
    if (answer != 1) return false;
    percent = DecParams.ReductionPercent / 100;
    return percent != 0;
}

bool ShowSimpPreview() { return false; }

// Without ask, percent enters as a fraction; with ask, the dialog turns the percentage into one.
// On return it is a percentage again, so a caller reusing the variable has to convert it first.
// Cancelling returns before the mesh is touched.
void HalfEdgeMesh::CollapsePercent(float& percent, bool ask) {
    const int triangles = faces.NValues;
    if (ask && !AskDecPercent(percent, triangles)) return;
    const float fraction = percent;
    const float start = comms::cTimer::GetTimeMs();
    const char* escText = TextManager::GetText("EscToStop");
    comms::cMath::Randomize(171);
    // An inner collapse removes two triangles, so half the triangle count is the number of
    // collapses that would use up the mesh. With 1001 triangles and a fraction of 0.25, half is
    // 500 and steps is 125.
    const int half = triangles / 2;
    // A fraction outside 0 .. 1 (or not a number) asks for no more than every collapse there is.
    const float clamped = fraction > 0 ? std::fmin(fraction, 1.0f) : 0.0f;
    const int steps = static_cast<int>(half * clamped);
    percent = fraction * 100;
    // The collapses run on index arrays, which are quicker to walk, and the result is written back.
    std::unique_ptr<FlatHalfEdgeMesh> flat = std::move(flatCopy);
    // The copy was moved out of flatCopy, so a second reduction finds null there and loads the
    // records that the first one stored.
    if (flat == nullptr) {
        flat = std::make_unique<FlatHalfEdgeMesh>();
        flat->Load(*this);
    }
    for (int k = 0; k < steps; ++k) {
        flat->CollapseSomething();
        // Dividing half by 500 gives thousands of triangles, as each step stands for two. With
        // 1,000,000 triangles, step 8193 shows 1000k->983k.
        if (k % 8192 == 1) {
            char text[256];
            std::snprintf(text, sizeof text, "%dk->%dk, (%.01fs) %s", half / 500, (half - k) / 500,
                          (comms::cTimer::GetTimeMs() - start) / 1000.0f, escText != nullptr ? escText : "");
            BasicTool::ShowProgress(k, steps, text);
        }
        // Input is polled only every 1024 steps to keep the loop quick. Breaking out still reaches
        // Store, so the collapses done so far are kept.
        if (k % 1024 == 1 && comms::cInput::IsDownAcquire(0)) break;
    }
    flat->Store(*this);
    comms::cLog::Message("Simp: %d ms", static_cast<int>(comms::cTimer::GetTimeMs() - start));
}

// With liveOnly false, every vertex keeps its own index, including those no triangle uses any
// more. Removed faces are skipped either way.
void HalfEdgeMesh::ExtractMesh(TriangulationContext* ctx, bool liveOnly) {
    ctx->Clear();
    const std::vector<int> number = Renumber(*this, liveOnly);
    // Positions are added in the same ascending order in which Renumber counted, so the numbers
    // match their places in the cleared list.
    for (int i = 0; i < vertices.NValues; ++i)
        if (number[static_cast<std::size_t>(i)] >= 0) ctx->Verts.Add(vertices[i].pos);
    for (int t = 0; t < faces.NValues; ++t) {
        int c[3];
        if (!FaceCorners(faces[t], number, c)) continue;
        for (int k = 0; k < 3; ++k) ctx->Faces.Add(c[k]);
    }
    LogValences(*this);
}

void HalfEdgeMesh::ToRawMesh(comms::cMeshConatainer* mesh) {
    // Both counts are taken before anything is appended. They shift the new numbers past existing
    // entries: with 10 positions present, corner 2 becomes 12.
    const int base = mesh->Positions.Count();
    const int firstObject = mesh->Objects.Count();
    const std::vector<int> number = Renumber(*this, true);
    for (int i = 0; i < vertices.NValues; ++i)
        if (number[static_cast<std::size_t>(i)] >= 0) mesh->Positions.Add(vertices[i].pos);
    // Objects own consecutive runs of the face array. Removed faces still count in these runs, so
    // t has to step over every face, live or not. Without objects, one run covers everything.
    int object = 0, objectEnd = objects.Count() > 0 ? objects[0].faceCount : faces.NValues;
    for (int t = 0; t < faces.NValues; ++t) {
        while (t >= objectEnd && object + 1 < objects.Count()) objectEnd += objects[++object].faceCount;
        int c[3];
        if (!FaceCorners(faces[t], number, c)) continue;
        // Each triangle takes four records: a leading one with its object number, then one per
        // corner.
        mesh->Raw.Add(Record(3, 0, firstObject + object));
        for (int k = 0; k < 3; ++k) mesh->Raw.Add(Record(base + c[k], -1, -1));
    }
    comms::cSurface surface;
    surface.Name = "VoxMtl";
    mesh->Materials.Add(surface);
    // Objects are appended in their own order, even when all their triangles are gone, because the
    // records above refer to them as firstObject plus position.
    for (int k = 0; k < objects.Count(); ++k) {
        comms::cMeshConatainer::Object o;
        o.Name = objects[k].name;
        o.Transform = comms::cMat4::Identity;
        mesh->Objects.Add(o);
    }
}

// The vertex leaves its old list while bucket still names it. Evaluating first and linking again
// without this would leave it in two lists.
void HalfEdgeMesh::AddToQueue(heVertex* v) {
    if (v->bucket >= 0) {
        Unlink(v);
        --queueCount;
    }
    CalcVBest(v);
    AddToQueue0(v);
}

// Appends without clearing, so the list must be empty beforehand for each live vertex to appear
// once.
void HalfEdgeMesh::UpdateVisHash() {
    for (int i = 0; i < vertices.NValues; ++i)
        if (vertices[i].outEdge != nullptr) liveVertices.Add(i);
}

// Evaluates a random sample instead of the whole mesh: up to 100 draws per call, stopping once
// 5000 vertices are queued, then takes the cheapest of those queued.
heEdge* HalfEdgeMesh::GetVCheapest2() {
    if (liveVertices.Count() == 0) UpdateVisHash();
    const int size = liveVertices.Count();
    for (int k = 0; k < 100 && size > 0 && queueCount <= 4999; ++k) {
        // Rounding r * (size - 1) keeps the place within the list for r from 0 to 1. With 11
        // entries, r = 0.26 gives 2.6 and picks place 3.
        const float r = comms::cMath::Rand01();
        heVertex* v = &vertices[liveVertices[static_cast<int>(std::floor(r * (size - 1) + 0.5f))]];
        // The list is not refreshed after collapses, so a drawn vertex may be gone by now. One
        // already queued is not evaluated again.
        if (v->outEdge != nullptr && v->bucket < 0) AddToQueue(v);
    }
    return GetVCheapest();
}

// Scans all half-edges, so the time grows with the mesh. Direction matters: the origin of the next
// half-edge is this one's end.
heEdge* HalfEdgeMesh::Find(int from, int to) {
    for (int i = 0; i < edges.NValues; ++i) {
        heEdge* e = &edges[i];
        if (e->vertex == nullptr || e->next->vertex == nullptr) continue;
        if (static_cast<int>(e->vertex->index) == from && static_cast<int>(e->next->vertex->index) == to) return e;
    }
    return nullptr;
}

// Measures the move of the origin onto the far end against the origin's quadric. The half-edge
// must be live, since both vertices are read.
float HalfEdgeMesh::CalcQWeight(heEdge* e) {
    sMatrix3D q;
    CalcQ(e->vertex, q);
    float cost = static_cast<float>(q.Form(e->next->vertex->pos - e->vertex->pos));
    const int valence = e->vertex->valence();
    // Discourages collapses from crowded vertices: valence 6 leaves the cost alone, 7 doubles it
    // and 8 triples it.
    if (valence >= 7) cost *= static_cast<float>(valence - 5);
    return cost;
}
