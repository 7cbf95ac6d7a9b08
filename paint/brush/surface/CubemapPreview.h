/// The cube-mapping preview of the current material over the whole paint mesh, drawn in place
/// of the mesh while the material is navigated in cube mapping.
#pragma once

/// 0 when the preview does not apply (its cached mesh is dropped then), else 1: drawn, or
/// nothing to draw it with (no material pattern, no texture, no "cupreview" shader).
int GlobalCubemapPreview();

/// Draws the quadrilateral faces near the pen with the material's cube-mapped coordinates,
/// fading out toward the pen radius (the faces are listed with a radius of at least 50).
void PreviewCubemap();
/// The vertex colour of a corner at k = distance / pen radius: white whose alpha falls from 140
/// near the pen to 0 at the radius.
unsigned CubePreviewFade(float k);
