/// Install functions of the polygon sculpt tool: the tool under its registry name and priority,
/// and the sculpt pool's services to the undo records of the tool framework.
#pragma once

void InstallSculptTool();
void InstallSculptToolHooks();
