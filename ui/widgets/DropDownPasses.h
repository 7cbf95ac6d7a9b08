/// Menus last only while what opened them is on screen: a right-click panel or the opener of a
/// text menu that a drawing pass did not reach, because the pop-up window or page holding it
/// closed, closes its drop-down when it is next drawn instead of coming back with that window.
/// The drawing of property panels (`BaseWidget::HideSubmenuSimple`) and of text menus
/// (`TextMenu::OnDraw`) asks it. Main thread only.
#pragma once

class BaseWidget;

/// A drawing pass of the widgets begins.
void NextDrawingPass();
/// The widget has just been opened: it counts as shown up to now.
void NoteDropDownOpened(const BaseWidget* widget);
/// Called from the widget's own drawing: false when a drawing pass went by without drawing it
/// since it was last drawn or opened (what it shows is to close); true otherwise. The drawing is
/// noted either way; a widget never noted counts as just opened.
bool DropDownStillShown(const BaseWidget* widget);
/// Forgets a widget that goes away.
void ForgetDropDown(const BaseWidget* widget);
