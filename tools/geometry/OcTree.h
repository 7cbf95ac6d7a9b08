/// `OcTree`: the start of a spatial index of boxes: every inserted box with its value, and one
/// top-level branch per fixed-size cube that some box overlaps. Branches get no children yet.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cVec3.h"

#include <cstdint>

struct OcTreeBox {
    AABoundBox Box;
    int Value;
};

struct OcTreeElement {
    int Value;
    int Next;  // index of the next link in `OcTree::Elements`, -1 none
};

struct OcTreeBranch {
    std::uint64_t Children[8];  // child links, zero when made
    int FirstElement;           // index into `OcTree::Elements`, -1 none
    int x, y, z;                // the cube covers x * BranchSize .. (x + 1) * BranchSize per axis
};

struct OcTree {
    DynArray<OcTreeBox, 15> Boxes;          // every inserted box, in insertion order
    DynArray<OcTreeElement, 15> Elements;   // element links of the branches
    DynArray<int, 15> Spare;                // left empty by these operations
    DynArray<OcTreeBranch, 15> Branches;    // the top-level branches, in creation order
    float BranchSize = 20;

    /// Stores the box with its value and makes a top-level branch for every branch cube the box
    /// overlaps that has none yet.
    void Insert(AABoundBox& box, int value);
    /// The per-branch step of an insertion (branch, box, its index in `Boxes`, its diagonal,
    /// the cube's minimum corner, the cube's size); it does nothing.
    void Insert(OcTreeBranch* branch, AABoundBox& box, int index, float diagonal, comms::cVec3 corner, float size);
    /// Appends a link (value, next -1) and makes it the branch's first element.
    void InsertElm(OcTreeBranch* branch, int value);
};
