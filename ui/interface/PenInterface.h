/// `PenInterface`, the main interface, a stateless object whose methods are widget callbacks:
/// the switches of the normal-map writer, the left tools panel, the space menu, hotkeys set from
/// the control under the mouse, and the welcome window.
#pragma once

#include "ClassEngine/containers/DynArray.h"

class BaseWidget;

class PenInterface {
public:
    /// The alpha channel of a saved normal map carries the specular value (false at start).
    static inline bool SaveSpecInNM = false;
    /// The alpha channel of a saved normal map carries the displacement (false at start); it wins
    /// over `SaveSpecInNM`.
    static inline bool SaveDispInNM = false;

    // Left panel, space menu and welcome window
    /// Fills the left tools panel (emptied by the caller) for the current page.
    void CreateToolsPanel(BaseWidget* panel);
    /// Lays the left panel out for the current page (`LeftToolsetWidth`, `IconSize`, `NCol`,
    /// `dlw`); returns the number of tool icons of the page.
    int CalcLeftToolsetWidth();
    /// Press callback: swallows the left press.
    bool KillLpress();

    // Callbacks of the left panel's widgets.
    bool AssignPenType();
    bool ShowSubmenu(long long popup, long long x, long long y);
    bool HideSubmenu(long long opener);
    bool CloseOnClick();
    bool SetSelMode(long long mode);
    bool CheckIfToolAllowsRectSel();
    bool SetFarSlColor();
    bool SwapColors();
    bool GetCurrColor(long long index);
    bool SelectColor(long long index);
    bool ToggleColorUsage();
    bool ControlColorEnable(long long overlay);
    bool CheckCurrentTool(long long frame, long long index);
    bool ActivateTool(long long index);
    bool ActivateEnumMode(long long command);
    bool CheckEnumMode(long long mode);
    bool PanelClick();
    /// Enables or disables the widgets of the channel's `ChWidgets` list.
    void EnableChannelInterface(int channel, bool enable);

    /// Opens the space menu at the mouse: a circle of the tool icons on page 0, else the
    /// active page's modes and commands in columns. Null when one opened within 199 ms.
    BaseWidget* ShowSpaceMenuEx();
    /// `ShowSpaceMenuEx` as a callback that lets the event go on.
    bool ShowSpaceMenu();
    /// Brings the interface window of the slot to the mouse (the Window menu's entries).
    bool ShowSomeMenu(long long slot);
    /// Draw callback of the rectangular space menu: closes it when left or when the page
    /// changed, rebuilds it when the tool list changed.
    bool DestroyRect();
    /// Key callback: End over a hotkey target prompts for its hotkey, Backspace removes it.
    bool OnHotkeyDefinition(long long remove);

    // Callbacks of the space menus.
    bool DestroyCircle();
    bool ClickCircle();
    bool CircleRMB();
    bool CircleRMBUP();
    bool ChooseTool(long long index);
    bool SaveShortPal();
    bool LoadShortPal();
    bool DestroyOnClick();
    /// Key callback of the hotkey prompt: takes the next key combination for `hk_id`.
    bool DefHotkey();

    /// Adds thumbnail group `group` (0 voxel, 1 per-pixel painting, 2 painting) to the welcome
    /// window: a frame at (4, y) of the given height holding up to seven thumbnails of the
    /// group's folder side by side. Returns the frame; `thumbHeight` gets the thumbnails'
    /// height, 109 for a folder without thumbnails.
    BaseWidget* AddThumbnailGroup(BaseWidget* window, int group, int y, int height, int& thumbHeight);
    /// Builds the welcome window when it is enabled and the viewport is at least 850 x 500.
    void CreateThumbnails();
    /// Fills the welcome window: the three group headers and descriptions, the thumbnail
    /// groups, the start-up switch, the link to the last scene and the theme box; sets its
    /// height and centres it.
    void BuildWelcomeWindow(BaseWidget* window);
    /// Press callback of the link to the last scene; its widget's name holds the path.
    bool OpenElement();
    /// Value callback of the theme box.
    bool ChooseComboTheme();
    /// Hides the thumbnails and frees their textures, destroys the windows that belong to the
    /// start of a new scene.
    void CloseThumbnails();
    /// Draw callbacks of the welcome window: its watcher shows `window` while the thumbnails are
    /// not erased; a group frame is shown while its group is chosen; a description chooses its
    /// group under the mouse and dims its text when not chosen.
    bool SetVisibleTmsFont(long long window);
    bool SetVisibleTms(long long group, long long widget);
    bool CheckCurrTmMode(long long group);
    /// Press callback of a thumbnail: starts the chosen kind of work.
    bool SelectThumbnail(long long code);

    // Windows the Window menu brings forward.
    static inline BaseWidget* NavyBar = nullptr;
    static inline BaseWidget* Presets = nullptr;
    static inline BaseWidget* PensPalette = nullptr;
    static inline BaseWidget* StripsPalette = nullptr;
    static inline BaseWidget* MasksPalette = nullptr;
    static inline BaseWidget* DepthSlider = nullptr;
    static inline BaseWidget* RadiusSlider = nullptr;
    static inline BaseWidget* AngleSlider = nullptr;
    static inline BaseWidget* SmoothSlider = nullptr;
    static inline BaseWidget* OpacitySlider = nullptr;
    static inline BaseWidget* SpecularSlider = nullptr;
    static inline BaseWidget* SpecOpcSlider = nullptr;
    static inline BaseWidget* SymmMenu = nullptr;
    static inline BaseWidget* PenOptPalette = nullptr;

    /// Widgets that follow a channel's switch; list 1 holds the colour swatches.
    static inline DynArray<BaseWidget*, 15> ChWidgets[6];
    /// The pop-up of stroke and selection modes (cleared when it dies).
    static inline BaseWidget* PenopPalette = nullptr;

    // The same lines as in the construction block; they leave with its arrival.
    static PenInterface* instance();
    bool ShowMouseOver(long long cell, long long colour);
    static inline int texborder = 4;
    static inline int texborder2 = 8;
    static inline unsigned Color = 0;
    static inline const char* IconsName = "";
    static inline BaseWidget* Root = nullptr;
    static inline BaseWidget* QuickPanel = nullptr;
    static inline BaseWidget* MtlsPalette = nullptr;
    static inline BaseWidget* SubObjects = nullptr;
    static inline BaseWidget* Materials = nullptr;
    static inline BaseWidget* LayersMenu = nullptr;
    static inline BaseWidget* LayersOptionsMenu = nullptr;
    static inline BaseWidget* DepthPalette = nullptr;
    static inline BaseWidget* ColorPalette = nullptr;
    static inline BaseWidget* SpeclPalette = nullptr;
    static inline BaseWidget* ColorTexturePreview = nullptr;
    static inline BaseWidget* TmbWidget = nullptr;
};

// Left panel layout: icon size, icon columns, left margin and the width of the narrowed panel.
inline int IconSize = 32, NCol = 1, dlw = 3, MinTW = 6;

/// Press callbacks of the strip at the panel's foot: narrow or widen the panel, rebuild the
/// interface and save the options.
bool ShowLeftPanel();
bool CloseLeftPanel();

// Space menu state: the last opening or redraw (ms, -1 before the first), the requests to close
// it, and the page, tool-list hash and mouse position it was opened with.
inline int LastOpenRM = -1;
inline bool ShouldDestroyRM = false, ShouldCloseRM = false;
inline int InitialSpPage = 0, InitialSpHash = 0, InitialSpMouseX = 0, InitialSpMouseY = 0;
/// The command whose hotkey is being defined.
inline char hk_id[128] = {};

/// Window helpers: show the window with its title in its dock header; the same placed at the
/// cursor; one of the two by whether the left button was pressed in the last 200 ms.
void AutoShift(BaseWidget* window);
void AutoShift2(BaseWidget* window);
void AutoShift3(BaseWidget* window);
/// Creates the global palette when it does not exist.
void InitGPal();
/// Opens the UV sets manager window.
void ShowUVSetsManager();
/// The first visible widget under the mouse whose name begins with "$", searching `widget` and
/// its descendants depth first; null when none.
BaseWidget* GetHK(BaseWidget* widget);

/// Texture ids of the welcome window's thumbnails, per group, in screen order.
inline DynArray<int, 15> Thumbs[3];
/// The thumbnail group the welcome window shows; kept between builds.
inline int TmMode = 0;
/// Set once the thumbnails were closed; the welcome window shows while it is clear.
inline bool TmbErased = false;
