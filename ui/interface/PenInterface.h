/// `PenInterface`: the main interface, a stateless singleton whose methods are the widget
/// callbacks of the main window; its widgets, metrics and caches are static members.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec2.h"
#include "ui/tools/InterfaceState.h"

#include <string>
#include <vector>

namespace comms {
class cStr;
}
class BaseClass;
class BaseWidget;
class BasicFileDialog;
class BasicPenShape;
class ColorPickStruct;
class ComboBox;
class FillThumbnail;
class NavyAcceptor;
class PatternPen;
class SimpleSlider;
class TextMenu;
class TextWidget;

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

    // Builders and handlers of the panels (menus, picker, palette, navigation, materials, file
    // drops).
    void CreateNavyBar();
    void CreatePalette();
    void CreateMtlOpacityControl();
    bool CreateMtlList();
    void CreatePicker();
    void CreateGridNavigator();
    void CreateEditMenu();
    void CreateViewMenu();
    void CreateTexturesMenu();
    void CreateLayerMenu();
    void CreateWindowMenu();
    void AddToolsetDependencyParams();
    void CreateNavigationControls(BaseWidget* parent);
    bool OnDropRef();
    bool OnHotkey();
    bool DrawInvFrameRect();

    // The simple toolset row pieces the builders above are made of.
    /// The summed width of the row's visible, living children (0 without a row).
    int GetToolsetWidth();
    BaseWidget* AddToolsetBlank(int width);
    /// A label of the text's width + 12, font 12.
    TextWidget* AddToolsetText(const char* text, const char* hint);
    /// A float slider shown x 100, as wide as `width` or the label + 48. While the label's slider
    /// state is off (or without a row) nothing is added and a placeholder slider that is never
    /// shown is returned, so the caller may set its fields.
    SimpleSlider* AddToolsetSlider(const char* label, const char* hint, int width, float* value, float min,
                                   float max);
    /// A ToolsetHeight-square icon of `cell`; texture 0 is the base atlas.
    BaseWidget* AddToolsetTexRect(const char* hint, int cell, int texture, bool highlight);
    /// A 2-pixel blank and an 18 x 18 switch of the bool with a 16 x 16 icon; named "$" + hint.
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
    /// A click on a room's tab: the room, and the hint of what then lies under the pointer.
    bool ChooseRoomTab(long long page);
    /// Resized callback of a class editor window: rebuilds the property editor in the holder.
    bool OnClassResize(long long object, long long holder, long long topSpace, long long bottomSpace);
    /// Draw callback: the header follows the window's width (+ dx).
    bool AssignSizeX(long long child, long long dx);

    // Toolsets, tool switching, small handlers, hotkey actions
    /// A check box of the bool labelled with the text, label width + 28 wide, named "$" + label.
    TextWidget* AddToolsetChecker(bool* value, const char* label, const char* hint);
    /// The slider builders of an int (shown as is) and of a float shown as is; hidden sliders as
    /// with the float builder above.
    SimpleSlider* AddToolsetSlider(const char* label, const char* hint, int width, int* value, float min, float max);
    SimpleSlider* AddToolsetSlider11(const char* label, const char* hint, int width, float* value, float min,
                                     float max);
    /// An empty combo box; the caller adds the lines and binds the index.
    ComboBox* AddToolsetComboBox(const char* hint, int width);
    /// The summed height of the tool panel's visible, living children (each at least as tall
    /// as its lowest child, the panel grips not counted).
    int GetToolHeight();
    /// Press callback: flips the bool at the address.
    bool OnBoolClick(long long value);
    /// Draw callback of a pen switch icon: shows the state of the bool at the address.
    bool OnPenPaint(long long value);
    /// Kind 0 pens, 1 strips, 2 masks, 3 materials, 4 models: sets that library's icon size.
    bool AssignIconSize(long long kind, long long size);
    /// Draw callback: the current widget's width follows the child's (+ dx).
    bool AssignSizeXI(long long child, long long dx);
    /// Draw callback of the dependence combo box: keeps `DependX` and `DependX1` on its edges.
    bool SetupDependX();
    /// A hidden floating window "<label>_FW" with a slider of the value; earlier ones of that
    /// name are destroyed. The caller shows and places it.
    BaseWidget* CreateSeparateSlider(const char* label, float* value, float min, float max, float visibleScale);
    /// Layer `layer` (-1 the current one; the base layer is left alone) across the topological
    /// symmetry: 0 duplicate and flip, 1 flip, 2 blue to red, 3 red to blue. Without a symmetry
    /// it offers to set one up.
    bool OperateSymm(long long layer, long long kind);

    // Colour picker and panels
    /// Fills `container` with a picker bound to `pick`; `popup` marks a pop-up window host. The
    /// fourth argument is not read: the builder finds out itself whether the host is docked.
    void CreateColorPicker(BaseWidget* container, ColorPickStruct* pick, bool popup, bool docked);
    /// Resized callback of a pop-up host: rebuilds the picker to the new size.
    bool SetPickerRefresh(long long pick);
    /// Draw callback of every host: rebuilds when the pick's rebuild request is set.
    bool CheckPickerRefresh(long long pick);
    /// Menu command: the picker window, made when needed, brought to the pointer; null.
    BaseWidget* ChooseColor();
    // Callbacks of the picker's widgets.
    bool PickColor(long long pick, long long type);
    bool CheckPickColor(long long pick, long long type);
    bool PickColorClick(long long pick);
    bool PickColorMove(long long pick);
    bool DrawPickColor(long long pick);
    /// Colour 0 from hue, saturation and lightness (0) or from red, green and blue (1).
    bool ChannelChange(long long pick, long long source);
    bool ToggleRgbHsv(long long pick);
    /// Shows the widget when value < 2 equals the colour mode, or value - 2 the picker type.
    bool ToggleRgbHsvControl(long long pick, long long widget, long long value);
    bool SetRGBHSVText(long long pick);
    bool AssignColor(long long pick);
    /// -1 asks for an image file; 1 takes the history box's chosen line.
    bool SelectPickImage(long long pick, long long how);
    /// The clipboard's image into the picker, through `FileCommands::PastePickImage`; false when
    /// nothing was pasted.
    bool PastePickImage(long long pick);
    /// The close cross of an image history line: its drawing, and the removal of entry `index`.
    bool DrawImgClose();
    bool PressImgClose(long long index, long long pick);
    /// Draws and handles the palette window's content.
    bool SetupPalette();
    static inline BaseWidget* ColorPicker = nullptr;
    /// True when the picker window is shown and (x, y) lies on the main picker's picture as last
    /// drawn, edges included; never while another picker shape is shown.
    bool IsInColorPicker(int x, int y);
    /// Pan and zoom of the picture by a frame's pointer movement (the navigation system calls
    /// them over the picture); the zoom never drops below the fitted view.
    void MovePicker(comms::cVec2 delta);
    void ScalePicker(comms::cVec2 delta);
    /// The voxel tool's models (kind 0) or splines (kind 1) panel in the dock place of "Pen";
    /// `activate` makes it that place's active tab.
    BaseWidget* CreateDockableModelsPanel(int kind, bool activate);
    /// The voxel tool's shaders panel, laid out again at each resize.
    BaseWidget* CreateDockableShadersPanel();
    bool OnShadersRsize(long long window);
    /// Save the options and rebuild the materials or sub-objects window after its list changed.
    void OnChangeMtlList();
    void OnChangeObjList();
    /// Fills the current widget with the models (0) or splines (1) palette when it changed.
    bool DrawModelsSubmenu(long long kind);
    /// Moves the window into the dock place that holds the window `id`.
    void SubstWindow(BaseWidget* window, const char* id, bool activate);
    /// The last-drawn state of the models (0) and splines (1) palettes; -1 forces a rebuild.
    static inline int PrevModHash[2] = {-1, -1};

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
    /// Hover callback: once the pointer rested on the enabled current widget, shows the
    /// sub-menu (on top when it was hidden) and, unless pinned, places it at a non-zero (x, y).
    /// Not while the left button is held, except with x = -1000000.
    bool ShowSubmenu(long long submenu, long long x, long long y);
    /// Drawing callback: the timed hiding of the current widget (`BaseWidget::HideSubmenu`).
    bool HideSubmenu(long long opener);
    /// Click callback: closes the current widget's menu unless Ctrl or Shift is held.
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
    /// The colour circle's first 48 colours saved as a swatch file / up to 64 loaded from one
    /// (black for the rest) and kept; both leave the palette list as it was.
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
    /// height and centres it on its content.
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

    // Masks, strips, conditions and presets
    /// The masks palette "MASK" at (-200, y), `height` high; `y` is only read.
    void CreateMasksMenu(BaseWidget* parent, int& y);
    /// The pen, pen-options and strips palettes at (-220, y); `y` is only read.
    void CreateStripMenu(BaseWidget* parent, int& y);
    /// The "CONDITIONS" window: the view coloured by the paint conditions.
    void CreateConditionsPreview();
    /// The presets window with its store/restore menu and the list of stored presets; also
    /// registers the sub-object and material classes the editor windows show.
    void CreatePresets();
    /// Fill routines of the palettes (draw callbacks run with the window current): each
    /// rebuilds its window's content only when what it shows changed.
    bool DrawPenSubmenu();
    bool DrawPenOptions();
    bool DrawPenMaskSubmenu();
    bool DrawPenStripSubmenu();
    // Pen shape, strip and mask libraries
    /// Draw callback of a pen shape icon: its black-and-white preview and, for the current or a
    /// selected shape, the selection mark; nothing for a negative index.
    bool PenShapeTextureMenu(long long index);
    /// Ctrl or Shift adds the shape to the multiple selection; otherwise it becomes the only
    /// selected and the current shape. False: the press goes on.
    bool SelectPenShape(long long index);
    /// Deletes shape `index` with its files after asking; a negative index deletes shape
    /// -index without asking. Nothing for an index outside the list.
    bool DeletePen(long long index);
    /// Drops the cached previews of the pattern shapes (files and textures): they are made again.
    bool RefreshPensPreviews();
    /// The add button: a file dialog whose choice becomes a new current pen shape.
    bool AddPenShape();
    // Folder commands of library kind 0..5 (pens, strips, materials, masks, models, curves);
    // `element` is the menu line pressed, where the name box opens.
    bool AddPenFolder(long long kind, long long element);
    bool RenamePenFolder(long long kind, long long element, long long folder);
    bool RemovePenFolder(long long kind, long long folder);
    bool SelectPenFolder(long long kind, long long folder);
    bool MoveBrushTo(long long kind, long long item, long long folder);
    /// Removes a model or curve item (kind 4 or 5) with its file, without asking.
    bool DeleteSetItem(long long item, long long kind);
    /// Mask panel callbacks: the icon's drawing, the choice of entry `index` (0 no mask), the
    /// deletion (asked; negative: -index without asking; never entry 0) and no mask.
    bool PenMaskTextureMenu(long long index);
    bool SelectPenMask(long long index);
    bool DeleteMask(long long index);
    bool DisableMask();
    /// Strip panel callbacks, the same way (entry 0 is no strip).
    bool PenStripTextureMenu(long long index);
    bool SelectPenStrip(long long index);
    bool DisableStrip();
    bool DeleteStrip(long long index);
    bool RefreshStripsPreviews();
    bool AddPenStrip();
    /// The large hint of a pattern shape or strip: title, preview and five channel previews in
    /// a 390 x 96 box at (x, y), shifted left and up by the alignment (0..2); nothing for a
    /// null or built-in shape.
    void DrawFullPenThumbnail(BasicPenShape* shape, int x, int y, int alignX, int alignY);
    // Library commands of the file commands: each runs its slot of `LibraryCommands` and does
    // nothing while the slot is empty.
    bool AddExistPenFolder(long long kind, long long element);
    bool CreatePackage(long long kind, long long element);
    bool OnDropPen(long long kind);
    bool OnDropMask();
    /// A pen package unpacked into library kind `kind`; the mask add button's file dialog.
    bool AddPackage(long long kind, long long element);
    bool AddPenMask();
    bool SavePenToPSD(long long shape);
    bool LoadPenFromPSD(long long shape);
    bool ConnectPenToPS(long long shape);
    bool ConnectPenToPSTIF(long long shape);

    // Palette window and colour circle
    /// Draw and press callbacks of palette cell `index`.
    bool OnPalItemDraw(long long index);
    bool OnPalClick(long long index);
    /// Editing commands of the palette grid; `container` is the grid the right-click hit.
    bool AddPaletteItem();
    bool InsPalColor(long long container);
    /// -1 empties the palette.
    bool DelPalColor(long long container);
    bool EditPalColor(long long container);
    /// Loads swatch file `index` of `AcoList` and keeps it as "default.aco".
    bool OnSelectPal2(long long index);
    /// Brings the palette window up at the pointer.
    bool ChoosePalette();
    /// The dock menu's swatch file commands: each runs its slot of `PaletteCommands`.
    bool LoadPalette();
    bool SavePalette();
    /// The swatch files of "Palette\", sorted; rebuilt with the palette window's menu.
    static inline std::vector<std::string> AcoList;

    // Models and curves panels, channel texture menus, materials library and panel
    /// Draw callback of a models (panel 0) or curves (1) item icon: its preview image, or the
    /// snow texture without one; nothing for an index beyond the list.
    bool DrawModelPreview(long long index, long long panel);
    /// Puts the voxel tool into the panel's mode and records the item as the current model;
    /// false (and a redraw of the volume) for an index beyond the list.
    bool SelectModel(long long index, long long panel);
    /// The add buttons of the models and curves panels: a mesh file copied into the library.
    bool ImportMergeProfileDialog();
    bool ImportCurveProfileDialog();
    /// Channel texture menus of channel kind 0 depth, 1 colour, 2 opacity, 3 specular.
    /// Draw callback: the widget shows while a preset other than the first is current.
    bool DisableOpenTex(long long widget);
    /// The channel off; the channel on without (flag 0) or with the preset's texture; the
    /// channel on with a texture the user chooses for the current preset. Presets are saved.
    bool DisablePattern(long long kind);
    bool SelectBlank(long long kind, long long withTexture);
    bool SelectCurrentTexture(long long kind);
    /// Draw callback of a channel's texture preview: the current preset's slot texture.
    bool AssignPatternTexture(long long kind, long long widget);
    /// The materials and models windows' file commands; each runs its slot of `FileCommands`.
    bool AddNewMtl();
    bool DeleteMtl(long long index);
    bool EditMaterialProperties(long long index);
    bool OnDropMtl(long long unused);
    bool RenameSetItem(long long index, long long kind);
    /// Materials library window: draw callback rebuilding the grid, a cell's preview (-1 the
    /// active material; nothing beyond the list) and a click on a cell.
    bool AssignMtlTexture(long long index, long long widget);
    bool SelectCurrentMtl(long long index);
    /// The empty material becomes active; with `CancelMats` the mask goes off too.
    bool DisableMtl();
    bool CancelMats();
    /// Material panel: the opacity box's change and the mask inversion switch.
    bool OnOpacityChange();
    bool InvertMask();
    /// A modal choice of one of the scene mesh's materials under the caption text; its index,
    /// or -1 after Cancel or on a mesh without materials.
    static int SelectSomeMaterial(const char* caption);
    /// The current material's (or, while the mask is navigated, the mask's) texture placement:
    /// back to the start, mirrored left to right or top to bottom; the scale lock toggled.
    bool ResetTex();
    bool FlipTexX();
    bool FlipTexY();
    bool ToggleLockScale();
    /// Draw callbacks of the panel's lock and texture-preview buttons: their current words.
    bool ShowLockTex();
    bool ShowHideTex();
    /// A folder of channel images (code 2) chosen through one of its files becomes a new
    /// material folder; 1.
    bool AddExistMtlFolder(long long code, long long);
    /// The material panel (null until built) and the extended mode it was built with.
    static inline BaseWidget* MtlOpacity = nullptr;
    static inline bool ExtendedMtlOpState = false;

    /// A "Sliders" line (`lineWidget`) pressed or its hotkey: starts variation `index` (0..13),
    /// held by that hotkey while it is down with its modifiers, else by the left button.
    bool VarParam(long long lineWidget, long long index);
    /// Draw callback: the current view coloured by the paint conditions.
    bool DrawConditionsPreview();
    /// The capture that the conditions preview colours and draws.
    static FillThumbnail CPreview;
    /// Press callback: the conditions preview in colour or grey scale.
    bool ToggleCondPreview();
    /// Commands and list of the presets window; store and restore run their `FileCommands` slots.
    bool StorePresets();
    bool ReStorePresets();
    bool AddPresetItem();
    bool ClearAllPresets();
    bool ControlPresetsList();
    /// Draw, press and context-menu callbacks of preset item `index`; out-of-range indices do
    /// nothing.
    bool DrawPresetItem(long long index);
    bool SelectPresetItem(long long index);
    bool RenamePreset(long long index);
    bool MovePresetItemToTop(long long index);
    bool DeletePresetItem(long long index);
    /// Draw callback: the child's height follows the window's (+ dy; above 16384, the child's
    /// bottom edge lies dy - 32768 below the window's).
    bool AssignSizeY(long long child, long long dy);
    /// Tools call it while building their toolset rows; it adds nothing.
    void AddToolsetCameraParams();

    // Menus (bar, File, Symmetry, Hide, Freeze, Extra, Help)
    /// True when some render target of the scene mesh holds Ptex patches.
    static bool DetectPtex();
    /// Shows the dialog with `path` (a buffer of `pathSize` bytes) as its default name; true when
    /// the user confirmed a file, whose path is then in `path`. A chosen path that does not fit
    /// the buffer is refused (false, said in the log). On confirmation the click that closed the
    /// dialog no longer counts as a held button and the options are saved with the layout. The
    /// flag has no effect.
    bool ShowFileDialog(BasicFileDialog& dialog, char* path, int pathSize, bool flag);
    template <int N>
    bool ShowFileDialog(BasicFileDialog& dialog, char (&path)[N], bool flag = true) {
        return ShowFileDialog(dialog, path, N, flag);
    }

    /// Each builds its title on the bar (`PW` at `xm`) with its drop-down menu. The File menu's
    /// builder runs first and sets `isNew`.
    void CreateFileMenu();
    void CreateSymmMenu();
    void CreateFreezeMenu();
    void CreateHideMenu();
    void CreateHelpMenu();
    /// Builds nothing when the language file has no "@ADV_MENU1" text.
    void CreateExtraMenu();
    /// Makes `HighlightTopMenu` the title's first drawing callback.
    void EnableTMHL(TextWidget* title);
    /// Drawing callback of a title: the active-tab frame and text colour under the pointer.
    bool HighlightTopMenu();

    /// The largest right edge of the bar's visible, living children (0 when none).
    int GetTopMenuWidth();
    /// Controls appended at `GetTopMenuWidth()` on `TopMenuPanel`; null without a bar.
    BaseWidget* AddTopMenuBlank(int width);
    /// Blank, a 3-pixel separator frame, blank; returns the last blank.
    BaseWidget* AddTopMenuDelimiter();
    ComboBox* AddTopMenuComboBox(const char* hint, int width);
    /// A slider while its state `name` is on; otherwise one shared hidden slider that is never
    /// shown, so that the caller's settings have no effect.
    SimpleSlider* AddTopMenuSlider(const char* name, const char* hint, int width, float* value, float min,
                                   float max);

    /// Adds a line (or a separator, for the hint "*" or "") for each installed tool's command of
    /// `category`, bound to `DoComm`.
    void AddToolsToMenu(int category, TextMenu* menu);
    /// Runs tool `tool`'s command; category 255: tool 0 undoes a paint step, tool 1 redoes one.
    bool DoComm(long long tool, long long command, long long category);
    bool CloseWidget(long long widget);
    /// Drawing callback of drop-menu buttons.
    bool HighlightButton();
    /// Picks item `item` of the open drop menu (stored in `CurDropItem`).
    bool SelectDropMenu(long long item);
    /// The drop menu of the action text IDs in `list` (split at blanks, commas, semicolons and
    /// tabs), with "Cancel" last: the index chosen, -1 for "Cancel"; 0 without a menu when the
    /// list holds one action.
    static int ShowDropMenu(const char* list);
    /// Whether the extension of the path's last component is one of `extensions` (joined by ","
    /// or ";"), in any letter case.
    static bool CheckExtensions(const char* path, const char* extensions);

    /// Drawing callback of the high-polygon export lines: level 0 x4, 1 x16, 2 x64.
    bool SetHPText(long long level);
    /// Offers to save a changed scene; unless the user stays, ends the main loop.
    bool ExitProgram();
    /// Steps `FreezeViewMode` through its six modes.
    bool ToggleFreezeVievType();
    /// Chooses language `k` and rebuilds the interface with its texts.
    bool SelLang(long long k);
    /// 0 the manual, 1 the community page, 2 the update check, 3 the about box, 256 + k the
    /// address of the extra menu's line k. Links open in the desktop's handler.
    bool ShowHelp(long long type);
    /// Opens folder `type` of the File menu's "Browse" lines in the desktop's file browser.
    bool Browse(long long type);
    /// Tool switching and symmetry choice that the Hide, Freeze and Symmetry menus bind.
    bool SwitchTool(long long index);
    bool SelectSymmetry(long long type);

    // Scene and model file commands
    // Defined by the file commands, which sit above the interface: the interface reaches them
    // only through the slots of `FileCommands` and `StartCommands`, never by name.
    /// The scene save dialog, then the save. True only when the scene was written.
    static bool SaveMesh();
    /// Saves to `LastMeshName` without a dialog, or asks a name when there is none.
    static void FastSaveMesh();
    /// Saves under the next numbered name of `LastMeshName` (a_001.hrb after a.hrb).
    static void SaveMeshIncrementally();
    /// Asks the save question, then empties the scene and rebuilds the interface.
    static void ClearScene();
    /// A dropped file: without `merge` it replaces the scene (after the save question), as a
    /// scene file or by `kind` (0 per pixel, 1 vertex paint, 2 reference); with `merge` it is
    /// added to the scene.
    static void OpenDropObj(const char* path, int kind, bool merge);
    /// The scene open dialog, then the load; asks no save question.
    static void OpenMesh();
    /// The model imports; bit 0 of `mode` merges, bit 1 imports for Ptex painting.
    static void OpenObj(int mode);
    static void OpenDPObj(int mode);
    static void OpenRefObj(int mode);
    /// The UV sets of a chosen model into the scene mesh.
    static void OpenUV();
    /// A high-polygon mesh applied to the scene mesh; refused on a scene without faces.
    static void ApplyHPMesh();
    /// The scene mesh replaced by a flat plane painted from a colour and a depth image; 1.
    static int ImportImagePlane();
    /// A new object in the scene mesh from an SL map (or the bare parametric shape); 1.
    static int ImportSLMap();
    /// The object open dialog of the voxel tool's profile imports: true with the chosen path in
    /// `path`, which stays as it was on cancel.
    static bool LoadObjectDialog(std::string& path);
    /// The Help menu's take-over of an older installation: asks for its executable and what to
    /// copy, then copies that content and rebuilds the interface.
    static void MigrationMaster();

    // Layers panel
    /// Creates the "Layers" and "Blending" windows (dock group "LAYINFO") when `LayersMenu` is
    /// null; otherwise does nothing.
    void CreateLayersInterface();
    /// Per frame: rebuilds the content of either window when the hash of what it shows changed;
    /// nothing while the scene has no current layer. Returns 0.
    bool DrawLayersInterface();
    /// The controls' copies of the current layer's settings (each with the last value seen, its
    /// twin ending in 1): `SelectCurrentLayer` loads them, `ControlLayerStateChange` pushes a
    /// user's change into the layer record and pulls any other change out of it.
    static inline float LayerBrightness = 0, LayerBrightness1 = 0;
    static inline float LayerContrast = 0, LayerContrast1 = 0;
    static inline float LayerSpecBrightness = 0, LayerSpecBrightness1 = 0;
    static inline float LayerSpecContrast = 0, LayerSpecContrast1 = 0;
    static inline float EmbossPower = 0, EmbossPower1 = 0;
    /// Edited by the panel's two sliders: the colour opacity and the geometry modulation.
    static inline float ColorOpacity = 1, ColorOpacity1 = 1;
    static inline float GeometryModulator = 1, GeometryModulator1 = 1;
    static inline bool LockLayerTransp = false, LockLayerTransp1 = false;
    /// Bound to the colour and depth blend choosers.
    static inline int LayerColorOp = 0, LayerColorOp1 = 0;
    static inline int LayerDepthOp = 0, LayerDepthOp1 = 0;
    static inline int LinkedLayer = -1, LinkedLayer1 = -1;
    static inline bool InverseLinkage = false, InverseLinkage1 = false;
    /// Cleared for the run when the user answers "DontShowAgain" to the warning that the
    /// active tool paints per vertex while a layer is chosen.
    static inline bool Warn = true;
    /// Layer commands; `layer` is a layer id, -1 the current layer. A negative id other than -1
    /// makes `SelectCurrentLayer` add a layer: -65536 above the current one, a above position -a - 1.
    bool SelectCurrentLayer(long long layer);
    bool DeleteLayer(long long layer);
    bool MergeDown(long long layer);
    bool MergeUp(long long layer);
    bool MergeVisible();
    bool DuplicateLayer(long long layer);
    bool MoveLayerUp(long long layer);
    bool MoveLayerDown(long long layer);
    bool FreezeTr(long long layer, long long inverted);
    bool ApplyLMask(long long layer);
    bool ApplyBlending(long long layer);
    bool CopyColorToSpecular(long long layer);
    bool InvertColor(long long layer);
    bool InvertSpecular(long long layer);
    bool FillByColor(long long layer);
    bool FillByColorNonTransparent(long long layer);
    bool SetZeroHeight(long long layer);
    bool SetZeroColor(long long layer);
    bool SetZeroSpecular(long long layer);
    /// Clears the paint of a layer above the base layer.
    bool DeleteLayerContence(long long layer);
    /// Callbacks of a layer row: its background, a press on it (Ctrl: freeze by the layer's
    /// mask, else the layer becomes current), its eye icon and the press on it, the rename of
    /// the layer at stack index `index`, its name label, the mask entry of its menu, its drag
    /// and the drops of a row on another row or on the bin.
    bool ControlLayerBackground(long long layer);
    bool ClickOnLayer(long long layer);
    bool ControlVisibleLayer(long long layer);
    bool ToggleLayerVisibility(long long layer);
    bool RenameLayer(long long index);
    bool ControlLayerName(long long index);
    bool ControlLMask(long long layer);
    bool LayerStartMove();
    bool LayerEndMove();
    bool PlaceLayer();
    bool TrashLayer();
    /// Pushes the choosers' values to the current layer (with undo) or pulls them from it.
    bool ControlLayerStateChange();
    /// Draw callback of a Layers menu line: -2 enables the blending line only for a blended
    /// layer; others disable the line on the base layer, and 1 also directly above it.
    bool ControlItemActivity(long long kind);
    /// Tells the user that the layer being painted is hidden (the floating warning, 2 s).
    void WarnPaintiongOnInvisibleLayer();
    /// An image file dropped on a layers window tab becomes a new layer.
    bool OnDropTextureLayer();

    // Navigation bar and texture preview
    /// Performs view command `code` of the view, camera preset, pivot, navigation preset and
    /// background menus; other codes do nothing. The menu's combo box goes back to its title.
    /// Always 1.
    bool SelView(long long code);
    /// Switches between the perspective and the orthographic camera; 1.
    bool ToggleOrthoCamera();
    /// Press callback of every navigation icon: starts the drag or runs command `code` (256 added:
    /// the drag runs at half speed) for `acceptor` (0 the camera, 1 the material or mask
    /// placement, else a `NavyAcceptor*`); 1. Codes above 99 are the readouts' draw callbacks
    /// (105 brightness, 106 ambient, 107 field of view); 0.
    bool OnNavyClick(long long code, long long acceptor);
    /// A `size`-square navigation icon for each non-null hint (rotate, move, scale, reset) at
    /// (x, y) of `parent`, x advancing by `size`; the drags run slowly.
    void CreateExtraNavy(BaseWidget* parent, int x, int y, int size, NavyAcceptor* acceptor, const char* rotateHint,
                         const char* moveHint, const char* scaleHint, const char* resetHint);
    /// Draw callback of the grid navigator: keeps it at the empty dock's right edge, 20 below its top.
    bool SetGridNavyPos();
    /// Builds the texture preview window (or, during `OnTexResize`, its content again) showing
    /// `texture` through `shader`, and writes the window to `*window`. Builds nothing and leaves
    /// `*window` as it was while the scene mesh has no render target.
    void CreateTexPreview(int texture, const char* name, int shader, BaseWidget** window);
    /// Resized callback of the preview window (the current widget): rebuilds its content.
    bool OnTexResize();
    /// Callbacks of the preview's content, tool row and view.
    bool TPOnLMB();
    bool ActivateTexPrv();
    bool OnLMB_TexView();
    bool ShowHowtoUseTP();
    bool TexPreviewReset();
    bool TexPreviewWire();
    /// Key callback: the plus keys (107, 187) zoom in by 1.1, the minus keys (109, 189) out.
    bool TexPreviewKeydown();
    bool ChooseRT();
    bool SelectRT();
    /// Per frame: the view shows render target `CurViewRT` with the preview shader of `CurTexView`.
    bool AssignTexture(long long sameAsOther);
    bool DrawWires();
    bool MoveTexPreview();

    // Layout, workspace and hotkey files
    // Defined by the file commands; the Window and Edit menus reach it through its slot.
    /// 0 and 1 reset this page's or every page's layout to the shipped default, 2 and 3 store and
    /// restore this page's layout in a file, 4 and 5 all pages' as a workspace, 21 and 31 save and
    /// load the hotkeys; other types only make the "Layouts/" folder. A damaged file changes
    /// nothing and is named in a box. Always false.
    static bool WindowCmd(long long type);

    // Texture, material and object choosers
    // Defined by the file commands. Each leaves its choice in the scene mesh's current material,
    // current UV set (-2: all) and current texture size.
    /// The texture space an export works on; `offerAll` adds "SAVEALL". False after Cancel.
    static bool SelectCurrentUVSet(bool offerAll);
    /// The texture space an import fills; the flag is not used. False after Cancel.
    static bool SelectCurrentUVSetToImport(bool);
    /// One object of the scene mesh, asked under the title of text `title`; -1 after Cancel.
    static int SelectSomeObject(const char* title);
    /// The View menu's "AdjustSubpatching": the three display settings of every texture; 0.
    static bool SetupSubpatches();
    /// The material choosers: set the current material (-2 all); false after Cancel.
    static bool SelectCurrentMaterialToImport(bool offerAll);
    static bool SelectCurrentMaterial();
    /// Always asks; 1 with the chosen index in `material`, 0 after Cancel.
    static int SelectMaterial(int& material);
    /// `object` is -1 first; 1 with the chosen index, 0 after Cancel.
    static int SelectObject(int& object);

    // Mesh and position map exports
    // Defined by the file commands; each asks for its file and ends without writing on Cancel.
    /// The paint mesh subdivided into an OBJ: 2 for x4, 1 for x16, 0 for x64 faces.
    static void SaveHiPolyMesh(long long level);
    /// The paint mesh with its UV layout, no maps, in the format of the chosen extension.
    static void SaveUV();
    /// The paint mesh with its maps through the export options box (non-zero `a`: with the
    /// source positions picked), in the format of the chosen extension; proposes the last one.
    static void SaveLoPolyObj(long long a);
    /// The corners of one UV set's grid as an image of their positions; nothing when the UV set's
    /// corners form no grid.
    static void ExportPaintMap();
    // Texture map exports
    // Defined by the file commands. Each asks for the UV set (all of them: one file per UV set
    // with materials), then for its file, and ends without writing on Cancel.
    static void SaveTex();
    static void SaveSpecl();
    static void SaveNmap();
    static void SaveLoPolyTang();
    static void SaveMidPolyTang();
    /// The displacement exports also ask their options; false only when the file dialog was
    /// cancelled after the questions.
    static bool SaveCurLayerDispMap();
    static bool SaveLayersDispMap();
    /// The menu argument is not used.
    static bool SaveLayersVDispMap(long long);
    static void SaveLayer();
    static void SaveAllLayers();
    static void SaveAllLayersSpec();
    static void SaveAllLayersExr();
    static void SaveAllLayersExrPsd();
    /// A tangent-space normal map read into a new layer of the chosen UV set.
    static void LoadLoPolyTang();
    /// The pen's pattern as TIFF when the chosen path contains ".tif", else as PSD; false when
    /// the dialog was cancelled.
    static bool SavePenToPSD(PatternPen* pen);
    /// One channel of the Ptex paint mesh as a Ptex file: colour, absolute positions.
    static void SavePtexColor();
    static void SavePtexAbsPos();
    // Texture, layer and map imports and the remaining map exports, defined by the file
    // commands. Each asks the UV set to import into (the Ptex ones ask none), then its file,
    // and changes nothing on a refusal or a cancel.
    /// An image painted into the current layer's colour, or, while the chosen UV set is a
    /// reference, made that set's image.
    static void LoadTexture();
    /// An image painted into the current layer's specular.
    static void LoadSpecular();
    /// Layer colours and speculars from a layered PSD, depths from an EXR, or the whole set
    /// named by a "*.layers_xml" file.
    static void LoadLayers();
    static void LoadLayersSpec();
    static void LoadLayersExr();
    static void LoadLayersExrPsd();
    /// The base surface's tangent-space normal map, framed by its own normals.
    static void SaveLoPolyTangLayer0();
    /// The pen's pattern read from a TIFF (a "tif" or "tiff" extension) or a layered PSD; its
    /// previews are made again. False when the dialog was cancelled.
    static bool LoadPenFromPSD(PatternPen* pen);
    /// A scalar depth map (after its options and its coefficient) or a vector displacement map
    /// (the menu argument is not used) read into the current layer; false only when the file
    /// dialog was cancelled.
    static bool LoadLayerDispMap();
    static bool LoadLayerVDispMap(long long);
    /// The other Ptex channels: specular, depth and vector displacement written, and every
    /// channel read into the current layer.
    static void SavePtexSpecular();
    static void SavePtexDisp();
    static void SavePtexVDisp();
    static void LoadPtexColor();
    static void LoadPtexSpecular();
    static void LoadPtexDisp();
    static void LoadPtexVDisp();
    static void LoadPtexAbsPos();
    /// The pen's pattern handed to the external image editor as the user folder's
    /// "Temp/pen.psd" or "Temp/pen.tif"; each save there rebuilds the pattern. False when the
    /// pattern could not be written.
    static bool ConnectPenToPS(PatternPen* pen);
    static bool ConnectPenToPSTIF(PatternPen* pen);
    // Navigation controls, views and the grid
    /// Menu handler: 0..2 the texture preview's map, 3..8 the shade mode, 9 flips the 2D grid; 0.
    bool SelectViewType(long long type);
    /// Draw callback of the perspective/orthographic icon: its cell follows the camera.
    bool ShowOrtho();
    /// Camera shortcut by code: 8 add, 9 delete the last activated, 10 previous, 11 next; 1.
    bool SetViewDir(long long code, long long, long long);
    /// Once per frame: the wheel's notches since the last frame change the pen value that the
    /// held modifier keys choose; 1.
    bool OnMousewheel();

    // Texture preview navigation, drops and dialogs
    /// True when (x, y) lies in the preview rectangle as last drawn, edges included.
    bool IsInTexPreview(int x, int y);
    /// Pans or zooms the preview by a frame's pointer movement (the navigation system calls
    /// them over the preview); the locked material and mask placements follow.
    void MoveTexPreview(comms::cVec2 d);
    void ScaleTexPreview(comms::cVec2 d);
    /// 2 toggles the extended material controls; 0 (or Ctrl+H) steps `HideTexPreview`.
    bool ToggleTexPreview(long long mode);
    bool ShowOptions();
    /// A dropped picture as the viewport background or as the current reference image.
    bool OnDropBg();
    bool OnDropReference();

    // Windows menu and interface presets
    /// Press callback of a style thumbnail: non-zero the light window style, 0 the old dark one.
    bool ActivateIntfPreset(long long style);
};

// Content hashes of the panels that rebuild when what they show changed; -1 (0 for
// `prevHASH`) makes each rebuild on its next draw.
inline int PrevShapeHash = -1, PrevPenHash = -1, PrevStripHash = -1, PrevMaskHash = -1, MTL_HASH = -1, h_prs = -1,
           PALH = -1, prevHASH = 0;
/// The hash of the last built pen options panel; -1 makes it rebuild on its next draw.
inline int PrevPenOptHash = -1;
/// The hash of the last built content of the "Blending" window.
inline long long prevLOHASH = 0;
/// The hash of the last built page strip.
inline int EDockHash = 0;
/// When the floating warning was last raised, in ms; -1 before the first.
inline int LastWarnTime = -1;
/// The lock icon atlas of the current theme (2 x 1 cells).
int GetLocks();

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
/// Left and right screen edges of the dependence combo box.
inline int DependX = 0, DependX1 = 0;
/// Shows the text in the floating warning line for about `ms` + 1000 ms; nothing without it.
void ShowFloatingWarning(const char* text, int ms);
/// Draw callback of a host widget: `widget` shows while the pointer is over the 32 x 32 square at
/// (host x + offset, host y), and stays as it is while the pointer is lower down over the host.
bool ControlSubVis(long long offset, long long widget);
/// Grows a panel whose size-to-content flag is set to its content (at most 500 high) once.
void AutoSize(BaseWidget* panel);
/// Icon cells of the stroke and selection modes, in mode order.
inline constexpr int st_icns[15] = {14, 15, 22, 24, 16, 17, 36, 46, 61, 49, 50, 41, 51, 39, 37};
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

/// The drop menu's pick: -2 while it is open and nothing was picked yet.
inline int CurDropItem = -2;
/// True once the open drop menu's item was picked.
bool WhenEndDropCycle();
/// Appends `name` to the comma-separated `list`.
void addst(comms::cStr& list, const char* name);
/// Makes the pen, shape, strip, mask and material lists rebuild when next drawn.
void KillHashes();

/// Texture ids of the welcome window's thumbnails, per group, in screen order.
inline DynArray<int, 15> Thumbs[3];
/// The thumbnail group the welcome window shows; kept between builds.
inline int TmMode = 0;
/// Set once the thumbnails were closed; the welcome window shows while it is clear.
inline bool TmbErased = false;
