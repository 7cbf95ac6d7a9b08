/*
 * Binds the libtiff functions at run time into a table of pointers. LoadTiff and LoadTiffForUser
 * pass the same loader to one shared s_Library, so both hand out the same static table, and
 * TiffMissingMessage reads its message from that object too.
 */
#include "framework/images/TiffLibrary.h"

#include "framework/platform/SharedLibrary.h"

namespace {

constexpr const char* kTiffFeature = "TIFF images can't be read or written";

comms::LibraryOnce s_Library;
// Filled by LoadInstalled; callers get a pointer to it, so it has to outlive them and stay
// unchanged after loading.
TiffCalls s_Calls;

bool LoadInstalled(comms::cStr* message) { return LoadTiffFrom(kTiffLibraryName, &s_Calls, message); }

} // namespace

bool LoadTiffFrom(const char* fileName, TiffCalls* calls, comms::cStr* message) {
    // Collected in a local table first, so a failed load leaves the caller's table as it was.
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

const TiffCalls* LoadTiff() { return s_Library.Get(LoadInstalled) ? &s_Calls : nullptr; }

comms::cStr TiffMissingMessage() { return s_Library.MissingMessage(); }

const TiffCalls* LoadTiffForUser() { return s_Library.GetForUser(LoadInstalled) ? &s_Calls : nullptr; }
