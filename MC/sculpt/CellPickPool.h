/// `CellPickPool`: the cells a surface edit reaches (under a sphere or along the stroke), for
/// passes that run one task per cell directly on the cells' vertices; vertices shared between
/// cells are reconciled afterwards by `CalcSurfNormals`. Built on the stack per operation.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "MC/sculpt/SurfaceCallbacks.h"

class VolumeObject;
struct VolumeCell;

/// The twin map's key of a shared vertex: an edge key (low (y << 16) | x, high z | axis << 16)
/// or a global id (low the id, high 0).
struct TwinKey {
    unsigned int Low, High;
};
inline unsigned int uni_hash_value(const TwinKey& k) { return k.Low + (k.High >> 16) + 1971u * (k.High & 0xFFFFu); }
inline bool operator==(const TwinKey& a, const TwinKey& b) { return a.Low == b.Low && a.High == b.High; }

class CellPickPool {
public:
    struct CellRecord {
        VolumeCell* Cell;
        int x, y, z;
    };

    explicit CellPickPool(int twinBuckets = 31773);
    ~CellPickPool() = default;
    CellPickPool(const CellPickPool&) = delete;
    CellPickPool& operator=(const CellPickPool&) = delete;

    /// Takes the cells whose base vertices reach into the sphere (every `parts`-th candidate
    /// from `part`); with a callback edits their vertices at once, with `normals` rebuilds them.
    void Create(comms::cVec3 centre, float radius, VolumeObject* volume, LinkCallback link, PosNormalCallback pn,
                bool normals, int part, int parts);
    /// Takes the cells that the current stroke reaches, with zeroed stroke scratch.
    void CreateTM(VolumeObject* volume);

    /// Parallel passes over the cells (one task per cell).
    void Apply(LinkCallback fn);
    void Apply(PosFreezeCallback fn);
    void ApplyUniv(VertexCallback fn);
    /// A serial pass; no normals are rebuilt.
    void Apply(PosNormalCallback fn);

    void PreCalcSurfNormals(bool reset);
    /// Agrees the copies of shared vertices and normalises their normals.
    void CalcSurfNormals();

    // Declared for the device path; they do nothing.
    void CreateMT() {}
    void Apply2(LinkCallback, int, int) {}
    void Apply2(PosFreezeCallback, int, int) {}
    void ApplyUniv2() {}
    void ApplySmooth(float) {}
    static void PerformApply() {}
    static void PerformApply4() {}
    static void PerformApplyUniv() {}

    VolumeObject* Volume = nullptr;
    comms::cVec3 Centre = comms::cVec3::Zero;
    float Radius = 0;
    DynArray<CellRecord, 15> Cells;
    int Total = 0;
    comms::cVec3 ViewNormal = comms::cVec3::Zero;
    uni_hash<MCVertex*, TwinKey, 31773, 1024> Twins;

private:
    void RunCells(int kind, comms::cVec3 viewNormal);
};

/// The twin-map key of vertex i of a cell at (cx, cy, cz); false when the vertex is its cell's own.
bool TwinKeyOf(const VolumeCell* cell, int cx, int cy, int cz, int i, TwinKey& key);

/// The view direction of the cell-pool pass in progress (volume space), read by the callbacks.
struct cppapp2 {
    static inline comms::cVec3 D = comms::cVec3::Zero;
};
