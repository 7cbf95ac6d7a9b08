/// The option boxes of the image-plane and map imports and of a material pen's texture files:
/// `ImagePlaneParams`, `SLMapParams` and `MtlProperty`. Their commands fill the enumerations
/// (`FillMapParamEnums`) before each box opens, so the lists follow the current language.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_str.h"

/// A plane mesh built from a depth image (times `DepthScale`) painted with a colour image.
class ImagePlaneParams : public BaseClass {
public:
    int ColorTexture = -1;
    int DepthTexture = -1;
    /// Indices into "WIRE_RES" and "MESH_RES"; 0 is "Auto".
    int WireframeResolution = 0;
    int MeshResolution = 0;
    float DepthScale = 1.0f;

    REFLECTED_CLASS(ImagePlaneParams);
};

/// A mesh of the chosen topology ("MESH_TOPO") built from a map image.
class SLMapParams : public BaseClass {
public:
    int SL_ColorTex = -1;
    int SL_MapName = -1;
    /// Indices into "WIRE_RESSLA" across and along, and into "MESH_RESSLA".
    int SL_WireResX = 0;
    int SL_WireResY = 0;
    int SL_TexResX = 5;
    int SL_Topology = 0;

    REFLECTED_CLASS(SLMapParams);
};

/// The depth, colour and specular image files of a material pen, each chosen with a file
/// dialog of the image types.
class MtlProperty : public BaseClass {
public:
    _str DepthTexture;
    _str ColorTexture;
    _str SpecularTexture;

    REFLECTED_CLASS(MtlProperty);
};

/// Fills "MESH_RES", "WIRE_RES", "MESH_TOPO", "WIRE_RESSLA" and "MESH_RESSLA" anew.
void FillMapParamEnums();
