/// `comms::cClassExplorer`, the framework's property editor for reflected objects. Its static
/// side: the registration of the framework's member types and editable classes, once per run,
/// and the list of objects the explorer can show, the most recently added first.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"

namespace comms {

class cClass;
class cXml;

class cClassExplorer {
public:
    /// The explorer form (and the main-menu form) that shows one object; cClassExplorerStub.h.
    class Stub;

    /// One member change of a shown object; exactly one target pointer is set.
    struct UndoRedoNode {
        bool m_OldBool = false, m_NewBool = false;
        int m_OldInt = 0, m_NewInt = 0;
        float m_OldFloat = 0, m_NewFloat = 0;
        cStr m_OldStr, m_NewStr;
        bool* m_pBool = nullptr;
        int* m_pInt = nullptr;
        float* m_pFloat = nullptr;
        cStr* m_pStr = nullptr;
        /// Writes the old value (dir -1) or the new one into the target.
        void Do(int dir);
    };

    /// One object the explorer can show; the object is the caller's and lives for the run.
    struct Object {
        cStr m_Name;
        cClass* m_Object = nullptr;
        /// Folder the Load and Save dialogs open in, or the object's XML file.
        cStr m_DialogPath;
        cStr m_DialogFile;
        cList<UndoRedoNode> m_UndoRedo;
        int m_UndoRedoIndex = -1;
        cVec2 m_ViewPos = cVec2::Zero;
        cClass* m_FocusClass = nullptr;
        void* m_FocusData = nullptr;
        void* m_FocusMember = nullptr;
        void* m_FocusExtra = nullptr;
        int m_FocusType = 0;
    };

    /// Registers the member types and the standard classes on the first call; later calls,
    /// also the nested one from a constructor that the registration runs, return at once.
    static void Init();
    /// Installs `cClass_InitHook`, so that the first registration of the standard classes also
    /// files the explorer's editable spline ("cSpline") and files and lists can create it by
    /// name. Call at start-up, before the first framework object is built.
    static void InstallHooks();
    /// Adds `object` under `name` at the front of `s_Objects`. A `file` with the extension
    /// "Xml" (any case) becomes the dialog file and the object is read from it at once through
    /// the file sources (a user's copy first); a missing file leaves the object as it is, a
    /// damaged one is reported to the log and loads nothing. Any other `file` (also null) is the
    /// dialog folder. Nothing is added for a null object.
    static void AddObject(const char* name, cClass* object, const char* file);
    /// Reads the object from an XML file through the file sources (a user's copy first); false,
    /// with the object unchanged, for a missing file or a damaged one, which is logged by name.
    static bool ReadXmlFile(cClass* object, const char* file);
    /// `AddObject`, then the new object is the one the main menu shows.
    static void AddMenuObject(const char* name, cClass* object, const char* file);
    /// True while the class explorer or the main-menu form is open and not minimised.
    static bool GetVisible();
    /// Opens the class explorer form in framework widget layer 3, or closes it when open.
    static void ToggleClassExplorer();
    /// The same for the main-menu form, which shows the object at `s_MainMenuObjIndex`.
    static void ToggleMainMenu();
    /// Rebuilds the open class explorer's controls at its next frame.
    static void ReCreateControls();
    /// Opens the panels down to `object` in the open class explorer and focuses it.
    static void FocusObject(cClass* object);

    /// The explorable objects; index 0 is the most recently added. It only grows.
    static inline cList<Object> s_Objects;
    /// Index in `s_Objects` of the object the main menu shows; -1 none.
    static inline int s_MainMenuObjIndex = -1;

    /// Widget ids of the open forms; -1 while closed.
    static inline int s_ClassExplorerID = -1, s_MainMenuID = -1;
    /// The session history of shown objects (indices into `s_Objects`, oldest first).
    static inline cList<int> s_SessionHistory_ObjIndex;
    static inline int s_SessionHistoryIndex = -1;
    /// Where each form was when it closed; -1 anchors mean never placed in this run.
    static inline int s_ClassExplorerNormalStateAlignTl = -1, s_ClassExplorerNormalStateAlignBr = -1;
    static inline cVec2 s_ClassExplorerNormalStateRelPosTl = cVec2::Zero, s_ClassExplorerNormalStateRelPosBr = cVec2::Zero;
    static inline int s_ClassExplorerMinStateAlign = -1;
    static inline cVec2 s_ClassExplorerMinStateRelPos = cVec2::Zero;
    static inline bool s_ClassExplorerIsMaximized = false;
    static inline float s_ClassExplorerToolBarScrollPos = 0;
    static inline int s_MainMenuNormalStateAlignTl = -1, s_MainMenuNormalStateAlignBr = -1;
    static inline cVec2 s_MainMenuNormalStateRelPosTl = cVec2::Zero, s_MainMenuNormalStateRelPosBr = cVec2::Zero;
    static inline int s_MainMenuMinStateAlign = -1;
    static inline cVec2 s_MainMenuMinStateRelPos = cVec2::Zero;
    static inline bool s_MainMenuIsMaximized = false;

private:
    /// Opens the form of the kind whose widget id is `*id`, or closes it when open.
    static void Toggle(int* id, bool isClassExplorer);
};

/// The explorer's own clip board: one element shared by every form and object.
cXml& cClassExplorer_ClipBoard();

} // namespace comms
