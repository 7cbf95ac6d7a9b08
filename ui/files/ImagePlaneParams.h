/// `ImagePlaneParams`: the answers of the image plane import (its depth and colour images, the
/// depth of full green, the texture size and the face grid), kept for the whole run.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

class ImagePlaneParams : public BaseClass {
public:
    /// Texture ids of the images, -1 none.
    int DepthTexture = -1;
    int ColorTexture = -1;
    float DepthScale = 1.0f;
    /// Index into "MESH_RES": 0 from the images, else 128 << n texels.
    unsigned MeshResolution = 0;
    /// Index into "WIRE_RES": 0 256 faces per side, else 64 << n.
    unsigned WireframeResolution = 0;

    REFLECTED_CLASS(ImagePlaneParams);
};

/// Refills "WIRE_RES" and "MESH_RES".
void FillImagePlaneEnums();
