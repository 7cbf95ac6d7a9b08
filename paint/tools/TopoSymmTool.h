/// `TopoSymmTool` (`m_TopoSymmTool`, "TopoSymmTool"): symmetry by mesh connectivity. The user
/// picks a red face and its blue counterpart; the matching walks the mesh across shared edges
/// and pairs every face with its counterpart, the layer commands copy or flip the current layer
/// between the halves, and the pen-copy mode paints with the other half's paint. The matching is
/// kept in static members that the pen, the clone tool and the layer commands read; an empty
/// `Order1` means no symmetry is set up. Main thread only.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/DWORDS2.h"
#include "ui/tools/BasicTool.h"

class BinStream;
class PolyMesh;
struct OneLayerPoint;
struct SurfPoint3D;

/// The match of one face: its counterpart, which corners correspond (corner i of the face goes
/// with corner (shift - 1 - i) modulo sides of the counterpart) and the corner count.
struct FaceToFace {
    unsigned int opposite;
    unsigned int shift;
    unsigned int sides;
};

/// One pick of the user: the red face and the blue face, -1 while unset.
struct SymmPick {
    int Red;
    int Blue;
};

class TopoSymmTool : public BasicTool {
public:
    // Picking and panel state.
    /// 0 picking off; 1 the next left click picks the red face, 2 the blue face.
    static inline int PickMode = 0;
    /// The picks; the tool uses element 0 only.
    static inline DynArray<SymmPick, 15> Picks;
    /// 0 "SC_MARK_POLY": clicks pick faces; 1 "SC_PEN_COPY": painting copies the other half.
    static inline int SCWorkMode = 0;
    /// The pressed mode button of the panel.
    static inline int WorkMode = 0;
    /// Resampled transfers also carry the source's freeze values.
    static inline bool CopyFreeze = true;

    // The matching.
    /// The base face of every paint face, -1 none.
    static inline DynArray<unsigned int, 15> ParentFace;
    /// Every undirected edge (smaller vertex first) with each face that has it.
    static inline uni_hash<int, DWORDS2, 3517, 512> FacesOnEdges;
    /// One record per matched face, stored under both faces of a pair.
    static inline uni_hash<FaceToFace, unsigned int, 65536, 512> SymmMap;
    /// Parallel queues: element i of `Order1` (red) is matched with element i of `Order2` (blue).
    static inline DynArray<int, 15> Order1, Order2;
    /// Side of every face matched by propagation: 0 red, 1 blue (the seed pair is not entered).
    static inline uni_hash<unsigned int, unsigned int, 3517, 512> Dual;

    bool Active = false;
    Delimiter Delim;
    /// Running ordinal of the mode-button scan.
    int ScanCounter = 0;

    // Matching (TopoSymmMatching.cpp).
    /// One more than the largest face of the face-to-corner table (1 on an empty one).
    static unsigned GetNSrcFaces();
    /// The face on edge (a, b) that is not `face`; -1 on a border.
    static unsigned GetOppositeFace(unsigned face, unsigned a, unsigned b);
    /// Appends (identity) or rebuilds the base face of every face of the mesh into `out`.
    static void CreateParentList(PolyMesh& mesh, DynArray<unsigned int, 15>& out);
    static void CreateEdgeFaces();
    /// The shift of two faces sharing an edge; -1 when they share none traversed both ways.
    static int GetRelativeShift(unsigned a, unsigned b, bool flag);
    /// The shift of two faces from one edge of each; 0 when an edge is not found.
    static int GetRelativeShiftIndirect(unsigned faceA, unsigned faceB, unsigned a1, unsigned a2, unsigned b1,
                                        unsigned b2);
    /// Runs the whole matching from `Picks`.
    static void CreateFaceToFaceList();

    // Layer transfer (TopoSymmTransfer.cpp).
    /// Side 0 takes the red faces as sources, 1 the blue ones; `oneWay` false flips the halves.
    static void Operate(int side, int flag, bool oneWay);
    /// Fills W x H layer points for the opposite of `face` by sampling `face`; false (nothing
    /// written) when the face has no match or its opposite no grid.
    static bool ProjFaceOnRect(OneLayerPoint* out, int W, int H, int face, bool flipU, bool flipV, bool swap1,
                               bool swap2);
    /// Copies (or in pen mode blends) the per-texel-store texels of `dst` from `src`.
    static void ProjFaceOnFacePL(int src, int dst, bool, bool, bool, bool, bool penMode, int shift);
    void CopyRedToBlue() { Operate(0, 1, true); }
    void CopyBlueToRed() { Operate(1, 0, true); }
    void FlipLayer() { Operate(0, 1, false); }

    // Pen copy and point mapping (TopoSymmPen.cpp).
    /// One frame of pen copy under the pen.
    static void CopyInPen();
    /// Maps `pos` in place from `face` to its counterpart; false for unmatched or non-quad faces.
    static bool TransformPt(comms::cVec3& pos, comms::cVec3& dir, int face);

    // Stored states and the scene chunk (TopoSymmChunk.cpp).
    void STORE_SYMM() { STORE_DATA(); }
    void RESTORE_SYMM() { RESTORE_DATA(); }
    void GetAutostoreData(_str& kind, _str& extension) override;
    void StoreData(const char* path) override;
    bool RestoreData(const char* path) override;
    void SaveData(BinStream& stream) override;
    unsigned GetSaveMagic() override;
    void LoadData(BinStream& stream) override;

    // The tool (TopoSymmTool.cpp, TopoSymmDraw.cpp).
    REFLECTION_NAME(TopoSymmTool)
    REFLECTION_STORAGE(TopoSymmTool)
    void RegisterMembers() override;
    float GetPriory() override { return 15; }
    bool OnLMB_Down() override { return PickFace(false); }
    bool OnRMB_Down() override { return PickFace(true); }
    bool OnKey(char key) override;
    bool IsActive() override { return Active; }
    void Activate() override;
    void DeActivate() override { Active = false; }
    void Process() override {}
    void OnClear() override;
    const char* GetHint() override { return "SYMM_TOOL_HINT"; }
    const char* GetWorkHint() override { return "SYMM_TOOL_WORK_HINT"; }
    const char* GetMessage() override { return "SYMM_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    bool CheckIfInToolPanel() override;
    bool RequiresStrips() override { return false; }
    bool RequiresMtl() override { return false; }
    bool RequiresChannel(int) override { return true; }
    void DrawMesh() override;
    /// Marks the "TOPSYMM_" mode buttons of the panel being drawn.
    void ReScan();

private:
    /// A click that picks the red or blue face; false (not consumed) when it picks nothing.
    bool PickFace(bool rightButton);
};

extern TopoSymmTool m_TopoSymmTool;

/// The pen's weight at a surface point during pen copy; 0 outside the pen.
float GetPenDegree(SurfPoint3D* point);

/// Pen-copy switches taken from the pen's pressure type at every pen copy: 7, 8 and 9.
extern unsigned char mod2, mod3, mod4;
