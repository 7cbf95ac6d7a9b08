#include "ui/files/PenConnector.h"

#include "framework/platform/CompatFiles.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "ui/files/PatternFileKinds.h"
#include "ui/interface/PenInterface.h"

#include <cstring>
#include <string>

namespace {

void Reload(BasicPenShape* shape) {
    if (shape == nullptr) return;
    shape->DeActivate();
    shape->Activate();
}

// The pattern pens of the list whose pattern file is `name` (compared exactly) are reloaded and
// their previews made again; `bwAfterDelete` -2 draws the black-and-white preview anew rather
// than take a cached thumbnail.
void ReloadUsers(DynArray<BasicPenShape*, 15>& shapes, const char* name, int bwAfterDelete) {
    for (int i = 0; i < shapes.NValues; ++i) {
        auto* pen = dynamic_cast<PatternPen*>(shapes[i]);
        if (pen == nullptr || std::strcmp(pen->Pattern.FileName.GetText(), name) != 0) continue;
        Reload(pen);
        for (int* preview : {&pen->PreviewTexture, &pen->PreviewTextureBW})
            if (*preview >= 0) IRS->DeleteTexture(*preview);
        pen->PreviewTexture = -1;
        pen->PreviewTextureBW = bwAfterDelete;
        pen->GetPreviewTextureBW();
    }
}

// Hands the pen's pattern to the editor through `file` of the user folder.
bool Connect(PatternPen* pen, const char* file, unsigned id) {
    if (pen == nullptr) return false;
    const std::string path = GetSafeUserFolder(file);
    const bool written = IsTiffPath(path.c_str()) ? pen->Pattern.SaveToTIFF(path.c_str())
                                                  : pen->Pattern.SaveToPSD(path.c_str());
    if (!written) return false;
    auto* connector = new PenConnector;
    connector->PatternName.Assign(pen->Pattern.FileName.GetText());
    BaseConnector::AddConnector(id, connector, path.c_str());
    return true;
}

} // namespace

void PenConnector::OnChange() {
    const char* name = PatternName.GetText();
    MCLPattern pattern;
    pattern.ReadFromFile(name);
    pattern.FileName.Assign(name);
    const char* watched = FilePath.GetText();
    // The readers save the pattern file only when they read the edited file completely; a
    // half-written file (the editor may still be saving) changes nothing.
    const bool read = IsTiffPath(watched) ? pattern.ReadFromTIFF(watched) : pattern.ReadFromPSD(watched);
    if (!read) return;
    pattern.SaveToFile(name);
    Reload(GeneralPen::CurrentStripPtr);
    Reload(GeneralPen::RadialShapes.NValues > GeneralPen::CurrentShape && GeneralPen::CurrentShape >= 0
               ? GeneralPen::RadialShapes[GeneralPen::CurrentShape]
               : nullptr);
    ReloadUsers(GeneralPen::RadialShapes, name, -1);
    ReloadUsers(GeneralPen::Strips, name, -2);
}

bool PenInterface::ConnectPenToPS(PatternPen* pen) { return Connect(pen, "Temp/pen.psd", kPenPsdConnector); }

bool PenInterface::ConnectPenToPSTIF(PatternPen* pen) { return Connect(pen, "Temp/pen.tif", kPenTifConnector); }
