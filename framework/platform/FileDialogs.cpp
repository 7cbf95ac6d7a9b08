/*
 * Wraps the open and save dialogs of `cIO` in objects that hold their inputs and their result.
 * Either `Show` runs `PrepareKey` first, which builds the key from the filters and hands over the
 * default name; the dialog then gets `FilePath` to fill in. Filters and names therefore have to be
 * set before `Show`.
 */
#include "framework/platform/FileDialogs.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cIO.h"

using comms::cIO;
using comms::cStr;

namespace {

cStr Trimmed(const char* text) {
    cStr result(text);
    result.Trim("*.");
    return result;
}

} // namespace

void BasicFileDialog::AddFilter(const char*, const char* masks) {
    comms::cList<cStr> pieces;
    cStr::Split(masks, &pieces, " ,;\t");
    for (int i = 0; i < pieces.Count(); i++) Filters.Add(Trimmed(pieces[i].m_Str));
}

void BasicFileDialog::SetDefaultExtension(const char* extension) { DefaultExtension = Trimmed(extension); }

bool BasicFileDialog::Show() { return false; }

void BasicFileDialog::SetDefaultName(const char* name) { FilePath = name; }

const char* BasicFileDialog::GetFilePath() { return FilePath.m_Str; }

void BasicFileDialog::PrepareKey() {
    DialogKey.Clear();
    // Filters "tga" and "bmp" give the key "tgabmp"; the reverse order gives a different key.
    for (int i = 0; i < Filters.Count(); i++) DialogKey.Append(Filters[i], 0, Filters[i].m_Length);
    if (!FilePath.IsEmpty()) cIO::SetFileDialogInitialFolder(DialogKey.m_Str, FilePath.m_Str);
}

bool OpenFileDialog::Show() {
    PrepareKey();
    return cIO::LoadFileDialog("", Filters, &FilePath, DialogKey.m_Str, nullptr);
}

bool SaveFileDialog::Show() {
    PrepareKey();
    bool chosen = cIO::SaveFileDialog("", Filters, &FilePath, DialogKey.m_Str, DefaultExtension.m_Str, nullptr);
    if (!chosen) return false;
    // The check works on a copy: `FilePath` keeps the name the user chose, and only the message
    // shows the redirected one.
    cStr written(GetFilePath());
    if (cIO::ReplaceReadPath(&written)) {
        cStr text(comms::cCoreHooks::Localised("ATTEMPT_TO_WRITE"));
        text.AppendFormat("\n%s\n%s\n%s", FilePath.m_Str, comms::cCoreHooks::Localised("WILL_BE_ACTUALLY_WRITTEN_TO"),
                          written.m_Str);
        ShowMessageBox(text.m_Str, " ", 0);
    }
    return true;
}
