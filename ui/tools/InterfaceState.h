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
};
