/// `VoxelInputHooks`: what the voxel tool's input handling and its measuring and estimating steps
/// ask of subsystems built after it (the floating readout, the measuring line, the reference
/// images, the paint mesh's scene scale). Each owner installs its entry at start-up; a null
/// entry means the service is absent: nothing is shown, drawn or stored, no image is usable.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;
class VoxTreeBranch;
namespace comms {
class cMeshConatainer;
}

/// One reference image as the sketch box reads it: its texture, picture size, shown size, place
/// in the scene and the rectangle of its opaque content in pixels.
struct SketchImage {
    int Texture = -1;
    float SizeX = 0, SizeY = 0;
    bool Visible = false;
    float VisibleSizeX = 0, VisibleSizeY = 0;
    comms::cVec3 Center = comms::cVec3(0, 0, 0), AxisX = comms::cVec3(1, 0, 0), AxisY = comms::cVec3(0, 1, 0);
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct VoxelInputHooks {
    /// `ShowFloatingWarning(text, time)`: a short readout beside the cursor.
    static inline void (*ShowFloatingWarning)(const char* text, int time) = nullptr;
    /// `DrawMeasLine(a, b, colour, endColour, last)`: one segment of the measuring line.
    static inline void (*DrawMeasLine)(const comms::cVec3& a, const comms::cVec3& b, unsigned colour,
                                       unsigned endColour, bool last) = nullptr;
    /// Reference image `index` (0 to 2) into `image`; false when there is none.
    static inline bool (*ReferenceImage)(int index, SketchImage& image) = nullptr;
    /// Stores the scene scale and shift of the paint mesh (`SceneScale`, `Shift_X`...).
    static inline void (*SetSceneScale)(float scale, const comms::cVec3& shift) = nullptr;
};
