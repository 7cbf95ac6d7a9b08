/// `FreeFormPlacer`: the handle scheme of a free-form primitive. It loads a preset (a surface,
/// an optional lattice cage, optional parameters), gives every cage point a handle and the
/// cage's edges and faces connectors, and turns the handles into a deformed surface and a
/// subdivided preview; as a box placer its box moves, turns and scales the whole shape.
/// `Pt3D2`: the stored world position of one deformed cage point.
#pragma once

#include <memory>
#include <vector>

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"
#include "MC/primitives/CubePlacer.h"

class StaticMesh;
class SubdWeights;
namespace comms {
class cMeshConatainer;
}

class Pt3D2 : public BaseClass {
public:
    comms::cVec3 Pt = comms::cVec3::Zero;
    REFLECTION_NAME(Pt3D2)
    void RegisterMembers() override;
    REFLECTION_STORAGE(Pt3D2)
};

class FreeFormPlacer : public CubePlacer {
public:
    /// The world position of every deformed cage point, refreshed by every `SetParams`.
    ClassArray<Pt3D2> PStore;
    /// The "Surface.obj" last given to `AssignMesh`.
    _str MeshName;
    /// The lattice point counts of "Cage.txt"; zero when the surface is its own cage.
    int LatticeDims[3] = {0, 0, 0};
    /// Symmetry locks across the planes x, y, z = 0 of the preset's coordinates.
    bool x = false, y = false, z = false;
    /// The box handles are active and the cage handles hidden.
    bool TransformAsAWhole = false;
    /// A surface preset: the preview is thickened into a shell.
    bool IsSurf = false;
    /// The preset defines an inner radius ("Params.txt").
    bool UseInnerRadius = false;
    /// Set after a member edit: the next `SetParams` rebuilds the preview and the lattice.
    bool NeedsRebuild = false;
    float InnerRadiusDef = 0;
    float InnerRadius = 0;
    float ff_Thickness = 4;

    /// The cage point handles in cage order (owned by `Handles`).
    std::vector<BoundSpherePrim*> CageHandles;
    std::unique_ptr<comms::cMeshConatainer> SurfaceMesh, CageMesh, PreviewMesh, DeformedSurface, DeformedCage;
    std::vector<comms::cVec3> CageLocal, SurfaceLocal;
    std::vector<std::unique_ptr<SubdWeights>> SubdLevels;
    StaticMesh* PreviewRender = nullptr;

    FreeFormPlacer();
    ~FreeFormPlacer() override;

    /// Loads the preset of `surfacePath` and makes its handles. A surface that cannot be read
    /// leaves the placer without surface and handles; a damaged "Cage.txt" or "Params.txt" is
    /// reported and left out.
    void AssignMesh(const char* surfacePath);
    /// Sets the box and brings the handles, the deformed meshes, the preview and `PStore` up
    /// to date; nothing without a surface.
    void SetParams(comms::cVec3 pos, comms::cVec3 axisX, comms::cVec3 axisY, comms::cVec3 axisZ, comms::cVec3 sizes);
    /// The box step when the shape is moved as a whole, then `SetParams`, then the handles of
    /// the other mode hidden.
    void Process() override;
    /// Drops the meshes, every handle (the box's too) and the derived data.
    void Clear();

    /// The box map of box coordinates to the world, and its inverse.
    comms::cVec3 ToWorld(const comms::cVec3& l) const;
    comms::cVec3 ToBox(const comms::cVec3& p) const;

    REFLECTED_CLASS(FreeFormPlacer) {}

private:
    void BuildSubdivision();
    void Deform(bool rebuild, bool& changed, const std::vector<comms::cVec3>& source);
    void ApplySymmetry();
    void RefreshPreview();
};
