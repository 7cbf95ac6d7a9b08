/// What the material kinds share: loading a map into a render texture, releasing it, running an
/// import into one of their swatch files, and the member table of the bump-like kinds.
#pragma once

#include "framework/classes/_cButton.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cImageSwatchFile.h"
#include "framework/classes/cMaterialImport.h"
#include "framework/classes/cMemberTypes.h"

namespace comms {

struct cMaterialMaps {
    /// The texture of the map's file, or -1 when it has none or the image does not load.
    static int Load(const cImageSwatchFile& map, int samplerState);
    /// Releases a texture id that is not -1 and sets it to -1.
    static void Release(int* texture);
    /// Runs the import; true when it reports a written file.
    static bool Import(cMaterial_ImportArgs* args);

    /// Registers `member` of `host` as a push button named "&Class::Method".
    template <class Kind>
    static void Button(Kind* host, void (Kind::*method)(), const char* methodName) {
        const cStr name = cStr::Format("&%s::%s", host->GetClassName(), methodName);
        host->RegisterOneMember(cClass_GetMethod(host, method), host, name.ToCharPtr(), nullptr,
                                host->GetClassName(), false, 0xFFFFFFFFu);
    }
    /// Registers an embedded reflected object, optionally in simple form.
    template <class Member>
    static void Nested(cClass* host, Member* member, const char* name, bool simple) {
        cClass::SimpleMode = simple;
        cClass_RegAuto(host, member, name, nullptr, 0xFFFFFFFFu);
    }
    template <class Kind>
    static void Plain(Kind* host, const char* type, void* data, const char* name) {
        host->RegisterOneMember(cClass_NewMemberType(type), data, name, nullptr, host->GetClassName(), false,
                                0xFFFFFFFFu);
    }

    /// The members of the bump and cartoon kinds in their order; `warp` (cartoon only) follows
    /// the diffuse import switch.
    template <class Kind>
    static void RegisterBumpLike(Kind* k, cImageSwatchFile* warp) {
        k->RegisterAsKind();
        Button(k, &Kind::ReCreate, "ReCreate");
        Nested(k, &k->DiffuseMapModulator, "DiffuseMapModulator", false);
        Nested(k, &k->DiffuseMap, "DiffuseMap", true);
        Button(k, &Kind::ImportDiffuseMap, "ImportDiffuseMap");
        Plain(k, "_cBool", &k->ImportDiffuseMapKeepAlpha, "ImportDiffuseMapKeepAlpha");
        if (warp != nullptr) Nested(k, warp, "DiffuseWarp", true);
        Nested(k, &k->NormalMap, "NormalMap", true);
        Button(k, &Kind::ImportHeightMap, "ImportHeightMap");
        Plain(k, "_cFloat", &k->ImportHeightMapScaleZ, "ImportHeightMapScaleZ");
        Plain(k, "_cBool", &k->ImportHeightMapSaveHeightAsAlpha, "ImportHeightMapSaveHeightAsAlpha");
        Button(k, &Kind::ImportNormalMap, "ImportNormalMap");
        Plain(k, "_cBool", &k->ImportNormalMapKeepAlpha, "ImportNormalMapKeepAlpha");
        Plain(k, "_cBool", &k->ImportNormalMapInvertGreen, "ImportNormalMapInvertGreen");
        Button(k, &Kind::ImportNormalMapPlusHeightMap, "ImportNormalMapPlusHeightMap");
    }

    /// The import defaults of the bump-like kinds.
    template <class Kind>
    static void ResetBumpLike(Kind* k) {
        k->ImportDiffuseMapKeepAlpha = true;
        k->ImportNormalMapKeepAlpha = false;
        k->ImportNormalMapInvertGreen = false;
        k->ImportHeightMapScaleZ = 1.0f;
        k->ImportHeightMapSaveHeightAsAlpha = false;
        k->Created = false;
    }

    /// The bump-like import: the kind's switches, its diffuse and normal maps as targets; the
    /// kind rebuilds its textures when a file was written.
    template <class Kind>
    static void ImportBumpLike(Kind* k, cMaterial::ImportType::Enum type) {
        cMaterial_ImportArgs args;
        args.Type = type;
        args.DiffuseKeepAlpha = k->ImportDiffuseMapKeepAlpha;
        args.DiffuseMipMaps = true;
        args.NormalKeepAlpha = k->ImportNormalMapKeepAlpha;
        args.NormalInvertGreen = k->ImportNormalMapInvertGreen;
        args.HeightScaleZ = k->ImportHeightMapScaleZ;
        args.HeightSaveAsAlpha = k->ImportHeightMapSaveHeightAsAlpha;
        args.DiffuseTarget = &k->DiffuseMap;
        args.NormalTarget = &k->NormalMap;
        if (Import(&args)) k->ReCreate();
    }
};

} // namespace comms
