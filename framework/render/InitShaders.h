/// `InitShaders`: the shaders the interface and the main views ask for most. None is built at
/// start-up: each is built on its first request, and those the first frames have not asked for
/// are built after the frames have been shown, one per frame. Starts the log of shader requests
/// that are not on the list.
#pragma once

/// Deletes "UnknownShaders.txt", sets `LoggingStarted` and queues the start-up list, whose
/// shaders are then built one after each presented frame (those already built are found).
void InitShaders();
/// Builds the next queued start-up shader; false once the list is done.
bool BuildNextStartUpShader();
/// Whether a request (or its low-quality variant, "Low/" or "VeryLow/" before the name) is on
/// the start-up list, whose requests are not logged as unknown.
bool IsStartUpShader(const char* name, int vertexFormat, const char* defines);
