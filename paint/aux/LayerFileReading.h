/// The steps the layer file readers and the editor's layer links share: a PSD read whole into
/// layer pixels, the message of a refused file and the undo step before a re-import.
#pragma once

#include "ui/tools/UndoMaster.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class PolyMesh;
struct MapQuad;
struct psd_io;

/// One PSD layer as read: its name, blend operation and W x H colour words.
struct FileLayer {
    std::string Name;
    int Blend = 0;
    std::unique_ptr<uint32_t[]> Pixels;
};

/// Reads the PSD whole into `psd` and every layer's pixels at W x H (resampled when the file has
/// another size) into `out`; false, nothing taken, when the file is missing, no PSD, cut short,
/// damaged or without layers.
bool ReadPsdLayers(const char* path, int W, int H, psd_io& psd, std::vector<FileLayer>& out);
/// The box of a layer file that cannot be read: the text of "LAYER_FILE_NOT_READ", then the path.
void RefuseLayerFile(const char* path);
/// The one undo step of a re-import, made while it lives around the import. Made first: the
/// texel stores' layer blocks as they are, every face whole, then the layer list, so that an undo
/// puts the list back before the paint. Made when it ends: the blocks the import created where a
/// layer had none, recorded as absent, so that the undo (run first, while the imported layers
/// still exist) removes them and leaves the stores exactly as before.
class ReimportUndo {
public:
    explicit ReimportUndo(PolyMesh& m);
    ~ReimportUndo();
    ReimportUndo(const ReimportUndo&) = delete;
    ReimportUndo& operator=(const ReimportUndo&) = delete;

private:
    UndoStepGroup group;
    PolyMesh& mesh;
    /// The layer blocks that existed before the import.
    std::set<std::pair<const MapQuad*, int>> present;
};
