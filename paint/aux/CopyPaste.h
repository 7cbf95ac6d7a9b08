/// `CopyPaste` (`m_CopyPaste`, "CopyPaste"): copies the current layer's paint under the pen into
/// a square clip (Ctrl+C, with Shift also a pen pattern), puts its picture on the system
/// clipboard and pastes it under the pen (Ctrl+V, with Shift mirrored), for every symmetry copy.
/// It works through its global key handler whatever tool is active; clips are stored in and
/// restored from "CLIP" files. Also offers the program the clipboard image as packed pixels.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cVec3.h"
#include "paint/aux/ClipRecord.h"
#include "ui/tools/BasicTool.h"

#include <memory>

struct ModPointInfo;
struct ModPointInfoPL;

class CopyPaste : public BasicTool {
public:
    REFLECTION_NAME(CopyPaste)
    REFLECTION_STORAGE(CopyPaste)
    void RegisterMembers() override;

    Delimiter Separator;
    bool Active = false;
    /// `ImageSize` x `ImageSize` pixels, row by row; null until the first copy or load.
    std::unique_ptr<OneSavedPoint[]> ClipPoints;
    /// The pen radius when the clip was taken (or as loaded).
    float ClipRadius = 0;

    static inline int ImageSize = 512;
    static inline float ClipboarDepthScale = 1;
    static inline bool ImageDistorted = false;
    static inline bool AddPenMode = false;
    static inline bool FlipX = false;
    // The pen at the last copy (world units); `LastR` is 0 until the first copy.
    static inline comms::cVec3 LastPos = comms::cVec3::Zero, LastT = comms::cVec3::Zero,
                               LastB = comms::cVec3::Zero, LastN = comms::cVec3::Zero;
    static inline float LastR = 0;

    /// Takes a clip at the pen (only while the pen is over the paint mesh).
    void CopyImage();
    /// Pastes the clip at the pen, rebuilt from the clipboard when that holds a foreign picture.
    void PasteImage();
    /// After a paste: the surface under the pen recomposed from its layers, its normals rebuilt,
    /// its faces marked for redraw and its vertices' accumulated weights folded back to 1.
    static void ShowPastedSurface();
    /// The per-texel paste callback: 1 for texels inside the pen, 0 outside.
    static float ModifyCopyPL(float, ModPointInfoPL& p, float, float);
    /// A vertex callback the texel one is paired with; it changes nothing.
    static float ModifyCopy(float, ModPointInfo&, float, float) { return 0; }

    /// The clipboard's image as 32-bit pixels (alpha, red, green, blue from high to low byte),
    /// in the row order of the program's images (bottom row first), with its size in `width`
    /// and `height`; null, with both sizes 0, when the clipboard holds no image.
    static std::unique_ptr<unsigned[]> PasteImageFromClipboard(int& width, int& height);
    /// Puts the packed pixels (red lowest after the caller's byte exchange) on the clipboard.
    static void CopyImageToClipboard(unsigned* pixels, int width, int height);

    // Tool operations.
    float GetPriory() override { return 6; }
    bool OnGlobalKey(char key) override;
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    void Process() override {}
    const char* GetHint() override { return "COPYPASTE_TOOL_HINT"; }
    const char* GetWorkHint() override { return "COPYPASTE_TOOL_WORK_HINT"; }
    const char* GetMessage() override { return "COPYPASTE_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    int GetNumCommands() override { return 4; }
    void PerformCommand(int command) override;
    const char* GetCommandMessage(int command) override;
    const char* GetCommandHint(int command) override;
    bool GetHotkey(int command, int& key, bool& shift, bool& ctrl, bool& alt) override;
    bool AllowRectSelection() override { return false; }
    void GetAutostoreData(_str& name, _str& kind) override;
    void StoreData(const char* path) override;
    bool RestoreData(const char* path) override;

    void STORE_CLIP() { STORE_DATA(); }
    void RESTORE_CLIP() { RESTORE_DATA(); }
};

/// Renders the current layer under the pen into a new clip, raising `size` as the texel count
/// asks; puts its picture on the clipboard and, with `AddPenMode`, makes a pen pattern of it.
/// Null when no vertex lies inside the pen.
std::unique_ptr<OneSavedPoint[]> CreateImage(int& size);
/// Lays the clip onto the surface under the pen (or where it was taken when the pen is off the
/// mesh), scaled to the pen; `rebuilt` says it came from a foreign clipboard picture.
void RestoreImage(int size, OneSavedPoint* points, bool rebuilt, float depthFactor);
/// The largest distance from C, in the plane of T and B, of the vertices inside the pen.
float TangentSpread(const comms::cVec3& C, const comms::cVec3& T, const comms::cVec3& B);
/// True while the rectangle transform tool is active, or when the clipboard holds a picture
/// that is not `ImageSize` square.
bool CheckIfAlienClipboard();

extern CopyPaste m_CopyPaste;
