/// Model stamp previews: a model rendered in software from a fixed three-quarter view, flat
/// shaded, over a shallow bowl of ground for cut-out stamps, saved beside the model.
#pragma once

/// Renders the model at `modelPath` and saves the 128 x 128 picture as `previewPath`; returns
/// the picture's texture id, or that of "Textures/black.dds" (and no file) when the model
/// cannot be read or has no extent.
int GenerateModelPreview(const char* modelPath, const char* previewPath);
