/// Start-up wiring of the welcome window's thumbnails (and the layers menu they close) into the
/// scene commands and the clearing of the paint mesh.
#pragma once

/// Points `SceneFileHooks::CloseThumbnails` and `PaintMeshHooks::CloseThumbnails` at
/// `PenInterface::CloseThumbnails`, and lets a cleared paint mesh hide the layers menu; safe to
/// call again.
void InstallWelcomeWindowHooks();
