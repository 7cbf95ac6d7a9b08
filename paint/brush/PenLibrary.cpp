// The stores of the pen libraries: the settings file beside every pen image, the material files
// of the current material folder, and the multi-pen selection.

#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "framework/core/cStr.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

// The settings file of a pen image: the same path with ".xml".
comms::cStr SettingsFile(const PatternPen& pen) {
    comms::cStr path(pen.Pattern.FileName.GetText());
    path.SetFileExtension("xml");
    return path;
}

template <class Body>
void ForPatternPens(Body body) {
    for (int i = 0; i < GeneralPen::RadialShapes.NValues; ++i) {
        auto* pen = dynamic_cast<PatternPen*>(GeneralPen::RadialShapes[i]);
        if (pen != nullptr && pen->Pattern.FileName.GetLength() != 0) body(*pen);
    }
}

// One file of the material folder: its text before the save (to put back when the save fails)
// and the text the save writes.
struct MaterialFile {
    comms::cStr Path;
    bool Existed = false;
    std::string Old, New;
};

bool WriteText(const comms::cStr& path, const std::string& text) {
    DString d(text.c_str());
    return d.WriteToFile(path.ToCharPtr());
}

void PutBack(const std::vector<MaterialFile>& files) {
    for (const MaterialFile& f : files) {
        if (f.Existed)
            WriteText(f.Path, f.Old);
        else
            comms::cIO::RemoveFile(f.Path.ToCharPtr());
    }
}

} // namespace

void GeneralPen::SaveAllPensInfo() {
    ForPatternPens([](PatternPen& pen) {
        // A pen whose image is gone (its folder deleted) leaves no settings file behind.
        if (!CheckIfFileExists(pen.Pattern.FileName.GetText())) return;
        const comms::cStr path = SettingsFile(pen);
        // The shipped pens' settings go into the user folder, where their folder may not exist yet.
        comms::cIO::CreatePath(path.ToCharPtr());
        if (!pen.WriteToFile(path.ToCharPtr())) comms::cLog::Warning("Can't save pen settings \"%s\"", path.ToCharPtr());
    });
}

void GeneralPen::LoadAllPensInfo() {
    ForPatternPens([](PatternPen& pen) {
        const comms::cStr path = SettingsFile(pen);
        comms::cFile probe;
        if (comms::cIO::LoadFile(path.ToCharPtr(), &probe, false) && !pen.SafeReadFromFile(path.ToCharPtr()))
            comms::cLog::Warning("Can't load pen settings \"%s\": the file is damaged", path.ToCharPtr());
        if (!(std::fabs(pen.Jitter) <= 5)) pen.Jitter = 0;
    });
}

bool GeneralPen::SavePen() {
    const comms::cStr folder(MFolder.GetCurrFolder());
    // Every text is made, and every old text kept, before any file changes.
    std::vector<MaterialFile> files;
    for (int i = 1; i < Pens.NValues; ++i) {
        xmlQuote xml("OnePenStyle");
        if (Pens[i] != nullptr) Pens[i]->ToXML(xml);
        DString text;
        xml.GetXMLSource(&text, 0);
        MaterialFile f;
        f.Path = comms::cStr::Format("%s%.04d.xml", folder.ToCharPtr(), i);
        f.New = text.GetText();
        DString old;
        f.Existed = old.ReadFromFile(f.Path.ToCharPtr());
        f.Old = old.GetText();
        files.push_back(std::move(f));
    }
    comms::cIO::CreatePath(folder.ToCharPtr());
    for (size_t i = 0; i < files.size(); ++i) {
        if (WriteText(files[i].Path, files[i].New)) continue;
        comms::cLog::Warning("Can't save material \"%s\"; the materials stay as they were", files[i].Path.ToCharPtr());
        files.resize(i);
        PutBack(files);
        return false;
    }
    ClassArray<_str> listed;
    CreateSortedFileList(folder.ToCharPtr(), "*.xml", listed, false);
    for (int i = 0; i < listed.NValues; ++i) {
        if (listed[i] == nullptr) continue;
        const comms::cStr path(listed[i]->GetText());
        bool rewritten = false;
        for (const MaterialFile& f : files) rewritten = rewritten || comms::cStr::EqualsPath(&f.Path, &path);
        if (!rewritten) comms::cIO::RemoveFile(path.ToCharPtr());
    }
    return true;
}

void GeneralPen::AddNewPen() {
    KeepPenItemsUntilExit();
    OnePenStyle* pen = new (std::nothrow) OnePenStyle;
    if (pen == nullptr) return;
    if (Pens.Add(pen) < 0) {
        delete pen;
        return;
    }
    if (CurrentPenPtr != nullptr) CurrentPenPtr->DeActivate();
    CurrentPen = Pens.NValues - 1;
    CurrentPenPtr = pen;
    pen->Activate();
    SavePen();
}

void GeneralPen::InsertPenToList(int index, bool add) {
    if (index < 0 || index >= RadialShapes.NValues) return;
    if (!add) {
        DeactivateActivePens();
        SelectedShapes.Clear();
    }
    SelectedShapes.Add(index);
    if (RadialShapes[index] != nullptr) RadialShapes[index]->Activate();
}

void PatternPen::DeleteTexture() {
    if (Pattern.FileName.GetLength() == 0) return;
    comms::cIO::RemoveFile(Pattern.FileName.GetText());
    comms::cIO::RemoveFile(SettingsFile(*this).ToCharPtr());
}
