/// The image plane import: the scene mesh replaced by a flat square plane, ready for painting,
/// whose texels take their colour from a colour image and their depth from a depth image.
#pragma once

class PolyMesh;
class TexturePattern;

/// Texture side D, faces per side E and texels per face side J of a plane.
struct ImagePlaneSizes {
    int D, E, J;
};
/// The sizes for the largest side of the chosen images (-1 none) and the two size answers
/// (indices into "MESH_RES" and "WIRE_RES"; 0 chooses automatically).
ImagePlaneSizes ImagePlaneSizesFor(int largestSide, unsigned meshResolution, unsigned wireframeResolution);

/// Replaces `mesh` by the plane. `colour` is sampled for the texel colours and `depth` (empty
/// when no depth image is set) for their depth, green x `depthScale` / 255, but only when
/// `withImages` (at least one image chosen): otherwise the plane stays grey and flat.
void BuildImagePlane(PolyMesh& mesh, const ImagePlaneSizes& sizes, const TexturePattern& colour,
                     const TexturePattern& depth, bool withImages, float depthScale);
