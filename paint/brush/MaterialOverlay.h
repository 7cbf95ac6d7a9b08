/// The material and mask overlay: the current material's image and the current mask drawn over
/// the view as the projection paint will lay them, the distortion grid mesh that warps them and
/// its drags, and the distortion modes' one-shot commands (reset, store, restore).
#pragma once

#include "framework/core/Rct.h"

class StaticMesh;
class TexturePattern;

/// What the overlay needs of the main interface and the options, installed by them (null: no
/// control to show or rebuild, no dialog, nothing remembered, the adjustments left alone).
struct MaterialOverlayHooks {
    /// Shows or hides the material-opacity control; returns whether it was shown before.
    static inline bool (*ShowMtlOpacity)(bool show) = nullptr;
    /// `PenInterface::CreateMtlOpacityControl`.
    static inline void (*CreateMtlOpacityControl)() = nullptr;
    /// `ProcessDeltas`: brings the pattern's colour adjustments in line with the interface's.
    static inline void (*ProcessDeltas)(TexturePattern* pattern) = nullptr;
    /// A save (true) or open file dialog over "*.distortion" files starting in `folder`; true
    /// with the chosen path in `path` (512 characters).
    static inline bool (*DistortionDialog)(bool save, char* folder, char* path) = nullptr;
};

/// The overlay mesh over the viewport, 64 cells per repeat of the material image, warped by the
/// patterns' grids.
extern StaticMesh* GridMesh;
/// The mouse position at the end of the previous overlay frame.
extern int PrevuvMX, PrevuvMY;
/// Replaces `GridMesh` by a new mesh over the viewport for the two placements and grids; at
/// most 1024 cells a side.
void CreateGridMesh(TexturePattern* mtl, TexturePattern* mask);
/// Rebuilds `GridMesh` when a placement, a pattern or `pmmhash` changed, and applies a drag of
/// the left button to the navigated pattern's grid while a distortion mode is on.
void UpdateGridMesh(TexturePattern* mtl, TexturePattern* mask);
/// Does nothing.
void CreateGridMesh2(TexturePattern* mtl, TexturePattern* mask);
