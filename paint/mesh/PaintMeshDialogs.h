/// The settings the user confirms before importing a model for per-texel painting (`DPS`),
/// before importing a UV set (`uv_smoothing`), before copying channels (`CCOP`) and before
/// clamping depth (`DCL`): reflected classes whose property panels the modal box shows, and
/// the change callback that keeps the sizes of an import's UV sets in step.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

/// Texture size of one UV set on import; "DPTEXTURE_SIZE_ENUM" entry k > 0 is 32 << k texels.
class ImpUV2 : public BaseClass {
public:
    _str UVSetName;
    unsigned TextureSizeX = 5;
    int CustomSizeX = 256;
    unsigned TextureSizeY = 5;
    int CustomSizeY = 256;

    REFLECTED_CLASS(ImpUV2);
    /// 1, plus 2 while the width is "CustomSize", plus 4 while the height is.
    unsigned GetClassMask() override;
    /// Copies the four size fields.
    void CopySizes(const ImpUV2& from);
};

/// Import settings of a model for per-texel painting.
class DPSettings : public BaseClass {
public:
    unsigned InitialSubdivision = 0;
    unsigned UVMapping = 0;
    unsigned UVSetSubdivision = 0;
    bool WeldVertices = false;
    bool InvertNormals = false;
    bool AutoSmoothGroups = false;
    float AutoSmoothLimitAngle = 30;
    ClassArray<ImpUV2> UVSets;
    /// The first UV set's sizes as last seen by `ProcessImportDPMesh` (not registered).
    ImpUV2 Last;

    REFLECTED_CLASS(DPSettings);
    /// 4096, plus 2048 while the scene mesh keeps the source transform, plus 8 with automatic
    /// smoothing groups, else plus 1.
    unsigned GetClassMask() override;
};

/// The choice of the UV-set import.
class uv_smoothing : public BaseClass {
public:
    unsigned UvSmoothType = 0;
    REFLECTED_CLASS(uv_smoothing);
};

/// Settings of the clamp-depth command.
class DepthClamper : public BaseClass {
public:
    unsigned LayerToClamp = 0;
    float MinDepth = -30;
    float MaxDepth = 30;
    REFLECTED_CLASS(DepthClamper);
};

/// Settings of the copy-channels command; layers by stack position (-1 unset).
class ChannelsCopier : public BaseClass {
public:
    unsigned SrcLayer = unsigned(-1);
    unsigned SrcChannel = 0;
    unsigned DstLayer = unsigned(-1);
    unsigned DstChannel = 0;
    unsigned CopyMethod = 0;
    float ModFactor = 1;
    REFLECTED_CLASS(ChannelsCopier);
};

extern DPSettings DPS;
extern DepthClamper DCL;
extern ChannelsCopier CCOP;
/// Subdivided vertices keep their positions; the import keeps the model's position.
extern bool Global_DontSnapSubdVertices;
extern bool Global_DontCentrify;

/// The import dialog's change callback: an edit of the first UV set's size is carried to every
/// other set that still had the first set's previous size, and a new width sets the first set's
/// height too. Nothing without UV sets.
void ProcessImportDPMesh(int);
