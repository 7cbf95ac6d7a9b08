/// The voxel tool's per-frame step of its scripted benchmark, installed as
/// `FrameStepHooks::ProcessMCAutomate` and run by the frame step after the active tool's step.
#pragma once

/// While the left button is up (as the frame's stroke sees it, `PenFrameState::LMB`), forgets
/// the stroke colour the trajectory latched, so that the next stroke takes its colour afresh.
void ProcessMCAutomate();
