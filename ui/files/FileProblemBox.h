/// The warning box of a file command whose file could not be read or written: the message of a
/// text ID with the file's path on a line of its own.
#pragma once

#include <string>

/// Shows the box modally with one Ok button; an empty path shows the message alone.
void ReportFileProblem(const char* textId, const std::string& path);
