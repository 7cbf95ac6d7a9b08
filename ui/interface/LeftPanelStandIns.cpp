// Least forms of the callbacks the left panel binds whose owners have not landed: the colour
// swatches and picker, the stroke-mode choice; the choice of a start thumbnail.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

bool PenInterface::AssignPenType() { return false; }
bool PenInterface::SetSelMode(long long) { return false; }
bool PenInterface::SwapColors() { return false; }
bool PenInterface::GetCurrColor(long long) { return false; }
bool PenInterface::SelectColor(long long) { return false; }

// The file commands' choice of a start thumbnail: here it only closes the thumbnails.
bool PenInterface::SelectThumbnail(long long) {
    CloseThumbnails();
    return true;
}

// The file commands' opening of a scene and the theme presets: nothing yet.
bool PenInterface::OpenElement() { return false; }
bool PenInterface::ChooseComboTheme() { return false; }
