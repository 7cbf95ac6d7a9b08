/*
 * Renders a turntable as a frame sequence and either hands its folder to a command or puts the
 * frames into an upload page. Each command opens a parameter box and an outline of the frame over
 * the view; the box then calls the matching `UplTurn` function with the button pressed. That
 * function removes the outline, clears the frame folder, renders and, for uploads, writes and
 * opens the page. The frame size is shared through `RSizeX` and `RSizeY`, which the commands and
 * parameter edits set and both the outline and the renderer read.
 */
#include "MC/render/Turntables.h"

#include "MC/render/RenderFolders.h"
#include "MC/render/RenderImageFiles.h"
#include "MC/render/RenderParams.h"
#include "MC/render/RenderRoomHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cSettings.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/ScreenshotUpload.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

TurnScr TSC;
TurnYT YTparams;
// `CurYSet` carries the chosen service from the command to `UplTurn3`, because the box's callback
// receives only the button.
int RSizeX = 640, RSizeY = 480, CurYSet = 0;

namespace {

constexpr int kEscapeVK = 27;
constexpr int kGalleryFrames = 32, kMaxVideoFrames = 512;
constexpr const char* kTempTurn = "temp_turn";

// Both arrays are indexed by the same `set` number, so their entries must stay in the same order.
const char* const kServices[2] = {"YouTube", "Vimeo"};
const char* const kActions[2] = {"UploadToYoutube", "UploadToVimeo"};

std::string UserFile(const char* name) { return GetSafeUserFolder(name); }

bool DrawOutline() {
    DrawRRect();
    return false;
}

// The outline is drawn by a helper widget hung below the interface root. Without a root the box
// still opens, just with no outline.
void OpenBox(BaseClass* object, MessageBoxChoiceFn onChoice) {
    if (RenderRoomHooks::InterfaceRoot != nullptr) {
        if (BaseWidget* root = RenderRoomHooks::InterfaceRoot()) {
            auto* helper = new BaseWidget;
            // `DelRHelper` finds the widget by this name, so the two must match.
            helper->Name.Assign("RenderHelper");
            helper->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(helper, &DrawOutline), true);
            root->SubWidgets.Add(helper);
        }
    }
    ShowWizardBox("TurnableParameters", " ", object, nullptr, onChoice);
}

// Renders the turntable sequence with temporary settings and gives the user's settings back;
// false when Escape was held as the render returned.
bool RenderTurntable(const char* sequence, int frames, bool alpha) {
    const std::string saved = UserFile("rparam2.xml");
    // The file is the only copy of the user's settings, so it has to be written before the first
    // change below.
    RParam.WriteToFile(saved.c_str());
    RParam.ViewSize = 1;
    RParam.ViewSizeX = RSizeX;
    RParam.ViewSizeY = RSizeY;
    RParam.SequenceName.Assign(sequence);
    RParam.RenderFramesSeq = true;
    RParam.NumFinalFrames = frames;
    RParam.Use_AA = true;
    RParam.RenderSubSequence = false;
    RParam.StoreAlphaChannel = alpha;
    // This flag lives outside `RParam`, so the settings file doesn't cover it and it is put back
    // by hand.
    const bool incremental = VolumeObject::Incremental;
    VolumeObject::Incremental = false;
    RParam.Render();
    VolumeObject::Incremental = incremental;
    const bool finished = !_KEY(kEscapeVK);
    // Resetting before the read keeps a turntable value from surviving in a member the file
    // doesn't supply.
    RParam.reset_class(&RParam);
    RParam.SafeReadFromFile(saved.c_str());
    return finished;
}

// A folder name of one piece: not empty, no separator, not "." or "..".
bool SingleFolderName(const char* name) {
    // `UplTurn4` deletes the named folder with its contents only when this holds; a name such as
    // ".." would otherwise point at the parent of "RenderedImages".
    if (name == nullptr || *name == 0) return false;
    if (std::strpbrk(name, "/\\") != nullptr) return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

std::string RedirectedRenderFolder(const char* name) {
    comms::cStr path = comms::cIO::EnsureAbsolutePath((std::string("RenderedImages/") + name).c_str());
    comms::cIO::ReplaceReadPath(&path);
    return path.ToCharPtr();
}

// Name and value are inserted unescaped, so neither may contain a quote; the callers pass numbers,
// fixed words and Base64 text.
std::string HiddenField(const std::string& name, const std::string& base64) {
    return "<input type=\"hidden\" name=\"" + name + "\"value=\"" + base64 + "\">\n";
}

// Opens the form that `kFooter` closes, so the fields must be added between the two. A negative
// `set` means a page without a service heading.
std::string PageHeader(int set, const std::string& endpoint, int frames) {
    const int height = set < 0 ? 621 : 508;
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Turntable</title>\n<script>\n";
    page += "var frames = " + std::to_string(frames) + ", shown = 0;\n";
    // The script wraps the frame number in both directions: with 32 frames, -1 becomes 31. The
    // file name is the last six characters of '00000' plus the number, so 12 gives 000012.jpg in
    // "temp_turn" beside the page. A pointer a quarter of the way across the picture shows frame 8
    // of 32.
    page +=
        "function ShowFrame(f) { shown = (f % frames + frames) % frames; var n = '00000' + shown;\n"
        "  document.getElementById('turntable').src = 'temp_turn/' + n.substr(n.length - 6) + '.jpg'; }\n"
        "function Turn(e) { var r = e.target.getBoundingClientRect();\n"
        "  ShowFrame(Math.floor((e.clientX - r.left) / r.width * frames)); }\n"
        "function UploadTurntable() { document.getElementById('upload').style.display = 'none';\n"
        "  document.getElementById('notice').style.display = 'none';\n"
        "  document.getElementById('wait').style.display = 'block';\n"
        "  document.forms['imageUpload'].submit(); }\n</script></head><body>\n";
    if (set >= 0) page += std::string("<h1>Upload the turntable to ") + kServices[set] + "</h1>\n";
    page += "<div><img id=\"turntable\" src=\"temp_turn/000000.jpg\" width=\"840\" height=\"" + std::to_string(height) +
            "\" onmousemove=\"Turn(event)\" alt=\"turntable\"></div>\n";
    // The address lands inside a quoted attribute and therefore goes through `AttributeText`.
    page += "<form name=\"imageUpload\" enctype=\"multipart/form-data\" method=\"post\" action=\"" + AttributeText(endpoint) +
            "\">\n";
    return page;
}

// Needs a `set` of 0 or 1, as it indexes `kActions`.
std::string VideoMiddle(int set) {
    std::string page =
        "<p>Title: <input type=\"text\" name=\"img_title\" maxlength=\"50\"></p>\n"
        "<p>Description: <input type=\"text\" name=\"img_description\" maxlength=\"150\"></p>\n"
        "<p>Frames per second: <select name=\"video_fps\">";
    // 7 stands first because a browser preselects the first option when none is marked.
    for (int fps : {7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 15, 17, 20, 22, 25, 27, 30}) {
        page += "<option value=\"" + std::to_string(fps) + "\">" + std::to_string(fps) + "</option>";
    }
    page += "</select></p>\n<p>Turns: <select name=\"turns\">";
    for (int t = 1; t <= 5; ++t) page += "<option value=\"" + std::to_string(t) + "\">" + std::to_string(t) + "</option>";
    page += "</select></p>\n";
    page += HiddenField("ImageAction", kActions[set]);
    page += HiddenField("ImageAction2", "DeleteJPGFiles");
    return page;
}

// The ids are the ones `UploadTurntable` hides and shows. The button sits after the form's end, so
// only the script submits the form.
const char* const kFooter =
    "</form>\n<p id=\"notice\">The frames are sent when you press the button.</p>\n"
    "<button id=\"upload\" onclick=\"UploadTurntable()\">Upload</button>\n"
    "<p id=\"wait\" style=\"display:none\">Please wait while the frames are uploading.</p>\n</body></html>\n";

// Reads the frames, writes the page beside them and opens it; failures are shown, and no page
// that could be stale is opened.
void FinishUpload(int frames, int set) {
    std::vector<std::string> encoded;
    const std::string folder = UserFile("RenderedImages/temp_turn/");
    for (int f = 0; f < frames; ++f) {
        const std::string file = SequenceFrameFile(folder, f, false, false);
        std::ifstream in(file, std::ios::binary);
        if (!in) return;
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        encoded.push_back(UploadBase64(bytes.data(), bytes.size()));
    }
    const std::string endpoint = UploadEndpoint();
    if (endpoint.empty()) {
        comms::cCoreHooks::ShowMessage(
            "No upload address is set: enter one under ScreenshotUploadEndpoint in the settings.", "Upload", 1);
        return;
    }
    // The page is written under a temporary name and renamed when complete, so "upload.html"
    // doesn't appear half written.
    const std::string page = UserFile("RenderedImages/upload.html"), temporary = page + ".part";
    std::error_code error;
    // Removing the old page first means that a failure below can't leave the previous upload's
    // page in place.
    std::filesystem::remove(page, error);
    bool written;
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << TurntablePage(encoded, set, endpoint);
        written = static_cast<bool>(out);
    }
    if (written) {
        std::filesystem::rename(temporary, page, error);
        written = !error;
    }
    if (!written) {
        std::filesystem::remove(temporary, error);
        comms::cCoreHooks::ShowMessage(("Can't write the upload page \"" + page + "\".").c_str(), "Upload", 1);
        return;
    }
    if (ScreenshotUploadHooks::OpenPage != nullptr) ScreenshotUploadHooks::OpenPage(page.c_str());
    else ExecuteCommand("open", page.c_str(), "");
}

void FillResolutions() {
    Enumerator* e = ENUM.Get("YT_FrameResolution");
    // Adds the choices only to an empty enumerator, so they aren't entered twice. The values 0 and
    // 1 are what the size selection for `YTparams` tests.
    if (e == nullptr || e->GetAmount() != 0) return;
    e->Add("640x480", 0);
    e->Add("1280x720", 1);
}

} // namespace

// The parameter classes.

void TurnScr::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_MEMBER(_int, NumFramesInSequence);
    REG_MEMBER(_int, FrameResolutionX);
    REG_MEMBER(_int, FrameResolutionY);
    REG_MEMBER(_bool, StoreAlphaChannel);
    REG_AUTO(SequenceName);
    REG_AUTO_EX(PostRenderCommand, "PostRenderCommand", const_cast<char*>("*.exe;*.bat;*.app;*.sh;*.cmd"), 0xFFFFFFFF);
    REG_MEMBER(_bool, PassFolderToCommand);
    REG_MEMBER(_bool, OpenPicturesFolder);
}

void TurnScr::reset_class(void* data) {
    if (data == nullptr) return;
    // The pointer is taken back to `BaseClass` first and then down to `TurnScr`, which stays right
    // even if the base doesn't lie at the start of the object.
    auto* t = static_cast<TurnScr*>(static_cast<BaseClass*>(data));
    t->NumFramesInSequence = 64;
    t->FrameResolutionX = 640;
    t->FrameResolutionY = 480;
    t->StoreAlphaChannel = false;
    t->SequenceName.Assign("render");
    t->PostRenderCommand.Assign("");
    t->PassFolderToCommand = t->OpenPicturesFolder = true;
}

// Copies the edited size to the shared one, so the outline follows while the box is open. A frame
// count of zero or less becomes 1.
bool TurnScr::OnChangeMember(BaseClass*, void*, void*, const char*) {
    RSizeX = FrameResolutionX;
    RSizeY = FrameResolutionY;
    if (NumFramesInSequence <= 0) NumFramesInSequence = 1;
    return false;
}

void TurnYT::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillResolutions();
    REG_MEMBER(_int, NumFramesInSequence);
    REG_ENUM(_index, FrameResolution, "YT_FrameResolution");
}

bool TurnYT::OnChangeMember(BaseClass*, void*, void*, const char*) {
    RSizeX = FrameResolution == 1 ? 1280 : 640;
    RSizeY = FrameResolution == 1 ? 720 : 480;
    // Keeps the count within 1 to 512: 600 becomes 512 and -3 becomes 1.
    if (NumFramesInSequence > kMaxVideoFrames) NumFramesInSequence = kMaxVideoFrames;
    if (NumFramesInSequence <= 0) NumFramesInSequence = 1;
    return false;
}

// The commands and their boxes.

void RenderTurnableScr() {
    RSizeX = TSC.FrameResolutionX;
    RSizeY = TSC.FrameResolutionY;
    TSC.SafeReadFromFile(UserFile("TurnRender.xml").c_str());
    OpenBox(&TSC, UplTurn4);
}

void UploadTurnable() {
    // This variant has no parameter object, so its frame size is fixed here.
    RSizeX = 840;
    RSizeY = 585;
    OpenBox(nullptr, UplTurn2);
}

void UploadTurnableYouTube(int set) {
    // Any number other than 1 selects the first service, which keeps the index within both arrays.
    CurYSet = set == 1 ? 1 : 0;
    RSizeX = YTparams.FrameResolution == 1 ? 1280 : 640;
    RSizeY = YTparams.FrameResolution == 1 ? 720 : 480;
    OpenBox(&YTparams, UplTurn3);
}

void DrawRRect() {
    // Centres the outline and cuts to whole pixels: a 640 x 480 frame in a 1920 x 1080 viewport
    // starts at 640, 300.
    const float left = std::trunc(0.5f * InitVP.width - 0.5f * RSizeX), top = std::trunc(0.5f * InitVP.height - 0.5f * RSizeY);
    rsRestoreShader();
    rsFrame(Rct{left, top, float(RSizeX), float(RSizeY)}, 0, 0xFFFFFF00);
    rsFlush(true, true, true, true);
}

// Each `UplTurn` function calls this before it looks at the button, so the outline also goes when
// nothing is rendered.
void DelRHelper() {
    BaseWidget* root = RenderRoomHooks::InterfaceRoot != nullptr ? RenderRoomHooks::InterfaceRoot() : nullptr;
    if (root == nullptr) return;
    for (int i = 0; i < root->SubWidgets.NValues; ++i) {
        BaseWidget* w = root->SubWidgets[i];
        if (w != nullptr && std::strcmp(w->Name.GetText(), "RenderHelper") == 0) {
            w->Destroy();
            // Leaves right after the removal, since the list being walked may have changed.
            return;
        }
    }
}

// Empties the folder by deleting and recreating it, so frames of an earlier, longer run don't stay
// behind.
void DeleteTempTurn() {
    const std::string folder = RedirectedRenderFolder(kTempTurn);
    comms::cIO::RemoveFolder(folder.c_str(), true);
    comms::cIO::CreatePath((folder + "/").c_str());
}

void UplTurn4(int button) {
    DelRHelper();
    // Button 2 ends here, with neither the parameters saved nor anything rendered.
    if (button == 2) return;
    TSC.WriteToFile(UserFile("TurnRender.xml").c_str());
    // A sequence name that isn't a single folder name is still rendered, but nothing is deleted
    // for it.
    if (SingleFolderName(TSC.SequenceName.GetText())) {
        const std::string folder = RedirectedRenderFolder(TSC.SequenceName.GetText());
        comms::cIO::RemoveFolder(folder.c_str(), true);
        comms::cIO::CreatePath((folder + "/").c_str());
    }
    // With Escape held at the end of the render, neither the command nor the folder is opened.
    if (!RenderTurntable(TSC.SequenceName.GetText(), TSC.NumFramesInSequence, TSC.StoreAlphaChannel)) return;
    std::string folder = SequenceFolder(TSC.SequenceName.GetText());
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // Together with the loop above this turns "out\render\" into "out/render" before the path is
    // handed on.
    for (char& c : folder) {
        if (c == '\\') c = '/';
    }
    if (TSC.PostRenderCommand.GetLength() > 0) {
        ExecuteCommand("open", TSC.PostRenderCommand.GetText(), TSC.PassFolderToCommand ? folder.c_str() : "");
    }
    if (TSC.OpenPicturesFolder) ExecuteCommand("open", folder.c_str(), "");
}

void UplTurn2(int button) {
    DelRHelper();
    if (button == 2) return;
    // Set again because other commands and parameter edits share these globals and may have
    // changed them since the box opened.
    RSizeX = 840;
    RSizeY = 585;
    DeleteTempTurn();
    if (RenderTurntable(kTempTurn, kGalleryFrames, false)) FinishUpload(kGalleryFrames, -1);
}

void UplTurn3(int button) {
    DelRHelper();
    if (button == 2) return;
    DeleteTempTurn();
    // The upper limit is applied here too, so it holds even if no edit has run `OnChangeMember`.
    const int frames = std::min(YTparams.NumFramesInSequence, kMaxVideoFrames);
    if (RenderTurntable(kTempTurn, frames, false)) FinishUpload(frames, CurYSet);
}

// Builds the whole page in memory and takes the script's frame count from the list. For a service
// the first frame is sent twice, as field "-1" ahead of the text fields and again as "0"; three
// frames give -1, 0, 1 and 2. A negative `set` yields the numbered frames only.
std::string TurntablePage(const std::vector<std::string>& framesBase64, int set, const std::string& endpoint) {
    std::string page = PageHeader(set, endpoint, static_cast<int>(framesBase64.size()));
    if (set >= 0) {
        if (!framesBase64.empty()) page += HiddenField("-1", framesBase64[0]);
        page += VideoMiddle(set);
    }
    for (size_t i = 0; i < framesBase64.size(); ++i) page += HiddenField(std::to_string(i), framesBase64[i]);
    page += kFooter;
    return page;
}
