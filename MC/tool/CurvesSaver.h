/// `CurvesSaver`: the hidden tool "CURV_SAVER" that saves the curve set of the voxel tool's
/// curves mode as the scene chunk "VCUR". It is never listed among the tools; `InstallCurvSaver`
/// installs it right after the voxel tool.
#pragma once

#include "ui/tools/BasicTool.h"

class CurvesSaver : public BasicTool {
public:
    bool CheckIfInToolPanel() override { return false; }
    unsigned GetSaveMagic() override;
    /// The voxel tool's `CurvesBox` record.
    void SaveData(BinStream& stream) override;
    void LoadData(BinStream& stream) override;
};

extern CurvesSaver m_CurvesSaver;

/// Installs `m_CurvesSaver` as "CURV_SAVER".
void InstallCurvSaver();
