/// The second step of the quadrangulation wizard: from marking dense areas to drawing guide
/// strokes in the retopology tool.
#pragma once

/// The back-face setting of the surface picks, kept by the wizard's first step while it runs.
extern bool BackFaceTemp;

/// Mode of the retopology tool in which it draws strokes ("TopToolDrawStrokes").
constexpr int kRetopoDrawStrokesMode = 12;

/// Result callback of the wizard's first box. On 1 ("Next") it activates "RetopoTool" in its
/// stroke mode and shows the "DrawGuideStrokes" box, whose answer goes to `QuadWizard3`. Every
/// answer puts the kept back-face setting back.
void QuadWizard2(int button);
