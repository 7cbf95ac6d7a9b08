/// `cClassServices<...>::Install()` fills `cClassHooks` from the program's renderer, file
/// service, image class, clock and format names, and `cTransformGizmos<...>` shows a transform's
/// gizmos on the widget layers. Both are templates over those classes, which are built above
/// this library; the program names them once at start-up.
#pragma once

#include "framework/classes/cClassHooks.h"
#include "framework/classes/cMaterialImportWith.h"

#include <type_traits>

namespace comms {

/// An int that converts to whichever enumeration the called function takes.
struct cAnyEnum {
    int Value;
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    operator E() const {
        return static_cast<E>(Value);
    }
};

template <class Render, class IO, class Image, class Timer, class FormatNames>
struct cClassServices {
    static void Install() {
        cClassHooks::GetSamplerStateID = [](int filter, int s, int t, int r) {
            if (Render::GetInstance() == nullptr) return -1;
            return Render::GetSamplerStateID(cAnyEnum{filter}, cAnyEnum{s}, cAnyEnum{t}, cAnyEnum{r});
        };
        cClassHooks::AddTextureFile = [](const char* path, int samplerState) {
            return Render::GetInstance() != nullptr ? Render::AddTexture(path, samplerState) : -1;
        };
        cClassHooks::AddTextureImage = [](const char* path, int samplerState) {
            Image image;
            if (Render::GetInstance() == nullptr || !IO::LoadImage(path, &image)) return -1;
            return Render::AddTexture(image, samplerState);
        };
        cClassHooks::FreeTexture = [](int texture) { Render::FreeTexture(texture); };
        cClassHooks::GetTextureInfo = [](int texture, cTextureInfo* info) {
            if (Render::GetInstance() == nullptr) return false;
            info->Width = Render::GetTextureWidth(texture);
            info->Height = Render::GetTextureHeight(texture);
            info->Depth = Render::GetTextureDepth(texture);
            info->MipMapCount = Render::GetTextureMipMapCount(texture);
            info->Format = FormatNames::ToString(Render::GetTextureFormat(texture));
            return true;
        };
        cClassHooks::GetTimeSec = [] { return static_cast<float>(Timer::GetTimeSec()); };
        cClassHooks::Import = cMaterial_ImportWith<Image, IO>;
    }
};

/// Each gizmo goes on widget layer 1 and is destroyed when freed.
template <class Widgets, class MoveTool, class RotateTool, class ScaleTool>
class cTransformGizmos : public cTransformGizmoHost {
public:
    cMoveTool* AddMove(cAngles* rotate, cVec3* translate) override {
        return Added(new MoveTool(rotate, translate, cAnyEnum{0}));
    }
    cRotateTool* AddRotate(cAngles* rotate, cVec3* translate) override {
        return Added(new RotateTool(rotate, translate, cAnyEnum{0}));
    }
    cScaleTool* AddScale(cVec3* scale, cAngles* rotate, cVec3* translate) override {
        return Added(new ScaleTool(scale, rotate, translate));
    }
    // The casts name the gizmo classes through the template, where they are complete.
    void Free(cMoveTool* gizmo) override { Widgets::FreeWidget(static_cast<MoveTool*>(gizmo), true); }
    void Free(cRotateTool* gizmo) override { Widgets::FreeWidget(static_cast<RotateTool*>(gizmo), true); }
    void Free(cScaleTool* gizmo) override { Widgets::FreeWidget(static_cast<ScaleTool*>(gizmo), true); }
    // The gizmos draw alike in every mode, so the combined-mode flag changes nothing yet.
    void Update(cMoveTool* gizmo, int space, const cMat4& parent, const cMat4& inverse, bool) override {
        Place(static_cast<MoveTool*>(gizmo), space, parent, inverse);
    }
    void Update(cRotateTool* gizmo, int space, const cMat4& parent, const cMat4& inverse, bool) override {
        Place(static_cast<RotateTool*>(gizmo), space, parent, inverse);
    }
    void Update(cScaleTool* gizmo, const cMat4& parent, bool) override {
        static_cast<ScaleTool*>(gizmo)->SetParent(parent);
    }

private:
    template <class Gizmo>
    static void Place(Gizmo* gizmo, int space, const cMat4& parent, const cMat4& inverse) {
        gizmo->SetSpace(cAnyEnum{space});
        gizmo->SetParent(parent, inverse);
    }
    template <class Gizmo>
    static Gizmo* Added(Gizmo* gizmo) {
        if (gizmo != nullptr) Widgets::AddWidget(gizmo, 1);
        return gizmo;
    }
};

} // namespace comms
