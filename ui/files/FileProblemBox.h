/// The warning box of a file command whose file could not be read or written: the message of a
/// text ID followed by the file's path.
#pragma once

#include <string>

/// Shows the box modally with one Ok button; an empty path shows the message alone.
void ReportFileProblem(const char* textId, const std::string& path);
