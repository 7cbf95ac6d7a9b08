/// libtiff, loaded by the first TIFF file read or written rather than linked: the program's start
/// then maps none of it nor the codecs it brings (WebP, LERC, JBIG, libdeflate). The header gives
/// only the types and tag values.
#pragma once

#include "framework/core/cStr.h"

#include <tiffio.h>

/// The libtiff entry points the float image uses.
struct TiffCalls {
    decltype(&TIFFOpen) Open;
    decltype(&TIFFClose) Close;
    decltype(&TIFFFlush) Flush;
    decltype(&TIFFGetField) GetField;
    decltype(&TIFFGetFieldDefaulted) GetFieldDefaulted;
    decltype(&TIFFSetField) SetField;
    decltype(&TIFFIsTiled) IsTiled;
    decltype(&TIFFScanlineSize64) ScanlineSize64;
    decltype(&TIFFReadScanline) ReadScanline;
    decltype(&TIFFWriteScanline) WriteScanline;
    decltype(&TIFFSetErrorHandler) SetErrorHandler;
    decltype(&TIFFSetWarningHandler) SetWarningHandler;
};

/// The library file as its package installs it: the interface of the header built against
/// (libtiff 4.5 and later install "libtiff.so.6").
constexpr const char* kTiffLibraryName = "libtiff.so.6";
static_assert(TIFFLIB_MAJOR_VERSION == 4 && TIFFLIB_AT_LEAST(4, 5, 0), "kTiffLibraryName names another interface");

/// The library, loaded by the first call from any thread and kept; nullptr when it is missing or
/// lacks an entry point, and then `TiffMissingMessage` says which. Every later call gives the
/// same answer without looking again.
const TiffCalls* LoadTiff();
/// Why `LoadTiff` gave nullptr; empty while it has not failed.
comms::cStr TiffMissingMessage();
/// `LoadTiff` for a file the user reads or writes: when it gives nullptr the message is logged,
/// and shown in a box the first time this happens on the main thread.
const TiffCalls* LoadTiffForUser();

/// Loads the named file and fills `calls` from it; false with the user's message in `message`
/// when it cannot be loaded or lacks an entry point. The library stays loaded on success.
bool LoadTiffFrom(const char* fileName, TiffCalls* calls, comms::cStr* message);
