/// `ClothSimStruct`, the state of the cloth simulation (one global instance, `mccs`): a polygon
/// mesh dropped onto the current volume that falls, collides with the surface, keeps its edge
/// lengths and can be dragged; and the work slots of its step, run by `ClothWorkHorce` threads.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

#include <atomic>
#include <thread>
#include <vector>

namespace comms {
class cMeshConatainer;
}

/// One distance link between two vertices with the length it keeps.
struct ClothLink {
    int A, B;
    float RestLength;
};

/// A vertex held by a drag and its weight in units of 1/65536.
struct ClothDraggedVert {
    int Vertex;
    int Weight;
};

struct ClothSimStruct {
    /// The simulated mesh, moved in place; null while no simulation runs.
    comms::cMeshConatainer* ClothMesh = nullptr;
    /// One link per edge and per diagonal (corners two apart) of a polygon of four corners or more.
    std::vector<ClothLink> Links;
    /// The vertex positions when the simulation started.
    comms::cList<comms::cVec3> RestPositions;
    /// The placement baked into them when the simulation first started: a reset takes it out again.
    comms::cMat4 Placement = comms::cMat4::Identity;
    /// Per vertex: 0 free, 1 held by friction, 2 stuck.
    std::vector<unsigned char> VertexState;
    comms::cList<ClothDraggedVert> DraggedVerts;
    comms::cVec3 DragPoint = comms::cVec3::Zero;
    comms::cVec3 DragDelta = comms::cVec3::Zero;
    bool Dragging = false;
    bool Paused = false;
    /// The vertex pairs already linked, keyed (smaller, larger), 3,517 buckets.
    std::vector<std::vector<ClothLink>> LinkHash = std::vector<std::vector<ClothLink>>(3517);
    int PolygonCount = 0;

    /// A link pass only writes each link's corrections of its two ends here (A's, then B's); the
    /// vertex pass after it adds their mean to each vertex, summed in link order, so a pass never
    /// writes one vertex from two threads and gives the same positions for any number of slots.
    std::vector<comms::cVec3> LinkCorrections;
    /// The links of vertex i, ascending, are `VertexLinkIds[VertexLinkStart[i] ..
    /// VertexLinkStart[i + 1])`; an entry is 2 × link + (1 when the vertex is the link's B).
    std::vector<int> VertexLinkStart;
    std::vector<int> VertexLinkIds;
};

/// The simulation the voxel tool drives.
extern ClothSimStruct mccs;

/// One work slot of a step. The step writes the ranges and clears `Done` before it stores
/// `Task`; the worker runs the task, clears `Task` and then sets `Done`. `Task`, `Done` and
/// `Quit` are stored with release order and loaded with acquire order.
struct ClothThreadParam {
    std::atomic<void (*)(ClothThreadParam*)> Task{nullptr};
    ClothSimStruct* Sim = nullptr;
    comms::cList<comms::cVec3>* Positions = nullptr;
    int FirstLink = 0, EndLink = 0;
    int FirstVertex = 0, EndVertex = 0;
    comms::cMeshConatainer* Mesh = nullptr;
    std::atomic<bool> Quit{false};
    std::atomic<bool> Done{false};
    /// The worker; not joinable for the calling thread's slot.
    std::thread Thread;
};

/// The worker loop on a slot: runs each task stored in it, until `Quit` is set. It polls without
/// sleeping so that the passes of a step start without a wake-up delay (after a short spin it
/// yields the processor between polls). A slot whose `Quit` is set from the start runs its
/// pending task once and returns.
void ClothWorkHorce(void* slot);

/// Vertices begin..end-1: gravity, collision with the visible volumes, resting and sticking.
void ApplyClothDynamics(ClothSimStruct* sim, comms::cList<comms::cVec3>& positions, comms::cMeshConatainer* mesh,
                        int begin, int end);
/// Links begin..end-1: the correction of each free end (half the length error along the link)
/// into `LinkCorrections`; positions are only read.
void ApplyClothConstraints(ClothSimStruct* sim, comms::cList<comms::cVec3>& positions, comms::cMeshConatainer* mesh,
                           int begin, int end);
/// Vertices begin..end-1: each moves by the mean of its links' corrections, summed in link order.
void AddClothCorrections(ClothSimStruct* sim, comms::cList<comms::cVec3>& positions, int begin, int end);
/// The slot forms of the three passes, on the slot's vertex or link range.
void ApplyClothDyn(ClothThreadParam* slot);
void ApplyClothConst(ClothThreadParam* slot);
void AddClothCorr(ClothThreadParam* slot);
