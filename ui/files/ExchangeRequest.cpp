/*
 * Splits the request text into a path, a return path, a mode and option lines, and reads the
 * bracketed tokens in those options. The token readers search a line for a key and return the
 * value behind it, which ApplyExportOptions hands to the export settings by table position. The
 * path check stands apart from the parsing, so a parsed request is still unchecked and its caller
 * must test each path before using it.
 */
#include "ui/files/ExchangeRequest.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/ResolvedPath.h"
#include "tools/io/ExportOpt.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string TrimmedEnd(std::string line, const char* drop) {
    // When the line holds nothing but dropped characters, no last position is found and the whole
    // line is erased.
    const size_t last = line.find_last_not_of(drop);
    line.erase(last == std::string::npos ? 0 : last + 1);
    return line;
}

} // namespace

ExchangeRequest ParseExchangeRequest(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsLineEnd(text[at])) ++at;
        size_t end = at;
        while (end < text.size() && !IsLineEnd(text[end])) ++end;
        // A line of blanks alone is trimmed to nothing but still counts, which keeps later lines
        // in place: "/a/b.obj", "  ", "[uv]" gives an empty return path and the mode "[uv]".
        if (end > at) lines.push_back(TrimmedEnd(text.substr(at, end - at), " \t\r\n"));
        at = end;
    }
    ExchangeRequest request;
    if (lines.size() > 0) request.Path = lines[0];
    if (lines.size() > 1) request.ReturnPath = lines[1];
    if (lines.size() > 2) request.Mode = lines[2];
    if (lines.size() > 3) request.OptionLines.assign(lines.begin() + 3, lines.end());
    return request;
}

long getoptv(const char* text, const char* key) {
    const char* found = std::strstr(text, key);
    if (found == nullptr) return -1;
    // strtol stops at the closing bracket, so "[SwapYZ=1]" gives 1. A written value of -1 cannot
    // be told from a missing key.
    return std::strtol(found + std::strlen(key), nullptr, 10);
}

const char* getopts(const char* text, const char* key) {
    // Held whole: a value is bounded by the request file, not by a fixed buffer.
    static std::string value;
    const char* found = std::strstr(text, key);
    if (found == nullptr) return nullptr;
    const char* start = found + std::strlen(key);
    const char* end = std::strchr(start, ']');
    if (end == nullptr) return nullptr;
    value.assign(start, end);
    return value.c_str();
}

bool TexOutputValue(const std::string& line, std::string& value) {
    static const std::string kToken = "[TexOutput:";
    // A line without the token leaves `value` as it was, so among several such lines the last one
    // wins.
    if (line.compare(0, kToken.size(), kToken) != 0) return false;
    value = TrimmedEnd(line.substr(kToken.size()), "] \t");
    return true;
}

void ApplyExportOptions(const std::string& line) {
    static const char* const kMaps[] = {"[ExportColor=", "[ExportSpecular=", "[ExportNormalmap=", "[ExportDispl="};
    static const char* const kSwitches[] = {"[PickSourcePositions=", "[PickDepthFromLayer0=", "[CoarseMesh=",
                                            "[SwapYZ=", "[ApplyMeasurementScale="};
    static const char* const kNames[] = {"[DisplDepth=",          "[DisplNorm=",         "[DisplExt=",
                                         "[ColorFileExtension=", "[SpecNormExtension=", "[ExportResolution="};
    const char* text = line.c_str();
    // The position in each table is the index given to the setter, so reordering a table would
    // change another setting. The loop bounds repeat the table sizes and must change with them. A
    // missing token leaves its setting alone, while "[ExportColor=0]" switches map 0 off.
    for (int k = 0; k < 4; ++k) {
        const long v = getoptv(text, kMaps[k]);
        if (v != -1) SetExportMap(k, v != 0);
    }
    for (int k = 0; k < 5; ++k) {
        const long v = getoptv(text, kSwitches[k]);
        if (v != -1) SetBoolOpt(k, v != 0);
    }
    for (int k = 0; k < 6; ++k) {
        const char* name = getopts(text, kNames[k]);
        if (name != nullptr) SetExportEnum(k, name);
    }
}

bool ExchangePathAllowed(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    // The resolved path is compared, not its text: "/home/u/../x" counts as "/home/x". A path that
    // cannot be resolved is refused.
    const std::filesystem::path resolved = comms::ResolvedPath(path);
    if (resolved.empty()) return false;
    return comms::PathInside(resolved, GetSafeUserFolder2("")) || comms::PathInside(resolved, GetSafeUserFolder(""));
}
