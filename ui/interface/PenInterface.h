/// `PenInterface`: the main interface, a stateless singleton whose methods are the widget
/// callbacks of the main window; its widgets, metrics and caches are static members.
#pragma once

#include "framework/core/Rct.h"
#include "ui/tools/InterfaceState.h"

class BaseClass;
class BaseWidget;

class PenInterface : public PenInterfaceFrameState {
public:
    /// The one object the callbacks are bound to, made on first use.
    static PenInterface* instance();

    /// The alpha channel of a saved normal map carries the specular value (false at start).
    static inline bool SaveSpecInNM = false;
    /// The alpha channel of a saved normal map carries the displacement (false at start); it wins
    /// over `SaveSpecInNM`.
    static inline bool SaveDispInNM = false;
    /// True when some render target of the scene mesh keeps a per-texel point store: the scene is
    /// painted per pixel.
    static bool DetectDP();

    // Construction, windows and toolset builders
    /// Builds the whole interface, or rebuilds it: safe to run again.
    void CreatePenInterface();
    /// Rebuilds the menu row in `TopMenuPanel`.
    void CreateTopMenu();
    /// The inert background frame under the panels; `x` is the screen's left edge relative to Root.
    void CreateToolsBackground(long long x);

    /// The window factory: a floating window with a header and pin button, or a page of the
    /// dockable header its name groups it into. Never null.
    BaseWidget* CreatePopUpWindow2(const char* name, const char* dockName, const char* caption, Rct rect,
                                   bool resizable, int minWidth, int maxWidth, int minHeight, int maxHeight,
                                   bool relativeToRoot, bool collapsible, bool dockable);
    /// The factory with the dock group named like the window.
    BaseWidget* CreatePopUpWindow(const char* name, const char* caption, Rct rect, bool resizable, int minWidth,
                                  int maxWidth, int minHeight, int maxHeight, bool relativeToRoot, bool collapsible,
                                  bool dockable);
    /// A docked window around a property editor of `object`, rebuilt when the window is resized.
    BaseWidget* CreateClassEditorWindow(BaseClass* object, const char* name, const char* caption, Rct rect,
                                        bool resizable, int minWidth, int maxWidth, int minHeight, int maxHeight,
                                        bool relativeToRoot, bool collapsible, int topSpace, int bottomSpace);
    /// Rebuilds the page strip over the empty dock when its place or the page changed, then the
    /// top menu; does nothing while the empty dock and the page stay the same.
    void CreateEmptyDockHeader();

    // Toolset row builders: each appends at the right end of `Toolset`.
    void AddToolsetDelimiter();
    BaseWidget* AddToolsetButton(const char* text, const char* hint);
    /// pos 0 depth, 1 colour, 2 specular (channel 3).
    void AddToolsetChannelControl(int pos);
    void AddToolsetFlipper(const char* name);
    void AddToolsetPenControls(bool smooth, bool falloff);
    void AddToolsetSpecularControls();
    void AddToolsetColorControls();
    void AddToolsetDeepControls(bool depth);
    /// The dockable parameter window of the current page, showing `object`'s properties.
    BaseWidget* AddToolClassPanel(const char* caption, BaseClass* object);
    /// Draw callback: the widget is shown while the channel is off; 0, so later callbacks run.
    bool ControlDisable(long long channel, long long widget);

    // Builders and handlers of the panels built elsewhere (menus, picker, palette, layers,
    // navigation, texture preview, presets, materials, file drops); their least forms live in
    // PanelStandIns.cpp until those panels land.
    void CreatePresets();
    void CreateNavyBar();
    void CreatePalette();
    void CreateMtlOpacityControl();
    void CreateStripMenu(BaseWidget* parent, int& y);
    void CreateMasksMenu(BaseWidget* parent, int& y);
    bool CreateMtlList();
    void CreateConditionsPreview();
    void CreatePicker();
    void CreateGridNavigator();
    /// The texture preview window of texture `texture`, drawn with `shader`.
    BaseWidget* CreateTexPreview(int texture, const char* name, const char* shader);
    void CreateLayersInterface();
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateViewMenu();
    void CreateTexturesMenu();
    void CreateSymmMenu();
    void CreateLayerMenu();
    void CreateFreezeMenu();
    void CreateHideMenu();
    void CreateWindowMenu();
    void CreateHelpMenu();
    void CreateExtraMenu();
    void AddToolsetDependencyParams();
    void CreateNavigationControls(BaseWidget* parent);
    bool OnDropRef();
    bool OnHotkey();
    bool DrawInvFrameRect();

    // The simple toolset row pieces the builders above are made of.
    /// The summed width of the row's visible, living children (0 without a row).
    int GetToolsetWidth();
    BaseWidget* AddToolsetBlank(int width);
    BaseWidget* AddToolsetText(const char* text, const char* hint);
    /// Null while the group `group` is collapsed.
    BaseWidget* AddToolsetSlider(const char* group, const char* hint, int width, float* value, float min, float max);
    /// A ToolsetHeight-square icon of `cell`; texture 0 is the base atlas.
    BaseWidget* AddToolsetTexRect(const char* hint, int cell, int texture, bool highlight);
    void AddToolsetPenIcon(bool* value, const char* hint);
    /// Flips the group's state and rebuilds the tool panel and the toolset row.
    bool ToggleSlider(long long name);
    bool ControlRLock();
    bool ControlAbsDLock();
    bool ToggleRLock();
    bool ToggleAbsDLock();
    bool CreatePatternMenu(long long channel, long long holder, long long shader);
    bool CreateResizablePatternMenu(long long channel, long long window);
    /// Rebuilds the object's property controls in the current widget when `key` changed.
    bool ControlDockableClassEditor(long long object, long long key);

    // Callbacks of the quick panel and the bars.
    /// Flips `GeneralPen::EnableChannel[channel]`.
    bool ToggleChannel(long long channel);
    /// Draw callback: white under the mouse, else `colour`.
    bool ShowMouseOver(long long cell, long long colour);
    /// Draw callback: the current widget's children are shown unless the interface is hidden;
    /// answers whether it is hidden (stops the rest of the chain then).
    bool PreventInterfacePaining();
    /// Draw callback of the floating warning: shown for 3 s after `LastWarnTime`, fading.
    bool ControlInvLayerWarning();
    /// Press callback of a page tab.
    bool ChooseGlobalPage(long long page);
    /// Resized callback of a class editor window: rebuilds the property editor in the holder.
    bool OnClassResize(long long object, long long holder, long long topSpace, long long bottomSpace);
    /// Draw callback: the header follows the window's width (+ dx).
    bool AssignSizeX(long long child, long long dx);

    // Metrics, in pixels.
    static inline int width = 72;
    static inline int height = 56;
    static inline int sliderheight = 18;
    static inline int texborder = 4;
    static inline int texborder2 = 8;
    static inline int MenuHeight = 48;
    static inline int ToolsetHeight = 24;
    static inline int StdSliderWidth = 140;
    /// Height of a floating window's header.
    static constexpr int HdrHeight = 16;

    static inline bool AllowPtex = true;
    static inline bool isNew = true;
    static inline unsigned Color = 0;

    // The widgets of the interface.
    static inline BaseWidget* RootDock = nullptr;
    static inline BaseWidget* Root = nullptr;
    static inline BaseWidget* ColorTexturePreview = nullptr;
    static inline BaseWidget* QuickPanel = nullptr;
    static inline BaseWidget* InvWarn = nullptr;
    static inline BaseWidget* MtlsPalette = nullptr;
    static inline BaseWidget* SubObjects = nullptr;
    static inline BaseWidget* Materials = nullptr;
    static inline BaseWidget* ToolPanel = nullptr;
    static inline BaseWidget* Toolset = nullptr;
    static inline BaseWidget* TopMenuPanel = nullptr;
    static inline BaseWidget* TmbWidget = nullptr;
    static inline BaseWidget* LayersMenu = nullptr;
    static inline BaseWidget* LayersOptionsMenu = nullptr;
    static inline BaseWidget* Palette = nullptr;
    static inline BaseWidget* DepthPalette = nullptr;
    static inline BaseWidget* ColorPalette = nullptr;
    static inline BaseWidget* SpeclPalette = nullptr;

    // Shared resources looked up at each construction.
    static inline int StdShader = -1;
    static inline const char* IconsName = "";
    static inline int IconsTexture = -1;

    // Top menu builder state.
    static inline BaseWidget* PW = nullptr;
    static inline int xm = 0;
    static inline int mdw = 8;
    static inline int MHeight = 24;
};

// Content hashes of the panels that rebuild when what they show changed; -1 (0 for
// `prevHASH`) makes each rebuild on its next draw.
inline int PrevShapeHash = -1, PrevPenHash = -1, PrevStripHash = -1, PrevMaskHash = -1, MTL_HASH = -1, h_prs = -1,
           PALH = -1, prevHASH = 0;
/// The hash of the last built page strip.
inline int EDockHash = 0;
/// When the floating warning was last raised, in ms.
inline int LastWarnTime = 0;
/// The lock icon atlas of the current theme (2 x 1 cells).
int GetLocks();
