/// `ItemsFolder` and the library folders of the pen (pens, strips, masks, materials, model and
/// spline stamps). Stand-ins until the item folders land: the folder list holds only the root
/// ("default") and selecting a folder loads no items.
#pragma once

#include "ClassEngine/reflection/_str.h"

class ItemsFolder {
public:
    virtual ~ItemsFolder() = default;
    /// Rebuilds the folder list.
    void ReadFolderInfo() {}
    /// Makes folder `index` current and loads its items.
    void SetCurrentFolder(int index) { CurrentFolder = index; }

    int CurrentFolder = 0;
};

class PensFolder : public ItemsFolder {};
class StripsFolder : public PensFolder {};
class MsFolder : public ItemsFolder {};
class MtlsFolder : public ItemsFolder {};

class ModelsFolder : public ItemsFolder {
public:
    /// The root folder of the stamps, set once when the pen is initialised.
    _str RootPath;
    /// The path picked in the folder panel; empty when none (its user clears it).
    _str ChosenItem;
};
