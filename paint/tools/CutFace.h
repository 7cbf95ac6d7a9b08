/// `CutFace`: the tool that hides and shows faces of the paint mesh (painting, a double click on
/// a closed area, a selection) and its Hide menu commands (objects, materials, invert, grow,
/// shrink, delete for good, ".hide" files). Installed as "CutFace"; main thread only.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"
#include "ui/tools/BasicTool.h"

class CutFace : public BasicTool {
public:
    REFLECTION_NAME(CutFace)
    REFLECTION_STORAGE(CutFace)
    void RegisterMembers() override;

    /// The tool's picking also hits hidden faces, so that painting can show them again.
    static inline bool PickInvis = true;

    float GetPriory() override { return 9; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    /// A stroke over the paint mesh hides (Ctrl: shows) the faces under the pen and its mirror
    /// copies; its first frame on the mesh records the hidden state for undo. Nothing while a
    /// selection shape is chosen.
    void Process() override;
    /// Records the hidden state for undo, then hides (Ctrl: shows) the faces of a finished
    /// selection.
    void OnRectSelectionEnd(Rct rect) override;
    /// Hides (Ctrl: shows) the closed area under the cursor; false when nothing was picked.
    bool OnDBL() override;
    bool OnKey(char) override { return false; }
    bool OnGlobalKey(char) override { return false; }
    const char* GetHint() override { return "CUTFACE_TOOL_HINT"; }
    const char* GetMessage() override { return "CUTFACE_TOOL"; }
    const char* GetWorkHint() override { return "CUTFACE_TOOL_WORK_HINT"; }
    IconInfo GetIconInfo() override;
    bool NeedMtlPreview() override { return false; }
    bool NeedPenShapePreview() override { return false; }
    bool NeedOpacityPreview() override { return false; }
    bool PickInvisibleFaces() override { return PickInvis; }
    bool RequiresStrips() override { return false; }
    bool RequiresMtl() override { return false; }
    bool RequiresChannel(int) override { return false; }
    void CreateToolset() override;
    void CreateInterface(BaseWidget* parent) override;
    void GetAutostoreData(_str& kind, _str& extension) override;
    /// Writes the visible flag of every face as a ".hide" file; a file that cannot be written is
    /// reported and keeps its old contents.
    void StoreData(const char* path) override;
    /// Reads a ".hide" file into the visible flags. A damaged file, or one made for a mesh of
    /// another face count, is reported by name and changes nothing (false).
    bool RestoreData(const char* path) override;

    static constexpr int kCommands = 15;
    int GetNumCommands() override { return kCommands; }
    int GetMenuItemCategoty(int) override { return 5; }
    const char* GetCommandMessage(int index) override;
    const char* GetCommandHint(int index) override;
    bool GetHotkey(int index, int& key, bool& shift, bool& ctrl, bool& alt) override;
    /// Records the hidden state for undo, then runs the command (separators included).
    void PerformCommand(int index) override;

    // The panel's buttons.
    void STORE_HIDE() { STORE_DATA(); }
    void RESTORE_HIDE() { RESTORE_DATA(); }

    /// One pass over the faces that the surface modificator collected last (`NearFaces`).
    static void Hide();
    /// Floods the target state (Ctrl: shown, else hidden) from the faces near the pen across
    /// faces of the other state; the number of faces changed through neighbours.
    static int HideClosedArea();
    /// Asks for an object (a material) and hides or shows all its faces; a cancelled choice
    /// does nothing.
    static void HideObject(bool hide);
    static void HideMaterial(bool hide);
    /// Flips every editable face.
    static void Invert();
    /// Expand hides one ring of shown faces around the hidden region, shrink shows one ring of
    /// hidden faces at its edge (editable faces only).
    static void GrowCutFaces(bool expand);
    /// Asks, then removes every hidden face for good; the undo history, which names faces of
    /// the old list, goes with them.
    static void DeletePrmanently();

    /// The mean of the world positions of the face's closed corner loop (the first corner
    /// counted twice); zero for a face without corners.
    static comms::cVec3 GetFaceCenter(int face);
    /// The faces share a texture-space edge (the same two corners, in opposite order).
    static bool CheckFacesUVConn(int face1, int face2);

private:
    bool Active = false;
};

extern CutFace m_CutFace;

/// What the tool needs of the interface above it, installed at start-up (null: the chooser
/// is cancelled).
struct CutFaceHooks {
    /// The user's choice of an object (a material) under the title; -1 when cancelled.
    static inline int (*SelectSomeObject)(const char* title) = nullptr;
    static inline int (*SelectSomeMaterial)(const char* title) = nullptr;
};
