/// The shapes placed between two end points, all edited with a cylinder placer: `CylinderPrim`,
/// `ConePrim`, `CapsulePrim`, `TubePrim` (a cylinder with a hole), `GearPrim` (a toothed tube)
/// and `NGonPrim` (a polygonal tube); their members, commands, previews and creation.
#pragma once

#include <cfloat>

#include "MC/primitives/BasePrim.h"
#include "MC/primitives/RoundPlacers.h"

namespace comms {
class cMeshConatainer;
}

class CylinderPrim : public BasePrim {
public:
    /// The ends, radii, cross-section directions and scales.
    CylinderPlacer Placer;
    /// Height factors of the capsule's caps at the second and at the first end.
    float CapScale1 = 1;
    float CapScale2 = 1;

    CylinderPrim();
    WidgetsScheme* GetScheme() override { return &Placer; }
    /// The placer placed again from its own ends, radii and scales.
    void SetParams() override;
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
    void Render() override;
    /// The unit cylinder placed between the ends, merged into the current volume with the
    /// operation code, once per symmetry copy.
    void CreateObject(VolumeObject* volume, int op) override;

    /// The second end at the same distance along +-X, +-Y or +-Z from the first.
    void AlongX();
    void AlongMX();
    void AlongY();
    void AlongMY();
    void AlongZ();
    void AlongMZ();
    /// The shape moved forward or back by its own length along its axis.
    void Fwd();
    void Back();
    /// The default cross-section directions, the second end straight above the first.
    void ResetAxis();
    void ResetPositions();
    /// Scales 1, radii 40 and the second end 100 above the first.
    void ResetScales();
    /// Back to the defaults (the radii, ends, directions and scales of a new cylinder).
    void reset_class(void* data) override;

    REFLECTION_NAME(CylinderPrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(CylinderPrim)

protected:
    /// Places the placer with these values.
    void Place(comms::cVec3 p1, comms::cVec3 p2, float r1, float r2, float s1, float s2);
    /// The direction buttons and the two end rows that every shape of the family shows first.
    void RegisterHead();
    /// The radius and scale members of the middle part.
    void RegisterRadius(const char* name, float& field);
    void RegisterScales();
    /// The row of the three reset buttons, the first two those of class T.
    template <class T>
    void RegisterResetRow(void (T::*scales)(), void (T::*positions)());

private:
    void Along(comms::cVec3 d);
};

class ConePrim : public CylinderPrim {
public:
    ConePrim();
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
    /// Only the cross-section scales back to 1.
    void ResetScales();
    void ResetPositions();
    void reset_class(void* data) override;

    REFLECTION_NAME(ConePrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(ConePrim)
};

class CapsulePrim : public CylinderPrim {
public:
    /// The body and its two caps.
    void Render() override;
    /// Body and caps voxelised together; nothing for ends that coincide.
    void CreateObject(VolumeObject* volume, int op) override;
    void ResetScales();
    void ResetPositions();

    REFLECTION_NAME(CapsulePrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(CapsulePrim)

private:
    /// The placements of the cap at the second end, the mirrored cap at the first and the
    /// body; false for ends that coincide.
    bool Pieces(comms::cMat4 out[3]);
};

class StaticMesh;

class TubePrim : public CylinderPrim {
public:
    /// The cached preview and its render mesh, owned; the value they were built for.
    comms::cMeshConatainer* PreviewMesh = nullptr;
    StaticMesh* PreviewRenderMesh = nullptr;
    float PreviewKey = FLT_MAX;
    /// The inner radius as a fraction of the outer one.
    float RadiusRelation = 0.5f;

    TubePrim() = default;
    TubePrim(const TubePrim&) = delete;
    TubePrim& operator=(const TubePrim&) = delete;
    ~TubePrim() override;
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
    void Render() override;
    /// The mesh merged a hundredth thinner than the preview; nothing for a second radius of
    /// 0.01 or less.
    void CreateObject(VolumeObject* volume, int op) override;
    /// The ring of wall quads, eight segments per unit of the larger radius in the current
    /// volume; rebuilt only when that or the radius relation changes.
    virtual void UpdateMesh();
    void reset_class(void* data) override;

    REFLECTION_NAME(TubePrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(TubePrim)

protected:
    /// Starts a new empty preview for `key`; false when the key is the cached one.
    bool Renew(float key);
    /// Appends the four corners of outline point (c, s) scaled by f and the four quads that join
    /// it to point `next` (wall, top ring, hole, bottom ring).
    void AddSection(float f, float c, float s, int i, int next);
};

class GearPrim : public TubePrim {
public:
    int GearOrder = 16;
    float GearDepth = 0.1f;
    float GearSharpness = 0.5f;
    /// A plain polygon of `GearOrder` corners instead of four points per tooth.
    bool PolygonMode = false;

    /// The toothed (or polygonal) ring; rebuilt only when a gear member changes.
    void UpdateMesh() override;
    void reset_class(void* data) override;

    REFLECTION_NAME(GearPrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(GearPrim)
};

class NGonPrim : public GearPrim {
public:
    NGonPrim();
    void reset_class(void* data) override;

    REFLECTION_NAME(NGonPrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(NGonPrim)
};
