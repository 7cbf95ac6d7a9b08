// The curve saver's one chunk.
#include "MC/tool/CurvesSaver.h"

#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxSceneFile.h"

CurvesSaver m_CurvesSaver;

unsigned CurvesSaver::GetSaveMagic() { return TagWord("VCUR"); }

// The saver holds no data itself; Restore must read exactly what Store writes here, or saved
// scenes lose their curves.
void CurvesSaver::SaveData(BinStream& stream) { m_VoxelSculptTool.CurvesBox.Store(&stream); }

void CurvesSaver::LoadData(BinStream& stream) { m_VoxelSculptTool.CurvesBox.Restore(&stream); }

void InstallCurvSaver() { BasicTool::InstallTool(&m_CurvesSaver, "CURV_SAVER"); }
