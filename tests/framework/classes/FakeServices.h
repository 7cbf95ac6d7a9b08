// A recording stand-in for what the scene classes ask of the renderer, the image loader, the
// clock and the gizmos, installed into `cClassHooks` for one test and removed after it.
#pragma once

#include "framework/classes/cClassHooks.h"
#include "framework/core/cMat4.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_classes {

// One loaded texture. Path is the key by which GetTextureInfo finds its description in Files, so
// it keeps the spelling passed to Add.
struct FakeTexture {
    std::string Path;
    int SamplerState = -1;
    bool FromImage = false;
};

// What a gizmo was last told. Space is -1 both before the first Update and after a scale gizmo's
// Update, so it can't tell the two apart.
struct FakeGizmo {
    int Kind = 0;  // 1 move, 2 rotate, 3 scale
    int Space = -1;
    bool Combined = false;
    comms::cMat4 Parent = comms::cMat4::Zero;
    comms::cMat4 Inverse = comms::cMat4::Zero;
};

// The hooks are lambdas that capture nothing, so they reach the test's object through Current().
// That allows one live instance at a time: a second one would take over Current() and the hooks,
// and its destructor would clear them for both.
class FakeServices : public comms::cTransformGizmoHost {
public:
    // Files that load, with the texture description the renderer gives for them.
    std::map<std::string, comms::cTextureInfo> Files;
    // Textures loaded and not yet freed, by id. Loads, Freed and SamplerRequests are histories and
    // keep their entries after a texture is gone.
    std::map<int, FakeTexture> Live;
    std::vector<std::string> Loads;
    std::vector<int> Freed;
    std::vector<std::vector<int>> SamplerRequests;
    float Now = 0.0f;
    std::vector<FakeGizmo*> Gizmos;
    std::vector<int> FreedGizmoKinds;

    static FakeServices*& Current() {
        static FakeServices* current = nullptr;
        return current;
    }

    FakeServices() {
        Current() = this;
        using H = comms::cClassHooks;
        H::GetSamplerStateID = [](int f, int s, int t, int r) {
            Current()->SamplerRequests.push_back({f, s, t, r});
            return SamplerId(f, s, t, r);
        };
        H::AddTextureFile = [](const char* path, int sampler) { return Current()->Add(path, sampler, false); };
        H::AddTextureImage = [](const char* path, int sampler) { return Current()->Add(path, sampler, true); };
        H::FreeTexture = [](int id) {
            Current()->Freed.push_back(id);
            // erase returns the number of entries removed, so freeing an id twice, or freeing the
            // -1 of a failed load, fails the test here but lets it run on.
            EXPECT_EQ(Current()->Live.erase(id), 1u) << "freed a texture that was not live: " << id;
        };
        H::GetTextureInfo = [](int id, comms::cTextureInfo* info) {
            auto live = Current()->Live.find(id);
            // For an id that isn't live, *info is left as the caller had it.
            if (live == Current()->Live.end()) return false;
            *info = Current()->Files[live->second.Path];
            return true;
        };
        H::GetTimeSec = [] { return Current()->Now; };
        H::Gizmos = this;
    }
    // Sets the hooks to null, not to what they were before the constructor. Gizmos still live are
    // deleted without an entry in FreedGizmoKinds, so a test for leaks must look at LiveGizmos
    // before this runs.
    ~FakeServices() override {
        using H = comms::cClassHooks;
        H::GetSamplerStateID = nullptr;
        H::AddTextureFile = nullptr;
        H::AddTextureImage = nullptr;
        H::FreeTexture = nullptr;
        H::GetTextureInfo = nullptr;
        H::GetTimeSec = nullptr;
        H::Gizmos = nullptr;
        for (FakeGizmo* g : Gizmos) delete g;
        Current() = nullptr;
    }

    // The path is recorded before the lookup, so Loads also counts failed attempts. Ids start at 1
    // and aren't reused: loading one path twice gives 1 and 2, and a stale id can't match a later
    // texture.
    int Add(const char* path, int sampler, bool fromImage) {
        Loads.push_back(path);
        if (Files.count(path) == 0) return -1;
        const int id = m_Next++;
        Live[id] = {path, sampler, fromImage};
        return id;
    }

    // The id the fake gives a combination.
    static int SamplerId(int f, int s, int t, int r) { return 100 + f * 8 + s * 4 + t * 2 + r; }

    /// Each class asks for its sampler states once per process, so a test sees the request
    /// only when it is the first in its process to build such a texture (always so under
    /// CTest); then the texture must use the state of that combination.
    void ExpectSampler(int texture, std::vector<int> combination) const {
        // The combination needs four entries, in the order f, s, t, r. For example {1, 0, 1, 0}
        // must have given the texture state 100 + 8 + 0 + 2 + 0 = 110.
        bool asked = false;
        for (const auto& request : SamplerRequests) asked = asked || request == combination;
        if (!asked) return;
        auto live = Live.find(texture);
        ASSERT_NE(live, Live.end()) << texture;
        EXPECT_EQ(live->second.SamplerState,
                  SamplerId(combination[0], combination[1], combination[2], combination[3]));
    }

    int LiveGizmos(int kind) const {
        int n = 0;
        for (FakeGizmo* g : Gizmos) n += g->Kind == kind ? 1 : 0;
        return n;
    }

    // The angle and vector pointers are ignored; a test sees only the kind and what Update passes
    // later.
    comms::cMoveTool* AddMove(comms::cAngles*, comms::cVec3*) override { return New<comms::cMoveTool>(1); }
    comms::cRotateTool* AddRotate(comms::cAngles*, comms::cVec3*) override { return New<comms::cRotateTool>(2); }
    comms::cScaleTool* AddScale(comms::cVec3*, comms::cAngles*, comms::cVec3*) override {
        return New<comms::cScaleTool>(3);
    }
    void Free(comms::cMoveTool* g) override { Drop(g); }
    void Free(comms::cRotateTool* g) override { Drop(g); }
    void Free(comms::cScaleTool* g) override { Drop(g); }
    void Update(comms::cMoveTool* g, int space, const comms::cMat4& p, const comms::cMat4& i, bool c) override {
        Set(g, space, p, i, c);
    }
    void Update(comms::cRotateTool* g, int space, const comms::cMat4& p, const comms::cMat4& i, bool c) override {
        Set(g, space, p, i, c);
    }
    // A scale update carries no space and no inverse, so fixed values stand in for them.
    void Update(comms::cScaleTool* g, const comms::cMat4& p, bool c) override { Set(g, -1, p, comms::cMat4::Zero, c); }

    static FakeGizmo* Of(const void* g) { return static_cast<FakeGizmo*>(const_cast<void*>(g)); }

private:
    int m_Next = 1;

    // The result is a FakeGizmo behind a T pointer. It serves only as a handle to pass back to
    // Update, Free or Of; using it as a real T would read the wrong object.
    template <class T>
    T* New(int kind) {
        FakeGizmo* g = new FakeGizmo;
        g->Kind = kind;
        Gizmos.push_back(g);
        return reinterpret_cast<T*>(g);
    }
    // Compares addresses before reading through the pointer, so an unknown handle is reported and
    // not followed.
    void Drop(const void* p) {
        for (size_t i = 0; i < Gizmos.size(); ++i) {
            if (Gizmos[i] == p) {
                // The kind must be noted before the delete, and the erase shifts later entries
                // down, so the loop ends right after it.
                FreedGizmoKinds.push_back(Gizmos[i]->Kind);
                delete Gizmos[i];
                Gizmos.erase(Gizmos.begin() + static_cast<long>(i));
                return;
            }
        }
        ADD_FAILURE() << "freed a gizmo that was not live";
    }
    void Set(const void* p, int space, const comms::cMat4& parent, const comms::cMat4& inverse, bool combined) {
        // The handle must still be live, since it is written through without a search of Gizmos.
        FakeGizmo* g = Of(p);
        g->Space = space;
        g->Parent = parent;
        g->Inverse = inverse;
        g->Combined = combined;
    }
};

} // namespace testing_classes
