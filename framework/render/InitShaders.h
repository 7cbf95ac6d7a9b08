/// `InitShaders`: builds at start-up the shaders the interface and the main views ask for most,
/// then starts the log of shader requests made later in the run.
#pragma once

/// Issues the start-up shader requests, deletes "UnknownShaders.txt" and sets `LoggingStarted`.
void InitShaders();
