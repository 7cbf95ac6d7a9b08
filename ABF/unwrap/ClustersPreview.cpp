// The island preview worker and its job slot. The worker reads and writes only a copy of the
// island made on the main thread; the main thread alone touches the mesh, stores results and
// drops island records, the latter only after the worker was joined.
#include "ABF/unwrap/ClustersPreview.h"

#include "framework/platform/cThread.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/RetopoToolState.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Every slot alive, so that a mesh about to drop its island records stops the jobs on it.
std::vector<ClusterThreadStorage*>& Slots() {
    static std::vector<ClusterThreadStorage*> slots;
    return slots;
}

// The faces of the island with their rings, every vertex, UV vertex and face record, and the
// seams on the island's edges: all that building the island reads, under the same numbers.
ClusteredMesh* CopyIsland(ClusteredMesh& m, int island) {
    ClusteredMesh* copy = new (std::nothrow) ClusteredMesh;
    if (copy == nullptr) return nullptr;
    if (!m.Faces.CopyArrayTo(copy->Faces) || !m.Verts.CopyArrayTo(copy->Verts) ||
        !m.UVVerts.CopyArrayTo(copy->UVVerts)) {
        delete copy;
        return nullptr;
    }
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].Cluster != island) continue;
        m.ToDA(unsigned(f), ring);
        meshrings::WriteClosed(copy->FaceVerts, unsigned(f), ring);
        m.ToDAUV(unsigned(f), ring);
        meshrings::WriteClosed(copy->FaceUVVerts, unsigned(f), ring);
        meshrings::ForEachEdge(m.FaceVerts, unsigned(f), [&](unsigned int a, unsigned int b) {
            const DWORDS2 e = EdgeKey(a, b);
            if (m.SeamEdges.get(e, 0, false) != nullptr) copy->SeamEdges.add_once(e, 1u);
        });
    }
    return copy;
}

} // namespace

ClusterThreadStorage::ClusterThreadStorage() { Slots().push_back(this); }

ClusterThreadStorage::~ClusterThreadStorage() {
    Stop();
    Slots().erase(std::remove(Slots().begin(), Slots().end(), this), Slots().end());
}

void ClusterThreadStorage::CalcClusterInfo(int island_, RetopoToolState* tool_) {
    Collect();
    if (Busy() || thread != 0 || tool_ == nullptr) return;
    ClusteredMesh* mesh = tool_->GetRetopoMesh();
    if (mesh == nullptr || island_ < 1 || island_ > mesh->Clusters.NValues) return;
    ClusterInfo& record = mesh->Clusters[island_ - 1];
    if (record.preview != nullptr) return;
    const int n = IslandFaceCount(*mesh, island_);
    if (n == 0 || n > kMaxPreviewFaces) {
        record.preview = new ClusterPreview;
        return;
    }
    snapshot = CopyIsland(*mesh, island_);
    if (snapshot == nullptr) return;
    island = island_;
    tool = tool_;
    source = mesh;
    generation = tool_->RecordGeneration;
    faceCount = mesh->Faces.NValues;
    result = nullptr;
    busy.store(true, std::memory_order_release);
    thread = comms::cThread::CreateThread(ClustersThreadProc, this, false, 0);
    if (thread == 0) {
        busy.store(false, std::memory_order_release);
        Stop();
    }
}

void ClustersThreadProc(void* p) {
    ClusterThreadStorage& slot = *static_cast<ClusterThreadStorage*>(p);
    ClusterPreview* preview = nullptr;
    try {
        preview = slot.snapshot->CalcClusterInfo(unsigned(slot.island));
    } catch (...) {
        preview = nullptr;
    }
    slot.result = preview;
    slot.busy.store(false, std::memory_order_release);
}

void ClusterThreadStorage::WaitForJob() {
    if (thread == 0) return;
    comms::cThread::WaitThread(thread);
    thread = 0;
}

bool ClusterThreadStorage::Collect() {
    if (source == nullptr || Busy()) return false;
    WaitForJob();
    bool stored = false;
    const bool wanted = result != nullptr && tool != nullptr && tool->GetRetopoMesh() == source &&
                        tool->RecordGeneration == generation && source->Faces.NValues == faceCount &&
                        island <= source->Clusters.NValues;
    if (wanted) {
        // The factors of the island's faces come with the preview.
        for (int f = 0; f < snapshot->Faces.NValues && f < source->Faces.NValues; ++f)
            if (snapshot->Faces[f].Cluster == island && snapshot->FaceVerts.size(unsigned(f)) > 0)
                source->Faces[f].UVRatio = snapshot->Faces[f].UVRatio;
        ClusterInfo& record = source->Clusters[island - 1];
        delete record.preview;
        record.preview = result;
        stored = true;
    } else {
        delete result;
    }
    result = nullptr;
    delete snapshot;
    snapshot = nullptr;
    source = nullptr;
    return stored;
}

void ClusterThreadStorage::Stop() {
    WaitForJob();
    delete result;
    result = nullptr;
    delete snapshot;
    snapshot = nullptr;
    source = nullptr;
}

void ClusteredMesh::KillClustersPreview() {
    for (ClusterThreadStorage* slot : Slots())
        if (slot->Source() == this) slot->Stop();
    for (int i = 0; i < Clusters.NValues; ++i) {
        delete Clusters[i].preview;
        Clusters[i].preview = nullptr;
    }
}
