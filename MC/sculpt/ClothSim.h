/// `ClothSimStruct`, the state of the cloth simulation (one global instance, `mccs`): a polygon
/// mesh dropped onto the current volume that falls, collides with the surface, keeps its edge
/// lengths and can be dragged; and the per-block work records of its simulation step, whose
/// blocks run as parallel tasks.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/cList.h"
#include "framework/core/cVec3.h"

#include <vector>

namespace comms {
class cMeshConatainer;
}

struct ClothConstraint {
    float RestLength;
    int A, B;
};

struct ClothGrab {
    int Vertex;
    int Weight;  // 0..65536, 65536 full
};

struct ClothSimStruct {
    /// The simulated mesh, moved in place; null while no simulation runs.
    comms::cMeshConatainer* mesh = nullptr;
    /// One distance constraint per edge and per diagonal of a polygon with four corners or more.
    std::vector<ClothConstraint> constraints;
    comms::cList<comms::cVec3> startPositions;
    /// 0 free, 1 resting on the surface, 2 stuck.
    std::vector<unsigned char> vertexFlags;
    DynArray<ClothGrab, 15> grabList;
    comms::cVec3 grabPoint = comms::cVec3::Zero;
    comms::cVec3 grabMove = comms::cVec3::Zero;
    bool grabbing = false;
    bool paused = false;
    /// Constraint pairs seen during set-up, keyed (smaller, larger) with 3,517 buckets.
    std::vector<std::vector<ClothConstraint>> edgeMap = std::vector<std::vector<ClothConstraint>>(3517);
    int polygonCount = 0;
    /// The constraints ordered so that no two of one colour share a vertex, with the start of
    /// each colour's run: a colour's constraints can be applied by any number of blocks at once
    /// and give the same positions.
    std::vector<int> colourStarts;
};

/// The simulation the voxel tool drives.
extern ClothSimStruct mccs;

/// One block of a simulation step: its share of the vertices and of the current constraint run.
struct ClothThreadParam {
    ClothSimStruct* sim = nullptr;
    comms::cList<comms::cVec3>* positions = nullptr;
    int constraintBegin = 0, constraintEnd = 0;
    int vertexBegin = 0, vertexEnd = 0;
    comms::cMeshConatainer* mesh = nullptr;
};

/// Vertices begin..end-1: gravity, collision with the visible volumes, resting and sticking.
void ApplyClothDynamics(ClothSimStruct* sim, comms::cList<comms::cVec3>& positions, comms::cMeshConatainer* mesh,
                        int begin, int end);
/// Constraints begin..end-1 (of the coloured order): each free end moves half the length error.
void ApplyClothConstraints(ClothSimStruct* sim, comms::cList<comms::cVec3>& positions, comms::cMeshConatainer* mesh,
                           int begin, int end);
void ApplyClothDyn(ClothThreadParam* block);
void ApplyClothConst(ClothThreadParam* block);
