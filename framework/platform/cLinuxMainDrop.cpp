/*
 * Turns a GTK drop into an application callback or a background image download.
 * `cLinuxMain_DragDrop` requests the data, and `cLinuxMain_DragDataReceived` passes its text to
 * `cLinuxMain_HandleDropText`, which chooses between local file, download and plain address. A
 * download runs `Transfer` on a detached thread that fills only its own `Download` record, then
 * posts `Finished` to the main loop, where the image is decoded and the record freed.
 * `s_Downloading` is set from the start of a transfer to the end of `Finished`, so only one can
 * use the image slot.
 */
#include "framework/platform/cLinuxMainDrop.h"

#include "framework/platform/ImageHooks.h"
#include "framework/platform/CurlLibrary.h"
#include "framework/platform/Main.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLog.h"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

comms::cFile cLinuxMain_DropFile;

namespace {

constexpr int kMaxDropText = 4095;

// One background transfer; the worker fills it, the main thread takes it back in `Finished`.
struct Download {
    comms::cStr Address;
    // Borrowed from the codec table; deleting the record does not free it.
    comms::cIO::ImageCodec* Codec = nullptr;
    std::vector<unsigned char> Bytes;
    bool Ok = false;
    // No libcurl to download with.
    bool NoLibrary = false;
};

std::atomic<bool> s_Downloading{false};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the end is trimmed, so inner blanks stay: "a b \r\n" becomes "a b".
comms::cStr StripEnd(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
    comms::cStr result;
    result.Copy(text, 0, length);
    return result;
}

void PresentWindow() {
    if (GtkWidget* window = cLinuxMain_GetWindow()) gtk_window_present(GTK_WINDOW(window));
}

// Back on the main thread: the decoders and the application run only here.
gboolean Finished(gpointer data) {
    // Takes over the record from the worker and must delete it on every path.
    Download* download = static_cast<Download*>(data);
    using comms::cMainHooks;
    // `s_Downloading` is still set while the message is up, so a drop handled meanwhile starts no
    // second transfer.
    if (download->NoLibrary) {
        const comms::cStr message = comms::CurlMissingMessage();
        comms::cLog::Warning("%s", message.ToCharPtr());
        ShowMessageBox(message.ToCharPtr(), " ", 0);
    }
    if (download->Ok && cMainHooks::DropImage != nullptr) {
        cLinuxMain_DropFile.Copy(download->Bytes.data(), static_cast<int>(download->Bytes.size()),
                                 download->Address.ToCharPtr());
        if (download->Codec->Decode(cLinuxMain_DropFile, cMainHooks::DropImage)) {
            // The null name tells the application that the drop is the image in `DropImage` and
            // not a file.
            if (cMainHooks::OnDrop) cMainHooks::OnDrop(nullptr);
            PresentWindow();
        }
    }
    delete download;
    // Cleared last, once the image slot and the memory file are no longer in use here; from then
    // on a new drop may start a transfer.
    s_Downloading = false;
    // FALSE removes the idle source; otherwise it would run again on the deleted record.
    return FALSE;
}

// Runs on the worker thread, so it must not call GTK or the decoders. Without the library or a
// handle `Ok` stays false, yet `Finished` is still posted, because only that resets
// `s_Downloading`.
void Transfer(Download* download) {
    const comms::CurlCalls* curl = comms::LoadCurl();
    download->NoLibrary = curl == nullptr;
    if (CURL* handle = curl ? curl->EasyInit() : nullptr) {
        // The scheme limits are set for redirects as well as for the first request.
        // `CURLOPT_FAILONERROR` keeps an HTTP error page from being decoded as an image, and
        // `CURLOPT_NOSIGNAL` is needed because timeouts by signal do not suit a threaded program.
        // `CURLOPT_MAXFILESIZE` may only act when the size is announced; `cLinuxMain_DropWrite`
        // covers the rest.
        const auto set = curl->EasySetopt;
        set(handle, CURLOPT_URL, download->Address.ToCharPtr());
        set(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        set(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(handle, CURLOPT_FOLLOWLOCATION, 1L);
        set(handle, CURLOPT_MAXREDIRS, 5L);
        set(handle, CURLOPT_FAILONERROR, 1L);
        set(handle, CURLOPT_NOSIGNAL, 1L);
        set(handle, CURLOPT_TIMEOUT, cLinuxMain_DropTimeoutSec);
        set(handle, CURLOPT_MAXFILESIZE, cLinuxMain_DropMaxBytes);
        set(handle, CURLOPT_WRITEFUNCTION, cLinuxMain_DropWrite);
        set(handle, CURLOPT_WRITEDATA, &download->Bytes);
        download->Ok = curl->EasyPerform(handle) == CURLE_OK && !download->Bytes.empty();
        curl->EasyCleanup(handle);
    }
    // `g_idle_add` may be called from any thread. The record belongs to the main thread from here
    // on and must not be touched again.
    g_idle_add(Finished, download);
}

// The image codec whose name equals the address's extension, when it decodes.
comms::cIO::ImageCodec* CodecFor(const comms::cStr& address) {
    // Expects an address already cut at its query, which would otherwise trail the extension.
    const comms::cStr extension = address.GetFileExtension();
    if (extension.IsEmpty()) return nullptr;
    const auto& codecs = comms::cIO::GetImageCodecs();
    for (int i = 0; i < codecs.Count(); ++i) {
        if (comms::cStr::CompareNoCase(codecs[i].Name.ToCharPtr(), extension.ToCharPtr()) == 0) {
            return codecs[i].Codec;
        }
    }
    return nullptr;
}

} // namespace

bool cLinuxMain_DropFileName(const char* text, comms::cStr* name) {
    if (text == nullptr || std::strncmp(text, "file:///", 8) != 0 || std::strlen(text) > kMaxDropText) return false;
    // Eight characters were compared but seven are skipped, so the name keeps its leading slash.
    const comms::cStr stripped = StripEnd(text + 7);
    name->Clear();
    for (int i = 0; i < stripped.Length(); ++i) {
        // The length check keeps both digit reads inside the text. "%20" gives 2 * 16 + 0 = 32, a
        // blank, and skips two characters; "%4g" or a "%" at the end is copied as it stands.
        const int high = stripped[i] == '%' && i + 2 < stripped.Length() ? HexValue(stripped[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(stripped[i + 2]) : -1;
        if (low >= 0) {
            name->Append(static_cast<char>(high * 16 + low), 1);
            i += 2;
        } else {
            name->Append(stripped[i], 1);
        }
    }
    return true;
}

// A null text gives an empty address. "x.png?w=3" becomes "x.png", which lets `CodecFor` see the
// extension.
comms::cStr cLinuxMain_DropAddress(const char* text) {
    const comms::cStr stripped = StripEnd(text ? text : "");
    const char* query = std::strchr(stripped.ToCharPtr(), '?');
    if (query == nullptr) return stripped;
    comms::cStr address;
    address.Copy(stripped.ToCharPtr(), 0, static_cast<int>(query - stripped.ToCharPtr()));
    return address;
}

bool cLinuxMain_DropIsDownloadable(const char* address) {
    return comms::cStr::CompareNoCase(address, "http://", 7) == 0 ||
           comms::cStr::CompareNoCase(address, "https://", 8) == 0;
}

bool cLinuxMain_HandleDropText(const char* text) {
    using comms::cMainHooks;
    comms::cStr name;
    if (cLinuxMain_DropFileName(text, &name)) {
        // A text that parsed as a local file ends here whether or not the file exists; it is never
        // passed to `OnDropURL`.
        if (g_file_test(name.ToCharPtr(), G_FILE_TEST_EXISTS) && !g_file_test(name.ToCharPtr(), G_FILE_TEST_IS_DIR)) {
            if (cMainHooks::OnDrop) cMainHooks::OnDrop(name.ToCharPtr());
            PresentWindow();
        }
        return false;
    }
    const comms::cStr address = cLinuxMain_DropAddress(text);
    comms::cIO::ImageCodec* codec = CodecFor(address);
    if (codec == nullptr || !cLinuxMain_DropIsDownloadable(address.ToCharPtr())) {
        // The interface gets the address as it was looked at: without its query.
        if (cMainHooks::OnDropURL) cMainHooks::OnDropURL(address.ToCharPtr());
        return false;
    }
    // One download at a time: the finished one hands its image to the application's one slot.
    if (s_Downloading.exchange(true)) return false;
    // Owned by the worker until it posts `Finished`. The address is stored in the record because
    // the local one is gone before the transfer ends.
    Download* download = new Download;
    download->Address = address;
    download->Codec = codec;
    std::thread(Transfer, download).detach();
    return true;
}

bool cLinuxMain_DropDownloading() { return s_Downloading; }

size_t cLinuxMain_DropWrite(void* data, size_t size, size_t count, void* user) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(user);
    const size_t taken = size * count;
    // Any return other than the offered size makes curl abort, so `Ok` stays false. The cap itself
    // is allowed: with 67108860 bytes held, 4 more are taken and 5 are refused.
    if (bytes->size() + taken > static_cast<size_t>(cLinuxMain_DropMaxBytes)) return 0;
    const unsigned char* from = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), from, from + taken);
    return taken;
}

gboolean cLinuxMain_DragDrop(GtkWidget* widget, GdkDragContext* context, int, int, unsigned int time) {
    GList* targets = gdk_drag_context_list_targets(context);
    if (targets == nullptr) return FALSE;
    // The answer arrives later through "drag-data-received"; the TRUE below promises GTK that
    // `gtk_drag_finish` will follow there.
    gtk_drag_get_data(widget, context, GDK_POINTER_TO_ATOM(targets->data), time);
    return TRUE;
}

void cLinuxMain_DragDataReceived(GtkWidget*, GdkDragContext* context, int x, int y, GtkSelectionData* data,
                                 unsigned int, unsigned int time) {
    // Possible even during a transfer, since the worker writes to its own buffer and not to this
    // file.
    cLinuxMain_DropFile.Clear();
    // A download still running keeps the image slot for itself.
    if (!cLinuxMain_DropDownloading() && comms::cMainHooks::DropImage && comms::cImageHooks::Free) {
        comms::cImageHooks::Free(comms::cMainHooks::DropImage);
    }
    // The pointer's motion during a drag does not arrive as ordinary motion events, so the drop
    // point is queued by hand. It must be queued before the loop below drains the queue; that loop
    // owns and deletes each event it gets.
    comms::cInput::Event* move = new comms::cInput::Event;
    move->Type = comms::cInput::Event::Move;
    cLinuxMain_LocalToLocal(x, y, &move->Pos);
    comms::cInput::AddEvent(move, false);
    while (comms::cInput::Event* event = comms::cInput::GetEvent()) delete event;

    if (guchar* text = gtk_selection_data_get_text(data)) {
        cLinuxMain_HandleDropText(reinterpret_cast<const char*>(text));
        g_free(text);
    }
    // Called even when the data held no text, as the source waits for it. FALSE tells the source
    // to keep its data.
    gtk_drag_finish(context, TRUE, FALSE, time);
}
