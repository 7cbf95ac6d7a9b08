/// `BakeParams`: the settings of the texture baking dialog (target mesh, smoothing, texture size,
/// search depths, padding and the output map files), and `OutTexList`, the map files one bake
/// writes. The members are shown by the class mask, which follows the smoothing and target choices.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

#include <string>

class BakeParams : public BaseClass {
public:
    bool UseCurrentLoPolyMesh = false;
    _str MeshName;
    bool UseOriginalPositions = false;
    bool SmoothMesh = false;
    bool PreservePositionsWhileSmoothing = false;
    /// Index into "UV_SMOOTHING"; 0 means no UV smoothing step.
    int UvSmoothType = 0;
    bool PreferOuterDetails = false;
    /// Indices into "TEXTURE_SIZE_ENUM": the side is 512 << index.
    int TexSizeX = 1;
    int TexSizeY = 1;
    float InScanDepth = 12;
    float OutScanDepth = 12;
    bool CreatePadding = true;
    _str ColorMap;
    _str SpecMap;
    _str TangentNormalMap;
    bool StoreSpecularToTSNM = false;
    _str WorldSpaceNormalMap;
    bool StoreSpecularToWSNM = false;
    _str DisplcementMap;
    /// Index into "VMAPTYPE": how float displacement values are normalised.
    int DispNormType = 0;

    /// 10, less 1 while `SmoothMesh` is on, less 4 while `UseCurrentLoPolyMesh` is off.
    unsigned GetClassMask() override;
    bool ShouldSaveInShortForm() override { return false; }

    REFLECTION_NAME(BakeParams)
    REFLECTION_STORAGE(BakeParams)
    void RegisterMembers() override;
};

/// The map files of one bake; an empty name means that map is not made.
struct OutTexList {
    std::string ColorName;
    std::string SpecularName;
    std::string TangentNormalName;
    std::string WorldNormalName;
    std::string DisplacementName;

    /// The five names from the dialog's file members.
    static OutTexList From(BakeParams& params);
};

/// Fills "TEXTURE_SIZE_ENUM" with "512" .. "8192" (values 0 to 4) when it is empty.
void FillTextureSizeEnum();
