/// `CameraShortcut`: one stored view: the viewer's camera block, the free viewer's orbit state
/// and the material preset that stepping to it applies. Created by class name when the scene's
/// shortcut list is loaded.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/render/cViewer.h"
#include "ui/options/PenPresets.h"

class CameraShortcut : public BaseClass {
public:
    CameraShortcut() { Camera.OrthoZoom = 1; }

    /// The camera block; the viewport and the fields between the far plane and the
    /// orthographic flag are kept in memory only.
    comms::cViewerState Camera;
    float m_ToEye = 0;
    float m_OrthoScale = 0;
    comms::cVec3 m_Center = comms::cVec3::Zero;
    float m_CenterShiftX = 0, m_CenterShiftY = 0;
    bool m_Persp = false;
    OnePreset MtlPreset;

    REFLECTED_CLASS(CameraShortcut) {
        REG_MEMBER_EX(_float, Camera.Pos.x, "CS.Pos.x", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.Pos.y, "CS.Pos.y", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.Pos.z, "CS.Pos.z", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.Orient.x, "CS.Orient.x", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.Orient.y, "CS.Orient.y", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.Orient.z, "CS.Orient.z", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.Orient.w, "CS.Orient.w", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_bool, Camera.InfiniteFar, "CS.IsInfinite", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.FovDeg, "CS.Fov", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.zNear, "CS.Znear", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.zFar, "CS.Zfar", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_bool, Camera.Ortho, "CS.OrthoProj", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.OrthoZoom, "CS.OrthoScale", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Camera.OrthoDepth, "CS.OrthoZrange", nullptr, 0xFFFFFFFF);
        REG_MEMBER(_float, m_ToEye);
        REG_MEMBER(_float, m_OrthoScale);
        REG_MEMBER_EX(_float, m_Center.x, "m_Center.x", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, m_Center.y, "m_Center.y", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, m_Center.z, "m_Center.z", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, m_CenterShiftX, "m_CenterShift.x", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, m_CenterShiftY, "m_CenterShift.y", nullptr, 0xFFFFFFFF);
        REG_MEMBER(_bool, m_Persp);
        REG_AUTO(MtlPreset);
    }
};
