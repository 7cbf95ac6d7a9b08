/// The island preview worker: `ClusterThreadStorage`, one job slot per UV tool, unwraps a copy of
/// one island on a thread of its own and hands the preview back to the main thread, which stores
/// it in the island's record unless the mesh record was stored or restored since the job began.
#pragma once

#include <atomic>

class ClusteredMesh;
class RetopoToolState;
struct ClusterPreview;

/// Islands of more faces than this get an empty preview and are never unwrapped for it.
constexpr int kMaxPreviewFaces = 10000;
/// Number of existing faces (faces with vertex entries) of the island.
int IslandFaceCount(ClusteredMesh& mesh, int island);

class ClusterThreadStorage {
public:
    ClusterThreadStorage();
    /// Waits for a running job and drops its result.
    ~ClusterThreadStorage();
    ClusterThreadStorage(const ClusterThreadStorage&) = delete;
    ClusterThreadStorage& operator=(const ClusterThreadStorage&) = delete;

    /// Main thread: asks for a preview of `island` (numbered from 1) of the tool's mesh. Ignored
    /// while a job runs or when the island's record already holds one. An island of no face or of
    /// more than `kMaxPreviewFaces` gets an empty preview at once; any other is copied here and
    /// unwrapped by a new worker.
    void CalcClusterInfo(int island, RetopoToolState* tool);
    /// Main thread, every frame before the records are read: once the worker ended, joins it and
    /// stores its result as the island's preview when the tool's record generation is still the
    /// one the job began from; deletes it otherwise. True when a preview was stored.
    bool Collect();
    /// Blocks until the running job ended; its result waits for `Collect`.
    void WaitForJob();
    /// Waits for the running job and drops its result, so island records may go.
    void Stop();
    /// A job is running.
    bool Busy() const { return busy.load(std::memory_order_acquire); }
    /// The mesh whose island the pending job copied; null when none is pending.
    ClusteredMesh* Source() const { return source; }

    /// The island of the pending job.
    int island = 0;
    /// The tool whose mesh the job read.
    RetopoToolState* tool = nullptr;

private:
    friend void ClustersThreadProc(void* slot);

    std::atomic<bool> busy{false};
    /// The worker of the pending job, 0 when there is none to join.
    unsigned long thread = 0;
    /// What the worker reads and writes, made and freed on the main thread.
    ClusteredMesh* snapshot = nullptr;
    ClusteredMesh* source = nullptr;
    unsigned int generation = 0;
    int faceCount = 0;
    /// Written by the worker before `busy` drops.
    ClusterPreview* result = nullptr;
};

/// The worker body: unwraps the slot's copy of its island into the slot's result.
void ClustersThreadProc(void* slot);
