/// The tool parameter windows of the pages ("TOOL_PARAM%d" and their "_SINGLE" dock shells).
#pragma once

/// Hides and destroys every child of the interface root named "TOOL_PARAM%d" or
/// "TOOL_PARAM%d_SINGLE" for the pages 0 to 5; nothing without a root.
void DestroyToolParam();
