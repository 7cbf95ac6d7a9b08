// The least form of the smudge stroke until it lands: the tool keeps its place in the tool
// list, its activity and its hint, and a stroke changes nothing yet.
#include "paint/tools/SmudgeTool.h"

float SmudgeTool::GetPriory() { return 3.1f; }
bool SmudgeTool::IsActive() { return Active; }
void SmudgeTool::Activate() { Active = true; }
void SmudgeTool::DeActivate() { Active = false; }
const char* SmudgeTool::GetHint() { return "SMUDGE_TOOL_HINT"; }
