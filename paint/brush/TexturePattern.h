/// `TexturePattern`: a loaded material or mask image with its statistics, its colour
/// adjustment (hue, saturation, value, brightness, contrast, gamma) and its distortion grid,
/// sampled by texture coordinates that repeat with period 1; `DistortedGrid`, the warp grid;
/// `TexturePatternTransform`, the placement of a pattern over the view or the model, with the
/// two global placements `TransMtl` and `TransMask`; and `DistortUndo`, the undo of grid edits.
/// Sampling and the transforms' mappings only read and may run in parallel loops.
#pragma once

#include "ClassEngine/reflection/_str.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "ui/tools/NavyAcceptor.h"
#include "ui/tools/UndoMaster.h"

#include <vector>

class BinStream;
class OnePenStyle;
class TexturePattern;
namespace comms {
class cImage;
}

class DistortedGrid {
public:
    explicit DistortedGrid(int side = 64);

    /// The node pair at (i, j), indices wrapping; from the start-of-edit copy with fromCopy.
    comms::cVec2 GetValue(int i, int j, bool fromCopy) const;
    comms::cVec2 GetValue3(int i, int j, bool fromCopy) const { return GetValue(i, j, fromCopy); }
    /// The bilinear displacement at pattern coordinates (u, v).
    comms::cVec2 GetDistortion(float u, float v) const;
    /// Some node is displaced.
    bool CheckDistortion() const;
    /// Warps p's loaded pixels into its distorted pixels and re-applies its colour adjustment.
    void RenderGrid(TexturePattern* p) const;
    /// Moves the nodes within `radius` of the screen point (x, y) (mapped by m) by delta.
    void MoveGrid(float x, float y, float radius, comms::cVec2 delta, const comms::cMat4& m);
    /// The same about a centre in pattern coordinates, 32 times the delta.
    void MoveGrid(comms::cVec2 centre, float radius, comms::cVec2 delta);
    /// Blends the nodes within `radius` toward the mean of their neighbours.
    void SmoothGrid(float x, float y, float radius, const comms::cMat4& m);
    void CreatePatches() {}
    void ResetGrid() {}

    int N;
    std::vector<comms::cVec2> Nodes;
    std::vector<comms::cVec2> StartOfEdit;
    std::vector<comms::cVec2> Patches;

private:
    void BeginEdit();
    template <class F>
    void ForNodesNear(float x, float y, float radius, const comms::cMat4& m, F body);
};

class TexturePattern {
public:
    TexturePattern();
    ~TexturePattern();
    TexturePattern(const TexturePattern&) = delete;
    TexturePattern& operator=(const TexturePattern&) = delete;

    /// Loads an image file (flipped); false, the pattern left empty, when it cannot be read.
    bool LoadTexture(const char* name, bool grey);
    /// Takes the pixels (or the grey map) of the image and computes the statistics.
    void CreateFromImage(comms::cImage& image, bool grey, const char* name);
    void clear();
    int getWidth() const { return Width; }
    int getHeight() const { return Height; }
    int getTexture() const { return -1; }
    /// The bilinear sample (components 0..255) at (u, v); (1, 1, 1, 1) without pixels.
    comms::cVec4 getPixelUV(float u, float v) const;
    /// `getPixelUV` at a, blended with b by b.z when positive.
    comms::cVec4 getPixelUV2(const comms::cVec3& a, const comms::cVec3& b) const;
    /// The unpacked word at (x, y) wrapped; (0, 0, 0, 0) without pixels.
    comms::cVec4 getPixelXY(int x, int y) const;
    /// An image without real transparency becomes a white stencil with its green as alpha.
    void CheckAlpha();
    /// Adjusts `source` into the adjusted pixels (freed when the adjustment is neutral).
    void ApplyHSLBC(const unsigned* source, bool makeTexture);
    /// The pixels that sampling reads: adjusted, else distorted, else loaded; null when none.
    const unsigned* ActivePixels() const;

    _str FileName;
    int Width = 0, Height = 0;
    std::vector<unsigned> Pixels;
    std::vector<unsigned> DistortedPixels;
    std::vector<unsigned> AdjustedPixels;
    std::vector<unsigned char> GreyMap;
    int TextureID = -1;
    int AdjustedTextureID = -1;
    comms::cVec4 Mean = comms::cVec4(0, 0, 0, 0);
    comms::cVec4 LowLevel = comms::cVec4(0, 0, 0, 0);
    comms::cVec4 HighLevel = comms::cVec4(0, 0, 0, 0);
    float ChangeCounter;
    float Hue = 0, Saturation = 1, Value = 1, Brightness = 0, Contrast = 0, Gamma = 1;
    DistortedGrid* Grid = nullptr;
    /// Names the pattern in undo records of this run; never 0.
    const unsigned Identity;
};

/// The placement of a pattern: screen pixels (or cube-mapped world points) to pattern
/// coordinates through M, moved, scaled and turned by texture navigation.
class TexturePatternTransform : public NavyAcceptor {
public:
    void tex_rotate(float x, float y, float amount) override;
    void tex_translate(float dx, float dy) override;
    void tex_scale(float x, float y, float sx, float sy) override;
    void tex_reset() override;
    void ProcessMouse() {}
    /// Rebuilds W from the viewer, once per frame.
    void CreateWorldToUVSpace();
    /// p's first two components become pattern coordinates.
    void ToUV(comms::cVec3& p, const comms::cVec3* normal) const;
    /// As `ToUV`, and in cube mapping a second projection across the cube edge in `second`
    /// with its blend weight in second.z.
    void ToUV2(comms::cVec3& p, comms::cVec3& second, const comms::cVec3* normal) const;

    float HalfWidth = 0, HalfHeight = 0;
    float PatternWidth = 0, PatternHeight = 0;
    float Scale = 1;
    float Angle = 0;
    comms::cVec3 Translation = comms::cVec3::Zero;
    comms::cMat4 M = comms::cMat4::Identity;
    comms::cMat4 W = comms::cMat4::Identity;
};

extern TexturePatternTransform TransMtl, TransMask;
/// The default pattern, loaded when a session starts; the two placements take its size.
extern TexturePattern TP;

/// The undo maker of distortion edits (tag "DSTR").
class DistortUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override;
    void Undo(BinStream& s) override;
    /// Records p's current grid as an undo step and ends the grid's edit.
    static void Drop(TexturePattern* p);
};

/// Renders p's grid into p, or frees p's distorted pixels; nothing while distorting.
void ApplyTP(TexturePattern* p);
/// The same for every channel pattern of the material, with p's grid.
void ApplyTPtoPen(TexturePattern* p, OnePenStyle* s);
bool CompareTP(const TexturePattern* p, unsigned id);
/// Exchanges the first and third bytes of the word.
void SwapDW(unsigned* w);
/// Flips the image vertically and exchanges the first and third bytes of every pixel.
void SwapF(unsigned* pixels, int width, int height);
/// x^(1/16).
float sq8(float x);
/// Replaces p's grid by the one stored in the stream (node count, then the nodes).
void LoadTPBS(BinStream& s, TexturePattern* p);
/// The average colour of the central disc of an image file, opaque; 0xFFFFFFFF when the file
/// cannot be read, has no pixels or the disc holds none.
unsigned GetAvgColor(const char* file);
/// Changes whenever a pattern's grid is replaced, so that previews are rebuilt.
extern int pmmhash;
