/// `CubePlacer`: the box handle scheme (a centre, three unit axes and a size along each) with
/// which the user moves, turns and resizes a box; every drag step is folded into the scheme's
/// transforms, so owners can move an object along with the box (the box and ellipsoid shapes,
/// the voxel tool's transform box, the retopology handler).
#pragma once

#include "MC/primitives/WidgetsScheme.h"

/// A plain snapshot of a box.
struct CP_State {
    comms::cVec3 Pos;
    float SizeX, SizeY, SizeZ;
    comms::cVec3 AxisX, AxisY, AxisZ;
};

class CubePlacer : public WidgetsScheme {
public:
    /// The box at the end of the last processing; member edits are processed against it.
    CP_State LastState;
    /// The centre of the box.
    comms::cVec3 Position = comms::cVec3::Zero;
    /// The box's unit axes.
    comms::cVec3 Axes[3] = {comms::cVec3::AxisX, comms::cVec3::AxisY, comms::cVec3::AxisZ};
    /// The box's size along each axis.
    comms::cVec3 Sizes = comms::cVec3(50, 50, 50);
    /// Reference distance of each axis's size cubes: the + cube's distance from the centre over
    /// 1.25, measured while neither cube of the axis was dragged.
    float DistX = 50, DistY = 50, DistZ = 50;
    /// The box is a gizmo of constant screen size (set every frame by the voxel tool while its
    /// transform box is shown).
    bool TransformSwitch = false;
    /// Drags change the box but not the transforms.
    bool MoveOnlyGizmo = false;
    /// An idle screen-sized box keeps its axes instead of returning to the world axes.
    bool LocalSpace = false;
    /// The box was changed by a member edit or a command of its shape; stops the idle resizing.
    bool Edited = false;
    /// Set when a click starts a drag; the voxel tool clears it at the end of its frame.
    bool DragStarted = false;

    /// The parts, owned by `Handles`; all null until `CreateCubeControls`.
    CircleBoundPrim* CenterDisc = nullptr;
    BoundSpherePrim* AxisBalls[3] = {};
    /// +X, +Y, +Z, -X, -Y, -Z.
    ArrowPrim* Arrows[6] = {};
    CubePrim* SizeCubes[6] = {};
    CubePrim* HiddenCube = nullptr;
    CubePrim* ScaleCube = nullptr;
    /// Arms +X, +Y, +Z, -X, -Y, -Z.
    RotatorPrim* Rotators[6] = {};
    CircleRotatorPrim* ScreenRotator = nullptr;

    CubePlacer();
    /// Copies the box, its flags and transforms; the parts stay this placer's own and are laid
    /// out around the copied box when they exist.
    CubePlacer& operator=(const CubePlacer& other);

    /// Creates the 31 parts when they do not exist yet, laid out around the current box.
    void CreateCubeControls();
    void _init() override { CreateCubeControls(); }
    void Process() override { _Process(); }
    /// `GlobalTransform` = the translation by `Position`.
    void InitGlobalTransform() override;

    /// Stores the box and lays the parts out around it (the parts must exist); leaves the
    /// transforms alone.
    void SetParams(const comms::cVec3& pos, const comms::cVec3& axisX, const comms::cVec3& axisY,
                   const comms::cVec3& axisZ, const comms::cVec3& sizes);
    void CreateCPState(CP_State* state) const;
    /// Turns the change from `before` to the current box into transforms; without a drag and
    /// unforced, keeps an idle screen-sized gizmo at 100 pixels.
    void ProcessTransforms(CP_State* before, bool force);
    /// The box from the dragged part, the parts laid out again, the change into the transforms.
    void _Process();
    /// Starts the drag of the highlighted part; `DragStarted` when one is taken.
    void OnLMB() override;
    /// The scaling by k along d about the point c (identity for k exactly 1).
    static comms::cMat4 GetDirScale(comms::cVec3 c, comms::cVec3 d, float k);

    REFLECTED_CLASS(CubePlacer) {}
};
