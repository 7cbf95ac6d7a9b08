/// The reflected render-target, UV-set and vertex-map records of the paint mesh: `MRenderTarget`
/// (textures, drawing settings and the owned texel store), `RTUVSet` with its material list of
/// `OneMtlInUVSet`, and `VMapType`.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class ModelPointsScope;
// Ptex patches and pages
struct PtexPatchSpace;
struct PAllocInfo;
namespace comms {
template <class T, int N>
class cVec;
struct PtexQuad;
} // namespace comms

class MRenderTarget : public BaseClass {
public:
    _str Name;
    int rtSizeX = 0, rtSizeY = 0;
    /// Renderer texture ids; -1 none.
    int ColorTexture = -1;
    int NormalTexture = -1;
    /// Subdivisions of each quad in the target's render meshes.
    int SubPatchLevel = 0;
    bool DrawMicrovertices = false;
    bool SkipNormalmap = false;
    /// The texture ids belong to the texel store or to a loaded image: the mesh never frees them.
    bool UseExternalTexture = false;
    /// Owned; destroyed with the target.
    ModelPointsScope* Store = nullptr;
    /// Owned Ptex patch space; null for other targets.
    PtexPatchSpace* PatchSpace = nullptr;
    _str ExtTextureName;
    _str Text1, Text2, Text3;

    ~MRenderTarget() override;
    /// A reference target: shows an image and holds no paint.
    bool IsRef() const;

    REFLECTED_CLASS(MRenderTarget) {
        REG_AUTO(Name);
        REG_MEMBER(_int, rtSizeX);
        REG_MEMBER(_int, rtSizeY);
        REG_MEMBER(_int, SubPatchLevel);
        REG_MEMBER(_bool, DrawMicrovertices);
        REG_MEMBER(_bool, SkipNormalmap);
        REG_MEMBER(_bool, UseExternalTexture);
        REG_AUTO(ExtTextureName);
    }
};

class OneMtlInUVSet : public BaseClass {
public:
    /// Index into the mesh's materials (enumerator "MTLTYPE").
    int MtlIndex = 0;

    /// Deletes the record from the class array that holds it; nothing otherwise.
    void DeleteUVMtl();

    REFLECTED_CLASS(OneMtlInUVSet) {
        REG_DELIMITER("2433");
        REG_DELIMITER("*MtlIndex");
        REG_ENUM_EX(_index, MtlIndex, "$MtlIndex", "MTLTYPE", 0xFFFFFFFF);
        REG_METHOD_EX(DeleteUVMtl, "&OneMtlInUVSet::DeleteUVMtl", 0xFFFFFFFF);
    }
};

/// The longest name a UV set keeps: what the UV tool's rename takes and what the retopology mesh
/// keeps of its own UV sets and groups. Names read from files are cut to it.
constexpr int kUVSetNameLength = 511;

class RTUVSet : public BaseClass {
public:
    _str Name;
    _str Text;
    int uvTexSizeX = 2048, uvTexSizeY = 2048;
    ClassArray<OneMtlInUVSet> MtlsList;

    /// Appends a material entry with `MtlIndex` 0; returns the new count.
    int AddMaterial();
    /// `AddMaterial` as the panel's button calls it.
    void AddMaterialButton() { AddMaterial(); }
    /// Cuts the name of every set of the list to `kUVSetNameLength`, as a reader of a file does.
    static void BoundNames(ClassArray<RTUVSet>& sets);

    REFLECTED_CLASS(RTUVSet) {
        REG_AUTO(Name);
        REG_MEMBER(_int, uvTexSizeX);
        REG_MEMBER(_int, uvTexSizeY);
        REG_DELIMITER("MatList");
        REG_DELIMITER("162");
        REG_AUTO(MtlsList);
        REG_METHOD_EX(AddMaterialButton, "&RTUVSet::AddMaterial", 0xFFFFFFFF);
        REG_DELIMITER("D");
    }
};

class VMapType : public BaseClass {
public:
    _str Name;
    /// Type code copied from the model's vertex-map list.
    int Type = 0;

    REFLECTED_CLASS(VMapType) {
        REG_AUTO(Name);
        REG_MEMBER(_int, Type);
    }
};
