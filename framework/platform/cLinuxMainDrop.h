/// Drops on the main window: a local file goes to the application, a web address of an image
/// is downloaded in the background (http and https only, with a timeout and a size cap) and
/// decoded, any other address goes to the main interface.
#pragma once

#include "framework/core/cStr.h"
#include "framework/platform/cFile.h"

#include <cstddef>
#include <gtk/gtk.h>

/// The memory file that receives the last finished download.
extern comms::cFile cLinuxMain_DropFile;

/// The longest download accepted, in bytes, and the longest a transfer may take.
constexpr long cLinuxMain_DropMaxBytes = 64L * 1024 * 1024;
constexpr long cLinuxMain_DropTimeoutSec = 60;

/// "drag-drop": requests the data of the first target; false when the drag offers none.
gboolean cLinuxMain_DragDrop(GtkWidget* widget, GdkDragContext* context, int x, int y, unsigned int time);
/// "drag-data-received": moves the pointer to the drop point, discards pending input and
/// hands the dropped text on (see `cLinuxMain_HandleDropText`).
void cLinuxMain_DragDataReceived(GtkWidget* widget, GdkDragContext* context, int x, int y,
                                 GtkSelectionData* data, unsigned int info, unsigned int time);
/// The download's write callback: appends to the download buffer given as `user`; returns the
/// bytes taken, or 0 (which stops the transfer) once the size cap would be passed.
size_t cLinuxMain_DropWrite(void* data, size_t size, size_t count, void* user);

/// The local file of a "file:///" text of at most 4095 characters: the text after "file://",
/// trailing blanks and line breaks stripped, "%" with two hex digits decoded; false for any
/// other text.
bool cLinuxMain_DropFileName(const char* text, comms::cStr* name);
/// A dropped web address as it is looked at: trailing blanks and line breaks stripped and cut
/// at its first "?".
comms::cStr cLinuxMain_DropAddress(const char* text);
/// Whether an address may be downloaded: it begins with "http://" or "https://" (any case).
bool cLinuxMain_DropIsDownloadable(const char* address);
/// Hands a dropped text on: an existing local file to `cMainHooks::OnDrop`, a downloadable
/// address of an image to the background download, anything else to `cMainHooks::OnDropURL` as
/// `cLinuxMain_DropAddress` gives it (cut at its first "?").
/// True when a download was started.
bool cLinuxMain_HandleDropText(const char* text);
/// Whether a download runs now.
bool cLinuxMain_DropDownloading();
