/// `CubPrim`: the box primitive, whose box placer holds the box (centre, axes, sizes) and also
/// serves as the voxel tool's transform gizmo ("CHandler") and the retopology room's handler;
/// its class mask picks the members each of those owners shows. `EllipsePrim`: the ellipsoid
/// inside the same box.
#pragma once

#include "MC/primitives/BasePrim.h"
#include "MC/primitives/CubePlacer.h"

class StaticMesh;
namespace comms {
class cMeshConatainer;
}

class CubPrim : public BasePrim {
public:
    /// The box's centre, axes and sizes, its flags and the scheme transforms.
    CubePlacer Placer;
    /// Set by `ResetSpace` for the owner to reset the transformed space.
    bool ResetSpaceRequest = false;
    /// Selects the members of the retopology room's transform handler.
    bool TransformDialogMode = false;
    /// 0 none, 1 the local origin, 2 the centre of mass, 3 the centre of the bounds: where the
    /// owner is asked to move the box's centre.
    int CenterRequest = 0;

    WidgetsScheme* GetScheme() override { return &Placer; }
    /// The translucent box.
    void Render() override;
    /// The box merged into the current volume with the operation code (0 add, 1 subtract,
    /// 2 intersect), once per symmetry copy; nothing without the box mesh or a current volume.
    void CreateObject(VolumeObject* volume, int op) override;
    /// The map of the unit cube (or ball) onto the box: the axes scaled by the sizes, then the
    /// translation to the centre.
    comms::cMat4 BoxMatrix() const;
    /// 8 for the retopology handler, 3 for a screen-sized transform box, 6 for a shape.
    unsigned GetClassMask() override;
    /// A typed edit places the box again and moves the transformed object as a drag would.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;

    /// Back to the defaults (world axes, sizes 50), which a record leaves unsaved.
    void reset_class(void* data) override;

    void ResetAxis();
    void ResetSize();
    void ResetSpace() { ResetSpaceRequest = true; }
    void ToLocalCenter() { CenterRequest = 1; }
    void ToCenterMass() { CenterRequest = 2; }
    void ToBoundCenter() { CenterRequest = 3; }
    /// Ask for an angle in degrees and turn the transforms about the box's axis A, B or C, or
    /// the view direction, through its centre.
    void RotateX();
    void RotateY();
    void RotateZ();
    void Rotate();
    /// Ask for a factor and scale the transforms about the box's centre along world X, Y, Z or
    /// uniformly.
    void ScaleX();
    void ScaleY();
    void ScaleZ();
    void Scale();

    REFLECTION_NAME(CubPrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(CubPrim)

protected:
    /// The rows of the centre (mask `posMask`), the axes and sizes and the two reset buttons
    /// (mask `restMask`).
    void RegisterBoxRows(unsigned posMask, unsigned restMask);

private:
    void RotateAbout(comms::cVec3 axis);
    void ScaleBy(comms::cVec3 axes);
};

class EllipsePrim : public CubPrim {
public:
    /// The cached preview and its render mesh, owned; the size they were built for.
    comms::cMeshConatainer* PreviewMesh = nullptr;
    StaticMesh* PreviewRenderMesh = nullptr;
    float PreviewKey = 3.4028235e38f;

    EllipsePrim() = default;
    EllipsePrim(const EllipsePrim&) = delete;
    EllipsePrim& operator=(const EllipsePrim&) = delete;
    ~EllipsePrim() override;
    /// The unit ball as meridians and latitude rings: at the creation resolution (about four
    /// meridians and two rings per unit of the semi-axes in the current volume) or at the
    /// preview's (that of a 32-unit ellipsoid); rebuilt only when the resolution changes.
    void UpdateMesh(bool creation);
    void Render() override;
    void CreateObject(VolumeObject* volume, int op) override;
    /// A typed edit only places the box again.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;

    REFLECTION_NAME(EllipsePrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(EllipsePrim)
};
