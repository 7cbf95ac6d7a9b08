/// `comms::cClassExplorer`, the framework's property editor for reflected objects. Its static
/// side: the registration of the framework's member types and editable classes, once per run,
/// and the list of objects the explorer can show, the most recently added first.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"

namespace comms {

class cClass;

class cClassExplorer {
public:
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
    /// `AddObject`, then the new object is the one the main menu shows.
    static void AddMenuObject(const char* name, cClass* object, const char* file);
    /// True while the explorer's window is shown.
    static bool GetVisible();
    /// Opens the explorer's window in framework widget layer 3, or closes it when open.
    static void ToggleClassExplorer();

    /// The explorable objects; index 0 is the most recently added. It only grows.
    static inline cList<Object> s_Objects;
    /// Index in `s_Objects` of the object the main menu shows; -1 none.
    static inline int s_MainMenuObjIndex = -1;
};

} // namespace comms
