// Building the half-edge mesh, the bucketed collapse queue and the parallel evaluation runner.
#include "MC/surface/HalfEdgeMesh.h"

#include "MC/surface/HalfEdgeCollapseSteps.h"
#include "MC/surface/HalfEdgeMeshFlat.h"
#include "MC/surface/HalfEdgeMeshRecords.h"
#include "MC/surface/TriangulationContext.h"
#include "ui/tools/OptionsState.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <vector>

bool ThickTris = false;

namespace {

// The job of the runner in progress; one run at a time in the process.
HalfEdgeMesh::Job rmf_fn = nullptr;
void* rmf_param = nullptr;
HalfEdgeMesh* rmf_Mesh = nullptr;
int rmf_N = 1;

void rmf_Actor(int part) { rmf_fn(rmf_Mesh, part, rmf_N, rmf_param); }

} // namespace

// Next twice reaches the half-edge that enters the vertex, and its twin leaves the vertex in the
// neighbouring triangle. The walk goes one way only, so on a border outEdge must be the half-edge
// without a twin, or triangles behind it are missed.
int heVertex::valence() const {
    if (outEdge == nullptr) return 0;
    int n = 0;
    const heEdge* e = outEdge;
    do {
        ++n;
        e = e->next->next->twin;
    } while (e != nullptr && e != outEdge);
    return n;
}

HalfEdgeMesh::HalfEdgeMesh() { std::fill(buckets, buckets + kBuckets, nullptr); }

HalfEdgeMesh::~HalfEdgeMesh() {
    flatCopy.reset();
    dirtyVertices.Free();
    objects.Free();
    indices.Clear();
    liveVertices.Free();
    faces.Clear();
    edges.Clear();
    vertices.Clear();
}

void HalfEdgeMesh::AppendVertices(TriangulationContext* ctx) {
    const int first = vertices.NValues;
    heVertex blank{};
    // Bucket 0 is a real bucket, so the zeroed record needs -1 to count as not queued.
    blank.bucket = -1;
    if (ctx->Verts.NValues > 0 && vertices.Add(blank, ctx->Verts.NValues) < 0) return;
    for (int i = 0; i < ctx->Verts.NValues; ++i) {
        heVertex& v = vertices[first + i];
        v.index = static_cast<unsigned>(first + i);
        v.pos = ctx->Verts[i];
    }
}

// Indices are written from place 0 and without an offset, so the mesh must be empty. No object is
// recorded, and ToRawMesh then treats all faces as one run.
void HalfEdgeMesh::CreateFromTC(TriangulationContext* ctx) {
    AppendVertices(ctx);
    if (ctx->Faces.NValues > 0 && indices.Add(0, ctx->Faces.NValues) < 0) return;
    for (int i = 0; i < ctx->Faces.NValues; ++i) indices[i] = ctx->Faces[i];
    BuildConnectivity();
}

void HalfEdgeMesh::AddGeometry(TriangulationContext* ctx, const char* name) {
    // Taken before the vertices are appended, because the context numbers its own from 0: with 100
    // vertices present, index 5 becomes 105.
    const int offset = vertices.NValues;
    AppendVertices(ctx);
    const int first = indices.NValues;
    // Drops an incomplete last triangle, so 8 indices give 6. A leftover would shift the corners
    // of every object added later.
    const int count = ctx->Faces.NValues - ctx->Faces.NValues % 3;
    if (count > 0 && indices.Add(0, count) < 0) return;
    for (int i = 0; i < count; ++i) indices[first + i] = ctx->Faces[i] + offset;
    heObject object;
    object.faceCount = count / 3;
    object.name = name != nullptr ? name : "";
    objects.Add(object);
}

void HalfEdgeMesh::FinalizeCreation() { BuildConnectivity(); }

void HalfEdgeMesh::BuildConnectivity() {
    const int triangles = indices.NValues / 3;
    const int corners = triangles * 3;
    // Three half-edges per triangle and one face each; if either array cannot grow, no
    // connectivity is built.
    if (corners > 0 && (edges.Add(heEdge{}, corners) < 0 || faces.Add(heFace{}, triangles) < 0)) return;
    // Built on index arrays, which are quicker to walk; the reduction goes on on the same arrays
    // unless a step on the records comes first.
    auto flat = std::make_unique<FlatHalfEdgeMesh>();
    flat->Build(*this);
    flat->Store(*this);
    // Kept so that CollapsePercent can take it over instead of loading the records again.
    flatCopy = std::move(flat);
}

int HalfEdgeMesh::BucketOf(float cost) {
    // Written as a negation so that a cost that is not a number also lands here, along with zero
    // and negative ones.
    if (!(cost > 0)) return kBuckets - 1;
    // From e^5 (148.4) up every cost lands in bucket 0, the "none found" cost included: no
    // logarithm needed.
    if (cost >= 149.0f) return 0;
    // Cheaper means a higher bucket: cost 10 gives 1000 - 460 = 540, cost 1 gives 1000 and cost
    // 0.01 gives 1921. The clamp comes before the cast and holds tiny costs at 15999.
    const double b = 1000.0 - std::trunc(200.0 * std::log(static_cast<double>(cost)));
    return static_cast<int>(std::clamp(b, 0.0, static_cast<double>(kBuckets - 1)));
}

void HalfEdgeMesh::Unlink(heVertex* v) {
    PointerRecords records{*this};
    hecollapse::Unlink(records, v);
}

void HalfEdgeMesh::AddToQueue0(heVertex* v) {
    PointerRecords records{*this};
    hecollapse::AddToQueue0(records, v);
}

void HalfEdgeMesh::MarkDirtyVertex(heVertex* v) {
    PointerRecords records{*this};
    hecollapse::MarkDirtyVertex(records, v);
}

heEdge* HalfEdgeMesh::GetVCheapest() {
    PointerRecords records{*this};
    return hecollapse::GetVCheapest(records);
}

void HalfEdgeMesh::EvaluateDirty() {
    // Each vertex once, so that no two parts evaluate the same vertex.
    seen.resize(static_cast<std::size_t>(vertices.NValues), 0);
    postponed.clear();
    for (int i = 0; i < dirtyVertices.Count(); ++i) {
        char& s = seen[static_cast<std::size_t>(dirtyVertices[i])];
        if (s == 0) postponed.push_back(dirtyVertices[i]);
        s = 1;
    }
    // Resets only the flags that were set, which keeps the work in line with the dirty list rather
    // than the mesh.
    for (const int v : postponed) seen[static_cast<std::size_t>(v)] = 0;
    RunMT(CalcVPostponed, nullptr);
}

// The job travels through the file's static variables, so they are set before any part starts, and
// a job must not call RunMT itself. parallel_for returns after the last part, so they stay valid
// throughout.
void HalfEdgeMesh::RunMT(Job job, void* param) {
    const int n = std::clamp(AppOptionsFrameState::NumProcessors, 1, kMaxParts);
    rmf_fn = job;
    rmf_param = param;
    rmf_Mesh = this;
    rmf_N = n;
    if (n < 2) {
        job(this, 0, n, param);
        return;
    }
    tbb::parallel_for(0, n, [](int part) { rmf_Actor(part); });
}

void HalfEdgeMesh::CalcVPostponed(HalfEdgeMesh* mesh, int part, int parts, void*) {
    // The wide type keeps part * count from overflowing. Neighbouring parts share their bounds, so
    // nothing is skipped or done twice: 10 entries in 4 parts split at 0, 2, 5, 7 and 10.
    const long long count = static_cast<long long>(mesh->postponed.size());
    const int from = static_cast<int>(part * count / parts), to = static_cast<int>((part + 1) * count / parts);
    for (int i = from; i < to; ++i) {
        heVertex* v = &mesh->vertices[mesh->postponed[static_cast<std::size_t>(i)]];
        // Skips vertices removed since they were marked and those that already have a best edge.
        if (v->outEdge != nullptr && v->bestEdge == nullptr) mesh->CalcVBest(v);
    }
}
