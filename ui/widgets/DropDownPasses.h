/// The drop-downs of menus (text-menu holders, right-click property panels) last only while what
/// opened them is on screen: one that a drawing pass did not reach, because the pop-up window or
/// page holding its opener closed, is closed when it is next drawn instead of coming back with
/// that window. The drawing of property panels (`BaseWidget::HideSubmenuSimple`) and of text-menu
/// holders (`TextMenu::HideSubmenu`) asks it. Main thread only.
#pragma once

class BaseWidget;

/// A drawing pass of the widgets begins.
void NextDrawingPass();
/// The drop-down has just been opened: it counts as shown up to now.
void NoteDropDownOpened(const BaseWidget* dropDown);
/// Called from the drop-down's own drawing: false when a drawing pass went by without it since it
/// was last drawn or opened (it is to close); true, and the drawing noted, otherwise. A drop-down
/// never noted counts as just opened.
bool DropDownStillShown(const BaseWidget* dropDown);
/// Forgets a widget that goes away.
void ForgetDropDown(const BaseWidget* dropDown);
