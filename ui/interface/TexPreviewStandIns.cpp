// The least forms of the texture preview's mouse work until the UV tools of the preview land:
// clicks in the preview and its per-frame hit rectangle do nothing yet.
#include "ui/interface/PenInterface.h"

bool PenInterface::TPOnLMB() { return false; }
bool PenInterface::ActivateTexPrv() { return false; }
bool PenInterface::OnLMB_TexView() { return false; }
bool PenInterface::MoveTexPreview() { return false; }
