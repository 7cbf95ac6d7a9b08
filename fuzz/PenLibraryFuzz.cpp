// Feeds arbitrary bytes to the readers of the pen libraries as the program meets them on disk:
// the first byte picks a distortion file restored into a pattern, a material file listed by
// its folder, or a pen's settings file read beside its image. Nothing may crash, and a refused
// file must leave the pattern's grid as it was.
#include "FuzzFolder.h"

#include "ClassEngine/reflection/BinFile.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/ItemsFolder.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "framework/core/CoreHooks.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    FuzzFolder();
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    comms::cRender::Init(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int kind = data[0] % 3;
    static const std::string names[3] = {FuzzFolder() + "pen.distortion", FuzzFolder() + "0001.xml",
                                         FuzzFolder() + "pen.xml"};
    const std::string& path = names[kind];
    if (!BinFile::SaveWhole(path.c_str(), data + 1, static_cast<long long>(size - 1))) abort();
    if (kind == 0) {
        TexturePattern pattern;
        pattern.Grid = new DistortedGrid(4);
        const DistortedGrid* before = pattern.Grid;
        if (!RestoreDistortion(&pattern, path.c_str()) && pattern.Grid != before) abort();
    } else if (kind == 1) {
        GeneralPen::MFolder.AddItem(path.c_str());
        for (int i = 0; i < GeneralPen::Pens.NValues; ++i) delete GeneralPen::Pens[i];
        GeneralPen::Pens.Clear();
    } else {
        PatternPen pen;
        pen.Pattern.FileName.Assign((FuzzFolder() + "pen.tga").c_str());
        GeneralPen::RadialShapes.Add(&pen);
        GeneralPen::LoadAllPensInfo();
        GeneralPen::RadialShapes.Clear();
        if (!(pen.Jitter >= -5 && pen.Jitter <= 5)) abort();
    }
    return 0;
}
