/// Start-up wiring of the main interface into the frame step, the tool framework and the widgets.
#pragma once

/// Points their hooks at `PenInterface`; safe to call again.
void InstallMainInterfaceHooks();
