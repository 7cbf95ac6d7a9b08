/// `OneMaterial` and `OneSubObject`: the reflected material and sub-object records of the paint
/// mesh, with the reactions of their panels (showing, hiding, solo and locking of faces).
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/containers/cList.h"
#include "framework/classes/cSurface.h"

class OneMaterial : public BaseClass {
public:
    /// The model material's surface, copied from the imported model.
    comms::cSurface Surface;
    _str Name;
    /// First texture map; a material with one counts as textured.
    _str TexName;
    /// The model material's second, fourth and third texture maps.
    _str Map2, Map4, Map3;
    void* Extra = nullptr;
    bool Visible = true;
    bool Locked = false;
    int TexSizeX = 0, TexSizeY = 0;
    int RTIndex = 0;
    /// Smoothing groups are built by angle.
    bool UseLimitAngle = false;
    /// Degrees, as stored and shown.
    float LimitAngle = 0;

    /// The smoothing angle in radians: the one place the stored degrees are converted.
    float LimitAngleRadians() const;
    /// Asks and deletes the material from the scene mesh.
    void DeleteElm();
    /// Reacts to a panel edit of `Visible` (Alt: solo) or `Locked`; returns true.
    bool OnChangeMember(BaseClass* member, void* data, void* extra, const char* name) override;

    /// The visibility set saved by a solo toggle (a null entry first).
    static comms::cList<OneMaterial*> TempList;

    REFLECTED_CLASS(OneMaterial) {
        BaseClass::InvisibleMode = true;
        REG_AUTO(Name);
        REG_DELIMITER("4");
        REG_MEMBER(_bool, Visible);
        REG_MEMBER(_bool, Locked);
        REG_METHOD_EX(DeleteElm, "&OneMaterial::DeleteElm", 0xFFFFFFFF);
        BaseClass::NoSaveMode = true;
        REG_AUTO_EX(Name, "", nullptr, 0xFFFFFFFF);
        BaseClass::InvisibleMode = true;
        REG_AUTO(TexName);
        BaseClass::InvisibleMode = true;
        REG_MEMBER(_bool, UseLimitAngle);
        BaseClass::InvisibleMode = true;
        REG_MEMBER(_float, LimitAngle);
        BaseClass::InvisibleMode = true;
        REG_MEMBER(_int, RTIndex);
    }
};

class OneSubObject : public BaseClass {
public:
    _str Name;
    bool Visible = true;
    bool Locked = false;

    /// Asks and deletes the sub-object from the scene mesh.
    void DeleteElm();
    bool OnChangeMember(BaseClass* member, void* data, void* extra, const char* name) override;

    static comms::cList<OneSubObject*> TempList;

    REFLECTED_CLASS(OneSubObject) {
        BaseClass::InvisibleMode = true;
        REG_AUTO(Name);
        REG_DELIMITER("4");
        REG_MEMBER(_bool, Visible);
        REG_MEMBER(_bool, Locked);
        REG_METHOD_EX(DeleteElm, "&OneSubObject::DeleteElm", 0xFFFFFFFF);
        BaseClass::NoSaveMode = true;
        REG_AUTO_EX(Name, "", nullptr, 0xFFFFFFFF);
    }
};
