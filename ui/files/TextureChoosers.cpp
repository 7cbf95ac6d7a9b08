// The choosers of texture space, material and object, and the sub-patch settings box.
#include "ui/files/TextureChoosers.h"

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_index.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned kAll = 0xFFFFFFFF;
// The same bounds to which `SetupSubpatches` clamps the level.
CtrlISliderRange kLevels{0, 16};

// A chooser's list: the entries shown ("#" and the name, shown literally) and the index each
// entry selects (-2: all).
struct ChoiceList {
    // The two vectors run in parallel: `values[k]` belongs to `names[k]`, so whatever adds to one
    // must add to the other.
    std::vector<std::string> names;
    std::vector<int> values;

    void Add(const char* name, int value) {
        // A null name still makes an entry, so the positions after it do not shift.
        names.push_back(std::string("#") + (name != nullptr ? name : ""));
        values.push_back(value);
    }
    int Count() const { return int(names.size()); }
    // Fills the enumerator: entry k has the value k.
    void Publish(const char* enumName) const {
        Enumerator* e = ENUM.Get(enumName);
        if (e == nullptr) return;
        // Several choosers share one enumerator, so the entries of the previous list have to go
        // first.
        e->Clear();
        for (size_t k = 0; k < names.size(); ++k) e->Add(names[k].c_str(), unsigned(k));
    }
};

template <class T>
ChoiceList NamesOf(ClassArray<T>& records) {
    ChoiceList list;
    // An empty record is listed with an empty name instead of being skipped. Entry i thus stays
    // record i, which the object choosers rely on when they return the chosen position itself.
    for (int i = 0; i < records.NValues; ++i) list.Add(records[i] != nullptr ? records[i]->Name.GetText() : "", i);
    return list;
}

// The extra entry of "all" (`extra` a text id shown through the language).
void AddAll(ChoiceList& list, const char* extra) {
    // Pushed directly because `Add` would put "#" in front and the text id would be shown
    // literally. Being last, the entry leaves the positions of the real records unchanged.
    list.names.push_back(extra);
    list.values.push_back(-2);
}

// Shows the box with `chooser` as panel; true for OK.
bool Ask(const char* message, const char* title, BaseClass& chooser) {
    // The button set is filled on first use, by whichever chooser asks first.
    if (OkCancel.NValues == 0) InitStdButtons();
    return ShowModalMessageBox(TextManager::GetText(message), TextManager::GetText(title), OkCancel, 0, &chooser,
                               nullptr, nullptr) == 1;
}

// The entry's value; an index outside the list (a hostile panel answer) gives the last entry.
int ValueAt(const ChoiceList& list, int index) {
    // With no entries there is no last one to fall back on, so the answer is 0.
    if (list.Count() == 0) return 0;
    return list.values[size_t(index >= 0 && index < list.Count() ? index : list.Count() - 1)];
}

void SelectTexture(int value) {
    // `SelRTSize` is given no index, so the current texture has to be set before the call.
    PMS.CurrRT = value;
    PMS.SelRTSize();
}

ChoiceList TextureSpaces() {
    // Per-pixel painting lists the render targets, the other modes the UV sets; the choice ends up
    // in `CurrRT` either way.
    return PenInterface::DetectDP() ? NamesOf(PMS.RenderTargets) : NamesOf(PMS.UVSets);
}

// The UV set choosers' common steps; `lastByDefault` resets a remembered index beyond the list
// to the last entry (else the first).
bool ChooseTextureSpace(SelUV& chooser, bool lastByDefault, const char* extra, const char* message,
                        const char* title) {
    PMS.SetDefaultCurrMtl();
    ChoiceList list = TextureSpaces();
    list.Publish("UVLIST");
    PMS.CurrMtl = -2;
    // With at most one entry there is nothing to ask. This comes before the "all" entry is added,
    // so "all" is not offered for a single texture space.
    if (list.Count() <= 1) {
        SelectTexture(ValueAt(list, 0));
        return true;
    }
    // Checked before "all" is added, so a remembered "all" counts as out of range. With three sets
    // "all" is index 3; on the next call 3 >= 3 resets it to 2, or to 0 when the first entry is
    // the default.
    if (chooser.UVSET < 0 || chooser.UVSET >= list.Count()) chooser.UVSET = lastByDefault ? list.Count() - 1 : 0;
    if (extra != nullptr) {
        AddAll(list, extra);
        // Published again because the first list lacks the added entry.
        list.Publish("UVLIST");
    }
    if (!Ask(message, title, chooser)) return false;
    // Translates the position into a value: with three sets, position 1 selects 1 and position 3,
    // "all", selects -2.
    SelectTexture(ValueAt(list, chooser.UVSET));
    return true;
}

// The material choosers that set the current material.
bool ChooseCurrentMaterial(SelMtl& chooser, bool lastByDefault, const char* extra, const char* message,
                           const char* title) {
    PMS.SetDefaultCurrMtl();
    ChoiceList list = NamesOf(PMS.Materials);
    if (list.Count() <= 1) {
        // Chosen without a question, and also when the mesh has no materials.
        PMS.CurrMtl = 0;
        return true;
    }
    // As with the UV sets, the check precedes the "all" entry, so "all" is not preselected the
    // next time.
    if (chooser.MATERIAL < 0 || chooser.MATERIAL >= list.Count())
        chooser.MATERIAL = lastByDefault ? list.Count() - 1 : 0;
    if (extra != nullptr) AddAll(list, extra);
    // Published once, after the optional entry, since the box shows what the enumerator holds.
    list.Publish("MTLLIST");
    if (!Ask(message, title, chooser)) return false;
    PMS.CurrMtl = ValueAt(list, chooser.MATERIAL);
    return true;
}

} // namespace

// The member is shown through the named enumerator, so a chooser has to publish its list before it
// opens the box.
void SelUV::RegisterMemberList() { REG_ENUM_EX(_index, UVSET, "UVSET", "UVLIST", kAll); }
void SelMtl::RegisterMemberList() { REG_ENUM_EX(_index, MATERIAL, "MATERIAL", "MTLLIST", kAll); }
void SelObj::RegisterMemberList() { REG_ENUM_EX(_index, OBJECT, "OBJECT", "OBJSLIST", kAll); }

// The last argument is a bit mask matched against `GetClassMask`: 4 is the switch for undivided
// polygons, 1 the normal map switch, 2 the level. The name carries all bits and shows in every
// mode.
void OnePatchInfo::RegisterMemberList() {
    REG_DELIMITER("D");
    BaseClass::ReadOnlyMode = true;
    REG_AUTO_EX(UVSetName, "UVSetName", nullptr, kAll);
    REG_MEMBER_EX(_bool, ShowPolygonesAsIs, "ShowPolygonesAsIs", nullptr, 4);
    REG_MEMBER_EX(_bool, DontUseNormalmapForRender, "DontUseNormalmapForRender", nullptr, 1);
    REG_MEMBER_EX(CtrlISlider, SubpatchLevel, "SubpatchLevel", &kLevels, 2);
}

unsigned OnePatchInfo::GetClassMask() {
    if (PenInterface::DetectDP()) return 2;
    // 5 is 4 + 1, the polygon switch with the normal map switch; 6 is 4 + 2, the polygon switch
    // with the level. Toggling the switch therefore swaps the other control.
    return ShowPolygonesAsIs ? 5 : 6;
}

bool PenInterface::SelectCurrentUVSet(bool offerAll) {
    // Each command has a static chooser of its own, so the export choice and the import choice are
    // remembered apart.
    static SelUV chooser;
    return ChooseTextureSpace(chooser, true, offerAll ? "SAVEALL" : nullptr, "SEL_UVSET_TO_EXPORT", "SEL_UVSET_HEADER");
}

// The parameter is ignored: an import goes into one UV set, and "all" is not offered.
bool PenInterface::SelectCurrentUVSetToImport(bool) {
    static SelUV chooser;
    return ChooseTextureSpace(chooser, false, nullptr, "SEL_UVSET_TO_IMPORT", "SEL_UVSET_IMPORT_HEADER");
}

// Returns the object's index, or -1 when the box is not confirmed. A single object is returned as
// 0 without asking.
int PenInterface::SelectSomeObject(const char* title) {
    static SelObj chooser;
    const ChoiceList list = NamesOf(PMS.SubObjects);
    list.Publish("OBJSLIST");
    if (list.Count() == 1) return 0;
    if (OkCancel.NValues == 0) InitStdButtons();
    const bool ok = ShowModalMessageBox(TextManager::GetText("SEL_OBJ"), TextManager::GetText(title != nullptr ? title : ""),
                                        OkCancel, 0, &chooser, nullptr, nullptr) == 1;
    return ok ? chooser.OBJECT : -1;
}

bool PenInterface::SelectCurrentMaterialToImport(bool offerAll) {
    static SelMtl chooser;
    // Imports start at the first material, while the export chooser below starts at the last.
    return ChooseCurrentMaterial(chooser, false, offerAll ? "LOADALL" : nullptr, "SEL_MTL_TO_IMPORT",
                                 "SEL_MTL_IMPORT_HEADER");
}

bool PenInterface::SelectCurrentMaterial() {
    static SelMtl chooser;
    // "All" is offered for materials only while there is at most one texture.
    const bool fewTextures = PMS.RenderTargets.NValues <= 1;
    return ChooseCurrentMaterial(chooser, true, fewTextures ? "SAVEALL" : nullptr, "SEL_MTL_TO_EXPORT",
                                 "SEL_MTL_HEADER");
}

// Hands the choice to the caller and leaves `PMS.CurrMtl` alone. It asks even for a single
// material, and a cancel returns 0 with `material` unchanged.
int PenInterface::SelectMaterial(int& material) {
    static SelMtl chooser;
    const ChoiceList list = NamesOf(PMS.Materials);
    list.Publish("MTLLIST");
    if (chooser.MATERIAL < 0 || chooser.MATERIAL >= list.Count()) chooser.MATERIAL = list.Count() - 1;
    if (!Ask("SEL_MTL", "SEL_MTL_HEADER", chooser)) return 0;
    material = ValueAt(list, chooser.MATERIAL);
    return 1;
}

// Like `SelectMaterial`, but returns the index itself, with -1 for an empty list as well as for a
// cancel.
int PenInterface::SelectSomeMaterial(const char* caption) {
    // The last choice stays preselected between dialogs.
    static SelMtl chooser;
    const ChoiceList list = NamesOf(PMS.Materials);
    list.Publish("MTLLIST");
    if (list.Count() == 0) return -1;
    if (chooser.MATERIAL < 0 || chooser.MATERIAL >= list.Count()) chooser.MATERIAL = list.Count() - 1;
    if (!Ask("SEL_MTL", caption != nullptr ? caption : "", chooser)) return -1;
    return ValueAt(list, chooser.MATERIAL);
}

int PenInterface::SelectObject(int& object) {
    static SelObj chooser;
    // Set first, so that a cancelled box leaves -1 and not the caller's old value.
    object = -1;
    const ChoiceList list = NamesOf(PMS.SubObjects);
    list.Publish("OBJSLIST");
    if (list.Count() == 1) {
        object = 0;
        return 1;
    }
    if (!Ask("SEL_OBJ", "SEL_OBJ_HEADER", chooser)) return 0;
    object = chooser.OBJECT;
    return 1;
}

bool PenInterface::SetupSubpatches() {
    // The box edits copies, so the render targets keep their settings until OK. Entry i describes
    // target i, and the loop that writes back depends on that order.
    ClassArray<OnePatchInfo> entries;
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
        const MRenderTarget* rt = PMS.RenderTargets[i];
        auto* entry = new OnePatchInfo;
        entry->UVSetName.Assign(rt->Name.GetText());
        entry->SubpatchLevel = rt->SubPatchLevel;
        entry->ShowPolygonesAsIs = rt->DrawMicrovertices;
        entry->DontUseNormalmapForRender = rt->SkipNormalmap;
        entries.Add(entry);
    }
    if (Ask("SUBPATCH_INFO", "AdjustSubpatching", entries)) {
        for (int i = 0; i < PMS.RenderTargets.NValues && i < entries.NValues; ++i) {
            MRenderTarget& rt = *PMS.RenderTargets[i];
            const OnePatchInfo& e = *entries[i];
            const int level = e.SubpatchLevel < 0 ? 0 : e.SubpatchLevel > 16 ? 16 : e.SubpatchLevel;
            // An unchanged texture is skipped, which spares its faces from being invalidated.
            if (rt.SubPatchLevel == level && rt.DrawMicrovertices == e.ShowPolygonesAsIs &&
                rt.SkipNormalmap == e.DontUseNormalmapForRender)
                continue;
            rt.SubPatchLevel = level;
            rt.DrawMicrovertices = e.ShowPolygonesAsIs;
            rt.SkipNormalmap = e.DontUseNormalmapForRender;
            // Only faces that use this texture are marked; the meshes are then made once, after
            // all textures are done.
            for (int f = 0; f < PMS.Faces.NValues; ++f)
                if (PMS.Faces[f].RTIdx == i) PMS.InvalidateFaceGeometry(unsigned(f), true, true);
        }
    }
    // Runs after OK and after a cancel alike.
    PMS.CreateMeshes();
    return false;
}
