/// What the paint tools ask of the main interface, which is built above them: the tool-parameter
/// panel, the builders of the toolset row and the floating message. The interface installs the
/// entries at start-up; a null entry leaves that control or message out.
#pragma once

class BaseClass;
class BaseWidget;

struct PaintToolInterfaceHooks {
    /// `PenInterface::AddToolClassPanel`: the panel widget, null when none was made.
    static inline BaseWidget* (*AddToolClassPanel)(const char* title, BaseClass* object) = nullptr;
    /// `PenInterface::AddToolsetPenControls`, `AddToolsetChannelControl`, `AddToolsetDeepControls`,
    /// `AddToolsetColorControls`, `AddToolsetSpecularControls`.
    static inline void (*AddPenControls)(bool smooth, bool falloff) = nullptr;
    static inline void (*AddChannelControl)(int position) = nullptr;
    static inline void (*AddDeepControls)(bool depth) = nullptr;
    static inline void (*AddColorControls)() = nullptr;
    static inline void (*AddSpecularControls)() = nullptr;
    /// `PenInterface::AddToolsetText`, `AddToolsetBlank`, `AddToolsetFlipper`, `AddToolsetSlider`.
    static inline void (*AddText)(const char* text, const char* hint) = nullptr;
    static inline void (*AddBlank)(int width) = nullptr;
    static inline void (*AddFlipper)(const char* id) = nullptr;
    static inline void (*AddSlider)(const char* id, const char* hint, int width, float* value, float min,
                                    float max) = nullptr;
    /// `ShowFloatingWarning(text, ms)`: a short message beside the cursor.
    static inline void (*ShowFloatingWarning)(const char* text, int ms) = nullptr;
};

namespace PaintToolInterface {
/// The toolset's pen controls (true, true) and the switches of channels 0, 1 and 2.
void AddPenAndChannels();
/// The tool-parameter panel titled `title` for `object`; null without the interface.
BaseWidget* AddClassPanel(const char* title, BaseClass* object);
} // namespace PaintToolInterface
