/// `AORenderer` (the global `AOR`): the render room's image renderer. It draws the volume tree
/// once per "ray", lit either from a random sky direction with shadows (ambient occlusion) or
/// from one of the extra lights, slightly jittered, with a random sub-pixel shift and a small
/// depth-of-field tilt, adds the rays into a floating-point target and shows their average.
/// Progressive mode adds a few rays per call; final mode renders images and sequences to files.
/// `InRender` of the frame step (ui/tools/CommandLine.h) is set while a render runs.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec3.h"

class AORenderer {
public:
    int AccumTextureID = -1;
    int RayTextureID = -1;
    int DisplayTextureID = -1;
    int RayDepthID = -1;
    int Width = 0, Height = 0;
    int NumRays = 0;
    /// 320 for the 16-bit accumulation, 10,000,000 for the 32-bit one.
    int MaxRays = 320;
    /// Sky directions still to use; made in sets of six (three perpendicular axes, both ways).
    DynArray<comms::cVec3, 15> AODirections;

    AORenderer() = default;
    ~AORenderer();
    AORenderer(const AORenderer&) = delete;
    AORenderer& operator=(const AORenderer&) = delete;

    /// Deletes the four targets and forgets the rays.
    void FreeTextures();
    /// Clears the accumulation (its targets freed first with `freeTextures`) and forgets the rays
    /// and the sky directions.
    void Reset(bool freeTextures);
    /// Creates the targets that are missing, at `Width` x `Height`.
    void Init();
    /// Renders `raysPerCall` rays into the accumulation (progressive), or whole images and
    /// sequences to files (final); `withPaintMesh` also draws the paint mesh. Every changed
    /// global is restored on return.
    void RenderFrames(int raysPerCall, bool progressive, bool withPaintMesh);
};

extern AORenderer AOR;

/// Deletes the temporary targets of the volume render pass, which the next frame creates again.
void DeleteTempTextures();

/// The renderers' random draw: floor(32768 x `Rand01` + 0.5), 0 to 32768.
int RenderDraw();
/// A random unit vector from signed draws, drawn again while longer than 1.
comms::cVec3 RandomUnitVector();
/// Normalises with the fast inverse square root (one Newton step); a zero vector stays zero.
comms::cVec3 FastNormalize(const comms::cVec3& v);
/// The direction of a light from its angles in degrees: (-sin x cos y, -sin y, cos x cos y).
comms::cVec3 LightDirection(float xDeg, float yDeg);
/// Fills the table of 256 light indices by the lights' `Power` shares and answers the first light
/// (the strongest, or the edited one).
struct ExtraLightTable {
    int Entries[256] = {};
    int First = 0;
};
class ExtraLight;
ExtraLightTable MakeLightTable(const ExtraLight* const* lights, int count, int editedLight);
