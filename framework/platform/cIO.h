/// `comms::cIO`, the framework's file service, a class of static operations: the program and
/// write folders against which names are resolved (with the letter case found on disk), the
/// redirection of writes into the write folder, the file sources through which whole files are
/// loaded and saved, folder maintenance and listings, the codec registries and the typed loaders
/// and savers. Paths may use '/' or '\'; comparisons ignore the case of A to Z.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

namespace comms {

class cFile;
class cImage;
class cModel;
class cAnim;
class cCamera;
class cBsp;

class cIO {
public:
    /// A place from which whole files are loaded and to which they are saved.
    class Source {
    public:
        virtual ~Source() {}
        /// Reads the whole file of that name into the memory file.
        virtual bool Load(const char* name, cFile* file) const = 0;
        /// Writes the bytes under that name, replacing the file or appending to it.
        virtual bool Save(const char* name, const void* data, unsigned long size, bool append) const = 0;
        /// The place the source stands for.
        virtual const cStr& GetPath() const = 0;
    };

    class ImageCodec {
    public:
        virtual ~ImageCodec() {}
        virtual bool Decode(const cFile& file, cImage* image) = 0;
        virtual bool Encode(const cImage& image, cFile* file) = 0;
    };

    /// A codec of animation clips, models or camera paths.
    template <class T>
    class ContentCodec {
    public:
        virtual ~ContentCodec() {}
        /// False for a decoder only.
        virtual bool Encodes() const = 0;
        virtual bool Decode(const cFile& file, T* content) = 0;
        virtual bool Encode(const T& content, cFile* file) = 0;
    };
    using AnimCodec = ContentCodec<cAnim>;
    using ModelCodec = ContentCodec<cModel>;
    using CameraCodec = ContentCodec<cCamera>;

    /// A registered codec; its name is also the file extension that selects it.
    template <class C>
    struct CodecEntry {
        cStr Name;
        C* Codec = nullptr;
    };

    // Folders and names.

    /// Builds the program folder and the default source and registers the built-in codecs, on
    /// the first call only; every operation that needs them calls it first.
    static void Init();
    /// True for a non-empty path that begins with '/' or '\'.
    static bool PathIsAbsolute(const char* path);
    /// The absolute form of a name (relative names start at the program folder), with no doubled
    /// or trailing separator and every piece that exists on disk only in another letter case
    /// written as on disk. Web addresses come back unchanged.
    static cStr EnsureAbsolutePath(const char* path);
    /// Redirects a name inside the program folder to the same place in the write folder; true
    /// when the string was changed.
    static bool ReplaceReadPath(cStr* path);
    /// Whether `ReplaceReadPath` would redirect the name.
    static bool CheckReadPath(const char* path);
    static const cStr& GetDefaultSourceFolder();
    static void SetDefaultSourceWriteFolder(const char* folder);
    /// Test seam: moves the program folder (tests point it at a scratch folder).
    static void SetDefaultSourceFolder(const char* folder);
    /// The user's home folder.
    static cStr GetUserFolder();
    /// The running executable relative to the program folder.
    static const cStr& GetThisFileName();
    /// Empty when the variable is not set or the name is null.
    static cStr GetEnvironmentVariable(const char* name);

    // Whole files.

    /// Loads a whole file through the sources (an absolute path directly, a user's copy in the
    /// write folder first); with `warn`, a failure logs Can't load file "%s".
    static bool LoadFile(const char* path, cFile* file, bool warn);
    /// Saves bytes through the sources (writes go to the write folder); the folder must exist.
    /// A replaced file is written beside its target first, so a failed save keeps the old one.
    /// With `warn`, a failure logs Can't save file "%s".
    static bool SaveFile(const char* path, const void* data, unsigned long size, bool append, bool warn);
    /// The same with the memory file's bytes; a null path means the memory file's own name.
    static bool SaveFile(const char* path, const cFile& file, bool append, bool warn);

    // Files and folders.

    /// Creates every missing folder along a path (below the write folder for names inside the
    /// program folder); a last piece with an extension is taken for a file name. Always true.
    static bool CreatePath(const char* path);
    /// Deletes a file: the user's copy in the write folder when the name has one there, else the
    /// file itself; a shipped file of the program folder is never removed through its name.
    static bool RemoveFile(const char* path);
    /// Deletes a folder (with its contents when asked) in the same way as `RemoveFile`.
    static bool RemoveFolder(const char* path, bool withContents);
    /// Gives an existing file the standard mode 0644 (a folder 0755), less the umask.
    static void SetFilePermissions(const char* path);
    static void SetFolderPermissions(const char* path);
    /// The files of a folder, program side first, then those only in the write folder, each
    /// written as the caller's folder text joined with the name.
    static void SearchFiles(const char* folder, cList<cStr>* out);
    static void SearchFolders(const char* folder, cList<cStr>* out);
    /// All files below a folder, each folder's own files before its sub-folders' trees.
    static void SearchFilesRecursive(const char* folder, cList<cStr>* out);
    /// The same, only files whose extension is in the list (blanks, commas, semicolons or tabs
    /// between extensions without dots, e.g. "png jpg").
    static void SearchFilesRecursive(const char* folder, cList<cStr>* out, const char* extensions);
    /// False only when both files exist and the first was modified later than the second.
    static bool CompareFileChangeTimes(const char* first, const char* second);
    /// Megabytes available to the user on the file system of the write folder (of the program
    /// folder while there is none); 0 when it cannot be measured.
    static float GetDiskFreeSpace();

    // Codec registries; the name of a codec is the file extension that selects it.

    /// Registers a codec; false (nothing changed) when the registry already has the name,
    /// compared ignoring case.
    static bool AddCodec(const char* name, ImageCodec* codec);
    static bool AddCodec(const char* name, AnimCodec* codec);
    static bool AddCodec(const char* name, ModelCodec* codec);
    static bool AddCodec(const char* name, CameraCodec* codec);
    /// Puts a codec object behind a built-in entry, which keeps its place in the order. The codec
    /// subsystems sit above this layer, so the program installs their codecs here; until then a
    /// built-in entry decodes and encodes nothing. False when there is no built-in of that name.
    static bool SetBuiltInCodec(const char* name, ImageCodec* codec);
    static bool SetBuiltInCodec(const char* name, AnimCodec* codec);
    static bool SetBuiltInCodec(const char* name, ModelCodec* codec);
    static bool SetBuiltInCodec(const char* name, CameraCodec* codec);
    static const cList<CodecEntry<ImageCodec>>& GetImageCodecs();
    static const cList<CodecEntry<AnimCodec>>& GetAnimCodecs();
    static const cList<CodecEntry<ModelCodec>>& GetModelCodecs();
    static const cList<CodecEntry<CameraCodec>>& GetCameraCodecs();

    // Typed loaders and savers: the codec is chosen by the file's extension; a name without one
    // tries every codec's name in registration order. Results and log lines tell success.
    static bool LoadImage(const char* path, cImage* image);
    static bool SaveImage(const char* path, const cImage& image);
    static bool LoadModel(const char* path, cModel* model);
    static bool SaveModel(const char* path, const cModel& model);
    static bool LoadAnim(const char* path, cAnim* anim);
    static bool SaveAnim(const char* path, const cAnim& anim);
    static bool LoadCamera(const char* path, cCamera* camera);
    static bool SaveCamera(const char* path, const cCamera& camera);
    /// A triangle BSP file (default extension "cBsp"): the bytes "cb", version 0, node records.
    /// A damaged file is reported by name and leaves the tree empty.
    static bool LoadBsp(const char* path, cBsp* bsp);
    static bool SaveBsp(const char* path, const cBsp& bsp);

    // File dialogs: modal choosers over the main window; without a display they answer as
    // cancelled. Cancelling leaves `out` and every remembered folder as they were.

    /// Runs the open chooser filtered by the extensions (without dots); true when the user
    /// pressed Open. `key` names the remembered folder; `defaultName` is preselected.
    static bool LoadFileDialog(const char* title, const cList<cStr>& extensions, cStr* out,
                               const char* key, const char* defaultName);
    /// Runs the save chooser with the default extension first in its extension box; a name
    /// without a listed extension gets the one chosen in the box, and the user confirms
    /// replacing the file that will really be written.
    static bool SaveFileDialog(const char* title, const cList<cStr>& extensions, cStr* out,
                               const char* key, const char* defaultExtension, const char* defaultName);
    /// The folder remembered for the key (compared with case); the program folder when none.
    static cStr GetFileDialogInitialFolder(const char* key);
    /// Remembers the absolute form of the folder for the key.
    static void SetFileDialogInitialFolder(const char* key, const char* folder);
    static bool GetFileDialogPrefExists(const char* key);

    // Typed dialogs over the codec registries; the open dialogs of images, XML files and media
    // give names relative to the program folder.
    static bool LoadImageDialog(cStr* out);
    static bool SaveImageDialog(cStr* out);
    static bool LoadModelDialog(cStr* out);
    static bool SaveModelDialog(cStr* out);
    static bool LoadAnimDialog(cStr* out);
    static bool SaveAnimDialog(cStr* out);
    static bool LoadCameraDialog(cStr* out);
    static bool SaveCameraDialog(cStr* out);
    static bool LoadBspDialog(cStr* out);
    static bool SaveBspDialog(cStr* out);
    static bool LoadXmlDialog(cStr* out);
    static bool SaveXmlDialog(cStr* out);
    static bool LoadSoundDialog(cStr* out);

    static cStr s_ImageDialogInitialPath;
    static cStr s_ImageDialogInitialFile;
    static cStr s_XmlDialogInitialPath;
    static cStr s_XmlDialogInitialFile;
    static cStr s_ModelAnimCameraBspDialogsInitialPath;
    static cStr s_SoundDialogInitialPath;
    static cStr s_SoundDialogInitialFile;
    static cStr s_ModelDialogInitialFile;
    static cStr s_AnimDialogInitialFile;
    static cStr s_CameraDialogInitialFile;
    static cStr s_BspDialogInitialFile;

    // Clipboard (the desktop's copy-and-paste selection) and external programs; false when
    // there is no display or nothing fitting.

    static bool CopyToClipboard(const char* text);
    /// Empties `text` first; waits for the clipboard's owner.
    static bool CopyFromClipboard(cStr* text);
    /// Only images the BMP codec can write (R8, Rgb8, Rgba8 after uncompressing) are put on it.
    static bool CopyToClipboard(const cImage& image);
    /// Empties the image first; an 8-bit RGB picture becomes R8, Rgb8 or Rgba8, bottom row first.
    static bool CopyFromClipboard(cImage* image);
    /// Lets the user edit `text` in a small entry placed at (x, y) of the viewport; true, with
    /// the text taken, when accepted (Return, Enter, "ok", a click outside); false on Escape.
    static bool InputString(int x, int y, cStr* text);
    /// Starts a program with the parameters as its one argument (absolute), without a shell;
    /// false when it cannot start. A web address, or without parameters a document that is no
    /// program, is opened with xdg-open instead, as one argument. Never waits; `wait` has no
    /// effect.
    static bool Exec(const char* program, const char* parameters, bool wait);
    /// Runs a program with the arguments as they stand (each one argument; no shell, no
    /// splitting) and waits for it to end; a program name without a '/' is looked up in PATH.
    /// Its exit status, or -1 when it could not start or was ended by a signal.
    static int RunAndWait(const char* program, const cList<cStr>& arguments);
    /// Opens a folder or file with xdg-open.
    static bool Explore(const char* path);
    /// Always false: running processes are not looked at.
    static bool CheckProcessInMemory(const char* name);

    /// The file sources in search order; entry 0 is the default `SourceFolder`.
    static cList<Source*> s_Sources;
    static cList<CodecEntry<ImageCodec>> s_ImageCodecs;
    static cList<CodecEntry<AnimCodec>> s_AnimCodecs;
    static cList<CodecEntry<ModelCodec>> s_ModelCodecs;
    static cList<CodecEntry<CameraCodec>> s_CameraCodecs;

private:
    static cStr s_ThisFileName;
};

/// One remembered dialog folder.
struct FileDialogPref {
    cStr Key;
    /// Always absolute.
    cStr Folder;
};
/// The remembered folders in insertion order; in memory only.
extern cList<FileDialogPref> s_FileDialogPrefs;
/// The extensions of the chooser being shown and whether it looks for programs (an extension
/// containing "exe" or "app"); read by the chooser's filter.
extern cList<cStr> cLinuxMain_FileDialogExtensions;
extern bool cLinuxMain_ExeMode;

/// The name a save dialog writes: `typed` unchanged when its extension is one of the list
/// (ignoring case), else with its extension set to `extension`.
cStr cIO_SaveDialogName(const char* typed, const cList<cStr>& extensions, const char* extension);
/// The save dialog's extension order: the first entry equal to the default (ignoring case)
/// trades places with the first one.
cList<cStr> cIO_SaveDialogExtensions(const cList<cStr>& extensions, const char* defaultExtension);

/// True for a path that begins, in any case, with "http://" or "ftp://".
bool cIO_PathIsURL(const char* path);

} // namespace comms
