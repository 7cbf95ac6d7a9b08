// The fill tool's pattern list: its classes and built-in patterns, the pattern enumerators, the
// custom pattern files of the user folder, and the choice of the pattern and its editable copy.
#include "paint/tools/FillTool.h"

#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "paint/tools/CustomPattern.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

// Keeps the list of fill patterns, its files and the pattern being edited in step. The list holds
// the built-in patterns first and the custom ones, read from numbered XML files, after them. A
// selection number is the list index plus one, with 0 for no pattern, and the enumerator entries
// follow the same numbering. Edits go to a separate copy in `Ptr`; changing the selection writes
// that copy back to its list entry, makes a copy of the new choice, stores the custom patterns and
// rebuilds the entries. `InitClassList` has to fill the list before any of this.
template <class T>
void AddBuiltIn() {
    T* pattern = new T;
    reg_class(pattern, nullptr);
    pattern->SetParent(&FillTool::Distorters);
    FillTool::Distorters.Add(pattern);
}

// The number is the list index, padded with zeros so that names sort in list order: index 16 gives
// "0016.xml", which comes before "0017.xml".
std::string PatternFile(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d.xml", index);
    return std::string(FillTool::CustomFolder()) + name;
}

} // namespace

bool FillTool::ReadCustomPattern(const char* path, CustomPattern& pattern) {
    DString text;
    if (!text.ReadFromFile(path) || text.GetLength() == 0) return false;
    xmlQuote element;
    // The caller reports a damaged file once, by name; the parser's own box stays shut.
    const bool show = xmlQuote::ShowParseErrors;
    // The flag is shared by all parsing, so it is put back right after the load, before the
    // failure return.
    xmlQuote::ShowParseErrors = false;
    const bool parsed = element.Load(text.GetText()) != -1;
    xmlQuote::ShowParseErrors = show;
    if (!parsed) return false;
    // Loaded into a fresh pattern first, so that a refused element changes nothing.
    CustomPattern read;
    ErrorPager pager(false);
    if (!read.Load(element, &read, &pager, nullptr)) return false;
    // `pattern` is first touched here, after the load has succeeded.
    return read.Copy(&pattern, false);
}

// The pointer belongs to a static string that every call assigns again, so a caller that keeps the
// path must copy it, as `PatternFile` does.
const char* FillTool::CustomFolder() {
    static std::string folder;
    folder = GetSafeUserFolder("FillPatterns/");
    return folder.c_str();
}

void FillTool::InitClassList() {
    static bool DoInit = true;
    if (!DoInit) return;
    DoInit = false;
    // The order here fixes the selection numbers: SimpleNoise is 1 and FractalWood3 is 16.
    // Inserting a class in the middle shifts the numbers of those after it.
    AddBuiltIn<SimpleNoise>();
    AddBuiltIn<GaussianNoise>();
    AddBuiltIn<SinualShape>();
    AddBuiltIn<StepsShape>();
    AddBuiltIn<SawShape>();
    AddBuiltIn<HexShape>();
    AddBuiltIn<RandSpheresShape>();
    AddBuiltIn<FractalPores>();
    AddBuiltIn<FractalPimples>();
    AddBuiltIn<FractalNoise>();
    AddBuiltIn<FractalNoise2>();
    AddBuiltIn<FractalNoise3>();
    AddBuiltIn<FractalNoise4>();
    AddBuiltIn<FractalWood1>();
    AddBuiltIn<FractalWood2>();
    AddBuiltIn<FractalWood3>();
    // The three wood classes share these statics, so their starting values are set once the last
    // of them has been made and registered.
    FractalWood1::DistortionDegree = 0.25f;
    FractalWood1::DistortionScale = 0.5f;
    CustomPattern custom;
    reg_class(&custom, nullptr);
    // Runs after the built-ins so that custom patterns take the indices from 16 on.
    ReStoreCustom();
    Enumerator* type = ENUM.Get("FGRTYPE");
    type->Clear();
    for (const char* entry : {"FG_BG_GRADIENT", "NO_CLR_GRADIENT", "FADE_GRADIENT"}) type->Add(entry);
    Enumerator* shape = ENUM.Get("FGRSHAPE");
    shape->Clear();
    for (const char* entry : {"GR_LINEAR", "GR_SPHERICAL"}) shape->Add(entry);
}

// Entry i + 1 stands for list entry i, which `UpdatePatternSelection` relies on. The leading '#'
// marks a custom pattern, as its entry shows a name and not a class.
void FillTool::CreateEnum() {
    Enumerator* e = ENUM.Get("DISTORTION_TYPE");
    e->Clear();
    e->Add("NO_DISTORTION");
    int unnamed = 0;
    for (int i = 0; i < Distorters.GetAmountOfElements(); ++i) {
        BasicDistortion* d = Distorters[i];
        auto* custom = dynamic_cast<CustomPattern*>(d);
        char text[300];
        if (custom == nullptr)
            std::snprintf(text, sizeof text, "%s", d->GetClassName());
        else if (custom->Name.GetText()[0] != 0)
            std::snprintf(text, sizeof text, "#Custom: %.250s", custom->Name.GetText());
        else
            std::snprintf(text, sizeof text, "#Custom #%d", ++unnamed);
        e->Add(text);
    }
    // One past the last pattern: with 16 patterns this is entry 17, and choosing it makes a new
    // custom pattern.
    e->Add("CUSTOM_DISTORTION");
    Enumerator* map = ENUM.Get("MTL_MAPTYPE");
    map->Clear();
    map->Add("CUBE_MAPPING");
    map->Add("UV-MAPPING");
}

bool FillTool::StoreCustom() {
    comms::cIO::CreatePath(CustomFolder());
    // Each pattern replaces its file only once its new contents are complete, so a failure
    // leaves every file readable; the files left over are removed only after all were written.
    std::set<std::string> written;
    bool ok = true;
    for (int i = 0; i < Distorters.GetAmountOfElements() && ok; ++i) {
        auto* custom = dynamic_cast<CustomPattern*>(Distorters[i]);
        // Built-ins are not written but still use up an index, so file numbers match list
        // positions.
        if (custom == nullptr) continue;
        const std::string path = PatternFile(i);
        ok = custom->WriteToFile(path.c_str());
        if (ok) written.insert(path);
    }
    if (!ok) {
        comms::cLog::Warning("The fill patterns could not all be written to \"%s\"; the old files are kept",
                             CustomFolder());
        return false;
    }
    ClassArray<_str> files;
    CreateSortedFileList(CustomFolder(), "*.xml", files, false);
    // Paths are compared as text, so the file list must spell them just as `PatternFile` does, or
    // files just written would be removed.
    for (int i = 0; i < files.GetAmountOfElements(); ++i)
        if (written.count(files[i]->GetText()) == 0) comms::cIO::RemoveFile(files[i]->GetText());
    return true;
}

// Appends without clearing, so a second call would list every readable pattern twice.
void FillTool::ReStoreCustom() {
    ClassArray<_str> files;
    CreateSortedFileList(CustomFolder(), "*.xml", files, false);
    for (int i = 0; i < files.GetAmountOfElements(); ++i) {
        const char* path = files[i]->GetText();
        auto* pattern = new CustomPattern;
        if (!ReadCustomPattern(path, *pattern)) {
            comms::cLog::Warning("Can't load fill pattern \"%s\": the file is damaged; skipped", path);
            // The list has not taken this object yet, so it is freed here.
            delete pattern;
            continue;
        }
        pattern->SetParent(&Distorters);
        Distorters.Add(pattern);
    }
}

bool FillTool::UpdatePatternSelection() {
    bool changed = false;
    const int n = Distorters.GetAmountOfElements();
    if (DistortionType == 0 && Ptr.ptr != nullptr) {
        Ptr.DelElement(0);
        changed = true;
    }
    // With 16 patterns, choosing 17 adds one at index 16 and the number 17 then refers to it. The
    // entries are rebuilt at once, because the lookup below needs the new '#' entry in place of
    // CUSTOM_DISTORTION.
    if (DistortionType > n) {
        auto* custom = new CustomPattern;
        custom->SetParent(&Distorters);
        Distorters.Add(custom);
        DistortionType = Distorters.GetAmountOfElements();
        CreateEnum();
        changed = true;
    }
    Enumerator* e = ENUM.Get("DISTORTION_TYPE");
    const char* entry = e != nullptr && DistortionType < e->GetAmount() ? e->GetStr(DistortionType) : "";
    const char* className = entry[0] == '#' ? "CustomPattern" : entry;
    if (!changed) {
        if (DistortionType == 0) return false;
        // Nothing to do when the number is unchanged and the copy is still of the class that the
        // number stands for.
        if (DistortionType == PDistType && Ptr.ptr != nullptr && std::strcmp(Ptr.ptr->GetClassName(), className) == 0)
            return false;
    }
    // Saves the edits into the entry they came from; this must come before the copy is deleted and
    // PDistType is overwritten.
    if (Ptr.ptr != nullptr && PDistType > 0 && PDistType - 1 < Distorters.GetAmountOfElements())
        Ptr.ptr->Copy(Distorters[PDistType - 1], false);
    Ptr.DelElement(0);
    PDistType = DistortionType;
    BaseClass* prototype = _getClassFromPalette(className);
    auto* copy = prototype != nullptr ? dynamic_cast<BasicDistortion*>(prototype->new_element()) : nullptr;
    if (copy != nullptr) {
        Ptr.ptr = copy;
        copy->SetParent(&Ptr);
        if (DistortionType > 0 && DistortionType - 1 < Distorters.GetAmountOfElements()) {
            // The copy takes over the list entry's settings before it is told that it is selected.
            Distorters[DistortionType - 1]->Copy(copy, false);
            copy->Select();
        }
        changed = true;
    }
    StoreCustom();
    // The write-back may have changed a custom pattern's name, so the entries are made again.
    CreateEnum();
    return changed;
}
