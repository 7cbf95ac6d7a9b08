/// Start-up wiring of the welcome window's thumbnails into the scene commands.
#pragma once

/// Points `SceneFileHooks::CloseThumbnails` at `PenInterface::CloseThumbnails`; safe to call again.
void InstallWelcomeWindowHooks();
