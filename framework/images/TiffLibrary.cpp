#include "framework/images/TiffLibrary.h"

#include "framework/platform/SharedLibrary.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"

#include <atomic>
#include <mutex>

namespace {

constexpr const char* kTiffFeature = "TIFF images can't be read or written";

std::once_flag s_Once;
TiffCalls s_Calls;
bool s_Loaded = false;
comms::cStr s_Message;
std::atomic<bool> s_BoxShown{false};

} // namespace

bool LoadTiffFrom(const char* fileName, TiffCalls* calls, comms::cStr* message) {
    TiffCalls t = {};
    const comms::LibraryEntry entries[] = {
        {"TIFFOpen", comms::EntrySlot(t.Open)},
        {"TIFFClose", comms::EntrySlot(t.Close)},
        {"TIFFFlush", comms::EntrySlot(t.Flush)},
        {"TIFFGetField", comms::EntrySlot(t.GetField)},
        {"TIFFGetFieldDefaulted", comms::EntrySlot(t.GetFieldDefaulted)},
        {"TIFFSetField", comms::EntrySlot(t.SetField)},
        {"TIFFIsTiled", comms::EntrySlot(t.IsTiled)},
        {"TIFFScanlineSize64", comms::EntrySlot(t.ScanlineSize64)},
        {"TIFFReadScanline", comms::EntrySlot(t.ReadScanline)},
        {"TIFFWriteScanline", comms::EntrySlot(t.WriteScanline)},
        {"TIFFSetErrorHandler", comms::EntrySlot(t.SetErrorHandler)},
        {"TIFFSetWarningHandler", comms::EntrySlot(t.SetWarningHandler)},
    };
    if (!comms::OpenLibraryEntries(fileName, entries, kTiffFeature, message)) return false;
    *calls = t;
    return true;
}

const TiffCalls* LoadTiff() {
    std::call_once(s_Once, [] { s_Loaded = LoadTiffFrom(kTiffLibraryName, &s_Calls, &s_Message); });
    return s_Loaded ? &s_Calls : nullptr;
}

comms::cStr TiffMissingMessage() { return s_Loaded ? comms::cStr() : s_Message; }

const TiffCalls* LoadTiffForUser() {
    const TiffCalls* calls = LoadTiff();
    if (calls == nullptr) {
        comms::cLog::Warning("%s", s_Message.ToCharPtr());
        // One box is enough: a scene may hold many TIFF images.
        if (comms::OnMainThread() && !s_BoxShown.exchange(true)) ShowMessageBox(s_Message.ToCharPtr(), " ", 0);
    }
    return calls;
}
