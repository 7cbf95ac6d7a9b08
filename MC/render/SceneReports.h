/// The name the render room gives the scene file whose records it reads, in its reports.
#pragma once

/// The scene file being read, or "the scene file" when its name is not known.
const char* LoadedSceneName();
