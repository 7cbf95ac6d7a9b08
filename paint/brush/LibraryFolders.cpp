// What each pen library keeps per item: which files are items, how an item is loaded into the
// pen's list and how it is taken out again.

#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/ItemsFolder.h"
#include "paint/brush/LibraryPaths.h"
#include "paint/brush/ModelPreviews.h"
#include "paint/brush/PenStyles.h"
#include "framework/core/cStr.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"

#include <cstring>
#include <new>

namespace {

// An index outside 0 to count - 1, negative ones included, gives null.
const char* Pick(const char* const* list, int count, int i) { return i >= 0 && i < count ? list[i] : nullptr; }

// The path without its extension.
comms::cStr Base(const char* path) {
    // A null path is treated as empty text, so callers may pass a missing file name without a
    // check.
    comms::cStr base(path != nullptr ? path : "");
    base.RemoveFileExtension();
    return base;
}

// The folder still takes part in the comparison, since only the extension is stripped: "a/x.png"
// matches "A/X.tga" but not "b/x.png".
bool SameBase(const char* a, const char* b) {
    const comms::cStr x = Base(a), y = Base(b);
    return comms::cStr::EqualsNoCase(&x, &y);
}

// Tries the part at each position of the text and compares only its n characters, so a match may
// lie anywhere, not just at the end.
bool ContainsNoCase(const char* text, const char* part) {
    const size_t n = std::strlen(part);
    for (const char* c = text; *c; ++c)
        if (comms::cStr::CompareNoCase(c, part, int(n)) == 0) return true;
    return false;
}

// Deletes a file of the library only when its path lies under the root.
void RemoveLibraryFile(ItemsFolder& folder, const char* path) {
    // LiesInFolder also turns down absolute paths and paths with a dot component, so such files
    // stay on disk.
    if (path != nullptr && LiesInFolder(path, folder.GetRootPath())) comms::cIO::RemoveFile(path);
}

// Empties a list of owned shapes, deactivating each first.
void DestroyShapes(DynArray<BasicPenShape*, 15>& list) {
    // Freed pointers remain in the list until Clear, so no DeActivate called from this loop may
    // look at earlier entries.
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] == nullptr) continue;
        list[i]->DeActivate();
        delete list[i];
    }
    list.Clear();
}

// Empties a list of owned items (materials, masks): each is freed, the list left empty.
template <class Item>
void DestroyItems(DynArray<Item*, 15>& list) {
    // Deleting a null entry does nothing, which the null first entry of the pattern list relies
    // on. Items are not deactivated here, so a caller that needs that does it beforehand.
    for (int i = 0; i < list.NValues; ++i) delete list[i];
    list.Clear();
}

} // namespace

// Resets the index and pointer that go with each list, because the pointers are borrowed from the
// lists and would dangle. The lists stay usable, and a second call finds them empty.
void FreePenItems() {
    DestroyShapes(GeneralPen::RadialShapes);
    DestroyShapes(GeneralPen::Strips);
    GeneralPen::SelectedShapes.Clear();
    GeneralPen::CurrentShape = GeneralPen::CurrentStrip = 0;
    GeneralPen::CurrentShapePtr = nullptr;
    GeneralPen::CurrentStripPtr = nullptr;
    DestroyItems(GeneralPen::Pens);
    GeneralPen::CurrentPen = 0;
    GeneralPen::CurrentPenPtr = nullptr;
    DestroyItems(GeneralPen::Patterns);
    GeneralPen::CurrentPattern = 0;
    GeneralPen::CurrentPatternPtr = nullptr;
}

// The pen lists own their items until the program's exit frees them, or the process ends. The
// owner is made with the first item, after the lists, so it empties them before they go.
void KeepPenItemsUntilExit() {
    // Built on the first call only. The functions here that add to a pen list call this before
    // Add, so the owner exists by the time there is anything to free.
    static struct ItemListsOwner {
        ~ItemListsOwner() { FreePenItems(); }
    } owner;
}

namespace {

template <class Shape>
void AddShape(DynArray<BasicPenShape*, 15>& list) {
    KeepPenItemsUntilExit();
    Shape* s = new (std::nothrow) Shape;
    if (s == nullptr) return;
    s->Init();
    // The list owns the shape once Add accepts it; a negative result means it did not, and the
    // shape is still ours to free.
    if (list.Add(s) < 0) delete s;
}

// Adds a pattern shape for the image unless an image of the same base name is listed.
template <class Shape>
void AddPatternShape(DynArray<BasicPenShape*, 15>& list, const char* path) {
    // Shapes without an image fail the cast and are passed over. Extensions are ignored, so of
    // "stone.png" and "stone.tga" in one folder only the first to arrive is listed.
    for (int i = 0; i < list.NValues; ++i) {
        const auto* p = dynamic_cast<const PatternPen*>(list[i]);
        if (p != nullptr && SameBase(p->Pattern.FileName.GetText(), path)) return;
    }
    KeepPenItemsUntilExit();
    Shape* s = new (std::nothrow) Shape;
    if (s == nullptr) return;
    s->Pattern.FileName.Assign(path);
    if (list.Add(s) < 0) {
        delete s;
        return;
    }
    s->DeActivate();
}

// A shape without an image gives null, the same answer as an index out of range.
const char* PatternName(DynArray<BasicPenShape*, 15>& list, int i) {
    if (i < 0 || i >= list.NValues) return nullptr;
    const auto* p = dynamic_cast<const PatternPen*>(list[i]);
    return p != nullptr ? p->Pattern.FileName.GetText() : nullptr;
}

// Takes shape i out of its list; the current one falls back to entry 0, later indices shift.
void RemoveShape(DynArray<BasicPenShape*, 15>& list, int& current, int i, bool activateFirst) {
    if (i < 0 || i >= list.NValues) return;
    BasicPenShape* s = list[i];
    if (i == current) {
        current = 0;
        if (activateFirst && list.NValues > 0 && list[0] != nullptr) list[0]->Activate();
    } else if (i < current) {
        // With current at 5, removing entry 2 moves the current shape to index 4, while removing
        // entry 7 leaves it at 5.
        --current;
    }
    if (s != nullptr) {
        s->DeActivate();
        delete s;
    }
    list.Del(i, 1);
}

} // namespace

// A new extension also needs the count passed to Pick raised, or the last entry is never returned.
const char* PensFolder::GetSearchExtension(int i) {
    static const char* const kExt[] = {"tga", "bmp", "jpg", "mclp", "png", "tiff", "tif", "psd"};
    return Pick(kExt, 8, i);
}

const char* PensFolder::GetCopyExtension(int i) { return i == 0 ? "xml" : nullptr; }

// The pens' info is saved first, while the old shapes still exist; PostReadFolder is the
// counterpart that loads it. The built-in shapes then fill the front of the list, ahead of image
// pens from AddItem. The last line gives CurrentShapePtr a live shape again, or null if none could
// be allocated.
void PensFolder::InitItems() {
    GeneralPen::SaveAllPensInfo();
    DestroyShapes(GeneralPen::RadialShapes);
    GeneralPen::SelectedShapes.Clear();
    AddShape<SimplePen>(GeneralPen::RadialShapes);
    AddShape<ConePen>(GeneralPen::RadialShapes);
    AddShape<SharpPen>(GeneralPen::RadialShapes);
    AddShape<SpherePen>(GeneralPen::RadialShapes);
    AddShape<VolcanoPen>(GeneralPen::RadialShapes);
    AddShape<PlanePen>(GeneralPen::RadialShapes);
    GeneralPen::CurrentShape = 0;
    GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes.NValues > 0 ? GeneralPen::RadialShapes[0] : nullptr;
}

void PensFolder::AddItem(const char* path) { AddPatternShape<PatternPen>(GeneralPen::RadialShapes, path); }

const char* PensFolder::GetItemName(int i) { return PatternName(GeneralPen::RadialShapes, i); }

void PensFolder::RemoveItem(int i) {
    RemoveShape(GeneralPen::RadialShapes, GeneralPen::CurrentShape, i, true);
    GeneralPen::SelectedShapes.Clear();
    // RemoveShape corrects only the index, so the pointer has to be fetched again from the
    // shortened list.
    GeneralPen::CurrentShapePtr =
        GeneralPen::RadialShapes.NValues > 0 ? GeneralPen::RadialShapes[GeneralPen::CurrentShape] : nullptr;
}

void PensFolder::PostReadFolder() { GeneralPen::LoadAllPensInfo(); }

// Entry 0 is a plain shape without an image, so GetItemName(0) returns null for it.
void StripsFolder::InitItems() {
    DestroyShapes(GeneralPen::Strips);
    AddShape<BasicPenShape>(GeneralPen::Strips);
    GeneralPen::CurrentStrip = 0;
    GeneralPen::CurrentStripPtr = GeneralPen::Strips.NValues > 0 ? GeneralPen::Strips[0] : nullptr;
}

void StripsFolder::AddItem(const char* path) { AddPatternShape<StripPen>(GeneralPen::Strips, path); }

const char* StripsFolder::GetItemName(int i) { return PatternName(GeneralPen::Strips, i); }

// When the current strip goes, entry 0 becomes current without being activated.
void StripsFolder::RemoveItem(int i) {
    RemoveShape(GeneralPen::Strips, GeneralPen::CurrentStrip, i, false);
    GeneralPen::CurrentStripPtr = GeneralPen::Strips.NValues > 0 ? GeneralPen::Strips[GeneralPen::CurrentStrip] : nullptr;
}

const char* MsFolder::GetSearchExtension(int i) {
    static const char* const kExt[] = {"tga", "bmp", "jpg", "png"};
    return Pick(kExt, 4, i);
}

void MsFolder::InitItems() {
    DynArray<TextureMask*, 15>& list = GeneralPen::Patterns;
    for (int i = 0; i < list.NValues; ++i)
        if (list[i] != nullptr) list[i]->DeActivate();
    // The index and pointer are reset before the masks are freed, so the pointer does not outlive
    // its mask. The null added at the end takes index 0, which then agrees with the null
    // CurrentPatternPtr.
    GeneralPen::CurrentPattern = 0;
    GeneralPen::CurrentPatternPtr = nullptr;
    DestroyItems(list);
    KeepPenItemsUntilExit();
    list.Add(nullptr);
}

void MsFolder::AddItem(const char* path) {
    // Preview pictures lie beside their masks and would otherwise be listed as masks of their own.
    if (path == nullptr || ContainsNoCase(path, "_preview.tga") || ContainsNoCase(path, "_prv.tga")) return;
    DynArray<TextureMask*, 15>& list = GeneralPen::Patterns;
    KeepPenItemsUntilExit();
    // Keeps index 0 for the null entry even if InitItems has not run; without it the first mask
    // would take that place.
    if (list.NValues == 0) list.Add(nullptr);
    TextureMask* mask = new (std::nothrow) TextureMask;
    if (mask == nullptr) return;
    mask->FileName.Assign(path);
    mask->PreviewTexture = GetPreviewOfTexture(path, 64, 64).TextureID;
    if (list.Add(mask) < 0) delete mask;
}

const char* MsFolder::GetItemName(int i) {
    const DynArray<TextureMask*, 15>& list = GeneralPen::Patterns;
    return i >= 0 && i < list.NValues && list[i] != nullptr ? list[i]->FileName.GetText() : nullptr;
}

void MsFolder::RemoveItem(int i) {
    DynArray<TextureMask*, 15>& list = GeneralPen::Patterns;
    // The null entry at index 0 is refused here, so it cannot be removed.
    if (i < 0 || i >= list.NValues || list[i] == nullptr) return;
    TextureMask* mask = list[i];
    mask->DeActivate();
    // For "wood.png" the preview is "wood_prv.tga". Both files are dealt with before the mask is
    // deleted, because the names come from its FileName.
    const comms::cStr preview = comms::cStr::Format("%s_prv.tga", Base(mask->FileName.GetText()).ToCharPtr());
    RemoveLibraryFile(*this, preview.ToCharPtr());
    RemoveLibraryFile(*this, mask->FileName.GetText());
    delete mask;
    list.Del(i, 1);
    if (i == GeneralPen::CurrentPattern) {
        GeneralPen::CurrentPattern = 0;
        // Index 0 is the null entry, so the pointer becomes null to match it.
        GeneralPen::CurrentPatternPtr = nullptr;
    } else if (i < GeneralPen::CurrentPattern) {
        --GeneralPen::CurrentPattern;
    }
}

void MtlsFolder::InitItems() {
    DynArray<OnePenStyle*, 15>& list = GeneralPen::Pens;
    // Pens are deactivated one by one here because DestroyItems would only delete them.
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] == nullptr) continue;
        list[i]->DeActivate();
        delete list[i];
    }
    list.Clear();
    KeepPenItemsUntilExit();
    OnePenStyle* none = new (std::nothrow) OnePenStyle;
    if (none != nullptr) {
        // With all its channels off, entry 0 serves as the choice of no material.
        for (bool& on : none->ChannelEnabled) on = false;
        if (list.Add(none) < 0) {
            delete none;
            // Without this, CurrentPenPtr below would receive the pen just freed.
            none = nullptr;
        }
    }
    GeneralPen::CurrentPen = 0;
    GeneralPen::CurrentPenPtr = none;
}

void MtlsFolder::AddItem(const char* path) {
    xmlQuote xml;
    if (path == nullptr || !xml.ReadFromFile(path)) {
        comms::cLog::Warning("Can't load material \"%s\"", path != nullptr ? path : "");
        return;
    }
    KeepPenItemsUntilExit();
    OnePenStyle* pen = new (std::nothrow) OnePenStyle;
    if (pen == nullptr) return;
    pen->FromXML(xml);
    pen->FileName.Assign(path);
    pen->CreatePreview();
    // A pen without a preview is not listed. The order of the two tests matters: Add is not tried
    // for such a pen, so the delete cannot free one that the list holds.
    if (pen->PreviewTexture == -1 || GeneralPen::Pens.Add(pen) < 0) delete pen;
}

const char* MtlsFolder::GetItemName(int i) {
    const DynArray<OnePenStyle*, 15>& list = GeneralPen::Pens;
    return i >= 0 && i < list.NValues && list[i] != nullptr ? list[i]->FileName.GetText() : nullptr;
}

void MtlsFolder::RemoveItem(int i) {
    DynArray<OnePenStyle*, 15>& list = GeneralPen::Pens;
    if (i < 0 || i >= list.NValues) return;
    if (list[i] != nullptr) {
        list[i]->DeActivate();
        delete list[i];
    }
    list.Del(i, 1);
    if (i == GeneralPen::CurrentPen) {
        GeneralPen::CurrentPen = 0;
        // The entry is already out of the list, so list[0] is the pen that now stands first, even
        // when entry 0 itself was removed.
        GeneralPen::CurrentPenPtr = list.NValues > 0 ? list[0] : nullptr;
        if (GeneralPen::CurrentPenPtr != nullptr) GeneralPen::CurrentPenPtr->Activate();
    } else if (i < GeneralPen::CurrentPen) {
        --GeneralPen::CurrentPen;
    }
}

const char* ModelsFolder::GetSearchExtension(int i) {
    static const char* const kExt[] = {"obj", "lwo"};
    return Pick(kExt, 2, i);
}

void ModelsFolder::AddItem(const char* path) {
    if (path == nullptr) return;
    // A model in two formats is listed once: after "house.obj", "house.lwo" in the same folder is
    // ignored.
    for (int i = 0; i < Items.NValues; ++i)
        if (Items[i] != nullptr && SameBase(Items[i]->FileName.GetText(), path)) return;
    ModelItem* item = new (std::nothrow) ModelItem;
    if (item == nullptr) return;
    // For "house.obj" the preview is sought as "house_mp.png", then as "house_preview.png"; if
    // neither exists, one is generated, with the second name handed to the generator.
    const comms::cStr base = Base(path);
    const comms::cStr mp = comms::cStr::Format("%s_mp.png", base.ToCharPtr());
    const comms::cStr preview = comms::cStr::Format("%s_preview.png", base.ToCharPtr());
    if (CheckIfFileExists(mp.ToCharPtr()))
        item->PreviewTexture = IRS->GetTextureID(mp.ToCharPtr(), false);
    else if (CheckIfFileExists(preview.ToCharPtr()))
        item->PreviewTexture = IRS->GetTextureID(preview.ToCharPtr(), false);
    else
        item->PreviewTexture = GenerateModelPreview(path, preview.ToCharPtr());
    item->FileName.Assign(path);
    Items.Add(item);
}

const char* ModelsFolder::GetItemName(int i) {
    return i >= 0 && i < Items.NValues && Items[i] != nullptr ? Items[i]->FileName.GetText() : nullptr;
}

void ModelsFolder::RemoveItem(int i) {
    if (i < 0 || i >= Items.NValues) return;
    // The file is removed first, while the item still holds its name.
    if (Items[i] != nullptr) RemoveLibraryFile(*this, Items[i]->FileName.GetText());
    Items.DelElement(i);
}
