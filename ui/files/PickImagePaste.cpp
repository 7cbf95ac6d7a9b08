/*
 * Turns the clipboard's image into the colour picker's image. The pixels are converted, saved
 * under a free name and only then handed to the picker and its history, so a failed save changes
 * neither.
 */
#include "ui/files/PickImagePaste.h"

#include "framework/images/cImage.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "paint/aux/CopyPaste.h"
#include "paint/brush/ItemsFolder.h"
#include "ui/files/FileProblems.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/options/AppOptions.h"

#include <cstdio>
#include <memory>

std::string FreeClipImageName(int width, int height) {
    for (int k = 0; k < 10000; ++k) {
        char name[96];
        // The number has at least three digits and grows to four from 1000 on; the first try for a
        // 64 x 32 image is "PickData\ClipImg64x32_000.png".
        std::snprintf(name, sizeof name, "PickData\\ClipImg%dx%d_%03d.png", width, height, k);
        if (!CheckIfFileExists(name) && !CheckIfFileExists(GetSafeFolder(name))) return name;
    }
    return std::string();
}

bool PasteClipboardImage(ColorPickStruct* pick) {
    int w = 0, h = 0;
    std::unique_ptr<unsigned[]> pixels = CopyPaste::PasteImageFromClipboard(w, h);
    if (pixels == nullptr || pick == nullptr) return false;
    // Every name taken is a full folder: an old pasted image is never written over.
    const std::string name = FreeClipImageName(w, h);
    if (name.empty()) {
        ReportFileProblem("CLIPIMG_NO_FREE_NAME", nullptr);
        return false;
    }
    // The channels are reordered in place first, because the image below is declared as Rgba8.
    ARGB2RGBA(pixels.get(), w * h);
    comms::cImage image(comms::cImage::CopyCtor, pixels.get(), comms::cFormat::Rgba8, w, h, 1, 1);
    const std::string path = GetSafeFolder(name.c_str());
    if (!comms::cIO::SaveImage(path.c_str(), image)) {
        ReportFileProblem("CLIPIMG_NOT_SAVED", path.c_str());
        return false;
    }
    pick->PickImage = image;
    pick->UploadPickImage();
    // The history gets the relative name, not the full path used for saving.
    AppOptions::ImgPath.Insert(0, new _str(name.c_str()));
    pick->NeedRefresh = true;
    return true;
}
