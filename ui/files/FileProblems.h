/// The message that tells the user which file a library command could not handle.
#pragma once

/// Shows the text of `textId` with `path` on the next line, and logs both.
void ReportFileProblem(const char* textId, const char* path);
