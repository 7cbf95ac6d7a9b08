/// `FreezeTool`: the tool that paints the freeze mask of the paint mesh (the protection every
/// other paint routine scales its effect by), smooths it with Shift, fills it in a selection
/// rectangle, runs the whole-mesh freeze commands and stores the mask in ".friz" files.
/// Installed as "FreezeTool"; the freeze values themselves live in the mesh's faces and texels.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/BasicTool.h"

class FreezeTool : public BasicTool {
public:
    // Settings, shared by the whole program.
    /// Strength of freezing by pen and of `FreezeAll` on surface points.
    static inline float FreezeDegree = 1;
    /// Strength of the smoothing stroke.
    static inline float FreezeSmooth = 1;
    static inline float ColorDiff = 0.8f;
    /// Set from `ColorDiff` at every stroke step.
    static inline float HeightScale = 800;
    static inline int DetailsSize = 2;
    /// The freeze mask is shown in the viewport.
    static inline bool FeezeView = true;
    /// A selection rectangle freezes only the points facing the viewer.
    static inline bool IgnoreBackFaces = true;
    /// Width of the soft border of a selection rectangle.
    static inline float BorderWidth = 3;
    /// The stroke unfreezes instead of freezing (Ctrl or the eraser end, every frame).
    static inline bool InvFreeze = false;
    /// Only mode 0 (by pen) exists: nothing selects another.
    static inline int FreezeMode = 0;
    static inline int FreezeCommand = 0;

    // The paint callbacks: freezing and smoothing of surface points and of texels.
    static float ModifyPoint(float scale, ModPointInfo& p, float radius, float degree);
    static float ModifyPointPL(float scale, ModPointInfoPL& p, float radius, float degree);
    static float ModifyPointSmooth(float scale, ModPointInfo& p, float radius, float degree);
    static float ModifyPointSmoothPL(float scale, ModPointInfoPL& p, float radius, float degree);

    // Whole-mesh operations on the scene mesh; each is one undo step. -1 filters nothing.
    static void FreezeAll(int object, int material);
    static void UnFreezeAll(int object, int material);
    static void InvertFreeze();
    /// Blurs (a > 0) or sharpens (a < 0) the mask by the factor a.
    static void opAverageFreeze(float a);
    static void opExpandFreeze(bool expand);
    /// Keeps only the border of the mask: f becomes 4 f (1 - f).
    static void opFreezeBorder();
    /// Asks for an object (material) and freezes or unfreezes it; a cancelled choice does nothing.
    static void opFreezeSomeObject(bool unfreeze);
    static void opFreezeSomeMtl(bool unfreeze);
    static void opFreeze() { FreezeAll(-1, -1); }
    static void opUnFreeze() { UnFreezeAll(-1, -1); }
    static void opInvertFreeze() { InvertFreeze(); }
    static void opBlurFreeze() { opAverageFreeze(1); }
    static void opSharpenFreeze() { opAverageFreeze(-0.5f); }
    /// Shows or hides the mask; no undo step.
    static void opToggleFreezeView() { FeezeView = !FeezeView; }
    /// True when the face is partly frozen or a neighbour's freeze state differs from its own.
    static bool CheckFreezeNeib(int face);

    REFLECTION_NAME(FreezeTool)
    REFLECTION_STORAGE(FreezeTool)
    void RegisterMembers() override;

    float GetPriory() override { return 10; }
    bool OnKey(char key) override;
    bool OnGlobalKey(char) override { return false; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    void Process() override;
    const char* GetHint() override { return "FREEZE_TOOL_HINT"; }
    const char* GetWorkHint() override { return "FREEZE_TOOL_WORK_HINT"; }
    const char* GetMessage() override { return "FREEZE_TOOL"; }
    IconInfo GetIconInfo() override;
    int GetMenuCategory() override { return 0; }
    void CreateInterface(BaseWidget* parent) override;
    void CreateToolset() override;
    bool CheckIfInToolPanel() override { return true; }
    int GetNumCommands() override { return kCommands; }
    void PerformCommand(int index) override;
    int GetMenuItemCategoty(int) override { return 4; }
    const char* GetCommandMessage(int index) override;
    const char* GetCommandHint(int index) override;
    bool GetHotkey(int index, int& key, bool& shift, bool& ctrl, bool& alt) override;
    bool RequiresStrips() override { return true; }
    bool RequiresChannel(int) override { return false; }
    void OnRectSelectionEnd(Rct rect) override;
    void GetAutostoreData(_str& kind, _str& extension) override;
    /// Writes the freeze mask of the scene mesh as a ".friz" file; a file that cannot be
    /// written is reported and keeps its old contents.
    void StoreData(const char* path) override;
    /// Reads a ".friz" file into the scene mesh. A damaged file, or one made for another mesh,
    /// is reported by name and changes nothing. Always false, so the stored list stays.
    bool RestoreData(const char* path) override;

    static constexpr int kCommands = 24;

private:
    void Apply();
    bool Active = false;
};

extern FreezeTool m_FreezeTool;

/// The surface-point freeze values of the partly frozen faces, for the neighbour operations.
struct TempFStorage {
    DynArray<float, 15> Values;
    /// Per face: the index of its first value, -1 (no points, or free) or -2 (all frozen).
    DynArray<int, 15> Start;

    void Create();
    /// 0 for a free face, 1 for a frozen one, else the stored value at (x, y).
    float GetF(int face, int x, int y) const;
    void Clear();
};

/// What the freeze tool needs of the main interface, installed by it (null: the command or
/// control is left out).
struct FreezeToolHooks {
    static inline void (*AddToolClassPanel)(BaseWidget* parent, const char* title, BaseClass* object) = nullptr;
    static inline void (*AddPenControls)(bool, bool) = nullptr;
    /// A caption line of the toolset, by text ID.
    static inline void (*AddGroupHeader)(const char* id) = nullptr;
    static inline void (*AddSlider)(const char* id, const char* hint, int width, float* value, float min,
                                    float max) = nullptr;
    /// Freezes by the transparency of the layer (-1: the current one), inverted with `inverse`.
    static inline void (*FreezeTr)(long long layer, long long inverse) = nullptr;
    static inline void (*FillByColor)(long long layer) = nullptr;
    static inline void (*DeleteLayerContence)(long long layer) = nullptr;
    /// The user's choice of an object (material) under the title; -1 when cancelled.
    static inline int (*SelectSomeObject)(const char* title) = nullptr;
    static inline int (*SelectSomeMaterial)(const char* title) = nullptr;
};
