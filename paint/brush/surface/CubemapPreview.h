/// The cube-mapping preview of the current material over the whole paint mesh, drawn in place
/// of the mesh while the material is navigated in cube mapping.
#pragma once

/// 0 when the preview does not apply (its cached mesh is dropped then), else 1: drawn, or
/// nothing to draw it with (no material pattern, no texture, no "cupreview" shader).
int GlobalCubemapPreview();
