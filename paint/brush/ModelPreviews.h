/// Model stamp previews. Stand-in until the model previews land: no preview is rendered.
#pragma once

/// Renders the model at `path`, saves the image as `previewPath` and returns its texture id;
/// -1 while previews are not rendered.
inline int GenerateModelPreview(const char*, const char*) { return -1; }
