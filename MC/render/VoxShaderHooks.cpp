/*
 * Translates a layer's shader settings to and from two outside forms: the name and XML text of a
 * layer record, and the plain list the colour estimator reads. Reading leaves a layer without a
 * parameter set as it is, while SetLayerShader makes one. When a record is loaded the shader is
 * assigned first, because that fills the list from the shader's variables file; the stored text is
 * then loaded in its place.
 */
#include "MC/render/VoxShaderHooks.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "ui/tools/SceneFileHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/volume/ShaderEstimator.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/cLog.h"

namespace {

constexpr const char* kDefaultShader = "mcubes";

} // namespace

void GetLayerShader(VolumeObject& volume, DString& name, DString& xml) {
    VoxShaderParams* p = volume.ShaderParams;
    name.Assign(p != nullptr && p->Name.GetLength() > 0 ? p->Name.GetText() : kDefaultShader);
    xml.Assign("");
    if (p == nullptr || p->ExParams.NValues == 0) return;
    xmlQuote element;
    element.SetQuoteName(p->GetClassName());
    p->Save(element, p);
    element.GetXMLSource(&xml, 0);
}

void SetLayerShader(VolumeObject& volume, const char* name, const char* xml) {
    VoxShaderParams* p = ShaderParamsOf(volume);
    if (!IsValidShaderName(name)) {
        static bool reported = false;
        if (!reported) {
            comms::cLog::Warning("A volume record of %s names the shader \"%s\", which is refused; the layer keeps its shader",
                                 LoadedSceneName(), name != nullptr ? name : "");
            reported = true;
        }
        // Only a set that has no shader name yet gets the default; an existing layer is left
        // untouched.
        if (p->Name.GetLength() == 0) p->AssignShader(kDefaultShader);
        return;
    }
    p->AssignShader(name);
    if (xml == nullptr || *xml == 0) return;
    xmlQuote element;
    if (element.Load(xml) <= 0) {
        comms::cLog::Warning("The parameters of the shader \"%s\" in a volume record of %s are damaged and were not read",
                             name, LoadedSceneName());
        return;
    }
    ClassArray<ExShaderParam> kept;
    // The list is emptied before loading, so this copy brings the assigned values back if Load
    // fails.
    p->ExParams.Copy(&kept, false);
    p->reset_class(p);
    if (!p->Load(element, p, nullptr)) {
        p->ExParams.reset_class(&p->ExParams);
        kept.Copy(&p->ExParams, false);
    }
    // TextureIndex is not a registered member, so the loaded entries have to be numbered again.
    p->EnumTextures();
}

static_assert(ShaderParamEntry::Method == ExShaderParam::kMethod, "the estimator's kind of the \"method\" type");

void ReadLayerShaderParams(const VolumeObject& volume, ShaderParamList& out) {
    out = ShaderParamList();
    const VoxShaderParams* p = volume.ShaderParams;
    if (p == nullptr) return;
    out.ShaderFile = p->Name.GetText();
    for (int i = 0; i < p->ExParams.NValues; ++i) {
        const ExShaderParam* e = p->ExParams[i];
        // Null entries are dropped, so positions in Params can differ from those in ExParams.
        if (e == nullptr) continue;
        ShaderParamEntry entry;
        entry.ID = e->ID.GetText();
        entry.ShortName = e->ShortName.GetText();
        entry.Type = static_cast<int>(e->Type);
        // A define is on or off like a switch; the other kinds give their first value.
        float unused[4];
        // For "float4" this is X, not a colour channel; the colour itself travels in Color.
        entry.Value = e->Type == ExShaderParam::kDefine ? (e->Flag ? 1.0f : 0.0f) : e->Value4(unused);
        entry.Color = e->Color;
        out.Params.push_back(entry);
    }
}
