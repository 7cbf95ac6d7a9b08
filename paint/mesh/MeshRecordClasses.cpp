// The reactions of the paint mesh's reflected records: material and sub-object visibility,
// solo and locking, UV-set material lists, layer edits, the "MTLTYPE" enumerator and the
// registration of the classes.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/MeshInCell.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "framework/platform/KeyState.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/ObjBrowser.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

using H = PaintMeshHooks;

// The search compares addresses, not contents, and gives the first match or -1, which the callers
// take to mean that the record is not in the list.
template <class T>
int IndexIn(ClassArray<T>& list, const T* record) {
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] == record) return i;
    }
    return -1;
}

// An index outside the list gives null instead of a read past its end. This is how a face's "none"
// index 0xFFFF (65535) comes out as no record, as long as the list is shorter than that.
template <class T>
T* At(ClassArray<T>& list, int index) {
    return index >= 0 && index < list.NValues ? list[index] : nullptr;
}

// A face without a material record counts as unlocked, so only an existing record can block
// editing.
bool MaterialLocked(PolyMesh& m, const OneFace& f) {
    const OneMaterial* mtl = At(m.Materials, f.MtlIdx);
    return mtl != nullptr && mtl->Locked;
}

bool ObjectLocked(PolyMesh& m, const OneFace& f) {
    const OneSubObject* obj = At(m.SubObjects, f.ObjIdx);
    return obj != nullptr && obj->Locked;
}

// Either lock is enough to block the face; unlocking its material does not free it while its
// sub-object is still locked.
bool Editable(PolyMesh& m, const OneFace& f) { return !MaterialLocked(m, f) && !ObjectLocked(m, f); }

// The solo toggle of one record of a list: a second toggle restores the saved visibility.
template <class T>
void Solo(ClassArray<T>& list, T* self) {
    // The record is shown before the visibility is saved, so it is part of the saved set and
    // reappears on restore even if it was hidden before.
    self->Visible = true;
    comms::cList<T*>& saved = T::TempList;
    // A non-empty saved list means solo is active, whichever record started it. With A and C
    // visible and B hidden, solo on C saves A and C and shows only C; the next toggle on any of
    // the three shows A and C again. Records added in between are not in the saved list and end up
    // hidden.
    if (saved.Count() > 0) {
        for (int i = 0; i < list.NValues; ++i) {
            bool listed = false;
            for (int k = 0; k < saved.Count(); ++k) listed = listed || saved[k] == list[i];
            list[i]->Visible = listed;
        }
        saved.SetCount(0);
        return;
    }
    saved.Add(nullptr);
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i]->Visible) saved.Add(list[i]);
    }
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] != self) list[i]->Visible = false;
    }
}

// The panel reaction shared by materials and sub-objects; `indexOf` reads a face's index.
template <class T>
bool ReactToEdit(ClassArray<T>& list, T* self, const char* name, int (*indexOf)(const OneFace&)) {
    // The faces come from the mesh behind CPMS, so `list` has to be a list of that same mesh for
    // the indices to match.
    PolyMesh& m = *CPMS;
    const int k = IndexIn(list, self);
    if (k < 0) return true;
    // Any other member, or an unnamed change, can affect only the editability of this record's own
    // faces, so the render meshes are left alone.
    if (name == nullptr || std::strcmp(name, "Visible") != 0) {
        for (int i = 0; i < m.Faces.NValues; ++i) {
            OneFace& f = m.Faces[i];
            if (indexOf(f) == k) f.Editable = Editable(m, f);
        }
        return true;
    }
    if (_ALT()) Solo(list, self);
    // All faces are revisited, not just those of this record, because Solo may have changed the
    // visibility of every other record in the list.
    for (int i = 0; i < m.Faces.NValues; ++i) {
        OneFace& f = m.Faces[i];
        const T* owner = At(list, indexOf(f));
        f.Visible = owner == nullptr || owner->Visible;
        f.Editable = Editable(m, f);
    }
    RebuildMeshes(m);
    return true;
}

int MaterialOf(const OneFace& f) { return f.MtlIdx; }
int ObjectOf(const OneFace& f) { return f.ObjIdx; }

template <class T>
void RegisterPrototype() {
    // The prototype exists only for the duration of the registration call, so nothing may hold on
    // to its address afterwards. If the allocation fails, the class stays unregistered.
    T* prototype = new (std::nothrow) T;
    if (prototype == nullptr) return;
    reg_class(prototype, nullptr);
    delete prototype;
}

} // namespace

// Every cell mesh is invalidated before the hook runs, so the hook finds them all marked. Without
// a hook, only the marks and GeoChanged are left behind.
void RebuildMeshes(PolyMesh& m) {
    hash_context ctx;
    m.CellMeshes.start_scan(ctx);
    while (MeshInCell** mesh = m.CellMeshes.next(ctx)) {
        if (*mesh != nullptr) (*mesh)->Invalidate();
    }
    PolyMesh::GeoChanged = true;
    if (H::CreateMeshes != nullptr) H::CreateMeshes(m);
}

// LimitAngle is held in degrees: 90 gives about 1.5708.
float OneMaterial::LimitAngleRadians() const { return LimitAngle * float(M_PI / 180.0); }

bool OneMaterial::OnChangeMember(BaseClass*, void*, void*, const char* name) {
    return ReactToEdit(CPMS->Materials, this, name, MaterialOf);
}

bool OneSubObject::OnChangeMember(BaseClass*, void*, void*, const char* name) {
    return ReactToEdit(CPMS->SubObjects, this, name, ObjectOf);
}

// The index is looked up first, so a record that is not in PMS returns without asking the user.
// After DeleteMtl no member of this record is touched, as it may be gone; the list hook runs last
// and sees the shortened list.
void OneMaterial::DeleteElm() {
    const int k = IndexIn(PMS.Materials, this);
    if (k < 0 || !Ask("NOT_UNDOABLE", "DELETE_MATERIAL")) return;
    PMS.DeleteMtl(k);
    if (H::OnChangeMtlList != nullptr) H::OnChangeMtlList();
}

void OneSubObject::DeleteElm() {
    const int k = IndexIn(PMS.SubObjects, this);
    if (k < 0 || !Ask("NOT_UNDOABLE", "DELETE_OBJECT")) return;
    PMS.DeleteObj(k);
    if (H::OnChangeObjList != nullptr) H::OnChangeObjList();
}

// Returns the number of entries after the call. An unchanged count therefore tells the caller that
// the allocation failed; a new entry starts on material 0.
int RTUVSet::AddMaterial() {
    OneMtlInUVSet* entry = new (std::nothrow) OneMtlInUVSet;
    if (entry == nullptr) return MtlsList.NValues;
    entry->MtlIndex = 0;
    MtlsList.Add(entry);
    return MtlsList.NValues;
}

void RTUVSet::BoundNames(ClassArray<RTUVSet>& sets) {
    for (int i = 0; i < sets.NValues; ++i)
        if (sets[i] != nullptr) sets[i]->Name.Limit(kUVSetNameLength);
}

// The entry finds its list through its parent, and does nothing if the parent is of another type
// or no longer holds it. The removal comes last because the entry may not survive it.
void OneMtlInUVSet::DeleteUVMtl() {
    auto* list = dynamic_cast<ClassArray<OneMtlInUVSet>*>(GetParent());
    if (list == nullptr) return;
    const int k = IndexIn(*list, this);
    if (k >= 0) list->DelElement(k);
}

bool OneLayerInfo::OnChangeMember(BaseClass*, void*, void*, const char* name) {
    // A rename does not alter how the layer looks, so it skips the invalidation; an unnamed change
    // is treated as one that might.
    if ((name == nullptr || std::strcmp(name, "Name") != 0) && H::InvalidateLayer != nullptr) H::InvalidateLayer(LayerID);
    return false;
}

// Neutral is not zero for every field: both transparencies go to 1 and LinkedLayer to -1.
void OneLayerInfo::SetEffectsToZero() {
    Visible = true;
    LockTransparency = false;
    ColorOp = 0;
    DepthTransparency = 1.0f;
    ColorTransparency = 1.0f;
    EmbossPower = 0;
    Contrast = 0;
    Brightness = 0;
    SpecContrast = 0;
    SpecBrightness = 0;
    LinkedLayer = -1;
    InverseLinkage = false;
}

void PolyMesh::RefineObjectsVisibility() {
    PolyMesh& m = *CPMS;
    for (int i = 0; i < m.Faces.NValues; ++i) {
        OneFace& f = m.Faces[i];
        const OneMaterial* mtl = At(m.Materials, f.MtlIdx);
        const OneSubObject* obj = At(m.SubObjects, f.ObjIdx);
        // Both owners must be visible, and a missing owner does not hide the face. Editable is
        // left as it was.
        f.Visible = (mtl == nullptr || mtl->Visible) && (obj == nullptr || obj->Visible);
    }
    RebuildMeshes(m);
}

// Picks the first material that has a texture name. Index 0 remains when none has one, even if the
// list is empty, so callers cannot take CurrMtl as proof that a material exists.
void PolyMesh::SetDefaultCurrMtl() {
    CurrMtl = 0;
    for (int i = 0; i < Materials.NValues; ++i) {
        if (Materials[i] != nullptr && Materials[i]->TexName.GetText()[0] != 0) {
            CurrMtl = i;
            break;
        }
    }
    CurrRT = -2;
}

void CreateMTLEnum(PolyMesh* mesh) {
    Enumerator* e = ENUM.Get("MTLTYPE");
    if (e == nullptr || mesh == nullptr) return;
    // Emptying the enumerator first keeps repeated calls from piling up old entries.
    e->Clear();
    for (int k = 0; k < mesh->Materials.NValues; ++k) {
        DString text("#");
        // A null record still gets a bare "#" entry, so each value stays equal to its material
        // index: "Skin", null, "Cloth" become "#Skin" 0, "#" 1 and "#Cloth" 2.
        if (mesh->Materials[k] != nullptr) text.Add(mesh->Materials[k]->Name.GetText());
        e->Add(text.GetText(), unsigned(k));
    }
}

void InitClassList() {
    RegisterPrototype<CtrlFSlider>();
    RegisterPrototype<CtrlISlider>();
    RegisterPrototype<OneMaterial>();
    RegisterPrototype<OneSubObject>();
    RegisterPrototype<OneLayerInfo>();
    RegisterPrototype<MRenderTarget>();
    RegisterPrototype<OneMtlInUVSet>();
    RegisterPrototype<RTUVSet>();
    RegisterPrototype<ObjBrowser>();
}
