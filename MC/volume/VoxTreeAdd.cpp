// Adding volumes to the volume list and layers to the tree, unique layer names, the relinking of
// a just-read tree to the volume list, and the panel indentation of a layer's rows.
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMath.h"
#include "framework/platform/cTimer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

UnlimitedBitset PostSwizzle;

namespace {

VolumeObject* LastVolume() { return CurVTree->NValues > 0 ? (*CurVTree)[CurVTree->NValues - 1] : nullptr; }

// Gives the layer a new volume made with its own matrix and `name`.
void AttachNewVolume(VoxTreeBranch* l, const char* name) {
    l->VobID = static_cast<int>(CurVTree->AddSpace(l->GetMatrix(), name));
    l->Volume = l->VobID != 0 ? LastVolume() : nullptr;
}

// A new child starts in its parent volume's space when that transform maps the unit y point
// back onto itself: a well-formed matrix with its stored inverse.
void InheritTransform(const VoxTreeBranch& parent, VoxTreeBranch* child) {
    const VolumeObject* v = parent.Volume;
    if (v == nullptr) return;
    comms::cVec3 q(0, 1, 0);
    q.TransformCoordinate(v->Transform);
    q.TransformCoordinate(v->InvTransform);
    const double y = q.y;
    const float sq = q.LengthSq();
    const float length = sq * FastInvSqrt(sq);
    if (y > 0.9 && y < 1.1 && length < 1.1f) {
        std::memcpy(child->Tr, v->Transform.m, sizeof(child->Tr));
        child->InvM = v->InvTransform;
    }
}

// A layer of `parent` as every add makes it, before its matrix and volume.
VoxTreeBranch* NewChildOf(VoxTreeBranch* parent) {
    VoxTreeBranch* l = new VoxTreeBranch;
    l->Level = parent->Level + 1;
    l->Parent = parent;
    l->Tr2 = comms::cMat4::Identity;
    return l;
}

// Points the layer at the volume and gives the volume the layer's cache state.
void Bind(VoxTreeBranch* l, VolumeObject* v) {
    l->Volume = v;
    v->InCache = l->InCache;
    v->CacheFileName.Assign(l->CacheName.GetText());
    l->DestroyPending = false;
}

} // namespace

unsigned int VOTree::AddSpace(comms::cMat4 m, const char* name) {
    VolumeObject* v = new VolumeObject;
    if (LayerTreeHooks::SetShader != nullptr) LayerTreeHooks::SetShader(*v, "mcubes", "");
    v->Name.Assign(name != nullptr ? name : "");
    const double r = comms::cMath::Rand01();
    const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(v));
    const auto now = static_cast<std::uint32_t>(static_cast<std::int64_t>(comms::cTimer::GetTimeMs()));
    v->ID = static_cast<std::uint32_t>(std::floor(r * 32768 + 0 + 0.5)) + address + now;
    v->SetTransform(m);
    if (Add(v) < 0) return 0;  // the list deleted the volume
    AssignVO(v);
    return v->ID;
}

void VOTree::DelSpace(int id) {
    for (int i = 0; i < NValues; ++i) {
        VolumeObject* v = (*this)[i];
        if (v != nullptr && static_cast<int>(v->ID) == id) {
            Remove(v);
            return;
        }
    }
}

VoxTreeBranch* VoxTreeBranch::Add(const comms::cMat4& m, const char* name) {
    Volume_Undo::Drop();
    VoxTreeBranch* l = NewChildOf(this);
    l->SetMatrix(m);
    if (name != nullptr) l->Name.Assign(name);
    AttachNewVolume(l, l->Name.GetText());
    return ChildObjects.Add(l) >= 0 ? l : nullptr;
}

VoxTreeBranch* VoxTreeBranch::Add() { return Add(comms::cMat4::Identity, nullptr); }

int VoxTreeBranch::Add1() {
    Add();
    return 0;
}

VoxTreeBranch* VoxTreeBranch::Add(const char* name, bool reuse, const comms::cMat4* m) {
    if (reuse && name != nullptr) {
        for (int i = 0; i < ChildObjects.NValues; ++i) {
            VoxTreeBranch* c = ChildObjects[i];
            if (c != nullptr && std::strcmp(c->Name.GetText(), name) == 0) return c;
        }
    }
    VoxTreeBranch* l = NewChildOf(this);
    if (m != nullptr) {
        l->SetMatrix(*m);
    } else {
        l->SetMatrix(comms::cMat4::Identity);
        InheritTransform(*this, l);
    }
    AttachNewVolume(l, l->Name.GetText());
    if (ChildObjects.Add(l) < 0) return nullptr;
    if (name != nullptr) {
        l->Name.Assign(name);
        if (l->Volume != nullptr) l->Volume->Name.Assign(name);
    }
    return l;
}

VoxTreeBranch* VoxTreeBranch::Insert(int index) {
    // Checked first: a layer that cannot be placed would be lost with its new volume.
    if (index < 0 || index > ChildObjects.NValues) return nullptr;
    VoxTreeBranch* l = NewChildOf(this);
    l->SetMatrix(comms::cMat4::Identity);
    InheritTransform(*this, l);
    AttachNewVolume(l, l->Name.GetText());
    if (!ChildObjects.Insert(index, l)) {
        delete l;
        return nullptr;
    }
    l->SetParent(&ChildObjects);
    return l;
}

void AddNewVolume() {
    VoxTreeBranch* current = VoxTreeBranch::Current();
    if (current == nullptr || current->Volume == nullptr) return;
    Volume_Undo::Drop();
    int index = 0;
    if (VoxTreeBranch* parent = FindParent(&RootVTree, current, index)) parent->Insert(index + 1);
}

VoxTreeBranch* VoxTreeBranch::CreateUniqSpace(bool fromSelf, const char* suffix) {
    const std::string tail = suffix != nullptr ? suffix : "";
    const VoxTreeBranch* source = fromSelf || Parent == nullptr ? this : Parent;
    std::string base = source->Name.GetText();
    if (!tail.empty()) {
        const std::size_t k = base.find(tail);
        if (k != std::string::npos) base.resize(k);
    }
    for (int n = 0;; ++n) {
        char number[32];
        std::snprintf(number, sizeof(number), "%03d", n);
        const std::string text = base + tail + number;
        if (IsNameUniq(&RootVTree, text.c_str())) {
            VoxTreeBranch* l = new VoxTreeBranch;
            l->Name.Assign(text.c_str());
            return l;
        }
    }
}

void FindVOBS(VoxTreeBranch* b) {
    if (b == nullptr) return;
    // Cache names come from files: one that would lead out of the cache folder is dropped.
    if (b->CacheName.GetLength() > 0 && ConfinedCachePath(b->CacheName.GetText()).empty()) {
        b->CacheName.Assign("");
        b->InCache = false;
    }
    if (b->Volume != nullptr) {
        b->Volume->InCache = b->InCache;
        b->Volume->CacheFileName.Assign(b->CacheName.GetText());
    }
    for (int i = 0; i < b->ChildObjects.NValues; ++i) {
        VoxTreeBranch* child = b->ChildObjects[i];
        if (child == nullptr) continue;
        child->Parent = b;
        FindVOBS(child);
    }
    if (b->VobID == 0) return;
    bool matched = false;
    const auto bindAll = [&](auto&& matches, bool takeID) {
        for (int i = 0; i < CurVTree->NValues; ++i) {
            VolumeObject* v = (*CurVTree)[i];
            if (v == nullptr || !matches(*v)) continue;
            const bool hadVolume = b->Volume != nullptr;
            Bind(b, v);
            if (takeID) v->ID = static_cast<unsigned int>(b->VobID);
            if (SwizzleVobID && !hadVolume) PostSwizzle.set(i, true);
            matched = true;
        }
    };
    bindAll([&](const VolumeObject& v) { return static_cast<int>(v.ID) == b->VobID; }, false);
    if (matched) return;
    bindAll([&](const VolumeObject& v) { return std::strcmp(v.Name.GetText(), b->Name.GetText()) == 0; }, true);
    if (matched) return;
    if (CurVTree->AddSpace(b->GetMatrix(), b->Name.GetText()) == 0) return;
    b->Volume = LastVolume();
    b->DestroyPending = false;
    b->Volume->ID = static_cast<unsigned int>(b->VobID);
}

int VoxTreeBranch::GetElementLevel(const char* memberName) {
    return memberName != nullptr && std::strcmp(memberName, "OpenState") == 0 ? Level : 0;
}

void VoxTreeBranch::SetDirty() {
    if (Volume != nullptr) {
        // Keys first: a backup must not run while the table is being scanned.
        DynArray<tri_DWORD, 15> keys;
        hash_context ctx;
        Volume->Cells.start_scan(ctx);
        for (int number = Volume->Cells.next_i(ctx); number >= 0; number = Volume->Cells.next_i(ctx)) {
            keys.Add(*Volume->Cells.key(number));
        }
        for (int i = 0; i < keys.NValues; ++i) Volume->CreateBackup(keys[i].x, keys[i].y, keys[i].z);
    }
    for (int i = 0; i < ChildObjects.NValues; ++i) {
        if (ChildObjects[i] != nullptr) ChildObjects[i]->SetDirty();
    }
}
