/// The reflected question objects a model import shows in its modal box: `AskAboutUV_class`
/// (per-texel painting over UV sets), `AskAboutUVPatch_class` (the retopology room's merge) and
/// `AskAboutUV_Ptex`, with `ImpUVSet`, one per UV set of the model.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

/// One UV set of the model: its name (the user may rename it) and its texture size, indices
/// into "TEXTURE_SIZE_ENUM" (n: 512 << n texels).
class ImpUVSet : public BaseClass {
public:
    _str UVSetName;
    unsigned TEXTURE_SIZE_X = 0;
    unsigned TEXTURE_SIZE_Y = 0;

    REFLECTED_CLASS(ImpUVSet);
};

/// The answers of a per-texel import. Index members name entries of the enumerators
/// "POLS_ENUM" (`CARCASS_RES`), "UV_MAPPING_ENUM", "UV_SMOOTHING" and "TEXTURE_SIZE_ENUM".
class AskAboutUV_class : public BaseClass {
public:
    /// Not members: the import's target is the scene mesh; a copy of the target's patch flag.
    bool IntoSceneMesh = false;
    bool TargetPatchFlag = false;
    /// Surface points of the painted mesh, millions.
    float MESH_RESOLUTION = 4;
    /// Subdivision steps of the imported polygons.
    unsigned CARCASS_RES = 0;
    bool SMOOTH_OBJECT = true;
    /// 0 keep the model's UVs, 1 keep its islands and unwrap each again, 2 unwrap anew.
    unsigned UV_MAPPING_TYPE = 0;
    bool InvertNormals = false;
    bool WeldVertices = false;
    unsigned UvSmoothType = 0;
    bool PRESERVE_POSITIONS = false;
    bool IgnoreSmoothingGroups = false;
    bool AUTO_SMOOTH_GROUPS = false;
    /// Degrees; kept from one import to the next.
    static inline float AUTO_SMOOTH_LIMIT_ANGLE = 30;
    ClassArray<ImpUVSet> UVSets;
    /// The texture size of a full unwrap.
    unsigned TEXTURE_SIZE_X = 2;
    unsigned TEXTURE_SIZE_Y = 2;

    REFLECTED_CLASS(AskAboutUV_class);
    /// 33, then 64 for a full unwrap else 4, 2 while smoothing (and 8 more with automatic
    /// smoothing groups), 2048 while the scene mesh keeps the reference frame, and 4096.
    unsigned GetClassMask() override;

protected:
    /// The mask without the centring bit 4096.
    unsigned AnswersMask() const;
};

/// The same answers while the retopology room merges its mesh into the paint room: no normal
/// inversion, smoothing groups or axis swap, the texture size always offered, centring never.
class AskAboutUVPatch_class : public AskAboutUV_class {
public:
    REFLECTED_CLASS(AskAboutUVPatch_class);
    unsigned GetClassMask() override;
};

/// The answers of a Ptex import.
class AskAboutUV_Ptex : public BaseClass {
public:
    /// Not members: the import's target is the scene mesh; a copy of the target's patch flag.
    bool IntoSceneMesh = false;
    bool TargetPatchFlag = false;
    float MESH_RESOLUTION = 4;
    unsigned CARCASS_RES = 0;
    bool SMOOTH_OBJECT = true;
    bool WeldVertices = false;
    bool PRESERVE_POSITIONS = false;
    bool IgnoreSmoothingGroups = false;
    bool InvertNormals = false;
    bool AUTO_SMOOTH_GROUPS = false;
    /// Degrees; kept from one import to the next, apart from `AskAboutUV_class`'s.
    static inline float AUTO_SMOOTH_LIMIT_ANGLE = 30;

    REFLECTED_CLASS(AskAboutUV_Ptex);
    /// 33, then 2 while smoothing (and 8 more with automatic smoothing groups), 2048 with the
    /// patch flag, 4096 for the scene mesh.
    unsigned GetClassMask() override;
};
