/// `CurvesUndo` ("CURV"): the points of the curve tool. Written only while the curve tool is the
/// active tool; the record names the tool instance, a singleton of the run.
#pragma once

#include "ui/tools/UndoMaster.h"

class CurvesUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("CURV"); }
    void Undo(BinStream& stream) override;
    static void Drop();
};
