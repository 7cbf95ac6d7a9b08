/// The render targets of a per-pixel import: one per UV set, each with a texel store of the size
/// its dialog entry asks, painted with the colour, specular, normal and displacement maps that
/// the UV set's materials name.
#pragma once

class PolyMesh;

/// Appends the target of UV set `uvSet`: its name, no size yet, an external texture, and the
/// last colour, specular, normal and displacement map names among the set's materials.
void AddPerPixelTarget(PolyMesh& mesh, int uvSet);
/// Gives target `k` its store at the size of dialog entry k, built from the target's faces,
/// and paints the maps it names into the current layer (maps that do not load are skipped).
/// `unit` divides the depth of a displacement map named with "-bm".
void FillPerPixelTarget(PolyMesh& mesh, int k, float unit);
/// The options' texture width and height: the largest of the targets' sizes, as the list
/// indices (512 << n pixels) in which the options keep them.
void SetTextureSizeOptions(PolyMesh& mesh);
