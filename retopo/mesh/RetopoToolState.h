/// `RetopoToolState`: the settings of the UV and retopology tools that the retopology mesh reads
/// (snapping, depth tolerance, selection kinds, extrusion, merge options). `UV_map_Tool` derives
/// from it, so the mesh reads them without linking the tools.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec2.h"

class ClusteredMesh;

class RetopoToolState {
public:
    virtual ~RetopoToolState() = default;

    /// The tool's own retopology mesh; null for a state that owns none.
    virtual ClusteredMesh* GetRetopoMesh() { return nullptr; }
    /// Whether the vertex pass of a pick measures against the pen radius instead of pixels.
    virtual bool NeedRadiusControl() { return false; }

    int UV_WorkMode = 1;
    /// The selection kinds of the select-and-operate mode, stored with the selection record.
    bool TweakVerts = false;
    bool TweakFaces = false;
    bool TweakEdges = false;
    /// Distance along the vertex normals at which the mesh is exported (0 to 10).
    float RetopoExtrusion = 0;
    /// Counts the stores and restores of a mesh record (undo steps, undo, saving, loading) while
    /// this tool is the active one, and the clears of its own mesh; an island preview begun under
    /// an older count is stale. Main thread only.
    unsigned int RecordGeneration = 0;

    /// New and moved vertices are projected onto the reference surface.
    static inline bool AutoSnap = true;
    /// Depth tolerance of the hidden-vertex tests.
    static inline float ViewBias = 3.0f;
    /// The export replaces its positions by a control cage that subdivides to them.
    static inline bool MergeCoarsedMesh = false;
    /// The merge and bake commands export the selected faces instead of the visible ones.
    static inline bool MergeOnlySelected = false;
    /// The UV relaxation leaves the UV border alone.
    static inline bool PreserveEdges = true;

    // What the mesh drawing reads.
    /// The face texture: 0 "NoChecker", 1 "SimpleChecker", 2 "ComplexChecker", 3 "CustomTexture".
    static inline int CheckerType = 1;
    /// The texture the user picked for "CustomTexture", -1 for none.
    static inline int CheckerCustomTexture = -1;
    /// Packed island colours, alpha 0xFF.
    static inline DynArray<unsigned int, 15> PalColors;
    /// Appends random colours until the palette holds n.
    static void CheckPalColors(int n);
    /// The selection kinds the tool draws and allows.
    virtual bool DrawSelectedElements() { return true; }
    virtual bool AllowSelFaces() { return true; }
    virtual bool AllowSelEdges() { return true; }
    virtual bool AllowSelEdgeLoops() { return true; }
    virtual bool AllowSelEdgeRings() { return true; }
    virtual bool AllowSelVerts() { return true; }

    // What the drawn strokes read.
    /// New knots are smooth; off, every knot is a corner (the retopology tool turns it on).
    bool SoftSplines = false;
    /// Nodes of a ring crossed by one other curve (at least 3 count).
    int NumCylinderSegments = 12;
    /// Knots per length of a freehand curve, 0.1 to 4.
    float AutoSplineDencity = 1.0f;
    /// The screen point where a slice line began, and whether one is being drawn.
    comms::cVec2 SliceStart{0, 0};
    bool SlicePending = false;
};
