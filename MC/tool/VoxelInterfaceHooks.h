/// `VoxelInterfaceHooks`: what the voxel tool's menu, toolset bar, class panel and status line ask
/// of the main interface and the render room, both built after it: the toolset builders, the
/// menu highlight, the tool panel, the dockable shaders window, the menu commands of the main
/// interface and the triangle counts of the last frame. Each owner installs its entries at
/// start-up; a null entry adds no control and runs no command (and counts no triangles).
#pragma once

class BaseClass;
class BaseWidget;
class ComboBox;
class TextWidget;

struct VoxelInterfaceHooks {
    // Toolset builders of the main interface; the ones answering a widget give the control made.
    static inline void (*AddToolsetChecker)(bool* value, const char* name, const char* hint) = nullptr;
    static inline BaseWidget* (*AddToolsetButton)(const char* text, const char* hint) = nullptr;
    static inline TextWidget* (*AddToolsetText)(const char* name, const char* hint) = nullptr;
    static inline ComboBox* (*AddToolsetComboBox)(const char* hint, int width) = nullptr;
    static inline void (*AddToolsetSlider)(const char* name, const char* hint, int width, float* value, float min,
                                           float max) = nullptr;
    static inline void (*AddToolsetSlider11)(const char* name, const char* hint, int width, float* value, float min,
                                             float max) = nullptr;
    static inline void (*AddToolsetPenIcon)(bool* value, const char* hint) = nullptr;
    static inline void (*AddToolsetDelimiter)() = nullptr;
    static inline void (*AddToolsetPenControls)(bool radius, bool depth) = nullptr;
    static inline void (*AddToolsetDeepControls)(bool depth) = nullptr;

    /// `PenInterface::ToolsetHeight` (null: 0) and `PenInterface::EnableTMHL`, the top-menu highlight.
    static inline int (*ToolsetHeight)() = nullptr;
    static inline void (*EnableTMHL)(TextWidget* header) = nullptr;
    /// `PenInterface::AddToolClassPanel(page, object)`: the property panel of the object on the
    /// tool page.
    static inline BaseWidget* (*AddToolClassPanel)(const char* page, BaseClass* object) = nullptr;
    /// `PenInterface::CreateDockableShadersPanel()`.
    static inline BaseWidget* (*CreateDockableShadersPanel)() = nullptr;
    /// The main interface's menu commands "DefineUnits" and "DefineScaleCorrespondence".
    static inline void (*DefineSceneUnits)() = nullptr;
    static inline void (*DefineScaleCorrespondence)() = nullptr;
    /// `VoxelSculptTool::ShowVTree` and `VoxelSculptTool::ShowShaders` of the render room: bring
    /// the layer window, respectively the shaders window, forward.
    static inline void (*ShowVTree)() = nullptr;
    static inline void (*ShowShaders)() = nullptr;
    /// The pen's `GeneralPen::AllowSmoothVariation` and `GeneralPen::ColorOpacity`, which the
    /// toolset binds (null: those controls are left out).
    static inline bool* AllowSmoothVariation = nullptr;
    static inline float* ColorOpacity = nullptr;
    /// `NumRendTri` and `CurrObjTris` of the render pass: triangles drawn in the last frame in
    /// all chunks and in the current volume's.
    static inline void (*RenderedTriangles)(int& all, int& current) = nullptr;
};
