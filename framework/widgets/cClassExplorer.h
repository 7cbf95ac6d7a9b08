/// `comms::cClassExplorer`, the window that lists reflected framework objects by name and edits
/// them. Objects registered with an XML file are loaded from it when they are added.
#pragma once

namespace comms {

class cClass;

class cClassExplorer {
public:
    /// Prepares the object list (empties it); called at pre-initialisation.
    static void Init();
    /// Installs `cClass_InitHook`, so that the first registration of the standard classes also
    /// files the explorer's editable spline ("cSpline") and files and lists can create it by
    /// name. Call at start-up, before the first framework object is built.
    static void InstallHooks();
    /// Registers `object` under `name`. When `file` has the extension "Xml" (any case) the
    /// object is read from it at once through the file sources (a user's copy first); a missing
    /// file leaves the object as it is, a damaged one is reported to the log and loads nothing.
    static void AddObject(const char* name, cClass* object, const char* file);
    /// True while the explorer's window is shown.
    static bool GetVisible();
    /// Opens the explorer's window in framework widget layer 3, or closes it when open.
    static void ToggleClassExplorer();
};

} // namespace comms
