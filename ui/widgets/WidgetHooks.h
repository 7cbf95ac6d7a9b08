/// What the widget core reads of the subsystems built above it (options, main interface,
/// navigation, tools, pens, scrollers, message boxes, overlays). Each higher subsystem installs
/// its hooks at start-up; a null hook gives the quiet answer noted beside it, so the widgets
/// work alone in tests and before the interface exists.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/platform/cIO.h"

class BaseWidget;
class BasicFileDialog;

/// The placement of one named window as the options keep it.
struct WindowPlacement {
    bool Pinned = false;     // "EnableTopmost"
    bool Floating = false;   // "EnablePopup"
    bool Resizable = false;  // "EnableSize"
    float X = 0, Y = 0;      // "x", "y"
    float FloatX = 0, FloatY = 0;  // "tpX", "tpY"
    int Width = 0, Height = 0;
};

/// Application options read by the widgets.
struct WidgetOptionsHooks {
    // Packed colours (first component in the lowest byte) and switches: plain defaults until the
    // options set them after reading, a factory reset and every interface preset.
    static inline unsigned FontColor = 0xFFFFFFFF;
    static inline unsigned HeadersFontColor = 0xFFFFFFFF;
    static inline unsigned HintsColor = 0xFF303030;
    static inline unsigned HintsTextColor = 0xFFFFFFFF;
    static inline unsigned InterfaceColor = 0xFF808080;
    static inline unsigned FontHighlightColor = 0xFFFFFFFF;
    static inline unsigned HighlightColor = 0xFFC08040;
    static inline unsigned ButtonsColor = 0xFF606060;
    static inline unsigned HeadersColor = 0xFF505050;
    static inline unsigned ActiveTabColor = 0xFF707070;
    static inline unsigned ActiveTabFontColor = 0xFFFFFFFF;
    static inline unsigned PassiveTabColor = 0xFF505050;
    static inline unsigned BackgroundTabColor = 0xFF404040;
    static inline unsigned EditAreaColor = 0xFF303030;
    static inline unsigned EditAreaBorderColor = 0xFF202020;
    static inline unsigned EditAreaBorderHighlightColor = 0xFF404040;
    /// The colour picker's mode and kind as the options keep them.
    static inline int PickColorMode = 0;
    static inline int PickerType = 0;
    static inline bool ShowHints = true;
    static inline bool ShowBottomHints = false;

    /// The stored window record of `name` into `out`; false when there is none (null hook: never).
    static inline bool (*GetPos)(const char* name, WindowPlacement& out) = nullptr;
    /// Overwrites the existing record of `name` (null hook: nothing).
    static inline void (*SetPos)(const char* name, const WindowPlacement& placement) = nullptr;
    /// Creates or updates the records of the widget and its named descendants (null: nothing).
    static inline void (*AddWidget)(BaseWidget* widget) = nullptr;
    /// Saves the options, with the window layout when `layout` is set (null: nothing).
    static inline void (*Write)(bool layout) = nullptr;
    /// Whether a hotkey is stored for the command; fills its text in square brackets or in
    /// single quotes (null: no hotkey is known).
    static inline bool (*CommandHotkey)(const char* command, bool quoted, char* text, int size) = nullptr;
    /// Offers a key (message 100) or a button code to camera navigation; true when it used it.
    static inline bool (*NaviProcess)(unsigned code) = nullptr;
};

/// The main interface, the docks and the overlays drawn by the render bridge.
struct WidgetInterfaceHooks {
    static inline int LeftToolsetWidth = 0;
    /// `PenInterface::MenuHeight`: the height of the top menu bar.
    static inline int MenuHeight = 0;
    /// Non-zero while a camera navigation drag is under way.
    static inline int (*CurNavyMode)() = nullptr;
    /// The interface root, where the bottom hint bar keeps its close button (null: none).
    static inline BaseWidget* (*Root)() = nullptr;
    /// `PenInterface::RootDock`: the dock space at the root of the docking tree (null: none).
    static inline BaseWidget* (*RootDock)() = nullptr;
    /// The central empty dock whose area hints avoid (null: none).
    static inline BaseWidget* (*EmptyDock)() = nullptr;
    /// Whether the widget sits in a dock space (null: never).
    static inline bool (*InDock)(BaseWidget* widget) = nullptr;
    /// Size and drawing of a tool-specific hint (a hint containing "@@@").
    static inline void (*GetSpecificHintRect)(const char* text, float& width, float& height) = nullptr;
    static inline void (*HandleSpecificHints)(float x, float y, const char* text) = nullptr;
    /// A modal message box with one OK button (null: the text is logged).
    static inline void (*ShowOkMessage)(const char* text) = nullptr;
    /// Drawn by the render bridge after the widgets: statistics and the screenshot page.
    static inline void (*ShowStats)() = nullptr;
    static inline void (*UploadScreenshotProcess)() = nullptr;
    /// While set, the render bridge draws no widget (input still reaches them).
    static inline bool HideInterface = false;
};

/// The dialogs the message boxes reach in the layers around them.
struct WidgetDialogHooks {
    /// The one-line text entry near window (x, y), y counted from the bottom of the viewer; true
    /// when accepted, `text` then holds the entry. The platform's entry; tests replace it.
    static inline bool (*InputString)(int x, int y, comms::cStr* text) = &comms::cIO::InputString;
    /// `PenInterface::CreateColorPicker`: fills `host` with a picker of the colour `rgba`
    /// (0-1) in `mode` and `type`, which the picker updates while it is shown (null: nothing).
    static inline void (*CreateColorPicker)(BaseWidget* host, float* rgba, int* mode, int* type) = nullptr;
    /// Writes the picker's mode and type back to the global picker state (null: nothing).
    static inline void (*StorePickerState)(int mode, int type) = nullptr;
    /// The localised button sets of the message boxes (null: one "Ok", "Ok"/"Cancel",
    /// "Yes"/"No", "Next"/"Cancel").
    static inline ClassArray<_str>* Ok = nullptr;
    static inline ClassArray<_str>* OkCancel = nullptr;
    static inline ClassArray<_str>* YesNo = nullptr;
    static inline ClassArray<_str>* CancelNext = nullptr;
};

/// The tools and the selection pen, which see keys after the widgets' navigation and before them.
struct WidgetToolHooks {
    /// The key dispatch to the tools of a key press; true when a tool used the key (null: none).
    static inline bool (*OnKeyDown)(int virtualKey) = nullptr;
    /// `GeneralPen::SelectionMode` (0 without a pen).
    static inline int (*SelectionMode)() = nullptr;
    /// Drops the finished rectangle selection (`GeneralPen::HaveRectSelection`).
    static inline void (*ClearRectSelection)() = nullptr;
};

/// What the member panels and their callbacks reach above the widgets (pen, options, main
/// interface, desktop).
struct WidgetMemberHooks {
    /// `GeneralPen::MeasureScale`: the measuring unit scale of "%" members (null: 1).
    static inline float* MeasureScale = nullptr;
    /// `ShowFileDialog(dialog, startPath)` of the main interface: shows the dialog from the start
    /// path; true when a file was chosen (null: the dialog is shown as it is).
    static inline bool (*ShowFileDialog)(BasicFileDialog& dialog, const char* startPath) = nullptr;
    /// `PenInterface::CreateExtraNavy` (null: nothing is added).
    static inline void (*CreateExtraNavy)(BaseWidget* parent, int x, int y, int height, void* acceptor) = nullptr;
    /// `GetLocks`: the texture of the two lock icons (null: the base icons).
    static inline int (*GetLocks)() = nullptr;
    /// Opens a document or a folder with the desktop's handler, the path as one argument (tests
    /// replace it).
    static inline bool (*OpenWithDesktop)(const char* path) = &comms::cIO::Explore;
};
