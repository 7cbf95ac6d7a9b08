/// Start-up wiring of the options into the layers below them.
#pragma once

/// Points the hooks of the frame step, tool framework, file dialogs, widgets, renderer, class
/// engine, core library and 3D mouse at the options; safe to call again.
void InstallOptionsHooks();
