/// `SpOcTree`: a sparse octree over the extracted surface of the visible volumes in world space,
/// one leaf per surface cell, optionally over a smoothed copy of the surface; it answers the
/// surface point nearest to a point along a line (`Scan`, and `ScanAll` with the density-field
/// fallback). `SPTree` is the program's instance. Built, cleared and restored on the main
/// thread; scans only read, so several threads may scan at once.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "MC/picking/StackArray.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cMat4.h"

class VolumeObject;
class VoxTreeBranch;
struct VolumeCell;
struct VORenderQueue;

/// One candidate of a scan.
struct SpScanResult {
    comms::cVec3 position;      // on the curved point-normal patch, world space
    comms::cVec3 flatPosition;  // on the flat triangle, world space
    comms::cVec3 normal;        // interpolated vertex normal, the volume's voxel space
    float distance;             // signed offset from the scan's centre along its direction
    VolumeObject* volume;
    int alongRay;               // 1 when the triangle's winding normal points along the scan
    float freeze;               // interpolated freeze weight
};

/// The common head of every node: level (-1 for a leaf) and the world box of all below.
struct SpOcTreeBase {
    int level = 0;
    AABoundBox box{comms::cVec3(1e30f, 1e30f, 1e30f), comms::cVec3(-1e30f, -1e30f, -1e30f)};

    /// Deletes every node below this one.
    void Clear();
    /// Appends every triangle hit of the line (origin, dir) in the leaves whose boxes it meets;
    /// distances are measured from origin + dir x length / 2.
    void Scan(const comms::cVec3& origin, const comms::cVec3& dir, float length, StackArray<SpScanResult, 16>& out) const;
    /// Debug view: draws the boxes of the nodes of `level` and of the leaves above it; the
    /// colour is not used. Defined with the render room's overlay.
    void DrawLevel(int level, unsigned colour);
};

struct SpOcTreeLeaf : SpOcTreeBase {
    VoxTreeBranch* layer = nullptr;
    VolumeObject* volume = nullptr;
    VolumeCell* cell = nullptr;
    SpOcTreeLeaf* next = nullptr;  // chain below nodes of level 9
    comms::cMat4 M;                // the copy's voxel-to-world matrix and its inverse
    comms::cMat4 InvM;
};

struct SpOcTreeLevel : SpOcTreeBase {
    SpOcTreeBase* children[8] = {};  // bit 0 x above the centre, bit 1 y, bit 2 z

    /// Inserts the leaf below `node`, whose cube has centre c and half edge s.
    static void AddCell(SpOcTreeLevel* node, SpOcTreeLeaf* leaf, comms::cVec3 c, float s);
};

class SpOcTree : public SpOcTreeLevel {
public:
    SpOcTree() = default;
    ~SpOcTree() { Clear(); }
    SpOcTree(const SpOcTree&) = delete;
    SpOcTree& operator=(const SpOcTree&) = delete;

    /// Rebuilds over `VORenderQueue::LastVisTree`; without `force` only while a visible volume
    /// of the current list is in surface mode (else no tree: size 0).
    void Create(bool smoothed, bool force);
    /// The same over the given copies, for callers that walk the layer tree themselves.
    void Create(bool smoothed, bool force, const DynArray<VORenderQueue, 15>& copies);
    static void CreateAll(bool smoothed);
    static void CreateVO(VolumeObject* volume);
    void AddCell(const VORenderQueue& entry, VolumeCell* cell);
    /// Smooths the entry's surface in place (the cells keep their own vertices in their saved
    /// lists until `RestoreAll`) and adds its cells.
    void AddSmoothedVO(const VORenderQueue& entry);

    /// The surface point nearest to p along dir within halfLength; false (result unchanged)
    /// when the line meets nothing.
    bool Scan(comms::cVec3 p, comms::cVec3 dir, float halfLength, SpScanResult& result) const;
    /// `SPTree.Scan` while it is built, else the density scan of the current volume.
    static bool ScanAll(comms::cVec3 p, comms::cVec3 dir, float halfLength, SpScanResult& result, bool sharp);
    /// Gives every cell of the current volume list its saved vertices back.
    static void RestoreAll();
    static void ClearAll();

    comms::cVec3 center = comms::cVec3::Zero;
    float size = 0;  // half edge of the root cube; 0 while no tree is built
    unsigned char unused = 0;
};

extern SpOcTree SPTree;

/// Debugging: rebuilds `SPTree` smoothed while the C key is held.
void TestSpOcTree();
