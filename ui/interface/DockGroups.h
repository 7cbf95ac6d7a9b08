/// Which dockable header a docked window of the main interface joins, by the window's name.
#pragma once

/// "LAYINFO", "PENINFO" or "MTLINFO" for the panels that share a dock, the name itself for a
/// tool parameter window, else `dockName`. Names compare exactly.
const char* DockGroupOf(const char* name, const char* dockName);
