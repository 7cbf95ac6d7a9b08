// A recording stand-in for the voxelizer hooks, and a helper that gives a volume one surface
// triangle, for the tests of operations that merge through the extracted surface.
#pragma once

#include "MC/volume/VolumeObject.h"
#include "MC/volume/WholeVolumeHooks.h"

#include <vector>

// Records what the voxelizer is handed.
struct MergerLog {
    std::vector<comms::cVec3> points;
    int merges = 0, lastOperation = -1, postponedApplied = 0;
    bool lastBackup = false;
    VolumeObject* lastTarget = nullptr;
    static MergerLog& Get() {
        static MergerLog log;
        return log;
    }
    static void Install() {
        Get() = MergerLog();
        WholeVolumeHooks::AddTriangle = [](const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
            for (const comms::cVec3& p : {a, b, c}) Get().points.push_back(p);
        };
        WholeVolumeHooks::AddPostponedTriangle = WholeVolumeHooks::AddTriangle;
        WholeVolumeHooks::ApplyPostponed = [] { ++Get().postponedApplied; };
        WholeVolumeHooks::Merge = [](VolumeObject& target, int operation, bool backup) {
            ++Get().merges;
            Get().lastBackup = backup;
            Get().lastOperation = operation;
            Get().lastTarget = &target;
        };
    }
    static void Remove() {
        WholeVolumeHooks::AddTriangle = nullptr;
        WholeVolumeHooks::AddPostponedTriangle = nullptr;
        WholeVolumeHooks::ApplyPostponed = nullptr;
        WholeVolumeHooks::Merge = nullptr;
    }
};

/// Appends a triangle (with normal (0, 0, 1)) to the surface of the cell holding a.
inline void AddTriangle(VolumeObject& v, const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
    VolumeCell* cell = v.GetCell(static_cast<int>(a.x) >> 3, static_cast<int>(a.y) >> 3, static_cast<int>(a.z) >> 3, true, false, false);
    if (cell->Attrib == nullptr) cell->AllocAttributes();
    for (const comms::cVec3& p : {a, b, c}) {
        MCVertex m{};
        m.Pos = p;
        m.N = comms::cVec3(0, 0, 1);
        cell->Attrib->Indices.Add(static_cast<unsigned short>(cell->Attrib->Vertices.Add(m)));
    }
}
