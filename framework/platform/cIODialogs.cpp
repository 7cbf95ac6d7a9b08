// The file service's open and save choosers over the main window, the folders they remember per
// dialog key, and the typed dialogs built on them from the codec registries.
#include "framework/platform/cIO.h"

#include "framework/platform/cDialogScript.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cMessageBox.h"

#include <gtk/gtk.h>

#include <cstring>
#include <initializer_list>

namespace comms {

cList<FileDialogPref> s_FileDialogPrefs;
cList<cStr> cLinuxMain_FileDialogExtensions;
bool cLinuxMain_ExeMode = false;

cStr cIO::s_ImageDialogInitialPath("Textures");
cStr cIO::s_ImageDialogInitialFile;
cStr cIO::s_XmlDialogInitialPath;
cStr cIO::s_XmlDialogInitialFile;
cStr cIO::s_ModelAnimCameraBspDialogsInitialPath("Models");
cStr cIO::s_SoundDialogInitialPath("Sounds");
cStr cIO::s_SoundDialogInitialFile;
cStr cIO::s_ModelDialogInitialFile;
cStr cIO::s_AnimDialogInitialFile;
cStr cIO::s_CameraDialogInitialFile;
cStr cIO::s_BspDialogInitialFile;

namespace {

bool ContainsNoCase(const char* text, const char* word) {
    const int length = static_cast<int>(std::strlen(word));
    for (const char* p = text; *p; ++p) {
        if (cStr::CompareNoCase(p, word, length) == 0) return true;
    }
    return false;
}

bool ListedExtension(const cStr& name, const cList<cStr>& extensions) {
    const cStr extension = name.GetFileExtension();
    if (extension.IsEmpty()) return false;
    for (int i = 0; i < extensions.Count(); ++i) {
        if (cStr::CompareNoCase(extension.ToCharPtr(), extensions[i].ToCharPtr()) == 0) return true;
    }
    return false;
}

void PrepareFilter(GtkWidget* dialog, const cList<cStr>& extensions) {
    cLinuxMain_ExeMode = false;
    for (int i = 0; i < extensions.Count(); ++i) {
        if (ContainsNoCase(extensions[i].ToCharPtr(), "exe") || ContainsNoCase(extensions[i].ToCharPtr(), "app")) {
            cLinuxMain_ExeMode = true;
        }
    }
    cLinuxMain_FileDialogExtensions = extensions;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_add_custom(filter, static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_MIME_TYPE),
                               reinterpret_cast<GtkFileFilterFunc>(cLinuxMain_FileDialogFilter), nullptr, nullptr);
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog), filter);
}

GtkWidget* NewChooser(const char* title, GtkFileChooserAction action, const char* acceptButton) {
    GtkWindow* parent = cLinuxMain_GetWindow() ? GTK_WINDOW(cLinuxMain_GetWindow()) : nullptr;
    return gtk_file_chooser_dialog_new(title, parent, action, "gtk-cancel", GTK_RESPONSE_CANCEL, acceptButton,
                                       GTK_RESPONSE_ACCEPT, nullptr);
}

cStr Joined(const cStr& folder, const char* name) {
    cStr joined(folder);
    if (!joined.IsEmpty() && joined[joined.Length() - 1] != '/' && joined[joined.Length() - 1] != '\\') {
        joined.Append('/', 1);
    }
    joined.Append(name, 0, static_cast<int>(std::strlen(name)));
    joined.BackSlashesToSlashes();
    return joined;
}

cStr ChosenName(GtkWidget* dialog) {
    cStr name;
    if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
        name = chosen;
        g_free(chosen);
    }
    return name;
}

void Finish(GtkWidget* dialog) {
    gtk_widget_destroy(dialog);
    cLinuxMain_RepeatedClear();
}

bool HasDisplay() { return gdk_display_get_default() != nullptr; }

template <class Entry>
void AddNames(const cList<Entry>& codecs, bool encodersOnly, cList<cStr>* out) {
    for (int i = 0; i < codecs.Count(); ++i) {
        if (!encodersOnly || (codecs[i].Codec != nullptr && codecs[i].Codec->Encodes())) out->Add(codecs[i].Name);
    }
}

cList<cStr> ImageNames() {
    cList<cStr> names;
    const auto& codecs = cIO::GetImageCodecs();
    for (int i = 0; i < codecs.Count(); ++i) names.Add(codecs[i].Name);
    return names;
}

cList<cStr> Names(std::initializer_list<const char*> list) {
    cList<cStr> names;
    for (const char* name : list) names.Add(cStr(name));
    return names;
}

// Folder A of the image and XML dialogs: the last file's folder, else the initial folder.
void RememberKindFolder(const char* key, const cStr& initialFile, const cStr& initialPath) {
    cIO::SetFileDialogInitialFolder(key, initialFile.IsEmpty() ? initialPath.ToCharPtr()
                                                               : initialFile.GetFilePath().ToCharPtr());
}

void MakeRelative(cStr* out) { out->RemoveFileAbsPath(cIO::GetDefaultSourceFolder().ToCharPtr()); }

bool MediaDialog(bool save, const char* title, const cList<cStr>& extensions, cStr* out, const char* defaultExtension,
                 bool prepare) {
    if (prepare) cIO::SetFileDialogInitialFolder("Media", cIO::s_ModelAnimCameraBspDialogsInitialPath.ToCharPtr());
    const bool accepted = save ? cIO::SaveFileDialog(title, extensions, out, "Media", defaultExtension, nullptr)
                               : cIO::LoadFileDialog(title, extensions, out, "Media", nullptr);
    if (!accepted) return false;
    cIO::s_ModelAnimCameraBspDialogsInitialPath = out->GetFilePath();
    if (!save) MakeRelative(out);
    return true;
}

} // namespace

cStr cIO_SaveDialogName(const char* typed, const cList<cStr>& extensions, const char* extension) {
    cStr name(typed);
    if (!ListedExtension(name, extensions)) name.SetFileExtension(extension);
    return name;
}

cList<cStr> cIO_SaveDialogExtensions(const cList<cStr>& extensions, const char* defaultExtension) {
    cList<cStr> ordered(extensions);
    if (defaultExtension == nullptr) return ordered;
    for (int i = 0; i < ordered.Count(); ++i) {
        if (cStr::CompareNoCase(ordered[i].ToCharPtr(), defaultExtension) == 0) {
            cStr first = ordered[0];
            ordered[0] = ordered[i];
            ordered[i] = first;
            break;
        }
    }
    return ordered;
}

gboolean cLinuxMain_FileDialogFilter(const GtkFileFilterInfo* info, void*) {
    if (cLinuxMain_ExeMode) return info->mime_type != nullptr && std::strcmp(info->mime_type, "application/x-executable") == 0;
    if (info->filename == nullptr) return FALSE;
    return ListedExtension(cStr(info->filename), cLinuxMain_FileDialogExtensions);
}

cStr cIO::GetFileDialogInitialFolder(const char* key) {
    for (int i = 0; i < s_FileDialogPrefs.Count(); ++i) {
        if (s_FileDialogPrefs[i].Key == cStr(key)) return s_FileDialogPrefs[i].Folder;
    }
    return GetDefaultSourceFolder();
}

void cIO::SetFileDialogInitialFolder(const char* key, const char* folder) {
    const cStr absolute = EnsureAbsolutePath(folder);
    for (int i = 0; i < s_FileDialogPrefs.Count(); ++i) {
        if (s_FileDialogPrefs[i].Key == cStr(key)) {
            s_FileDialogPrefs[i].Folder = absolute;
            return;
        }
    }
    FileDialogPref pref;
    pref.Key = key;
    pref.Folder = absolute;
    s_FileDialogPrefs.Add(pref);
}

bool cIO::GetFileDialogPrefExists(const char* key) {
    for (int i = 0; i < s_FileDialogPrefs.Count(); ++i) {
        if (s_FileDialogPrefs[i].Key == cStr(key)) return true;
    }
    return false;
}

bool cIO::LoadFileDialog(const char* title, const cList<cStr>& extensions, cStr* out, const char* key,
                         const char* defaultName) {
    if (!HasDisplay() || cDialogScript::HasAnswers()) return cDialogScript::Answer(title, out);
    GtkWidget* dialog = NewChooser(title, GTK_FILE_CHOOSER_ACTION_OPEN, "gtk-open");
    PrepareFilter(dialog, extensions);
    const cStr folder = GetFileDialogInitialFolder(key);
    if (!folder.IsEmpty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder.ToCharPtr());
    if (defaultName != nullptr && defaultName[0] != '\0') {
        gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(dialog), Joined(folder, defaultName).ToCharPtr());
    }
    const bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    if (accepted) {
        *out = ChosenName(dialog);
        SetFileDialogInitialFolder(key, out->GetFilePath().ToCharPtr());
    }
    Finish(dialog);
    return accepted;
}

bool cIO::SaveFileDialog(const char* title, const cList<cStr>& extensions, cStr* out, const char* key,
                         const char* defaultExtension, const char* defaultName) {
    if (!HasDisplay() || cDialogScript::HasAnswers()) return cDialogScript::Answer(title, out);
    GtkWidget* dialog = NewChooser(title, GTK_FILE_CHOOSER_ACTION_SAVE, "gtk-save");
    const cList<cStr> ordered = cIO_SaveDialogExtensions(extensions, defaultExtension);
    PrepareFilter(dialog, ordered);
    const cStr folder = GetFileDialogInitialFolder(key);
    if (!folder.IsEmpty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder.ToCharPtr());
    const char* fallback = defaultExtension != nullptr && defaultExtension[0] != '\0'
                               ? defaultExtension
                               : (extensions.Count() > 0 ? extensions[0].ToCharPtr() : "");
    if (defaultName != nullptr && defaultName[0] != '\0') {
        const cStr preselected = cIO_SaveDialogName(Joined(folder, defaultName).ToCharPtr(), extensions, fallback);
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), preselected.GetFileName().ToCharPtr());
    }
    GtkWidget* combo = gtk_combo_box_new_text();
    for (int i = 0; i < ordered.Count(); ++i) gtk_combo_box_append_text(GTK_COMBO_BOX(combo), ordered[i].ToCharPtr());
    gtk_combo_box_set_active(GTK_COMBO_BOX(combo), 0);
    gtk_file_chooser_set_extra_widget(GTK_FILE_CHOOSER(dialog), combo);

    // The chooser could only confirm the name as typed; the file written is the one with the
    // chosen extension added, so that is the one the user is asked about.
    bool accepted = false;
    cStr chosen;
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* selected = gtk_combo_box_get_active_text(GTK_COMBO_BOX(combo));
        chosen = cIO_SaveDialogName(ChosenName(dialog).ToCharPtr(), extensions, selected ? selected : "");
        g_free(selected);
        if (!g_file_test(chosen.ToCharPtr(), G_FILE_TEST_EXISTS) ||
            cMessageBox::YesNo(cStr::Format("A file named \"%s\" already exists. Do you want to replace it?",
                                            chosen.GetFileName().ToCharPtr()).ToCharPtr(),
                               "Replacing it will overwrite its contents.")) {
            accepted = true;
            break;
        }
    }
    if (accepted) {
        *out = chosen;
        SetFileDialogInitialFolder(key, out->GetFilePath().ToCharPtr());
    }
    Finish(dialog);
    return accepted;
}

bool cIO::LoadImageDialog(cStr* out) {
    RememberKindFolder("Image", s_ImageDialogInitialFile, s_ImageDialogInitialPath);
    if (!LoadFileDialog("Load Image File", ImageNames(), out, "Image", s_ImageDialogInitialFile.GetFileName().ToCharPtr())) {
        return false;
    }
    s_ImageDialogInitialPath = out->GetFilePath();
    s_ImageDialogInitialFile = *out;
    MakeRelative(out);
    return true;
}

bool cIO::SaveImageDialog(cStr* out) {
    RememberKindFolder("Image", s_ImageDialogInitialFile, s_ImageDialogInitialPath);
    const cStr name = s_ImageDialogInitialFile.GetFileName().GetFileBase();
    if (!SaveFileDialog("Save Image File", ImageNames(), out, "Image", "bmp", name.ToCharPtr())) return false;
    s_ImageDialogInitialPath = out->GetFilePath();
    s_ImageDialogInitialFile = *out;
    return true;
}

bool cIO::LoadXmlDialog(cStr* out) {
    RememberKindFolder("Xml", s_XmlDialogInitialFile, s_XmlDialogInitialPath);
    if (!LoadFileDialog("Load Xml File", Names({"Xml"}), out, "Xml", s_XmlDialogInitialFile.GetFileName().ToCharPtr())) {
        return false;
    }
    s_XmlDialogInitialPath = out->GetFilePath();
    s_XmlDialogInitialFile = *out;
    MakeRelative(out);
    return true;
}

bool cIO::SaveXmlDialog(cStr* out) {
    RememberKindFolder("Xml", s_XmlDialogInitialFile, s_XmlDialogInitialPath);
    const cStr name = s_XmlDialogInitialFile.GetFileName().GetFileBase();
    if (!SaveFileDialog("Save Xml File", Names({"Xml"}), out, "Xml", "Xml", name.ToCharPtr())) return false;
    s_XmlDialogInitialPath = out->GetFilePath();
    s_XmlDialogInitialFile = *out;
    return true;
}

bool cIO::LoadModelDialog(cStr* out) {
    cList<cStr> names;
    AddNames(GetModelCodecs(), false, &names);
    return MediaDialog(false, "Load Model File", names, out, nullptr, true);
}

bool cIO::SaveModelDialog(cStr* out) {
    cList<cStr> names;
    AddNames(GetModelCodecs(), true, &names);
    return MediaDialog(true, "Save Model File", names, out, "cModel", true);
}

bool cIO::LoadAnimDialog(cStr* out) {
    cList<cStr> names;
    AddNames(GetAnimCodecs(), false, &names);
    return MediaDialog(false, "Load Animation File", names, out, nullptr, true);
}

bool cIO::SaveAnimDialog(cStr* out) {
    cList<cStr> names;
    AddNames(GetAnimCodecs(), true, &names);
    return MediaDialog(true, "Save Anim File", names, out, "cAnim", true);
}

bool cIO::LoadCameraDialog(cStr* out) {
    cList<cStr> names;
    AddNames(GetCameraCodecs(), false, &names);
    return MediaDialog(false, "Load Camera File", names, out, nullptr, true);
}

bool cIO::SaveCameraDialog(cStr* out) {
    cList<cStr> names;
    AddNames(GetCameraCodecs(), true, &names);
    return MediaDialog(true, "Save Camera File", names, out, "cCamera", true);
}

bool cIO::LoadBspDialog(cStr* out) { return MediaDialog(false, "Load Bsp File", Names({"cBsp"}), out, nullptr, false); }

bool cIO::SaveBspDialog(cStr* out) { return MediaDialog(true, "Save Bsp File", Names({"cBsp"}), out, "cBsp", false); }

bool cIO::LoadSoundDialog(cStr* out) {
    return LoadFileDialog("Load Sound File", Names({"Ogg", "Wav", "Mp3"}), out, "Sound", nullptr);
}

} // namespace comms
