/// Opening a recently used file again: the File menu's recent-file lines and the welcome
/// window's link to the last scene.
#pragma once

/// `PenInterface::OpenElement` for the entry `path`, after the save question: a path whose
/// extension is "hrb" (any case) loads as the scene; one holding "(ref)" or "(dp)" is imported,
/// without the marker, as reference or per-pixel model; any other as a vertex-paint model.
void OpenRecentElement(const char* path);
