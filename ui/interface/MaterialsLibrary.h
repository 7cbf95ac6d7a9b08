/// The materials library window and the floating material panel: the grid signature, the
/// opacity steps of the panel, and the wiring of both into the material preview renderer.
#pragma once

/// The opacity steps of the material panel, in percent.
inline constexpr int CbOpValues[12] = {5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};

/// The library grid's signature for a window of that size: the rebuild follows the size, the
/// active material, the number of materials and the icon sizes.
int MaterialsGridSignature(float width, float height);
/// The first entry of `CbOpValues` nearest to the opacity (0..1): 0.35 gives 30%, as does 0.33.
int NearestOpacityEntry(float opacity);

/// Installs the material panel, the adjustment hand-over and the distortion dialog into the
/// preview renderer's hooks.
void InstallMaterialsLibraryHooks();
