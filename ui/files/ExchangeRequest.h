/// The request file another application leaves in the exchange folder: its lines, the option
/// tokens of lines 4 and later, and the check that keeps a request's paths inside the user folder.
#pragma once

#include <string>
#include <vector>

/// A request file is read only when it holds at least one byte and fewer than this many.
constexpr long kExchangeRequestLimit = 8192;

struct ExchangeRequest {
    /// Line 1: the file to import, or to write for the save modes.
    std::string Path;
    /// Line 2: where the bring-back command later exports the result.
    std::string ReturnPath;
    /// Line 3, compared whole and case-sensitively; "[ppp]" when the request has fewer lines.
    std::string Mode = "[ppp]";
    /// Lines 4 and later, in file order.
    std::vector<std::string> OptionLines;
};

/// Cuts the text at every run of carriage returns and line feeds (empty lines do not count) and
/// trims trailing blanks from each line; leading blanks stay.
ExchangeRequest ParseExchangeRequest(const std::string& text);

/// The integer right after the first occurrence of `key`, read as strtol reads it (no digits
/// give 0); -1 when the key does not occur.
long getoptv(const char* text, const char* key);
/// The text between the end of the first occurrence of `key` and the next "]"; null without the
/// key or without a closing "]". The value lives until the next call.
const char* getopts(const char* text, const char* key);

/// The value of a "[TexOutput:" line: only a line that opens with the whole token gives one, the
/// rest of the line without its trailing "]" and blanks; false for any other line.
bool TexOutputValue(const std::string& line, std::string& value);

/// Applies the export setting tokens of one option line to the export settings, in the order of
/// the option table; a later call overrides an earlier one.
void ApplyExportOptions(const std::string& line);

/// True when `path` is absolute and, resolved component by component as a write through it would
/// go ("." and ".." components, and links whether or not what they name exists), lies inside the
/// user folder (the exchange folder is part of it). Requests are outside input: anything else is
/// refused.
bool ExchangePathAllowed(const std::string& path);
