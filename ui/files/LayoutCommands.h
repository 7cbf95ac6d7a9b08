/// The folder that the Window and Edit menus' page layout, workspace and hotkey dialogs share;
/// the commands themselves are `PenInterface::WindowCmd`, reached through `FileCommands::WindowCmd`.
#pragma once

/// Where those dialogs open, remembered under "LAYOUT"; "Layouts/" at start.
extern char TempLayout[256];
