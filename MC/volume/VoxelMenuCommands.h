/// The items that voxel menu extensions add to the voxel tool's main menu and to the layer
/// context menus, and the command that runs one of them.
#pragma once

class BaseWidget;
class VoxTreeBranch;

/// Adds the items of the extensions hosted by `host`: without a layer into the text menu
/// `widget` (main-menu items), with one into the layer's property panel `widget` (context-menu
/// items). An extension takes part when its sub-menu id contains `include` (null: any) and does
/// not contain `exclude` (null: none). Nothing is added when no extension matches.
void AddCustomMenu(BaseWidget* widget, const char* host, VoxTreeBranch* layer, const char* include,
                   const char* exclude, bool separator);
/// Makes the layer current (when given) and runs item l of extension k.
void CallCustomVoxMenu(int k, int l, VoxTreeBranch* layer);
