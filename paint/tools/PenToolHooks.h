/// What the painting tools (standard pen, eraser, change colour, airbrush) need of the main
/// interface, which is built above them and installs these at start-up. A null entry leaves the
/// control out (or the message unshown).
#pragma once

class BaseClass;
class BaseWidget;

struct PenToolHooks {
    /// A tool-parameter panel titled by the text ID that edits the object; returns the panel.
    static inline BaseWidget* (*AddToolClassPanel)(BaseWidget* parent, const char* title, BaseClass* object) = nullptr;
    static inline void (*AddPenControls)(bool smooth, bool falloff) = nullptr;
    static inline void (*AddChannelControl)(int position) = nullptr;
    static inline void (*AddFlipper)(const char* id) = nullptr;
    static inline void (*AddSlider)(const char* id, const char* hint, int width, float* value, float min,
                                    float max) = nullptr;
    /// A short message beside the cursor for `ms` milliseconds.
    static inline void (*ShowFloatingWarning)(const char* text, int ms) = nullptr;

    // The toolset rows of the change-height and pick tools.
    static inline void (*AddText)(const char* text, const char* hint) = nullptr;
    static inline void (*AddBlank)(int width) = nullptr;
    static inline void (*AddDeepControls)(bool depth) = nullptr;
    static inline void (*AddColorControls)() = nullptr;
    static inline void (*AddSpecularControls)() = nullptr;

    /// `TestSubW` of the UV unwrapping: drops degenerate and repeated subdivision records of the
    /// paint mesh (null: the records stay as they are).
    static inline void (*TestSubW)() = nullptr;
};

namespace PenToolRows {
/// The toolset's pen controls (true, true) and the switches of channels 0, 1 and 2.
void AddPenAndChannels();
/// The tool-parameter panel titled `title` for `object`; null without the interface.
BaseWidget* AddClassPanel(BaseWidget* parent, const char* title, BaseClass* object);
} // namespace PenToolRows
