/// The screenshot upload page: a request sets `DoUpload`; the next drawing pass captures the
/// viewport, lets the user crop it and type three captions, stamps them onto the picture and
/// writes "Temp/upload.html", a page that posts the picture as base64 text to the upload address
/// of the settings, and opens it with the desktop's web browser. The program sends nothing itself.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_str.h"

#include <string>

/// Set by `UploadScreenshot`, cleared when the process starts.
extern bool DoUpload;

class ScrUploadParams : public BaseClass {
public:
    _str CaptionText, CentralText, BrandingText;

    REFLECTED_CLASS(ScrUploadParams) {
        REG_AUTO(CaptionText);
        REG_AUTO(CentralText);
        REG_AUTO(BrandingText);
    }
};

/// The captions of the crop dialog, kept for the run.
extern ScrUploadParams su_par;

/// A crop rectangle in pixels of the capture.
struct UploadCropRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct ScreenshotUploadHooks {
    /// Opens the page with the desktop's handler (null: `ExecuteCommand("open", page, "")`).
    static inline void (*OpenPage)(const char* page) = nullptr;
};

/// The help menu's request.
void UploadScreenshot();
/// Runs the upload when it was requested; called on every drawing pass.
void UploadScreenshotProcess();
/// The crop dialog over the picture: the chosen rectangle, or all zero when cancelled or the
/// picture cannot be loaded.
UploadCropRect ChooseCropSize(const char* path);
/// Writes the upload page for the file and opens it. Without an upload address no page is
/// written and the user is told.
void SendFile(const char* path);

/// The file's bytes in base64 with the standard alphabet as the page's form field takes it: each
/// group of 3 bytes gives 4 characters, a last short group is completed with zero bytes and
/// written whole, without "=" padding.
std::string UploadBase64(const unsigned char* data, size_t size);
/// The whole page for base64 text and an upload address (quoted for the attribute).
std::string UploadPageText(const std::string& base64, const std::string& endpoint);
/// The text with the characters that end or open an HTML attribute value replaced by entities.
std::string AttributeText(const std::string& text);
/// The upload address of the settings ("" without settings).
std::string UploadEndpoint();
/// "Temp/screen.jpg" and "Temp/upload.html" of the user folder, absolute.
std::string UploadPicturePath();
std::string UploadPagePath();
