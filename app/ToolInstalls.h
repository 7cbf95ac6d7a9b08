/// The install functions of the tools that live above the tool framework, handed to it so that
/// `BasicTool::InitAllTools` runs them in the registry's fixed order.
#pragma once

void InstallToolInstallHooks();
