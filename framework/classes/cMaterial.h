/// `comms::cMaterial`: the framework's reflected material, a named material without maps, and
/// the queries through which a renderer draws with any material kind (cMaterialKinds.h). Kinds
/// build their render textures on `Create` and release them on `Free` and destruction.
#pragma once

#include "framework/classes/cClassGlue.h"
#include "framework/core/cColor.h"
#include "framework/core/cMat4.h"

namespace comms {

class cMaterial : public cClass {
public:
    struct ImportType {
        enum Enum { Diffuse = 0, Normal, Height, NormalPlusHeight, Other, Particle };
    };

    cStr MaterialName;

    /// "N. Name (Kind)", N the material's place in its list counted from 1.
    cStr ToString() override;
    using cClass::ToString;

    COMMS_CLASS(cMaterial) { RegisterBaseMembers(); }

    /// 0 for the base, 1 Bump, 2 Cartoon, 3 Glass, 4 Decal, 5 Interface.
    virtual int GetType() const { return 0; }
    /// Builds the render resources unless built already.
    virtual void Create() {}
    /// Appends the file names of the maps, empty names included.
    virtual void ListTextureFiles(cList<cStr>*) {}
    virtual cColor GetDiffuseMapModulator() const { return cColor::White; }
    virtual int GetDiffuseMapID() const { return -1; }
    virtual int GetNormalMapID() const { return -1; }
    virtual int GetDiffuseWarpID() const { return -1; }
    virtual bool UseSpecular() const { return false; }
    virtual int GetInterfaceMapID() const { return -1; }
    virtual float GetRefractionDepth() const { return 0.0f; }
    virtual float GetReflectionDepth() const { return 0.0f; }
    virtual cColor GetColor() const { return cColor::Black; }
    virtual float GetAmbientCoeff() const { return 0.0f; }
    virtual float GetDiffuseCoeff() const { return 0.0f; }
    virtual float GetMixRatio() const { return 0.0f; }
    virtual int GetDecalMapID() const { return -1; }
    virtual cMat4 GetTextureMatrix() const { return cMat4::Identity; }

    /// Makes "cMaterial" the registered parent class of this kind, so that its member list
    /// starts with the base members.
    void RegisterAsKind();

protected:
    /// "MaterialName" and a separator; the kinds inherit them as their first members.
    void RegisterBaseMembers();
};

} // namespace comms
