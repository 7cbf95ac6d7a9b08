/// `PtexSaver`: the hidden tool "PTEX_SAVER" that keeps the per-face texture state of the scene
/// mesh (each render target's patch map, the sub-face grids of the Ptex faces, the parent and
/// child lists) in the scene chunk "PTEX".
#pragma once

#include "ui/tools/BasicTool.h"

class PtexSaver : public BasicTool {
public:
    bool CheckIfInToolPanel() override { return false; }
    /// Writes the chunk body from the scene mesh.
    void SaveData(BinStream& stream) override;
    unsigned GetSaveMagic() override;
    /// Reads a body written by `SaveData`. A body that ends early, claims more than it holds or
    /// names a face the mesh does not have is refused with one log line and changes nothing; a
    /// body whose sub-face section is not tagged "SUBP" gives back the patch maps only.
    void LoadData(BinStream& stream) override;
};

extern PtexSaver m_PtexSaver;
