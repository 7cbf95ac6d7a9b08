/// `bool_struct`: the working state of one boolean of two closed triangle meshes (the points,
/// pierce records, constrained segments, flags and cells of the cut), `boolean`, its entry, and
/// `TestBool`, which combines two PLY files of the working folder into their union.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "retopo/quad/plane/iVector.h"
#include "tools/geometry/BasicMesh.h"

struct bool_struct;

/// A point of the cut: an input vertex, or the place where a work edge pierces a work triangle.
struct inters_point {
    bool OnEdge;   // false: the input vertex `Vert`; true: a pierce point
    int Edge;      // work edge id of the piercing edge
    int Tri;       // work triangle id of the pierced triangle
    double T;      // along the edge, 0 at its A end, 1 at its B end
    double U, V;   // barycentric along the pierced triangle's second and third sorted vertex
    int Vert;      // vertex id of an input vertex
    dVector Pos;   // filled by `CalcPos`

    /// The position (of vertex `Vert` of the work mesh, or along work edge `Edge`); stored in
    /// `Pos` and returned.
    dVector CalcPos(bool_struct* bs);
    /// The integer coordinates in the local plane of work triangle tri, whose sorted corners map
    /// to (0, 0), (0, 100000) and (100000, 0).
    iVector CalcIUV(bool_struct& bs, int tri);
};

/// A constrained edge of the local triangulations.
struct inters_edge {
    int Tri0, Tri1;   // a cut segment's two crossing work triangles; an edge piece's two sides
    int P0, P1;       // point ids
    bool IsCut;       // true: a cut segment; false: a piece of an input edge
};

/// Flag word bits of a result triangle.
enum : unsigned int { kFromB = 1, kRemove = 2, kKeep = 4 };

struct bool_struct {
    using IdMap = uni_hash<unsigned int, unsigned int, 3517, 512>;

    BasicMesh Work;     // both inputs copied together, coordinates rounded
    BasicMesh Result;   // the re-triangulated surface, pruned at the end
    BasicMesh* A = nullptr;
    BasicMesh* B = nullptr;
    bool DropOutsideB = true;   // pieces of B whose outside test equals this are removed
    bool DropOutsideA = true;
    uni_hash<unsigned int, bi_DWORD, 3517, 512> Pierces;   // (edge, triangle) -> point id
    IdMap EdgePoints;                                      // edge -> its pierce point ids
    uni_hash<inters_point, unsigned int, 3517, 512> Points;
    uni_hash<inters_edge, unsigned int, 3517, 512> Segments;
    IdMap TriSegments;   // work triangle -> its segment ids, each once
    IdMap SegTris;       // cut segment -> the result triangles beside it
    IdMap TriFlags;      // result triangle -> flag word
    uni_hash<dVector, bi_DWORD, 3517, 512> SegDirs;   // (result triangle, segment) -> into the triangle
    uni_hash<bi_DWORD, unsigned int, 3517, 512> Pairs;   // pair id -> (piercing edge's triangle, pierced)
    uni_hash<unsigned int, tri_DWORD, 3517, 512> CellsA, CellsB;
    int CellSize = 1;

    // Limits of the design's fixed working lists.
    static constexpr int kMaxEdgeSplits = 128;       // an edge's two ends and its pierce points
    static constexpr int kMaxLocalTriangles = 128;   // triangles of one local triangulation
    static constexpr int kMaxSegmentTriangles = 8;   // result triangles beside one cut segment

    bool_struct() = default;
    ~bool_struct();
    bool_struct(const bool_struct&) = delete;
    bool_struct& operator=(const bool_struct&) = delete;

    /// Runs the whole cut into `Result`; false (with every working table and `Result` emptied)
    /// when a degenerate contact or a list beyond its limit was met.
    bool do_boolean();
    /// Set by a `do_boolean` that met a list beyond its limit, or meshes too large for the exact
    /// pierce test, and logged: moving one mesh a little cannot help, so `boolean` stops there.
    bool BeyondLimits = false;
    /// Enters id under every cell from lo / `CellSize` to hi / `CellSize` (inclusive) of
    /// `CellsB` (toB) or `CellsA`.
    void add_volume_object(unsigned int id, iVector& lo, iVector& hi, bool toB);
    /// Empties every working table and both meshes.
    void Clear();

private:
    // The steps of `do_boolean`; each false ends the attempt.
    bool Pierce(int eA, int tA);
    void CutSegments();
    bool EdgePieces();
    bool Retriangulate(int tA, int tB);
    void Classify();
    void Spread();
    void Prune();
    void TidyCutLines();
    // The integer position of work vertex v (rounded in place by `do_boolean`).
    iVector IPos(unsigned int v);
    // Logs what went beyond its limit, sets `BeyondLimits` and returns false.
    bool Beyond(const char* what);
};

/// Reads "!arg1.ply" and "!arg2.ply" of the working folder, scales each by 128 and writes their
/// union to "!rt.ply" there; a missing or damaged input is reported by name, a union that cannot
/// be made in the message box "BOOL_NOT_MADE", and then nothing is written.
void TestBool();
