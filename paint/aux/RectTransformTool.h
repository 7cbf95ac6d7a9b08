/// `RectTransformTool` (`m_RectTransformTool`, "RectTransformTool"): picks up the paint inside a
/// screen selection, shows it as a quadrilateral the user moves, rotates, scales and distorts, and
/// pastes it onto the surface under the quadrilateral on Enter. The picked-up image also goes to
/// and comes from PSD files, the external image editor and the system clipboard. Nearly all state
/// is static, shared by the one instance; everything runs on the main thread except the four
/// per-point callbacks, which only read that state.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "framework/core/cMat3.h"
#include "framework/render/DrawFrame.h"
#include "paint/aux/BaseConnector.h"
#include "paint/layers/PixStorage.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenSelection.h"

#include <cstddef>

struct ModPointInfo;
struct ModPointInfoPL;

class RectTransformTool : public BasicTool {
public:
    REFLECTION_NAME(RectTransformTool)
    REFLECTION_STORAGE(RectTransformTool)
    void RegisterMembers() override;

    Delimiter Separator;
    bool Active = false;

    // The captured image and where it is shown.
    static PixStorage PBUFF;
    /// The source rectangle, in the captured image's coordinates before `PixStorage::Scale`.
    static inline Rct BasicRect = {100, 100, 50, 70};
    /// Corners 0..3 of the target quadrilateral on screen; corner k shows source corner (x, y),
    /// (x + w, y), (x + w, y + h), (x, y + h) in that order.
    static inline Vector2D Current[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    static inline Vector2D Pivot = {0, 0};
    /// Screen point to unit-square coordinates of the quadrilateral, and back.
    static inline comms::cMat3 Transform = comms::cMat3::Identity;
    static inline comms::cMat3 TransformInv = comms::cMat3::Identity;
    /// The selection's outline in the captured image's coordinates (x and y are used).
    static DynArray<OneSelPoint, 15> SrcCurve;
    /// -1 none; 2k corner k; 2k + 1 the midpoint of the edge from corner k to corner k + 1.
    static inline int DragPointIndex = -1;
    static inline int MouseOverIndex = -1;
    /// 0 idle, 1 moving, 2 rotating about `Pivot`.
    static inline int MoveMode = 0;
    static inline Vector2D PrevMousePos = {0, 0};
    /// The last paste went through the texture preview.
    static inline bool OverUV = false;
    static inline int PrevSelMode = 0;
    static inline int PrevPressType = 0;
    static inline int ColorTextureID = -1;
    static inline int NormalsTextureID = -1;

    // Settings.
    static inline float DepthMod = 1, OpacityMod = 1, SpecularMod = 1;
    static inline bool EraseOldPosition = false;
    static inline bool CopyVisibleLayers = false;
    static inline bool IncludingLayer0 = true;
    static inline bool PasteMerged = false;

    /// The connector id of the editor's exchange file "Temp/rect.psd".
    static constexpr unsigned kConnectorID = 0xABCD9832u;

    // Mapping between the quadrilateral and the source rectangle.
    /// The cursor (snapped as the 2D options ask) in window pixels, y from the top: the frame of
    /// the quadrilateral.
    static Vector2D CursorInWindow();
    static void CreateTransform();
    /// Screen point to source point, in place.
    static void TransformPoint(Vector2D& p);
    /// Source point to screen point, in place.
    static void TransformPointBack(Vector2D& p);
    static bool PointInRect(Vector2D p);
    /// d projected onto the unit direction from corner a to corner b (indices mod 4); (0, 0) when
    /// the two corners coincide.
    static Vector2D getDV(int a, int b, Vector2D d);
    /// Red for the dragged handle, white for the hovered one, green otherwise.
    static unsigned GetPointColor(int handle);
    /// Rebuilds the colour and relief preview textures from `PBUFF` and `BasicRect`.
    static void CreateTexPreview();
    static void DrawRect();

    // Paste and erase.
    void PerformTransform();
    static float ModifyPoint(float scale, ModPointInfo& p, float, float);
    static float ModifyPointPL(float scale, ModPointInfoPL& p, float, float);
    static float ModifyPointErase(float, ModPointInfo& p, float, float);
    static float ModifyPointErasePL(float, ModPointInfoPL& p, float, float);

    // Image exchange.
    /// Writes the source rectangle of the captured image as a three-layer PSD file; false
    /// (reported) when it could not be written.
    bool ToPSD(const char* path);
    /// Reads such a file into the captured image. A missing, damaged or half-written file is
    /// reported by name and changes nothing.
    void FromPSD(const char* path);
    void ToPSD();
    void FromPSD();
    /// Writes "Temp/rect.psd", opens it in the external editor and takes every save back.
    void EditPSD();
    /// The clipboard's image becomes the captured image, floating at the cursor; without an
    /// image on the clipboard the held image stays.
    static void GetFromClipboard();

    // Stored rectangles ("RECT" files).
    void STORE_RECT() { STORE_DATA(); }
    void RESTORE_RECT() { RESTORE_DATA(); }
    /// The "RECT" record of the current state.
    static void WriteRectRecord(BinStream& out);
    /// Restores a "RECT" record of `size` bytes; a damaged one is refused (false, with the
    /// reason in `why`) before anything changes.
    static bool ReadRectRecord(const unsigned char* data, std::size_t size, const char*& why);

    // Tool operations.
    unsigned GetClassMask() override;
    float GetPriory() override { return 5.5f; }
    bool OnLMB_Down() override;
    bool OnMMove() override;
    bool OnKey(char key) override;
    bool IsActive() override { return Active; }
    void Activate() override;
    void DeActivate() override;
    void Process() override;
    void Draw() override { DrawRect(); }
    void OnClear() override { PBUFF.Clear(); }
    const char* GetHint() override { return "TRANSFORM_TOOL_HINT"; }
    const char* GetMessage() override { return "TRANSFORM_TOOL"; }
    const char* GetWorkHint() override { return "TRANSFORM_TOOL_WORK_HINT"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    void CreateToolset() override;
    bool NeedMtlPreview() override { return false; }
    bool NeedPenShapePreview() override { return true; }
    bool NeedOpacityPreview() override { return true; }
    bool RequiresStrips() override { return false; }
    bool RequiresMtl() override { return false; }
    void OnRectSelectionEnd(Rct r) override;
    void GetAutostoreData(_str& name, _str& kind) override;
    void StoreData(const char* path) override;
    bool RestoreData(const char* path) override;
};

/// The map from the quadrilateral p0 p1 p2 p3 to the unit square (row vectors: (x, y, 1) M gives
/// (u w, v w, w)); a singular map is returned uninverted.
comms::cMat3 MapQuadToUnitSquare(const Vector2D& p0, const Vector2D& p1, const Vector2D& p2, const Vector2D& p3);

/// The rectangle tool's link to the external editor: every save of its file is read back.
class TransformConnector : public BaseConnector {
public:
    ~TransformConnector() override = default;
    void OnChange() override;
};

extern RectTransformTool m_RectTransformTool;
/// The default path of the PSD dialogs, "UserData\" until first used.
extern char psdtemp[512];
