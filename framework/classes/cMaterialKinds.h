/// The material kinds: bump (diffuse and normal maps), cartoon (bump with a diffuse warp map),
/// glass (refraction settings, no maps), decal (an animated colour pair over a scrolling map)
/// and interface (one map with a specular switch). Buttons rebuild their textures and import
/// new texture images.
#pragma once

#include "framework/classes/cColorEdit.h"
#include "framework/classes/cImageSwatchFile.h"
#include "framework/classes/cMaterial.h"

namespace comms {

class cMaterial_Bump : public cMaterial {
public:
    cColorEdit DiffuseMapModulator;
    cImageSwatchFile DiffuseMap;
    cImageSwatchFile NormalMap;
    bool ImportDiffuseMapKeepAlpha = true;
    bool ImportNormalMapKeepAlpha = false;
    bool ImportNormalMapInvertGreen = false;
    float ImportHeightMapScaleZ = 1.0f;
    bool ImportHeightMapSaveHeightAsAlpha = false;
    bool Created = false;
    int DiffuseMapID = -1;
    int NormalMapID = -1;

    void CustomCtor() override;
    void CustomDtor() override { Free(); }
    int GetType() const override { return 1; }
    void Create() override;
    void ListTextureFiles(cList<cStr>* files) override;
    cColor GetDiffuseMapModulator() const override;
    int GetDiffuseMapID() const override { return DiffuseMapID; }
    int GetNormalMapID() const override { return NormalMapID; }

    void ReCreate();
    void Free();
    void Import(ImportType::Enum type);
    void ImportDiffuseMap() { Import(ImportType::Diffuse); }
    void ImportNormalMap() { Import(ImportType::Normal); }
    void ImportHeightMap() { Import(ImportType::Height); }
    void ImportNormalMapPlusHeightMap() { Import(ImportType::NormalPlusHeight); }

    COMMS_CLASS(cMaterial_Bump) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

class cMaterial_Cartoon : public cMaterial {
public:
    cColorEdit DiffuseMapModulator;
    cImageSwatchFile DiffuseMap;
    cImageSwatchFile DiffuseWarp;
    cImageSwatchFile NormalMap;
    bool ImportDiffuseMapKeepAlpha = true;
    bool ImportNormalMapKeepAlpha = false;
    bool ImportNormalMapInvertGreen = false;
    float ImportHeightMapScaleZ = 1.0f;
    bool ImportHeightMapSaveHeightAsAlpha = false;
    bool Created = false;
    int DiffuseMapID = -1;
    int DiffuseWarpID = -1;
    int NormalMapID = -1;

    void CustomCtor() override;
    void CustomDtor() override { Free(); }
    int GetType() const override { return 2; }
    void Create() override;
    void ListTextureFiles(cList<cStr>* files) override;
    cColor GetDiffuseMapModulator() const override;
    int GetDiffuseMapID() const override { return DiffuseMapID; }
    int GetNormalMapID() const override { return NormalMapID; }
    int GetDiffuseWarpID() const override { return DiffuseWarpID; }

    void ReCreate();
    void Free();
    void Import(ImportType::Enum type);
    void ImportDiffuseMap() { Import(ImportType::Diffuse); }
    void ImportNormalMap() { Import(ImportType::Normal); }
    void ImportHeightMap() { Import(ImportType::Height); }
    void ImportNormalMapPlusHeightMap() { Import(ImportType::NormalPlusHeight); }

    COMMS_CLASS(cMaterial_Cartoon) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

class cMaterial_Glass : public cMaterial {
public:
    /// Ranged sliders: value, minimum, maximum.
    float RefractionDepth[3] = {0.0f, 0.0f, 1.0f};
    float ReflectionDepth[3] = {0.0f, 0.0f, 1.0f};
    cColorEdit Color;
    float AmbientCoeff[3] = {0.0f, 0.0f, 1.0f};
    float DiffuseCoeff[3] = {0.0f, 0.0f, 1.0f};
    float MixRatio[3] = {0.0f, 0.0f, 1.0f};
    bool Created = false;

    void CustomCtor() override;
    void CustomDtor() override { Free(); }
    int GetType() const override { return 3; }
    void Create() override;
    float GetRefractionDepth() const override { return RefractionDepth[0]; }
    float GetReflectionDepth() const override { return ReflectionDepth[0]; }
    cColor GetColor() const override;
    float GetAmbientCoeff() const override { return AmbientCoeff[0]; }
    float GetDiffuseCoeff() const override { return DiffuseCoeff[0]; }
    float GetMixRatio() const override { return MixRatio[0]; }

    /// Glass holds no textures: these only set and clear `Created`.
    void ReCreate();
    void Free() { Created = false; }

    COMMS_CLASS(cMaterial_Glass) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

class cMaterial_Decal : public cMaterial {
public:
    cImageSwatchFile DecalMap;
    cColorEdit Color0;
    cColorEdit Color1;
    float PeriodSec = 1.0f;
    float UPeriodSec = 0.0f;
    float VPeriodSec = 0.0f;
    bool Created = false;
    int DecalMapID = -1;
    /// Application time of the last `ReCreate`, where the animations start.
    float StartTimeSec = 0.0f;

    void CustomCtor() override;
    void CustomDtor() override { Free(); }
    int GetType() const override { return 4; }
    void Create() override;
    void ListTextureFiles(cList<cStr>* files) override;
    /// Eases from Color0 to Color1 over one period and back over the next; Color0 when the
    /// period is 0.
    cColor GetColor() const override;
    int GetDecalMapID() const override { return DecalMapID; }
    /// Scrolls the texture once per period in u and in v; no scrolling for a period of 0 or less.
    cMat4 GetTextureMatrix() const override;

    void ReCreate();
    void Free();
    void ImportDecalMap();
    /// Exchanges the colours and the modulator sliders of Color0 and Color1.
    void SwapColors();

    COMMS_CLASS(cMaterial_Decal) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

class cMaterial_Interface : public cMaterial {
public:
    cImageSwatchFile InterfaceMap;
    bool Specular = false;
    bool Created = false;
    int InterfaceMapID = -1;

    void CustomCtor() override;
    void CustomDtor() override { Free(); }
    int GetType() const override { return 5; }
    void Create() override;
    void ListTextureFiles(cList<cStr>* files) override;
    bool UseSpecular() const override { return Specular; }
    int GetInterfaceMapID() const override { return InterfaceMapID; }

    void ReCreate();
    void Free();
    void ImportInterfaceMap();

    COMMS_CLASS(cMaterial_Interface) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

} // namespace comms
