/// `ItemsFolder` and the library folders of the pen: pen images, strips, masks, materials, model
/// and spline stamps. Each library is a root folder with its direct sub-folders; one folder is
/// current and its items, and only those, are loaded into the pen's matching list.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

/// The pen's item lists (shapes, strips, materials, masks) own their items: called by whatever
/// adds one, so that they are freed when the program ends.
void KeepPenItemsUntilExit();
/// Frees every item of those lists and leaves no shape, strip, material or mask current: the
/// program's exit, so that a later start in the same process reads the libraries afresh, with
/// previews made by its own renderer.
void FreePenItems();

class ItemsFolder {
public:
    ItemsFolder() = default;
    virtual ~ItemsFolder() = default;
    ItemsFolder(const ItemsFolder&) = delete;
    ItemsFolder& operator=(const ItemsFolder&) = delete;

    /// The library's root folder (with a trailing backslash); null in the base class.
    virtual const char* GetRootPath() { return nullptr; }
    /// Extension i (no dot) of the files that count as items; null past the last.
    virtual const char* GetSearchExtension(int) { return nullptr; }
    /// Extension i of the companion files that travel with an item; null past the last.
    virtual const char* GetCopyExtension(int) { return nullptr; }
    /// Empties the item list down to its built-in entries.
    virtual void InitItems() {}
    virtual void AddItem(const char*) {}
    /// The file of item i; null for built-in entries.
    virtual const char* GetItemName(int) { return nullptr; }
    virtual void RemoveItem(int) {}
    virtual void PostReadFolder() {}

    /// Rebuilds `Folders`: "default" then the sorted sub-folders of the root. Items and
    /// `CurrentFolder` stay.
    void ReadFolderInfo();
    /// Makes folder `index` current and loads its items; an index outside `Folders` selects 0.
    void SetCurrentFolder(int index);
    /// The folder whose entry equals `name` (or `name` plus a backslash); folder 0 when none.
    void SetCurrentFolder(const char* name);
    /// The folder's path with a trailing backslash (the root for 0). Shared buffer: valid until
    /// the next call of this or of `GetFolderShortName`.
    const char* GetFolder(int index);
    const char* GetCurrFolder() { return GetFolder(CurrentFolder); }
    /// The last component of the entry ("default" for 0); same buffer as `GetFolder`.
    const char* GetFolderShortName(int index);
    /// Creates sub-folder `name` (one plain name); its index in the re-read list, 0 when it is
    /// not there (or the name is refused).
    int AddFolder(const char* name);
    /// Renames sub-folder `index` to `newName` (one plain name); the new index, 0 for index 0,
    /// the old index when the renamed folder is not found (or the name is refused).
    int RenameFolder(int index, const char* newName);
    /// After the user's yes deletes sub-folder `index` (1 .. count-1) with its files.
    void DeleteFolder(int index);
    /// Moves item `item` with its companions into folder `folder`; each source file is deleted
    /// only after its copy was read back equal. Nothing for built-in items or paths outside
    /// the root.
    void MoveToFolder(int item, int folder);

    /// The yes/no question `DeleteFolder` asks (the widget system's `Ask`); tests answer it.
    static bool (*AskUser)(const char* textId, const char* captionId);

    /// Entry 0 "default" stands for the root; entries 1.. are the sub-folders' paths.
    ClassArray<_str> Folders;
    int CurrentFolder = 0;
};

/// Pen images; their items are `GeneralPen::RadialShapes`.
class PensFolder : public ItemsFolder {
public:
    const char* GetRootPath() override { return "textures\\patterns\\"; }
    const char* GetSearchExtension(int i) override;
    const char* GetCopyExtension(int i) override;
    void InitItems() override;
    void AddItem(const char* path) override;
    const char* GetItemName(int i) override;
    void RemoveItem(int i) override;
    void PostReadFolder() override;
};

/// Strips; their items are `GeneralPen::Strips`.
class StripsFolder : public PensFolder {
public:
    const char* GetRootPath() override { return "textures\\strips\\"; }
    const char* GetCopyExtension(int) override { return nullptr; }
    void InitItems() override;
    void AddItem(const char* path) override;
    const char* GetItemName(int i) override;
    void RemoveItem(int i) override;
};

/// Masks; their items are `GeneralPen::Patterns`.
class MsFolder : public ItemsFolder {
public:
    const char* GetRootPath() override { return "textures\\masks\\"; }
    const char* GetSearchExtension(int i) override;
    const char* GetCopyExtension(int i) override { return GetSearchExtension(i); }
    void InitItems() override;
    void AddItem(const char* path) override;
    const char* GetItemName(int i) override;
    void RemoveItem(int i) override;
};

/// Materials; their items are `GeneralPen::Pens`.
class MtlsFolder : public ItemsFolder {
public:
    const char* GetRootPath() override { return "patterns\\"; }
    const char* GetSearchExtension(int i) override { return i == 0 ? "xml" : nullptr; }
    void InitItems() override;
    void AddItem(const char* path) override;
    const char* GetItemName(int i) override;
    void RemoveItem(int i) override;
};

/// One model stamp of a folder.
class ModelItem : public BaseClass {
public:
    REFLECTION_NAME(ModelItem)
    REFLECTION_STORAGE(ModelItem)
    REFLECTION_MEMBERS {}

    int PreviewTexture = -1;
    _str FileName;
};

/// Model and spline stamps; the items are the folder's own `Items`.
class ModelsFolder : public ItemsFolder {
public:
    const char* GetRootPath() override { return RootPath.GetText(); }
    const char* GetSearchExtension(int i) override;
    void InitItems() override { Items.reset_class(&Items); }
    void AddItem(const char* path) override;
    const char* GetItemName(int i) override;
    void RemoveItem(int i) override;

    /// The root folder, set once when the pen is initialised.
    _str RootPath;
    /// The model the user last picked; the voxel tool opens it on its next frame and empties it.
    _str PendingItem;
    ClassArray<ModelItem> Items;
};

/// The file can be opened for reading.
bool CheckIfFileExists(const char* path);
/// `derived` is at least as new as `source`, or either file is missing.
bool CheckFilesDependency(const char* source, const char* derived);
/// The texture of that name loads and has a non-zero width.
bool CheckTex(const char* path);
