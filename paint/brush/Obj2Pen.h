/// `Obj2Pen`: turns a 3D model into a pen, strip or mask: the model is rendered from above in
/// software into a height image, kept per pixel as the highest surface, shown in a modal window
/// where the user turns, scales and cuts it, and written as a ".mclp" pattern or a grey image.
///
///     Obj2Pen conversion;
///     if (conversion.Show("stamp.obj")) conversion.CreateTexture("pens/stamp_1A2B.mclp");
#pragma once

#include "framework/core/cMat4.h"
#include "framework/images/cImage.h"
#include "retopo/quad/raster/RasterOp.h"

#include <vector>

namespace comms {
class cMeshConatainer;
}
class DrawTexRect;

class Obj2Pen : public RasterOp {
public:
    Obj2Pen();
    ~Obj2Pen() override;
    Obj2Pen(const Obj2Pen&) = delete;
    Obj2Pen& operator=(const Obj2Pen&) = delete;

    /// Loads the model and shows the modal window; true when the user accepted. False at once,
    /// with one warning naming the file, when the model cannot be loaded or is damaged.
    bool Show(const char* path);
    /// The first part of `Show`: loads, triangulates and centres the model and sets the first
    /// orientation. False (one warning naming the file, nothing kept) when the file is missing,
    /// unreadable, has no polygons or a polygon with fewer than three corners or a corner past
    /// the positions.
    bool LoadModel(const char* path);
    /// Renders at twice the current size and writes the result: a ".mclp" pattern when the path
    /// names one, else a grey image of the format of its extension. False when not written.
    bool CreateTexture(const char* path);
    /// Renders the model into a new W x H image and makes it the window's texture.
    void RenderTexture();
    /// Centres the preview in the rectangle, sets the size from `SizeIndex` and `Proportion`
    /// and renders.
    void Update(DrawTexRect* rect);
    /// The window's callbacks: the preview's draw, the mouse over the window, the orientation
    /// buttons 0 .. 9 and the accept (1) and close (2) buttons.
    static bool AssignTex();
    static void Mousemove();
    void Orient(long long kind);
    static void Accept(long long v);
    /// Keeps the highest surface per pixel, coloured with `CurrentColor`.
    void OnPoint(int x, int y, float z, float u, float v) override;

    comms::cMat4 Transform;
    comms::cMeshConatainer* Mesh = nullptr;
    int W = 256, H = 256;
    int Texture = -1;
    unsigned* Pixels = nullptr;
    std::vector<float> Heights;
    unsigned CurrentColor = 0;
    float Radius = 1.2f;
    /// 0 "128", 1 "256", 2 "512".
    int SizeIndex = 1;
    /// 0 "1:1", 1 "1:2", 2 "2:1", 3 "1:4", 4 "4:1".
    int Proportion = 0;
    /// -1 .. 1: the height from which the model shows.
    float Cut = 0;
    float CutOffset = 0;
    float MaxZ = 0, MinZ = 0;

    static inline Obj2Pen* CurrObjPen = nullptr;
    /// 0 while the window is open, 1 accepted, 2 closed.
    static inline long long Result = 0;
    static inline int prevX = 0, prevY = 0;
    static inline bool prevLp = false, prevRp = false;
    static inline int ViewSize = 512, ViewSizeY = 512;

private:
    /// Rotation about x (0), y (1) or z (2) by degrees.
    static comms::cMat4 Rotation(int axis, float deg);
    /// The current image; `Pixels` is its pixel memory.
    comms::cImage Image;
};

/// True once the window's result is set: the end test of its modal loop.
bool SignalObj2PenExit();
