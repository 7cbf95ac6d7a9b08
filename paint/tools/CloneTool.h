/// `CloneTool` (`m_CloneTool`, "CloneTool"): copies paint from one place of the screen to
/// another while the user strokes. The source is a screen-space picture of the paint mesh
/// (`PBUFF`); every point under the pen takes the picture's sample at its screen position mapped
/// by the clone type: a translation, a mirror line, a point inversion, a sector rotation, the
/// pen's mirror symmetry, or the topological symmetry's pen copy. All state but the activity flag
/// is static, shared by every instance the class engine makes.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "framework/render/DrawFrame.h"
#include "paint/layers/PixStorage.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/BasicTool.h"

class CloneTool : public BasicTool {
public:
    /// The clone types, the positions of the enumerator "CLONE_TYPE".
    enum Type { kTranslate = 0, kMirror = 1, kInvert = 2, kSector = 3, kSymmetryCopy = 4, kPenCopy = 5 };

    // Registered members.
    static inline int CloneType = kTranslate;
    /// Offset in screen pixels from a destination point to its source (translation).
    static inline float Dx = 0, Dy = -5000;
    /// The clone centre in screen pixels (mirror, inversion, sector).
    static inline float SymmCx = 0, SymmCy = 0;
    static inline int NumSectors = 4;
    static inline bool CCW = true;
    /// How much of the source depth, and of its colour, specular and opacity, reaches a point.
    static inline float DepthOpacity = 1, ColorOpacity = 1;
    /// The source picture shows every visible layer (with the base layer when `IncludingLayer0`).
    static inline bool ThroughAllLayers = false;
    static inline bool IncludingLayer0 = true;

    // Unregistered state.
    /// Unit direction of the mirror line.
    static inline float DirX = 1, DirY = 0;
    /// The translation source picked with Ctrl.
    static inline float AltCx = 0, AltCy = 0;
    /// Symmetry copy is in force: type 4 with a symmetry mask.
    static inline bool Scopy = false;
    /// The screen-space source picture.
    static PixStorage PBUFF;

    /// The source position of screen position p; (0, 0) for the pen copy and unknown types.
    static Vector2D GetClonePos(Vector2D p);
    /// Replaces p by its source position (the selection outline is drawn where it takes paint).
    static void TransformClonePos(Vector2D& p);
    /// The centre, and true, for every type but the translation.
    static bool GetBasicPoint(Vector2D& p);
    /// The mirror direction, and true, for the mirror type only.
    static bool GetBasicDir(Vector2D& d);
    /// A Ctrl click at p: the translation source, or the centre of the mirror, inversion, sector.
    static void OnCtrlClick(Vector2D p);
    /// The cursor at p before the first press: fixes the translation offset, or turns the mirror
    /// line through the centre at right angles to the line towards p.
    static void OnFirstClick(Vector2D p);

    /// The per-point callbacks: blend the picture's sample at the point's mapped screen position
    /// into the point's current-layer value; they return the weight used (0 outside the pen).
    static float ModifyPoint(float degree, ModPointInfo& p, float a, float b);
    static float ModifyPointPL(float degree, ModPointInfoPL& p, float a, float b);

    /// Fills the enumerator "CLONE_TYPE" when it is still empty.
    static void FillCloneTypes();

    REFLECTION_NAME(CloneTool)
    REFLECTION_STORAGE(CloneTool)
    void RegisterMembers() override;

    float GetPriory() override { return 5; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    void Process() override;
    void Draw() override;
    bool OnKey(char) override { return false; }
    void OnClear() override { PBUFF.Clear(); }
    void OnRectSelectionEnd(Rct r) override;
    const char* GetHint() override { return "CLONE_TOOL_HINT"; }
    const char* GetMessage() override { return "CLONE_TOOL"; }
    const char* GetWorkHint() override;
    IconInfo GetIconInfo() override;
    /// Which registered members the panel shows for the current type (see the member masks).
    unsigned GetClassMask() override;
    void CreateToolset() override;
    void CreateInterface(BaseWidget* parent) override;
    bool NeedMtlPreview() override { return false; }
    bool NeedPenShapePreview() override { return true; }
    bool NeedOpacityPreview() override { return true; }
    bool RequiresStrips() override { return false; }
    bool RequiresMtl() override { return false; }

private:
    bool Active = false;
};

extern CloneTool m_CloneTool;
