/// `Wrapper`: the packing engine that lays UV islands (`OneCluster`) out side by side in a cell
/// grid without overlaps, at one common scale as large as fits; exact copies follow their master.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/Rasterizator.h"

#include <deque>
#include <vector>

class PolyMesh;

struct WrapVertex {
    int sourceUv = 0;
    int sourceVertex = 0;
    int localIndex = 0;
    int masterIndex = -1;
    int islandIndex = 0;
    float position[3] = {0, 0, 0};
    float uv[2] = {0, 0};
    float rasterPos[2] = {0, 0};
    float startUv[2] = {0, 0};
    float placed[2] = {0, 0};
};

struct WrapTriangle {
    int index[3] = {0, 0, 0};
    int sourceFace = 0;
};

struct WrapPoint {
    int x = 0, y = 0;
    int placedX = 0, placedY = 0;
    unsigned int fillValue = 0;
};

/// A right-angle raster map: offset (dx, dy) goes to (m0 dx + m2 dy, m1 dx + m3 dy).
struct matrixI2D {
    int m0 = 1, m1 = 0, m2 = 0, m3 = 1;
};

/// The cells an island's points cover once mapped by a right-angle map, as runs along the
/// grid's rows, offsets from the anchor: the placement test compares each run with the free run
/// the grid has where it lands, instead of looking at the run's cells one by one.
struct IslandFootprint {
    struct Run {
        int dx, dy, length;  // the first cell's offset and the run's length along +x
        bool operator==(const Run& o) const { return dx == o.dx && dy == o.dy && length == o.length; }
    };
    matrixI2D map;
    /// In an order that spreads consecutive tests over the island, so a collision shows early.
    std::vector<Run> runs;
    /// The bounds of the cells' offsets; minX > maxX when the island has no points.
    int minX = 0, maxX = -1, minY = 0, maxY = -1;
};

class OneCluster : public Rasterizator {
public:
    OneCluster() = default;
    ~OneCluster() override;
    OneCluster(const OneCluster&) = delete;
    OneCluster& operator=(const OneCluster&) = delete;

    void OnPoint(int x, int y, float z) override;
    virtual void OnPoint(int, int, float, unsigned int) {}

    void AddVertex(const WrapVertex& v) { vertices.push_back(v); }
    void AddTriangle(const WrapTriangle& t) { triangles.push_back(t); }
    void CreatePoints(int w, int h, float sx, float sy, float = 0.0f, float = 0.0f);
    /// The two halves of `CreatePoints`: the next pseudo-random fill colour, then the raster and
    /// points in it. Islands may build their points on threads of their own at once.
    void DrawFillColour();
    void BuildPoints(int w, int h, float sx, float sy);
    /// `BuildPoints` without making the points: the raster, the cells that would be points
    /// (`margin`, `pointCount`) and all a footprint needs. An attempt of the scale search needs
    /// no more; only the layout it ends on has its points made (`MakePoints`).
    void BuildMargin(int w, int h, float sx, float sy);
    /// `points` from `margin`, in row order, each with the fill colour.
    void MakePoints();
    /// Rasterizes triangles first to end - 1 (at their `rasterPos`) with `into`.
    void Draw(Rasterizator& into, std::size_t first, std::size_t end) const;
    void FixFlipping();
    /// Empties the points, the raster and all made from it; their memory stays for the next
    /// rasterization (the island's scale search rasterizes it once per attempt).
    void ClearRasterInfo();
    /// The footprint of the points around the centre under the right-angle map m (one of `c_mat`
    /// or `c_matID`), made at the first call after the island was last rasterized.
    const IslandFootprint& Footprint(const matrixI2D& m) const;

    bool placeable = true;
    bool inActiveSet = false;
    std::vector<WrapVertex> vertices;
    std::vector<WrapTriangle> triangles;
    OneCluster* master = nullptr;
    float axisFactorU = 1.0f, axisFactorV = 1.0f;
    float uvMinU = 0.0f, uvMinV = 0.0f;
    float scaleU = 1.0f, scaleV = 1.0f;
    int anchorX = 0, anchorY = 0;
    matrixI2D orientation;
    std::vector<WrapPoint> points;
    int centreX = 0, centreY = 0;
    int rasterX0 = 0, rasterY0 = 0, rasterX1 = 0, rasterY1 = 0;
    int rasterWidth = 0, rasterHeight = 0;
    std::vector<unsigned int> occupancy;
    /// Per raster cell, 1 where the island has a point; and how many it has.
    std::vector<unsigned char> margin;
    std::size_t pointCount = 0;
    unsigned int fillColour = 0;
    /// The footprints made since the island was last rasterized (a deque: a footprint handed
    /// out stays where it is while others are added).
    mutable std::deque<IslandFootprint> footprints;
};

class PackAttempts;

class ClustersMatrix {
public:
    void Create(int w, int h);
    void Clear();
    /// 1: every placeable island was placed at scale s (s then holds the fill ratio); 0: one
    /// found no room; -1: one was too large (its position goes to `InvalidClusterID`).
    int PlaceClusters(std::vector<OneCluster*>& islands, float& s);
    /// The scale search; false when no attempt fitted (then no layout is left in the islands).
    bool RunWrapProcess(std::vector<OneCluster*>& islands);
    bool FindPlaceForCluster(OneCluster* island, matrixI2D);
    bool TryToPlaceCluster(const OneCluster* island, int x, int y, matrixI2D& m);
    void WriteCluster(OneCluster* island, int x, int y, matrixI2D m, const char* text);

    int width = 0, height = 0;
    std::vector<unsigned int> occupancy;
    std::vector<OneCluster*> owner;
    /// Per cell, the free cells from it along +x up to the first taken one or the grid's edge.
    std::vector<int> freeRun;
    int writtenCells = 0;
    int totalCells = 0;

private:
    /// `PlaceClusters` within a scale search: at a scale tried before the attempt ends as it did
    /// (`attempts`), with no work; else `Attempt`.
    int PlaceClusters(std::vector<OneCluster*>& islands, float& s, PackAttempts& attempts);
    /// One attempt at scale s, recorded in `attempts`: the islands rasterized without making
    /// their points, and placed on a grid that holds only what the search reads (cells taken or
    /// free, the free runs). Islands that come out as an earlier attempt's go where they went
    /// then instead of searching. A layout found is written out by `WriteLayout`.
    int Attempt(std::vector<OneCluster*>& islands, float& s, PackAttempts& attempts);
    /// The layout of the attempt last made, which fitted, as the engine leaves it: the islands'
    /// points made and written with one fill value at their anchors, with the cells' owners
    /// and the vertices' places.
    void WriteLayout(std::vector<OneCluster*>& islands);
    /// Ends a search on the layout at scale s (attempted again when the attempt last made was
    /// another) and writes it out; false if it does not fit.
    bool EndOn(std::vector<OneCluster*>& islands, float s, PackAttempts& attempts);
    /// Marks the island's cells at anchor (x, y) under m taken for the search, run by run, and
    /// shows the progress of the scale tried.
    void Take(OneCluster* island, int x, int y, const matrixI2D& m);
    struct Box {
        int x0, x1, y0, y1;
    };
    /// The cells, vertices and anchor of `WriteCluster`, without the free runs and the
    /// progress; the box round the cells written.
    Box Put(OneCluster* island, int x, int y, const matrixI2D& m);
    /// 0 when footprint f fits at anchor (x, y); else how many anchors from x leftwards surely
    /// do not (at least 1).
    int Misfit(const IslandFootprint& f, int x, int y) const;
    /// The free runs of row y again, from x1 leftwards, until one left of x0 comes out as it was.
    void RefreshFreeRuns(int y, int x0, int x1);
    /// All cells free, as far as the search reads them (`owner` is written with the layout only).
    void EmptySearchCells();
    /// The place `FindPlaceForCluster` finds, searched from shell `firstShell` on (the shells
    /// inside it known to be full), without writing it.
    bool FindPlaceFrom(const OneCluster* island, int firstShell, int& x, int& y, matrixI2D& m);
};

class Wrapper {
public:
    Wrapper() = default;
    ~Wrapper();
    Wrapper(const Wrapper&) = delete;
    Wrapper& operator=(const Wrapper&) = delete;

    void Wrap(bool rotate);
    void Clear();

    /// Repacks every UV set of `mesh` whose islands overlap: islands are the groups of faces
    /// sharing UV vertices, laid out side by side with turning allowed and stretched per axis to
    /// fill the unit square; only UV coordinates change (the flag is not used). The wrapper
    /// keeps the islands of the last set repacked.
    void CreateLSCM_clusters(PolyMesh* mesh, bool flag);

    int width = 0, height = 0;
    std::vector<OneCluster*> islands;
};

using VertexCopyTable = uni_hash<WrapVertex*, bi_DWORD, 3517, 512>;
void addVhash(WrapVertex* v, VertexCopyTable& table);
/// The stored vertex within 1e-4 of v's UV (of island `island`, unless it is -1), or null.
WrapVertex* getVhash(WrapVertex* v, VertexCopyTable& table, int island);

extern ClustersMatrix clustmat;
extern const matrixI2D c_mat[4];
extern const matrixI2D c_matID;
extern int n_cmat;
extern float GlobalPrecFactor;
extern int InvalidClusterID;
extern bool DisableVHash;
/// Attempts of one scale search; beyond it the search keeps the last layout that fitted.
constexpr int kMaxWrapAttempts = 200;
