/// Install functions of the polygon sculpt tool: each registers its tools with the tool framework under
/// their registry names and priorities (the tools themselves do nothing yet).
#pragma once

void InstallSculptTool();
