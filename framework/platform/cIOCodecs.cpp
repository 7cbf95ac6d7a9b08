// The codec registries of the file service and the typed loaders and savers built on them.
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cIOInternal.h"
#include "framework/platform/cLog.h"

namespace comms {

// Position matters in these lists: the built-ins fill the front, and lookups and extension trials
// run from index 0 upwards.
cList<cIO::CodecEntry<cIO::ImageCodec>> cIO::s_ImageCodecs;
cList<cIO::CodecEntry<cIO::AnimCodec>> cIO::s_AnimCodecs;
cList<cIO::CodecEntry<cIO::ModelCodec>> cIO::s_ModelCodecs;
cList<cIO::CodecEntry<cIO::CameraCodec>> cIO::s_CameraCodecs;

namespace {

// The built-in entry of a codec whose subsystem has not installed the real one: every file
// fails to decode.
class NoImageCodec : public cIO::ImageCodec {
public:
    bool Decode(const cFile&, cImage*) override { return false; }
    // Failing here makes SaveWith stop with a warning before it writes any file.
    bool Encode(const cImage&, cFile*) override { return false; }
};

// The flag changes only what Encodes answers, and so the word Add logs; Encode fails either way
// until a real codec is installed.
template <class T>
class NoContentCodec : public cIO::ContentCodec<T> {
public:
    explicit NoContentCodec(bool encodes) : m_Encodes(encodes) {}
    bool Encodes() const override { return m_Encodes; }
    bool Decode(const cFile&, T*) override { return false; }
    bool Encode(const T&, cFile*) override { return false; }

private:
    bool m_Encodes;
};

// Built-in entries are the first of each registry: Init registers them before anything else can.
int s_BuiltInImageCount = 0;
// Each count is the length of the built-in front part of its registry, and the limit SetBuiltIn
// gives to FindCodec.
int s_BuiltInAnimCount = 0;
int s_BuiltInModelCount = 0;
int s_BuiltInCameraCount = 0;

// ImageCodec has no Encodes to ask, so image codecs are taken as writers; the overload pair lets
// Add serve every registry.
bool Writes(cIO::ImageCodec*) { return true; }
template <class T>
bool Writes(cIO::ContentCodec<T>* codec) { return codec->Encodes(); }

// Looks only at the first `count` entries, so a caller can search the whole registry or just its
// built-in part. Returns -1 when nothing matches, ignoring case.
template <class C>
int FindCodec(const cList<cIO::CodecEntry<C>>& codecs, const char* name, int count) {
    for (int i = 0; i < count; i++) {
        if (cStr::CompareNoCase(codecs[i].Name.m_Str, name) == 0) return i;
    }
    return -1;
}

template <class C>
bool Add(cList<cIO::CodecEntry<C>>& codecs, const char* kind, const char* name, C* codec) {
    // Registering the built-ins also comes through here, so when Init is what runs that
    // registration it must already count itself as started, or the two would call each other
    // without end.
    cIO::Init();
    if (!name || !codec || FindCodec(codecs, name, codecs.Count()) >= 0) return false;
    cIO::CodecEntry<C> entry;
    entry.Name = name;
    // Only the pointer is kept and nothing here deletes it, so the codec object must outlive its
    // use through the registry.
    entry.Codec = codec;
    codecs.Add(entry);
    cLog::Message("Added \"%s\" %s %s.", name, kind, Writes(codec) ? "codec" : "decoder");
    return true;
}

// `builtIns` is a reference on purpose: a copy would be taken before Init runs and would still be
// 0 on a first call, so no name would be found.
template <class C>
bool SetBuiltIn(cList<cIO::CodecEntry<C>>& codecs, const int& builtIns, const char* name, C* codec) {
    // The count is read only after Init, which is what creates the built-in entries.
    cIO::Init();
    // Stopping at the built-in count keeps codecs added later through AddCodec from being replaced
    // by name.
    int index = name && codec ? FindCodec(codecs, name, builtIns) : -1;
    if (index < 0) return false;
    codecs[index].Codec = codec;
    return true;
}

template <class C, class T>
bool LoadWith(const cList<cIO::CodecEntry<C>>& codecs, const char* kind, const char* path, T* content) {
    cIO::Init();
    if (!path) return false;
    cStr name(path);
    cStr extension = name.GetFileExtension();
    cFile file;
    C* codec = nullptr;
    // For "hero" the image loop tries "hero.Dds", then "hero.Bmp" and so on, and stops at the
    // first file that loads. `name` then holds that file's name for the log lines below. If that
    // file fails to decode, the later extensions are not tried.
    if (extension.IsEmpty()) {
        for (int i = 0; i < codecs.Count() && !codec; i++) {
            name.SetFileExtension(codecs[i].Name.m_Str);
            // Misses are expected while trying names, so they stay silent and one warning with the
            // caller's path follows when all fail.
            if (cIO::LoadFile(name.m_Str, &file, false)) codec = codecs[i].Codec;
        }
        if (!codec) {
            cLog::Warning("Can't load %s file \"%s\"", kind, path);
            return false;
        }
    } else {
        // The file is read before its extension is looked up, so a missing file is reported as
        // "Can't load" even when no codec has that extension, and an existing one as "Can't
        // decode".
        if (!cIO::LoadFile(name.m_Str, &file, false)) {
            cLog::Warning("Can't load %s file \"%s\"", kind, path);
            return false;
        }
        int index = FindCodec(codecs, extension.m_Str, codecs.Count());
        if (index < 0) {
            cLog::Warning("Can't decode %s file \"%s\"", kind, name.m_Str);
            return false;
        }
        codec = codecs[index].Codec;
    }
    if (!codec->Decode(file, content)) {
        cLog::Warning("Can't decode %s file \"%s\"", kind, name.m_Str);
        return false;
    }
    cLog::Message("Loaded %s file \"%s\"", kind, name.m_Str);
    return true;
}

// `what` names the content in the warning of a failed encode ("image", "model file", ...).
template <class C, class T>
bool SaveWith(const cList<cIO::CodecEntry<C>>& codecs, const char* what, const char* path, const T& content) {
    cIO::Init();
    if (!path) return false;
    cStr extension = cStr(path).GetFileExtension();
    // Without an extension nothing selects a codec, so the save is refused; this and an unknown
    // extension return false without a log line.
    if (extension.IsEmpty()) return false;
    int index = FindCodec(codecs, extension.m_Str, codecs.Count());
    if (index < 0) return false;
    cFile file;
    // Encodes is not asked here: a decoder-only entry has to refuse by returning false from
    // Encode. Encoding goes to memory, so a refusal leaves an existing file as it was.
    if (!codecs[index].Codec->Encode(content, &file)) {
        cLog::Warning("Can't encode %s \"%s\"", what, path);
        return false;
    }
    return cIO::SaveFile(path, file, false, true);
}

template <class C>
void AddBuiltIn(cList<cIO::CodecEntry<C>>& codecs, int* builtIns, const char* kind, const char* name, C* codec) {
    // The count becomes the registry's whole size, which is right only while nothing but built-ins
    // has been added; after the five image names it is 5. A refused name leaves it alone.
    if (Add(codecs, kind, name, codec)) *builtIns = codecs.Count();
}

} // namespace

void cIO_RegisterBuiltInCodecs() {
    // The order decides which file an extension-less name finds first and the order of the
    // extensions in the file dialogs.
    static NoImageCodec image;
    // The template argument is spelled out because the placeholder's own class would clash with
    // the registry's codec type in deduction. The placeholders are static since the entries keep
    // pointers to them, and several entries share one.
    for (const char* name : {"Dds", "Bmp", "Jpg", "Tga", "Png"}) {
        AddBuiltIn<cIO::ImageCodec>(cIO::s_ImageCodecs, &s_BuiltInImageCount, "image", name, &image);
    }
    static NoContentCodec<cAnim> animWrites(true), animReads(false);
    AddBuiltIn<cIO::AnimCodec>(cIO::s_AnimCodecs, &s_BuiltInAnimCount, "animation", "cAnim", &animWrites);
    // A reads-only placeholder is logged as a "decoder", a writing one as a "codec".
    AddBuiltIn<cIO::AnimCodec>(cIO::s_AnimCodecs, &s_BuiltInAnimCount, "animation", "Md5Anim", &animReads);
    AddBuiltIn<cIO::AnimCodec>(cIO::s_AnimCodecs, &s_BuiltInAnimCount, "animation", "Fbx", &animReads);
    static NoContentCodec<cModel> modelWrites(true), modelReads(false);
    AddBuiltIn<cIO::ModelCodec>(cIO::s_ModelCodecs, &s_BuiltInModelCount, "model", "cModel", &modelWrites);
    AddBuiltIn<cIO::ModelCodec>(cIO::s_ModelCodecs, &s_BuiltInModelCount, "model", "Md5Mesh", &modelReads);
    AddBuiltIn<cIO::ModelCodec>(cIO::s_ModelCodecs, &s_BuiltInModelCount, "model", "Obj", &modelWrites);
    AddBuiltIn<cIO::ModelCodec>(cIO::s_ModelCodecs, &s_BuiltInModelCount, "model", "Fbx", &modelReads);
    static NoContentCodec<cCamera> cameraWrites(true), cameraReads(false);
    AddBuiltIn<cIO::CameraCodec>(cIO::s_CameraCodecs, &s_BuiltInCameraCount, "camera", "cCamera", &cameraWrites);
    AddBuiltIn<cIO::CameraCodec>(cIO::s_CameraCodecs, &s_BuiltInCameraCount, "camera", "Fbx", &cameraReads);
}

// The codec's type picks the registry, and duplicates are checked within that one only, which is
// why "Fbx" can stand in three of them.
bool cIO::AddCodec(const char* name, ImageCodec* codec) { return Add(s_ImageCodecs, "image", name, codec); }
bool cIO::AddCodec(const char* name, AnimCodec* codec) { return Add(s_AnimCodecs, "animation", name, codec); }
bool cIO::AddCodec(const char* name, ModelCodec* codec) { return Add(s_ModelCodecs, "model", name, codec); }
bool cIO::AddCodec(const char* name, CameraCodec* codec) { return Add(s_CameraCodecs, "camera", name, codec); }

bool cIO::SetBuiltInCodec(const char* name, ImageCodec* codec) {
    return SetBuiltIn(s_ImageCodecs, s_BuiltInImageCount, name, codec);
}
bool cIO::SetBuiltInCodec(const char* name, AnimCodec* codec) {
    return SetBuiltIn(s_AnimCodecs, s_BuiltInAnimCount, name, codec);
}
bool cIO::SetBuiltInCodec(const char* name, ModelCodec* codec) {
    return SetBuiltIn(s_ModelCodecs, s_BuiltInModelCount, name, codec);
}
bool cIO::SetBuiltInCodec(const char* name, CameraCodec* codec) {
    return SetBuiltIn(s_CameraCodecs, s_BuiltInCameraCount, name, codec);
}

// Init runs first so that even the earliest caller sees the built-ins. The result is the live
// registry, not a copy, so codecs added later show up in it.
const cList<cIO::CodecEntry<cIO::ImageCodec>>& cIO::GetImageCodecs() { Init(); return s_ImageCodecs; }
const cList<cIO::CodecEntry<cIO::AnimCodec>>& cIO::GetAnimCodecs() { Init(); return s_AnimCodecs; }
const cList<cIO::CodecEntry<cIO::ModelCodec>>& cIO::GetModelCodecs() { Init(); return s_ModelCodecs; }
const cList<cIO::CodecEntry<cIO::CameraCodec>>& cIO::GetCameraCodecs() { Init(); return s_CameraCodecs; }

bool cIO::LoadImage(const char* path, cImage* image) { return LoadWith(s_ImageCodecs, "image", path, image); }
bool cIO::SaveImage(const char* path, const cImage& image) { return SaveWith(s_ImageCodecs, "image", path, image); }
bool cIO::LoadModel(const char* path, cModel* model) { return LoadWith(s_ModelCodecs, "model", path, model); }
// The savers pass "model file" where the loaders pass "model", because LoadWith's messages add the
// word "file" themselves and SaveWith's does not.
bool cIO::SaveModel(const char* path, const cModel& model) {
    return SaveWith(s_ModelCodecs, "model file", path, model);
}
bool cIO::LoadAnim(const char* path, cAnim* anim) { return LoadWith(s_AnimCodecs, "animation", path, anim); }
bool cIO::SaveAnim(const char* path, const cAnim& anim) {
    return SaveWith(s_AnimCodecs, "animation file", path, anim);
}
bool cIO::LoadCamera(const char* path, cCamera* camera) { return LoadWith(s_CameraCodecs, "camera", path, camera); }
bool cIO::SaveCamera(const char* path, const cCamera& camera) {
    return SaveWith(s_CameraCodecs, "camera file", path, camera);
}

} // namespace comms
