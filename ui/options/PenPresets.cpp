// Pen presets: the records' member lists, capturing the brush into a record, applying a record
// as its flags say, and the presets list with its file.
#include "ui/options/PenPresets.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/TexturePattern.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRegistration.h"
#include "ui/options/OptionsFiles.h"
#include "ui/options/PenNames.h"
#include "ui/tools/BasicTool.h"

#include <cstdio>
#include <cstring>
#include <new>

int pidx = 1;

namespace {

// The fill tool, found by the name it is installed under (it lives above the options).
BasicTool* FillTool() { return BasicTool::GetTool("FillTool"); }

// Registered names of the matrix elements, in the order of `OnePreset::M`: element 6 is "M12",
// since 4 * 1 + 2 = 6.
const char* const kMatrixNames[16] = {"M00", "M01", "M02", "M03", "M10", "M11", "M12", "M13",
                                      "M20", "M21", "M22", "M23", "M30", "M31", "M32", "M33"};

const char* CurrentFolderName(ItemsFolder& folder) {
    const int current = folder.CurrentFolder;
    if (current < 0 || current >= folder.Folders.NValues || folder.Folders[current] == nullptr) return "";
    return folder.Folders[current]->GetText();
}

int TextureOfPen(int index) {
    if (index < 0 || index >= GeneralPen::Pens.NValues || GeneralPen::Pens[index] == nullptr) return -1;
    return GeneralPen::Pens[index]->PreviewTexture;
}

// The index is tested because it can be -1: `ActivatePreset` sets that while it replaces the
// shapes, and it stays if no stored name resolves.
BasicPenShape* CurrentShape() {
    const int index = GeneralPen::CurrentShape;
    return index >= 0 && index < GeneralPen::RadialShapes.NValues ? GeneralPen::RadialShapes[index] : nullptr;
}

// The factor is 1/255 and turns byte channels into the 0 to 1 range, so 128 becomes about 0.502.
// `CreatePreset` packs with the opposite factor.
comms::cVec4 UnpackColor(int color) { return DW2V4D(static_cast<unsigned>(color)) * 0.003921569f; }

} // namespace

// The current-tool, pen-settings and fill-pattern flags are not assigned here. Their member
// initialisers make them false in a new record, while a later reset keeps what they hold.
void PresetsSettings::Init() {
    StorePenShape = StoreStrip = StoreRadius = StoreDepth = StoreFocal = StoreSmooth = true;
    StoreColors = false;
    StoreOpacity = StoreSpecular = StoreSpeclOpacity = StoreMaterial = true;
}

// Works on the object behind `data`, not on `this`, so `data` must point to a `PresetsSettings`.
void PresetsSettings::reset_class(void* data) {
    static_cast<PresetsSettings*>(static_cast<BaseClass*>(data))->Init();
}

// Shared with `OneToolPreset`, which registers its tool name first. A new field of the preset must
// be added here to be saved with it.
void OnePreset::RegisterPresetMembers() {
    REG_MEMBER(_str, Name);
    REG_AUTO(RPens);
    REG_AUTO(Sets);
    REG_MEMBER(_str, MtlPreviewTexture);
    REG_MEMBER(_str, PensFolder);
    REG_MEMBER(_str, StripsFolder);
    REG_MEMBER(_str, MtlsFolder);
    REG_MEMBER(_str, ShapeName);
    REG_MEMBER(_str, StripName);
    REG_MEMBER(_str, BrushSettings);
    REG_MEMBER(_float, Radius);
    REG_MEMBER(_float, Depth);
    REG_MEMBER(_float, Focal);
    REG_MEMBER(_float, Falloff);
    REG_MEMBER(_float, Smooth);
    REG_MEMBER(_int, Color);
    REG_MEMBER(_int, Color2);
    REG_MEMBER(_float, Opacity);
    REG_MEMBER(_float, SpecOpacity);
    REG_MEMBER(_float, Specular);
    REG_MEMBER(_int, MtlIndex);
    REG_MEMBER(_int, MappingType);
    REG_MEMBER(_bool, IgnoreColor);
    for (int k = 0; k < 16; ++k) REG_MEMBER_EX(_float, M[k], kMatrixNames[k], nullptr, 0xFFFFFFFF);
    REG_MEMBER(_bool, EnableFillPattern);
    REG_MEMBER(_str, Filler);
}

void OneToolPreset::SetDefOptions() {
    PresetsSettings& s = Sets;
    s.StorePenShape = s.StoreStrip = s.StoreRadius = s.StoreDepth = s.StoreFocal = s.StoreSmooth = true;
    s.StoreColors = false;
    s.StoreOpacity = s.StoreSpecular = s.StoreSpeclOpacity = true;
    s.StoreMaterial = s.StoreFillPattern = false;
}

void PresetsManager::RegisterManagerMembers() {
    RegisterWithTemporary<OnePreset>();
    RegisterWithTemporary<OneToolPreset>();
    REG_AUTO(Presets);
}

void PresetsManager::CreatePreset(OnePreset& preset) {
    using P = GeneralPen;
    // The random pens are emptied first, because the loop appends and a reused record would
    // otherwise keep its old ones.
    preset.RPens.reset_class(&preset.RPens);
    for (int i = 0; i < P::SelectedShapes.NValues; ++i) {
        const int index = P::SelectedShapes[i];
        // A set entry outside the shapes list is skipped, so the record can hold fewer pens than
        // the set.
        if (index < 0 || index >= P::RadialShapes.NValues) continue;
        OneRandomPen* pen = new (std::nothrow) OneRandomPen;
        if (pen == nullptr) continue;
        GetShapeName(P::RadialShapes[index], pen->Name, true);
        pen->Preview = P::RadialShapes[index] != nullptr ? P::RadialShapes[index]->GetPreviewTextureBW() : -1;
        preset.RPens.Add(pen);
    }
    preset.PensFolder.Assign(CurrentFolderName(P::PFolder));
    preset.StripsFolder.Assign(CurrentFolderName(P::SFolder));
    preset.MtlsFolder.Assign(CurrentFolderName(P::MFolder));
    BasicPenShape* shape = CurrentShape();
    GetShapeName(shape, preset.ShapeName, true);
    GetShapeName(P::CurrentStripPtr, preset.StripName, false);
    preset.ShapePreview = shape != nullptr ? shape->GetPreviewTextureBW() : -1;
    // Strip 0 is the one `ActivateStrip` falls back to; it is given no preview.
    preset.StripPreview =
        P::CurrentStrip != 0 && P::CurrentStripPtr != nullptr ? P::CurrentStripPtr->GetPreviewTextureBW() : -1;
    preset.Radius = P::PenRadius;
    preset.Depth = P::DeepDegree;
    preset.Focal = P::FocalShift;
    preset.Falloff = P::Falloff;
    preset.Smooth = P::SmoothDegree;
    preset.Color = static_cast<int>(V4D2DW(P::Color * 255.0f));
    preset.Color2 = static_cast<int>(V4D2DW(P::Color2 * 255.0f));
    preset.Opacity = P::ColorOpacity;
    preset.Specular = P::SpecularDegree;
    preset.SpecOpacity = P::SpecularOpacity;
    // The flags come from the options and must be copied before the fill-pattern test below reads
    // them.
    preset.Sets = AppOptions::PresSets;
    preset.MtlIndex = P::CurrentPen;
    preset.MtlTexture = P::CurrentPenPtr != nullptr ? P::CurrentPenPtr->PreviewTexture : -1;
    // The texture's name is saved because the id is valid for the run only; `LoadPresets` turns
    // the name back into an id.
    const char* texture =
        preset.MtlTexture != -1 && IRS != nullptr ? IRS->GetTextureName(preset.MtlTexture) : nullptr;
    preset.MtlPreviewTexture.Assign(texture != nullptr ? texture : "");
    preset.MappingType = P::MappingType;
    preset.IgnoreColor = !P::EnableColor;
    std::memcpy(preset.M, TransMtl.M.m, sizeof(preset.M));
    // Cleared first, so a record captured again without the fill-pattern flag keeps no old text.
    preset.Filler.Assign("");
    if (preset.Sets.StoreFillPattern) {
        if (BasicTool* filler = FillTool()) {
            // The whole fill tool is saved as XML text inside one string member, which
            // `ActivatePreset` parses again.
            xmlQuote element;
            filler->Save(element, filler, nullptr);
            DString text;
            element.GetXMLSource(&text, 0);
            preset.Filler.Assign(text.GetText());
        }
    }
}

void PresetsManager::ActivatePreset(OnePreset& preset) {
    using P = GeneralPen;
    const PresetsSettings& s = preset.Sets;
    if (s.StoreRadius) P::PenRadius = preset.Radius;
    if (s.StoreDepth) {
        P::DeepDegree = preset.Depth;
        P::SmoothDegree = preset.Smooth;
    }
    if (s.StoreFocal) {
        P::FocalShift = preset.Focal;
        P::Falloff = preset.Falloff;
    }
    // Runs after the restore and whatever the flags say: with the focal control hidden, a stored
    // shift of 0.4 still ends as 0.
    if (!AppOptions::ShowFocalShift) P::FocalShift = 0;
    if (!AppOptions::ShowFalloff) P::Falloff = 0;
    if (s.StoreColors) {
        P::Color = UnpackColor(preset.Color);
        P::Color2 = UnpackColor(preset.Color2);
        P::EnableColor = !preset.IgnoreColor;
    }
    if (s.StoreOpacity) P::ColorOpacity = preset.Opacity;
    if (s.StoreSpecular) P::SpecularDegree = preset.Specular;
    if (s.StoreSpeclOpacity) P::SpecularOpacity = preset.SpecOpacity;
    if (s.StorePenShape) {
        P::DeactivateActivePens();
        P::SelectedShapes.Clear();
        // The folder is chosen before any name is resolved, so that names are looked up in the
        // list as it stands afterwards.
        P::PFolder.SetCurrentFolder(preset.PensFolder.GetText());
        // Without this, a preset naming the shape that was current, say "#3" while 3 is current,
        // would make `ActivatePen` return early and leave that shape deactivated.
        P::CurrentShape = -1;
        if (preset.RPens.NValues == 0) {
            ActivatePen(preset.ShapeName.GetText(), false);
        } else {
            // Each pen that resolves joins the set and stays active; the last of them ends up as
            // the current shape.
            for (int i = 0; i < preset.RPens.NValues; ++i) {
                if (preset.RPens[i] != nullptr) ActivatePen(preset.RPens[i]->Name.GetText(), true);
            }
        }
    }
    if (s.StoreStrip) {
        P::SFolder.SetCurrentFolder(preset.StripsFolder.GetText());
        ActivateStrip(preset.StripName.GetText());
    }
    if (s.StoreMaterial) {
        P::MFolder.SetCurrentFolder(preset.MtlsFolder.GetText());
        // The material may have moved in the list since saving, so its texture decides: a stored
        // index 5 becomes 8 if the first match is at 8. The record itself is changed. Without a
        // match the stored index stands.
        if (preset.MtlPreviewTexture.GetLength() != 0) {
            for (int i = 0; i < P::Pens.NValues; ++i) {
                if (P::Pens[i] != nullptr && P::Pens[i]->PreviewTexture == preset.MtlTexture) {
                    preset.MtlIndex = i;
                    break;
                }
            }
        }
        const int index = preset.MtlIndex;
        // A material that is already current is not activated again, but its transform and mapping
        // below are still restored.
        if (index >= 0 && index < P::Pens.NValues && index != P::CurrentPen && P::Pens[index] != nullptr) {
            if (P::CurrentPenPtr != nullptr) P::CurrentPenPtr->DeActivate();
            P::CurrentPen = index;
            P::CurrentPenPtr = P::Pens[index];
            P::CurrentPenPtr->Activate();
        }
        std::memcpy(TransMtl.M.m, preset.M, sizeof(preset.M));
        P::MappingType = preset.MappingType;
    }
    if (s.StoreFillPattern && preset.Filler.GetLength() != 0) {
        if (BasicTool* filler = FillTool()) {
            // Loading starts from the defaults, so settings from before the preset do not remain
            // where the text has no value.
            filler->reset_class(filler);
            // A damaged text leaves the tool at its defaults; the problems are not shown.
            const bool boxes = xmlQuote::ShowParseErrors;
            xmlQuote::ShowParseErrors = false;
            xmlQuote element;
            // Only a positive result counts as parsed; otherwise the tool is not loaded from the
            // element.
            if (element.Load(preset.Filler.GetText()) > 0) {
                ErrorPager problems;
                filler->Load(element, filler, &problems, nullptr);
            }
            xmlQuote::ShowParseErrors = boxes;
        }
    }
}

void PresetsManager::ActivatePreset(int index) {
    if (index < 0 || index >= Presets.NValues || Presets[index] == nullptr) return;
    ActivatePreset(*Presets[index]);
    // The record overload changes only the brush state; the panel is rebuilt here so that it is
    // made from the new values.
    BasicTool::RecreateInterface();
}

bool PresetsManager::AddPreset() {
    OnePreset* preset = new (std::nothrow) OnePreset;
    if (preset == nullptr) return false;
    char name[32];
    std::snprintf(name, sizeof(name), "Preset #%d", pidx++);
    preset->Name.Assign(name);
    CreatePreset(*preset);
    // Until the insert succeeds the preset belongs to this function, which must delete it on
    // failure. The number taken from `pidx` is used up either way.
    if (!Presets.Insert(0, preset)) {
        delete preset;
        return false;
    }
    preset->SetParent(&Presets);
    // A failed write returns false, yet the new preset stays in the list.
    return SavePresets("Presets.xml");
}

bool PresetsManager::SavePresets(const char* file) { return WriteToFile(file); }

void PresetsManager::LoadPresets(const char* file, bool replace) {
    // The class must be registered before the read below, which creates the presets by class name.
    RegisterWithTemporary<OnePreset>();
    DynArray<OnePreset*, 15> kept;
    if (replace) {
        reset_class(this);
    } else {
        // The listed presets are set aside as bare pointers while the file is read. This relies on
        // `Clear` dropping the pointers without deleting the objects, since they are added again
        // at the end.
        for (int i = 0; i < Presets.NValues; ++i) kept.Add(Presets[i]);
        Presets.Clear();
    }
    ReadOptionsFile(*this, file);
    for (int i = 0; i < Presets.NValues; ++i) {
        OnePreset* preset = Presets[i];
        if (preset == nullptr) continue;
        preset->ShapePreview = GetPenPreview(preset->ShapeName.GetText());
        preset->StripPreview = GetStripPreview(preset->StripName.GetText());
        // The texture of the pen at the stored index is the fallback; a saved texture name, looked
        // up next, replaces it.
        preset->MtlTexture = TextureOfPen(preset->MtlIndex);
        if (preset->MtlPreviewTexture.GetLength() != 0 && IRS != nullptr)
            preset->MtlTexture = IRS->GetTextureID(preset->MtlPreviewTexture.GetText(), false);
        for (int k = 0; k < preset->RPens.NValues; ++k) {
            if (preset->RPens[k] != nullptr) preset->RPens[k]->Preview = GetPenPreview(preset->RPens[k]->Name.GetText());
        }
    }
    // Added after the loop, so only the file's presets get new previews. Two listed presets and
    // three from the file give the file's at 0 to 2 and the old ones at 3 and 4.
    for (int i = 0; i < kept.NValues; ++i) Presets.Add(kept[i]);
}
