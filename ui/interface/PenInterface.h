/// `PenInterface`, the main interface: the switches of the normal-map writer, toggled by entries
/// of its menu.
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
};

// Left panel layout: icon size, icon columns, left margin and the width of the narrowed panel.
inline int IconSize = 32, NCol = 1, dlw = 3, MinTW = 6;

/// Press callbacks of the strip at the panel's foot: narrow or widen the panel, rebuild the
/// interface and save the options.
bool ShowLeftPanel();
bool CloseLeftPanel();
