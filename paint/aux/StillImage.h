/// `StillImage`: one of the three reference pictures of the scene (`SImg`, slot 0 the X plane,
/// 1 the Y plane, 2 the Z plane), each a textured rectangle on a plane, with the operations of its
/// panel and of the placer gizmo that moves and sizes the picture facing the viewer.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/cVec3.h"

class SheetPlacer;
class BaseWidget;
namespace comms {
class cImage;
}

class StillImage : public BaseClass {
public:
    int TextureID = -1;
    bool Visible = false;
    float SizeX = 256, SizeY = 256;
    float VisibleSizeX = 256, VisibleSizeY = 256;
    comms::cVec3 Center = comms::cVec3::Zero;
    comms::cVec3 Normal = comms::cVec3::Zero, AxisX = comms::cVec3::Zero, AxisY = comms::cVec3::Zero;
    /// x, y, width, height in image pixels of the pixels whose green exceeds 128; all 0 when none.
    float ContentRect[4] = {0, 0, 0, 0};

    static inline float PreviewOpacity = 0.5f;
    static inline float PreviewOpacityIns = 0.25f;
    static inline bool ShowAllPlanes = false;
    static inline bool TransformAll = false;
    static inline SheetPlacer* Placer = nullptr;
    static inline bool Active = false;
    static inline BaseWidget* Opt = nullptr;

    /// The slot whose normal is most nearly parallel to the view (the lower slot on a tie, 0 when
    /// none takes part); with `visibleOnly` only visible slots with a texture take part.
    static int GetCurrStill(bool visibleOnly);
    /// The slots to draw: all three with ShowAllPlanes, else the current visible one; their count.
    static int GetStillList(int* slots);
    /// Loads a picture file into the slot (-1: the current one). A file that cannot be read
    /// leaves the slot without a texture, with one log line.
    static void AssignTexture(int slot, const char* path);
    /// Asks for a picture file and assigns it.
    static void SelectTexture(int slot);
    static void CloseStill(int slot);
    /// Opens (true) or closes the panel.
    static void Activate(bool open);
    static void Close() { Activate(false); }

    // Panel commands on the current slot.
    static void ChooseImage();
    static void FlipX();
    static void FlipY();
    static void RotateCW();
    static void RotateCCW();
    static void Reset();
    static void Hide();
    static void HideAll();
    /// Asks for a number: kind 0..2 moves the placer along world x, y, z, 3 and 4 scale its
    /// width and height in percent.
    static void EnterValue(long long kind);
    /// What `EnterValue` does with the typed text; text that does not start with a number
    /// changes nothing.
    static void ApplyValue(int kind, const char* text);

    /// Turns the picture within its plane; a positive angle turns it the same way on screen from
    /// either side.
    void Rotate(float degrees);
    /// `ContentRect` from a decoded picture (4 bytes per pixel, the second the green).
    void SetContentRect(const comms::cImage& image);
    /// `ContentRect` from the texture's file; all 0 without a texture or a readable file.
    void UpdateContentRect();
    /// The rectangle's corners: centre -X -Y, +X -Y, -X +Y, +X +Y.
    void Corners(comms::cVec3 out[4]) const;

    static void InitPlacer();
    /// Every frame: shows the placer on the current picture while the panel is open and takes
    /// the dragged frame back.
    static void Process();
    /// Takes the placer's frame back into slot c, or with TransformAll its change into all three.
    static void TakePlacerChange(int c);
    /// Left button down; always false, so the click goes on to the current tool.
    static bool OnLMB();
    /// The alpha of the see-through and the front pass; -1 when the pass is skipped.
    static int SeeThroughAlpha();
    static int FrontAlpha();
    /// Draws the pictures: see-through, depth (all planes only) and front passes.
    static void Render();
    /// The Visible flags the voxel tool shows: changes made there are taken, then these are
    /// published back.
    static void SyncVisibleFlags();

    REFLECTED_CLASS(StillImage) {
        REG_MEMBER(_TextureID, TextureID);
        REG_MEMBER(_bool, Visible);
        REG_MEMBER(_float, SizeX);
        REG_MEMBER(_float, SizeY);
        REG_MEMBER(_float, VisibleSizeX);
        REG_MEMBER(_float, VisibleSizeY);
        REG_MEMBER_EX(_float, Center.x, "Center.x", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Center.y, "Center.y", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Center.z, "Center.z", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Normal.x, "Normal.x", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Normal.y, "Normal.y", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, Normal.z, "Normal.z", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, AxisX.x, "AxisX.x", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, AxisX.y, "AxisX.y", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, AxisX.z, "AxisX.z", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, AxisY.x, "AxisY.x", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, AxisY.y, "AxisY.y", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, AxisY.z, "AxisY.z", nullptr, 0xFFFFFFFF);
        BaseClass::StaticMode = true;
        REG_MEMBER(_float, PreviewOpacity);
        BaseClass::StaticMode = true;
        REG_MEMBER(_float, PreviewOpacityIns);
        BaseClass::StaticMode = true;
        REG_MEMBER(_bool, ShowAllPlanes);
        BaseClass::StaticMode = true;
        REG_MEMBER(_bool, TransformAll);
    }
};

/// The three slots.
extern StillImage SImg[3];
