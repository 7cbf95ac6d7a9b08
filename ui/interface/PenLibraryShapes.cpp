// The commands of the pen shape library: an icon's preview and mark, the choice of one or more
// shapes, the deletion of a shape with its files and the refresh of the cached previews.
#include "ui/interface/PenLibraryScheme.h"

#include "ui/interface/PenInterface.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MessageBoxes.h"

namespace {

// The current shape counts as selected even when the list lacks it, as after DeletePen, which
// empties the list but keeps a current index.
bool IsSelected(long long index) {
    if (index == GeneralPen::CurrentShape) return true;
    for (int i = 0; i < GeneralPen::SelectedShapes.NValues; ++i)
        if (GeneralPen::SelectedShapes[i] == index) return true;
    return false;
}

} // namespace

// Works as a drawing callback on CurrentWidget; a widget that is no DrawTexRect gets only the
// selection mark.
bool PenInterface::PenShapeTextureMenu(long long index) {
    if (index < 0 || index >= GeneralPen::RadialShapes.NValues) return false;
    auto* icon = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    BasicPenShape* shape = GeneralPen::RadialShapes[static_cast<int>(index)];
    // The texture is asked for at each drawing, so a preview dropped by RefreshPatternPreviews is
    // replaced the next time the icon is drawn.
    if (icon != nullptr && shape != nullptr) icon->Textures[0] = shape->GetPreviewTextureBW();
    if (IsSelected(index)) DrawSelection(BaseWidget::CurrentWidget);
    return false;
}

bool PenInterface::SelectPenShape(long long index) {
    if (index < 0 || index >= GeneralPen::RadialShapes.NValues) return false;
    const int i = static_cast<int>(index);
    // With either key held, the click goes to the multiple selection and the steps below, which
    // reduce it to one shape, are skipped.
    if (_CTRL() || _SHIFT()) {
        GeneralPen::InsertPenToList(i, true);
        return false;
    }
    GeneralPen::DeactivateActivePens();
    GeneralPen::SelectedShapes.Clear();
    GeneralPen::SelectedShapes.Add(i);
    GeneralPen::CurrentShape = i;
    // Index and pointer must change together, and before CurrentPenShape is asked, since that
    // reads the pointer.
    GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes[i];
    if (BasicPenShape* shape = CurrentPenShape()) shape->Activate();
    return false;
}

// A negative index deletes without asking: -3 removes shape 3 at once. Shape 0 has no such form
// and always asks. The result is true on every path, so it does not tell whether a shape was
// deleted.
bool PenInterface::DeletePen(long long index) {
    DynArray<BasicPenShape*, 15>& shapes = GeneralPen::RadialShapes;
    if (shapes.NValues == 0) return true;
    const long long at = index < 0 ? -index : index;
    if (at >= shapes.NValues) return true;
    if (index >= 0 && !Ask("ARE_YOU_SURE_DELETE_PEN", "DELETING_PEN")) return true;
    // This comes before the delete because the current shape may be the one that goes.
    if (BasicPenShape* current = CurrentPenShape()) current->DeActivate();
    BasicPenShape* shape = shapes[static_cast<int>(at)];
    if (shape != nullptr) {
        shape->DeleteTexture();
        delete shape;
    }
    shapes.Del(static_cast<int>(at), 1);
    // The stored indices would no longer match, as the shapes after the removed one move down by
    // one.
    GeneralPen::SelectedShapes.Clear();
    // Deleting from 5 shapes with index 4 current leaves 4 shapes and moves the index to 3. An
    // emptied list gives -1 here, which the next line raises to 0, and the pointer becomes null.
    if (GeneralPen::CurrentShape > shapes.NValues - 1) GeneralPen::CurrentShape = shapes.NValues - 1;
    if (GeneralPen::CurrentShape < 0) GeneralPen::CurrentShape = 0;
    GeneralPen::CurrentShapePtr = shapes.NValues > 0 ? shapes[GeneralPen::CurrentShape] : nullptr;
    if (BasicPenShape* current = CurrentPenShape()) current->Activate();
    return true;
}

void RefreshPatternPreviews(DynArray<BasicPenShape*, 15>& shapes) {
    for (int i = 0; i < shapes.NValues; ++i) {
        // The cast also gives null for an empty slot, so such slots and shapes of other classes
        // are skipped.
        auto* pen = dynamic_cast<PatternPen*>(shapes[i]);
        if (pen == nullptr || pen->PreviewTextureBW < 0) continue;
        // The file name is looked up through the texture, so it must be read before the texture is
        // deleted.
        const char* file = IRS->GetTextureName(pen->PreviewTextureBW);
        if (file != nullptr && *file != 0) comms::cIO::RemoveFile(file);
        IRS->DeleteTexture(pen->PreviewTextureBW);
        // A negative number means no preview; keeping the old one would leave the shape pointing
        // at a deleted texture.
        pen->PreviewTextureBW = -1;
    }
}

bool PenInterface::RefreshPensPreviews() {
    RefreshPatternPreviews(GeneralPen::RadialShapes);
    return false;
}
