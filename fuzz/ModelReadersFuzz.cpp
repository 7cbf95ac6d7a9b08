// Feeds arbitrary bytes to every model and animation reader: none may crash, hang or touch memory
// outside its lists; a refused file leaves the model or clip empty, and a model that is read has
// every triangle corner inside its mesh's vertices.
#include "framework/meshes/cCodecMd5.h"
#include "framework/meshes/cCodecModel.h"
#include "framework/meshes/cModel.h"
#include "framework/platform/cFile.h"
#include "framework/scene/cAnim.h"
#include "framework/scene/cCodecMd5Anim.h"
#include "framework/scene/cCodecObj.h"

#include <cstdint>
#include <cstdlib>

namespace {

void CheckModel(bool read, const comms::cModel& model) {
    if (!read) {
        if (model.Meshes.Count() != 0 || model.Joints.Count() != 0) abort();
        return;
    }
    for (int m = 0; m < model.Meshes.Count(); ++m) {
        const comms::cModel::Mesh& mesh = model.Meshes[m];
        const int vertices = model.IsStatic ? mesh.StaticVertices.Count() : mesh.AnimVertices.Count();
        if (mesh.Indices.Count() % 3 != 0) abort();
        for (int i = 0; i < mesh.Indices.Count(); ++i) {
            if (mesh.Indices[i] < 0 || mesh.Indices[i] >= vertices) abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    comms::cFile file;
    file.Copy(data, static_cast<int>(size), "fuzz");
    comms::cCodecModel native;
    comms::cCodecMd5Model md5;
    comms::cCodecObj obj;
    comms::cIO::ModelCodec* codecs[] = {&native, &md5, &obj};
    for (comms::cIO::ModelCodec* codec : codecs) {
        comms::cModel model;
        file.Pos = 0;
        CheckModel(codec->Decode(file, &model), model);
    }
    comms::cAnim anim;
    file.Pos = 0;
    if (!comms::cCodecMd5Anim().Decode(file, &anim) && anim.Frames.Count() != 0) abort();
    return 0;
}
