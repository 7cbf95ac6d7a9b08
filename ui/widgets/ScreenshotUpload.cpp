// Capture, crop, captions and the upload page of the screenshot upload.
#include "ui/widgets/ScreenshotUpload.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/ImageText.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cSettings.h"
#include "framework/render/CropRect.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cFormat.h"
#include "framework/render/cRender.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/WidgetHooks.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

bool DoUpload = false;
ScrUploadParams su_par;

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string UserPath(const char* name) {
    return comms::cIO::EnsureAbsolutePath(GetSafeUserFolder(name)).ToCharPtr();
}

void Open(const std::string& page) {
    if (ScreenshotUploadHooks::OpenPage != nullptr) {
        ScreenshotUploadHooks::OpenPage(page.c_str());
    } else {
        ExecuteCommand("open", page.c_str(), "");
    }
}

// The rectangle's pixels of a top-down Rgba8 picture as a new picture; false when it is empty.
bool Crop(comms::cRender::ImageService& images, const comms::cImage& picture, const UploadCropRect& r,
          comms::cImage& out) {
    // The casts drop fractions, so a rectangle at 10.7 with width 99.9 starts at column 10 and is
    // 99 pixels wide.
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    if (w <= 0 || h <= 0 || !CreateRgbaImage(out, w, h)) return false;
    const unsigned char* from = images.GetPixels(picture, 0);
    unsigned char* to = images.GetPixels(out, 0);
    if (to == nullptr) return false;
    const int pw = images.GetWidth(picture), ph = images.GetHeight(picture);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int sx = x0 + col, sy = y0 + row;
            // Four bytes per pixel, rows without gaps: in a picture 100 wide, row 2, column 3
            // starts at byte (200 + 3) * 4 = 812. The `size_t` cast keeps the product from
            // overflowing `int` on large pictures.
            unsigned char* pixel = to + (static_cast<size_t>(row) * w + col) * 4;
            if (from != nullptr && sx >= 0 && sy >= 0 && sx < pw && sy < ph) {
                std::memcpy(pixel, from + (static_cast<size_t>(sy) * pw + sx) * 4, 4);
            } else {
                // Parts of the rectangle outside the picture, or a picture without pixels, become
                // four zero bytes, so the result keeps the requested size.
                std::memset(pixel, 0, 4);
            }
        }
    }
    return true;
}

// Images made by the image service and destroyed with the scope.
struct ServiceImage {
    // `Create` may give null; the user of the scope has to check `image` before using it.
    explicit ServiceImage(comms::cRender::ImageService& service) : images(service), image(service.Create()) {}
    ~ServiceImage() {
        if (image != nullptr) images.Destroy(image);
    }
    // A copy would hold the same image, and both destructors would destroy it.
    ServiceImage(const ServiceImage&) = delete;
    ServiceImage& operator=(const ServiceImage&) = delete;
    comms::cRender::ImageService& images;
    comms::cImage* image;
};

} // namespace

std::string UploadPicturePath() { return UserPath("Temp/screen.jpg"); }
std::string UploadPagePath() { return UserPath("Temp/upload.html"); }

void UploadScreenshot() { DoUpload = true; }

std::string UploadBase64(const unsigned char* data, size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        const unsigned b0 = data[i];
        const unsigned b1 = i + 1 < size ? data[i + 1] : 0;
        const unsigned b2 = i + 2 < size ? data[i + 2] : 0;
        const unsigned group = (b0 << 16) | (b1 << 8) | b2;
        // Takes six bits at a time from the top. The single byte 0x4D makes the group 0x4D0000,
        // whose parts 19, 16, 0, 0 come out as "TQAA".
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(group >> shift) & 63];
    }
    return out;
}

std::string UploadPageText(const std::string& base64, const std::string& endpoint) {
    std::string page =
        "<html><body>\n"
        "<table height=\"700\" align=\"center\"><tr><td>"
        "<h1 align=\"center\">Please wait. The image is uploading to server now.</h1>"
        "</td></tr></table>\n"
        "<form name=\"imageUpload\" enctype=\"multipart/form-data\" method=\"post\" action=\"";
    page += AttributeText(endpoint);
    page += "\">\n<input type=\"hidden\" name=\"image64\" value=\"";
    // The base64 text goes in unescaped because its alphabet has no character that could end the
    // attribute; the address is free text and has to pass through `AttributeText`.
    page += base64;
    page +=
        "\"/>\n</form>\n"
        "<script type=\"text/javascript\">window.onload = function() { document.forms[\"imageUpload\"].submit(); };</script>\n"
        "</body></html>\n";
    return page;
}

void SendFile(const char* path) {
    std::ifstream in(path != nullptr ? path : "", std::ios::binary);
    // A file that cannot be opened ends the call without a message and without a page.
    if (!in) return;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string endpoint = UploadEndpoint();
    if (endpoint.empty()) {
        comms::cCoreHooks::ShowMessage(
            "No upload address is set: enter one under ScreenshotUploadEndpoint in the settings.", "Upload", 1);
        return;
    }
    const std::string page = UploadPagePath();
    const std::string text = UploadPageText(UploadBase64(bytes.data(), bytes.size()), endpoint);
    MemoryBinStream stream;
    stream.Write(text.data(), static_cast<long long>(text.size()));
    stream.WriteToFile(page.c_str());
    Open(page);
}

UploadCropRect ChooseCropSize(const char* path) {
    // Only a rectangle of zero width and height is replaced by the viewport. One left from an
    // earlier dialog stays as the starting choice.
    if (GlobalRC.width == 0 && GlobalRC.height == 0) GlobalRC = InitVP;
    const int texture = IRS->GetTextureID(path, false);
    // The width is checked here because the preview height below divides by it.
    if (texture < 0 || InitVP.width <= 0) return {};
    DrawTexRect* preview = new DrawTexRect(texture, 0, 1, 1);
    preview->X = preview->Y = 0;
    preview->Width = 650;
    // Keeps the viewport's proportions at a fixed width: 1920 x 1080 gives 650 * 1080 / 1920 =
    // 365.6, cut to 365.
    preview->Height = static_cast<float>(static_cast<int>(650 * InitVP.height / InitVP.width));
    preview->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(preview, &DrawGRC), false);
    ClassArray<_str> none;
    ClassArray<_str>* buttons = WidgetDialogHooks::OkCancel != nullptr ? WidgetDialogHooks::OkCancel : &none;
    const int result = ShowModalMessageBox("", " ", *buttons, 0, &su_par, preview, nullptr);
    // Released before the result is looked at, so accepting and cancelling both free the texture.
    IRS->DeleteTexture(texture);
    if (result != 1) return {};
    // The dialog's answer comes back through `GlobalRC`; the captions arrive the same way in
    // `su_par`, which was handed to the dialog.
    return UploadCropRect{GlobalRC.x, GlobalRC.y, GlobalRC.width, GlobalRC.height};
}

void UploadScreenshotProcess() {
    if (!DoUpload) return;
    // Cleared before any work, so a drawing pass that runs while the crop dialog is open does not
    // start a second upload, and a failure further down is not retried on the next pass.
    DoUpload = false;
    comms::cRender::ImageService* images = comms::cRender::s_Images;
    if (images == nullptr || comms::cRender::GetInstance() == nullptr) return;
    ServiceImage capture(*images), cropped(*images);
    if (capture.image == nullptr || cropped.image == nullptr || !comms::cRender::ScreenShot(capture.image)) return;
    // `Crop` counts rows from the top, so the capture is turned over before it is saved, shown and
    // cut.
    images->Flip(capture.image);
    const std::string picture = UploadPicturePath();
    SaveRgbaImage(*capture.image, picture.c_str());
    const UploadCropRect r = ChooseCropSize(picture.c_str());
    // Stops on the all-zero rectangle of a cancelled dialog. Written as a negation, it also stops
    // on a width that is not a number. The full capture stays on disk in that case.
    if (!(r.width > 0)) return;
    // The saved file keeps the capture's rows as they are, so no flip back is needed here.
    if (!images->ToFormat(capture.image, comms::cFormat::Rgba8)) return;
    if (!Crop(*images, *capture.image, r, *cropped.image)) return;
    // Cut the same way as in `Crop`, so the captions are placed by the real size of the cropped
    // picture: a width of 300.8 counts as 300 in both.
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    const std::string branding = std::string(" ") + su_par.BrandingText.GetText() + " ";
    TypeTextOnImage(*cropped.image, w, h, branding.c_str(), 2, 2, 18, true);
    TypeTextOnImage(*cropped.image, w / 2, 2, su_par.CaptionText.GetText(), 1, 0, 22, false);
    TypeTextOnImage(*cropped.image, w / 2, h / 2, su_par.CentralText.GetText(), 1, 1, 20, false);
    // Overwrites the full capture at the same path, so `SendFile` reads the cropped picture with
    // its captions.
    SaveRgbaImage(*cropped.image, picture.c_str());
    SendFile(picture.c_str());
}

std::string AttributeText(const std::string& text) {
    std::string out;
    // Each source character is looked at once, so the ampersand that begins an inserted entity is
    // not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string UploadEndpoint() {
    return comms::g_Settings != nullptr ? comms::g_Settings->ScreenshotUploadEndpoint.ToCharPtr() : "";
}
