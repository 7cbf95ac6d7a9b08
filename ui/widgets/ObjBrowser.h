/// The folder tree browser: `ObjBrowser` shows a folder of model files as a tree of `FolderRoot`
/// entries inside a member panel, records the file the user clicks and manages the folder (new
/// sub-folder, delete, copy a model file or a whole folder in). The tree is re-read from disk
/// after every change made through it. Main thread only.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_str.h"

#include <string>

class ObjBrowser;
class BaseWidget;

/// One folder or model file of the tree.
class FolderRoot : public BaseClass {
public:
    _str Name;
    ClassArray<FolderRoot> SubItems;
    _str Path;
    int Depth = 0;
    bool IsFolder = false;
    bool Open = false;
    bool Seen = false;
    ObjBrowser* Browser = nullptr;

    /// "Name" alone while closed, "Name" and "SubItems" while open.
    int GetAmountOfEditableElements(void* data, unsigned flags) override;
    /// Re-reads this folder and its sub-folders; entries that stay keep their objects and their
    /// `Open` state; a folder that cannot be listed has no sub-items.
    void Read();
    /// The folder an operation on this entry works in, ending with "/".
    std::string TargetFolder() const;

    REFLECTED_CLASS(FolderRoot) {
        REG_AUTO(Name);
        REG_AUTO(SubItems);
    }
};

class ObjBrowser : public BaseClass {
public:
    FolderRoot Root;
    _str SelectedFile;
    bool FileClicked = false;

    /// Makes `path` the root (opened) and reads it.
    void Read(const char* path);
    void Refresh();
    /// Reads the browser from `path` the first time a panel shows it (its root path empty).
    void EnsureRead(const char* path);

    /// Not persisted: nothing is written, loading changes nothing and succeeds.
    void Save(xmlQuote& element, void* data, void* extra = nullptr) override;
    bool Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra = nullptr) override;

    REFLECTED_CLASS(ObjBrowser) { REG_AUTO(Root); }
};

/// True when the name ends, without regard to case, with "." and the extension of a mesh codec
/// that can import.
bool IsImportableModel(const char* name);

/// The tree's callbacks, each taking the entry. `DrawNode` reports not handled, `AddSubObject`
/// and `AddExFolder` whether a file was chosen, the others handled.
struct FolderTreeCallbacks {
    static bool ClickTree(FolderRoot* entry);
    static bool DrawNode(FolderRoot* entry);
    static bool FileClick(FolderRoot* entry);
    static bool AddNewSubFolder(FolderRoot* entry);
    static bool RemoveSubFolder(FolderRoot* entry);
    static bool AddSubObject(FolderRoot* entry);
    static bool AddExFolder(FolderRoot* entry);
};

/// The tree node button of a folder entry: 10 x 10 at (x + 16 d + 5, y + 5) of the row, d the
/// expanding call's folder depth; nothing for a file.
void AddFolderTreeNode(BaseWidget* parent, float rowX, float rowY, int depth, FolderRoot* entry);
/// The entry line of an entry's name: a frame over the row, indented 16 d, 18 high (20 when the
/// row is 250 or wider), with the four-line right-click menu. Returns the row height.
float AddFolderEntryLine(BaseWidget* parent, float rowX, float rowY, float rowWidth, int depth, FolderRoot* entry);
