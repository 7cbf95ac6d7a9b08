/// The main interface's flags and widgets that the frame step reads and sets every frame. The
/// interface class derives from `PenInterfaceFrameState`.
#pragma once

class BaseWidget;

struct PenInterfaceFrameState {
    /// Asks the frame to rebuild the interface.
    static inline bool NeedRecreate = false;
    /// Non-zero while the mask pattern, not the material pattern, follows the mouse.
    static inline int MtlNavyType = 0;
    /// 0 nearest, 1 filtered.
    static inline int TextureFiltering = 1;
    static inline bool isOrthoCamera = false;
    /// The full-screen widget whose cursor shows what the pen would do (null: none).
    static inline BaseWidget* WholeScreen = nullptr;
    static inline BaseWidget* ConditionsPreview = nullptr;
    static inline BaseWidget* GridNavy = nullptr;
    /// The display mode: 1 environment, 2 soft light, 3 colour only, 4 specular, 5 relief, other
    /// values full shading.
    static inline int ShadeMode = 0;
    static inline bool DrawWireframe = false;
    /// The depth channel is shown as displacement on the object.
    static inline bool DisplaceObject = false;
    /// Width of the left toolset panel in pixels; the interface recomputes it for each page.
    static inline int LeftToolsetWidth = 40;
    /// The material and mask overlay: its opacity, the white texture it binds when a stage has
    /// no image (-1: none loaded yet), and the extended material-opacity control being shown.
    static inline float PenOpacity = 0.3f;
    static inline int WhiteTexture = -1;
    static inline bool ExtendedMtlOp = false;
};
