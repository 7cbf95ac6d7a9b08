// Stored names of pen shapes and strips, resolved back into the brush engine's lists.
#include "ui/options/PenNames.h"

#include "ClassEngine/reflection/_str.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kNone = -1;

using ShapeList = DynArray<BasicPenShape*, 15>;

/// The last pattern shape of the list whose pattern file is `name`.
int FindByFileName(ShapeList& list, const char* name) {
    int found = kNone;
    for (int i = 0; i < list.NValues; ++i) {
        // The cast yields null for an empty slot as well as for other shape kinds, so both are
        // passed over.
        const PatternPen* pattern = dynamic_cast<const PatternPen*>(list[i]);
        // There is no early exit: when entries 2 and 7 share the file, 7 is returned. The
        // comparison is case-sensitive.
        if (pattern != nullptr && std::strcmp(pattern->Pattern.FileName.GetText(), name) == 0) found = i;
    }
    return found;
}

/// The index a stored name stands for in the list (the "#" form when allowed); may lie outside.
int Resolve(ShapeList& list, const char* name, bool allowIndex, bool& resolved) {
    resolved = false;
    if (name == nullptr || name[0] == 0) return kNone;
    if (allowIndex && name[0] == '#') {
        // The number is taken as written, without a check against the list: "#12" gives 12 even in
        // a list of five, and text without digits gives 0. Callers must test the range.
        resolved = true;
        return std::atoi(name + 1);
    }
    const int index = FindByFileName(list, name);
    resolved = index != kNone;
    return index;
}

template <class Shape>
int PreviewOf(ShapeList& list, const char* name, bool allowIndex) {
    if (name == nullptr || name[0] == 0) return kNone;
    bool resolved = false;
    const int index = Resolve(list, name, allowIndex, resolved);
    // A resolved name does not fall through to the file read: an index outside the list means no
    // preview.
    if (resolved) {
        if (index < 0 || index >= list.NValues || list[index] == nullptr) return kNone;
        return list[index]->GetPreviewTextureBW();
    }
    // A shape in no list: its pattern file is read for the preview.
    Shape* temporary = new (std::nothrow) Shape;
    if (temporary == nullptr) return kNone;
    int preview = kNone;
    if (temporary->Pattern.ReadFromFile(name) && temporary->Pattern.Width() > 0) {
        preview = temporary->GetPreviewTextureBW();
    }
    // The temporary shape is deleted whether or not its file could be read; only the texture id
    // leaves the function.
    delete temporary;
    return preview;
}

} // namespace

void GetShapeName(BasicPenShape* shape, _str& name, bool allowIndex) {
    name.Assign("");
    if (const PatternPen* pattern = dynamic_cast<const PatternPen*>(shape)) {
        name.Assign(pattern->Pattern.FileName.GetText());
        return;
    }
    if (!allowIndex || shape == nullptr) return;
    // A shape without a pattern file is stored by position, index 4 as "#4", so the name fits only
    // while the list keeps its order.
    const int index = GeneralPen::RadialShapes.find(shape);
    if (index < 0) return;
    char text[24];
    std::snprintf(text, sizeof(text), "#%d", index);
    name.Assign(text);
}

int GetPenPreview(const char* name) { return PreviewOf<PatternPen>(GeneralPen::RadialShapes, name, true); }

int GetStripPreview(const char* name) { return PreviewOf<StripPen>(GeneralPen::Strips, name, false); }

void ActivatePen(const char* name, bool addToSet) {
    using P = GeneralPen;
    if (P::CurrentShapePtr == nullptr || name == nullptr || name[0] == 0) return;
    bool resolved = false;
    const int index = Resolve(P::RadialShapes, name, true, resolved);
    // Returning for the current shape avoids activating it twice in a row;
    // `PresetsManager::ActivatePreset` sets `CurrentShape` to -1 first to get past this test.
    if (!resolved || index < 0 || index >= P::RadialShapes.NValues || index == P::CurrentShape) return;
    BasicPenShape* shape = P::RadialShapes[index];
    if (shape == nullptr) return;
    if (!addToSet) {
        if (BasicPenShape* current = dynamic_cast<BasicPenShape*>(P::CurrentShapePtr)) current->DeActivate();
    }
    P::CurrentShape = index;
    P::CurrentShapePtr = shape;
    shape->Activate();
    if (addToSet) P::SelectedShapes.Add(index);
}

void ActivateStrip(const char* name) {
    using P = GeneralPen;
    if (P::CurrentStripPtr == nullptr || P::Strips.NValues == 0) return;
    const int found = name != nullptr && name[0] != 0 ? FindByFileName(P::Strips, name) : kNone;
    // The old strip is deactivated before the pointer moves, while `CurrentStripPtr` still reaches
    // it. Naming the current strip again therefore runs both calls on it.
    P::CurrentStripPtr->DeActivate();
    P::CurrentStrip = found != kNone ? found : 0;
    P::CurrentStripPtr = P::Strips[P::CurrentStrip];
    if (P::CurrentStripPtr != nullptr) P::CurrentStripPtr->Activate();
}
