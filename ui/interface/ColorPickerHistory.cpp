// The picker's image history: the recent pick images kept in the options, the choice of a new
// one and the removal of entries.
#include "ui/interface/ColorPicker.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/FileCommands.h"
#include "ui/interface/InterfaceCall.h"

#include "MC/tool/ChooseFile.h"
#include "MC/tool/RawMeshCommands.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/ResFile.h"
#include "framework/platform/cIO.h"
#include "framework/render/RgbaImages.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextWidget.h"

#include <string>

namespace {

using A = AppOptions;

const char* PathAt(int i) { return A::ImgPath[i]->GetText(); }

bool CanOpen(const char* path) {
    const unsigned long long h = RReset(path);
    if (h == static_cast<unsigned long long>(-1)) return false;
    RClose(h);
    return true;
}

// Loads `path` into the pick; a file that does not read leaves the pick image as it was.
bool LoadPickImage(ColorPickStruct* pick, const char* path) {
    comms::cImage image;
    if (!comms::cIO::LoadImage(path, &image) || !image.ToFormat(comms::cFormat::Rgba8)) {
        comms::cCoreHooks::LogMessage("Pick image \"%s\" cannot be read: skipped", path);
        return false;
    }
    pick->PickImage = image;
    pick->UploadPickImage();
    return true;
}

// Drops the entries that cannot be opened, then makes the first one that reads as an image the
// pick image; entries before it that open but do not read are dropped too. An empty history
// falls back to the sky image, which stays listed even when it does not read.
void LoadFirstReadable(ColorPickStruct* pick) {
    for (int i = 0; i < A::ImgPath.NValues;) {
        if (CanOpen(PathAt(i))) {
            ++i;
            continue;
        }
        comms::cCoreHooks::LogMessage("Pick image \"%s\" cannot be opened: removed from the image history", PathAt(i));
        A::ImgPath.DelElement(i);
    }
    while (A::ImgPath.NValues > 0) {
        if (LoadPickImage(pick, PathAt(0))) return;
        A::ImgPath.DelElement(0);
    }
    A::ImgPath.Add(new _str("PickData\\sky.jpg"));
    LoadPickImage(pick, PathAt(0));
}

} // namespace

void FillPickHistory(ComboBox* history, ColorPickStruct* pick) {
    LoadFirstReadable(pick);
    for (int i = 0; i < A::ImgPath.NValues; ++i) {
        const TexturePreview pv = GetPreviewOfTexture(PathAt(i), 512, 128);
        const std::string text = std::string("#") + PathAt(i);
        const std::string second = "#{tex " + std::to_string(pv.Width) + " " + std::to_string(pv.Height) + " " +
                                   std::to_string(pv.TextureID) + "}";
        TextWidget* line = history->AddLine(text.c_str(), second.c_str());
        if (line == nullptr) continue;
        if (pv.Width > 0 && pv.Height > 0) {
            line->AssignIcon(pv.TextureID, pv.Width * 32 / pv.Height, 32);
            line->Height = 33;
        }
        line->Name.Assign("");
        auto* cross = new TextWidget;
        cross->Width = cross->Height = 0;
        cross->AddCallback(EV_DRAW, UiCall(&PenInterface::DrawImgClose), false);
        cross->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::PressImgClose, i, pick), false);
        line->AddSubWidget(cross);
    }
    history->AddLine("ClearImagesList", "");
}

bool PenInterface::SelectPickImage(long long pickWord, long long how) {
    auto* pick = reinterpret_cast<ColorPickStruct*>(static_cast<std::intptr_t>(pickWord));
    if (how < 0) {
        FileDialogRequest dialog;
        dialog.Filters = {{"tga,bmp,png,jpg - files", "*.tga;*.bmp;*.png;*.jpg"}};
        std::string chosen;
        if (ChooseFile(dialog, "PICKIMG", PickImgPath, chosen)) {
            A::ImgPath.Insert(0, new _str(chosen.c_str()));
            pick->NeedRefresh = true;
        }
    } else {
        auto* box = dynamic_cast<ComboBox*>(BaseWidget::CurrentWidget);
        if (box == nullptr) return false;
        const int chosen = box->Current;
        if (chosen >= A::ImgPath.NValues) {
            if (Ask("AreYouSureYClearImages", " "))
                while (A::ImgPath.NValues > 0) A::ImgPath.DelElement(0);
        } else if (chosen > 0) {
            _str* entry = A::ImgPath[chosen];
            A::ImgPath.DynArray<_str*, 15>::Del(chosen, 1);
            A::ImgPath.Insert(0, entry);
        }
        pick->NeedRefresh = true;
    }
    // The pick shows the history's first image at once.
    if (A::ImgPath.NValues > 0) LoadPickImage(pick, PathAt(0));
    return true;
}

bool PenInterface::PastePickImage(long long pickWord) {
    auto* pick = reinterpret_cast<ColorPickStruct*>(static_cast<std::intptr_t>(pickWord));
    return FileCommands::PastePickImage != nullptr && FileCommands::PastePickImage(pick);
}
