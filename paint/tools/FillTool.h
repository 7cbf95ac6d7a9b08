/// `FillTool`: the interactive tool that fills the current paint layer in one operation: the
/// connected area around a click, a selection rectangle, the whole layer, one material or one
/// object. It writes the pen's enabled channels, or freeze, or smooths, modulated by a fill
/// pattern and a gradient between `Pos1` and `Pos2`. Installed as "FillTool"; its settings are
/// static and shared by the whole program. `UseInOtherTools` lets its pattern modulate the
/// other pens' strokes too.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ClassPtr.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "framework/core/cMat3.h"
#include "framework/core/cVec3.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "paint/tools/FillPatterns.h"
#include "paint/tools/thumbnail/FillThumbnail.h"
#include "ui/tools/BasicTool.h"

class CustomPattern;
class OneLayerInfo;

class FillTool : public BasicTool {
public:
    // Settings, in registration order.
    static inline bool UseColorDiff = true;
    static inline float ColorDiff = 32;
    static inline bool FillWithFreeze = false;
    static inline float FreezeDegree = 1;
    static inline bool FillWithSmooth = false;
    static inline bool LinesMode = false;
    /// 0 "FG_BG_GRADIENT", 1 "NO_CLR_GRADIENT", 2 "FADE_GRADIENT".
    static inline int GradientType = 0;
    /// 0 "GR_LINEAR", 1 "GR_SPHERICAL".
    static inline int GradientShape = 0;
    static inline bool UseInOtherTools = false;
    /// 0 no pattern; k >= 1 entry k - 1 of `Distorters`.
    static inline int DistortionType = 0;
    /// The editable copy of the selected pattern.
    static inline ClassPtr<BasicDistortion> Ptr;
    static inline float Scale = 1;
    static inline float Anisotropy = 1;
    static inline bool DistortDepth = true;
    static inline float Amplitude = 0.25f;
    static inline float ExtrudeValue = 0;
    static inline bool DistortColor = true;
    static inline float ColorShift = 0;
    static inline float Opacity2 = 1;
    static inline unsigned COLOR2 = 0xFF403020u;
    static inline float Opacity1 = 1;
    static inline unsigned COLOR1 = 0xFFAA7080u;
    static inline bool DistortSpecular = true;
    static inline float Specular2 = 1;
    static inline float Specular1 = 1;

    // Gradient, pattern frame and the tool's other state.
    static inline comms::cVec3 Pos1 = comms::cVec3(0, 0, 0);
    static inline comms::cVec3 Pos2 = comms::cVec3(0, 200, 0);
    static inline float R1 = 10, R2 = 10;
    static inline float Dist12 = 0;
    static inline comms::cMat3 Transform = comms::cMat3::Identity;
    static inline float DistPower = 0;
    static inline bool IgnoreBackFaces = true;
    static inline float BorderWidth = 2;
    static inline int PrevSelMtl = -1, PrevSelObject = -1;
    static inline int PrevPressType = 0;
    /// The pattern list: the sixteen procedural patterns, then the custom ones.
    static inline ClassArray<BasicDistortion> Distorters;
    /// The `DistortionType` for which `Ptr` was made, and the mask the panel was built for.
    static inline int PDistType = 0;
    static inline unsigned PDist = 0;
    static inline bool FullScreenPreview = false;
    /// The preview of the fill on the surface in view.
    static inline FillThumbnail Preview;
    /// Hash of the inputs of the last preview computation (0 forces one), and whether the
    /// preview must be captured from the view again.
    static inline int prevPrvHash = 0;
    static inline bool NeedRemakeFP = true;
    /// The window that shows the preview; null while the tool is inactive.
    static inline BaseWidget* PreviewFrame = nullptr;

    // The per-point routines, in the surface modificator's callback form; the first argument
    // is ignored (the paint mesh's scale is read).
    static float ModifyPointFill(float scale, ModPointInfo& p, float a, float b);
    static float ModifyPointFillPL(float scale, ModPointInfoPL& p, float a, float b);
    static float ModifyFreeze(float scale, ModPointInfo& p, float a, float b);
    static float ModifyFreezePL(float scale, ModPointInfoPL& p, float a, float b);

    /// Fills every face with the material and of the object (-1 matches any).
    static void ApplyTo(int material, int object);
    // Commands.
    void ApplyToAll();
    void ApplyToMaterial();
    void ApplyToObject();
    void PickPoint1() { PickState = 1; }
    void PickPoint2() { PickState = 2; }
    void STORE_FILL() { STORE_DATA(); }
    void RESTORE_FILL() { RESTORE_DATA(); }

    /// The fill's pen: radial shape 0 without edge fade, and back.
    static void StorePen();
    static void RestorePen();
    /// The pattern frame (`Transform`, `DistPower`); `anisotropyAlways` multiplies the third
    /// axis by `Anisotropy` also outside lines mode.
    static void BuildPatternFrame(bool anisotropyAlways);
    /// The gradient factor at q (world units): 1 at `Pos1`, 0 at `Pos2` (linear) or at
    /// `Dist12` (spherical).
    static float GradientFactor(const comms::cVec3& q);
    /// Makes the fill modificator the global one (after `Setup`) when a pattern is selected,
    /// else clears it.
    static void StartModificator();
    /// Clears the global modificator unless `UseInOtherTools`.
    static void EndModificator();
    /// Sets the global modificator from `UseInOtherTools`; the standard pen calls it every frame.
    static void ProcessFillUsage();

    // The pattern list, its enumerators and the custom pattern files.
    static void InitClassList();
    static void CreateEnum();
    /// Writes every custom pattern to "FillPatterns/%04d.xml" of the user folder (its list
    /// index) and removes the folder's other pattern files. A file that cannot be written is
    /// reported, keeps its old contents, and no old file is removed; false then.
    static bool StoreCustom();
    /// Appends one custom pattern per readable file of "FillPatterns", in name order; a file
    /// that does not parse is reported by name and skipped.
    static void ReStoreCustom();
    /// Reads one custom pattern file, parsed in full before anything is loaded: false (the
    /// pattern untouched) for a file that is missing, empty or not well-formed.
    static bool ReadCustomPattern(const char* path, CustomPattern& pattern);
    /// The folder of the custom pattern files, with its separator.
    static const char* CustomFolder();
    /// The selection of the pattern and its editable copy; true when it changed.
    static bool UpdatePatternSelection();

    /// Material and object dialogs, and their per-frame callbacks.
    static bool SelectMaterial2(int& material);
    static bool SelectObject2(int& object);
    static void ProcessMtlSelect(int);
    static void ProcessObjSelect(int);
    static void CenterPreview(int material, int object);
    /// True when the cursor's pick ray passes within `R1` of `Pos1` (point 0) or within `R2`
    /// of `Pos2` (any other value).
    static bool CheckIfCursorNearPoint(int point);
    /// Draws the preview where it was captured.
    static void DrawThumbnail();
    /// Simulates the fill on the captured samples (colours and displaced positions) when an
    /// input of the simulation changed since the last time; nothing otherwise.
    static void RefreshPreview();
    /// Captures the surface in view inside `rect` (window pixels) as the preview's samples,
    /// the colours every simulation starts from, and asks for a new simulation.
    static void CapturePreview(Rct rect);
    /// A digest of every input of `RefreshPreview`; never 0 (0 forces a recomputation).
    static int PreviewInputHash();
    /// The preview window's draw callback: shows the hint text widget `hint` over the window
    /// and outlines the window unless the preview covers the view. Returns false.
    bool DrawDragHint(long long hint);

    REFLECTION_NAME(FillTool)
    REFLECTION_STORAGE(FillTool)
    void RegisterMembers() override;
    unsigned GetClassMask() override;
    bool ShouldSaveInShortForm() override { return false; }

    float GetPriory() override { return 11; }
    bool OnLMB_Down() override;
    bool OnLMB_Up() override { return false; }
    bool OnRMB_Down() override;
    bool OnRMB_Up() override {
        PickState = 0;
        return false;
    }
    bool OnGlobalKey(char) override { return false; }
    bool IsActive() override { return Active; }
    void Activate() override;
    void DeActivate() override;
    void Process() override;
    void OnClear() override { Preview.Clear(); }
    const char* GetHint() override { return "FILL_TOOL_HINT"; }
    const char* GetWorkHint() override { return "FILL_TOOL_WORK_HINT"; }
    const char* GetMessage() override { return "FILL_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    void CreateToolset() override;
    bool NeedMtlPreview() override { return true; }
    bool NeedPenShapePreview() override { return true; }
    bool NeedSimpleShapePreview() override { return true; }
    bool RequiresStrips() override { return false; }
    void OnRectSelectionEnd(Rct rect) override;
    void GetAutostoreData(_str& kind, _str& extension) override;
    void StoreData(const char* path) override;
    bool RestoreData(const char* path) override;

    /// 0 none, 1 and 2 waiting for a click placing `Pos1` or `Pos2`, 9 and 10 dragging them.
    int PickState = 0;
    Delimiter Delim;

private:
    /// The pick hint above the cursor, and the gradient line with its two point spheres.
    void DrawPickHint() const;
    static void DrawGradient();
    /// The per-frame preview upkeep: capture after the view has been still, refresh, draw.
    void KeepPreview();
    /// The preview window with its hint text; none without the interface.
    void CreatePreviewWindow();
    /// Destroys the preview window, when there is one.
    static void DestroyPreviewWindow();

    bool Active = false;
};

extern FillTool m_FillTool;

/// The connected fill's worker state, written before its loop and only read inside it.
struct tbbFill {
    static inline OneLayerInfo* LI = nullptr;
    static inline bool doSmooth = false, clr = false, spc = false, deep = false, locktr = false;
    static inline bool FillWithFreeze = false;
    static inline float FreezeDegree = 1;
    static inline float R1 = 1;
    /// Per-texel and per-vertex loop bodies over the region's results.
    static void Process(int i);
    static void Process2(int i);
};
