/// The message that tells the user which file a file command could not handle.
#pragma once

/// Shows the text of `textId` with `path` on the next line (the text alone for an empty or null
/// path), and logs both.
void ReportFileProblem(const char* textId, const char* path);
