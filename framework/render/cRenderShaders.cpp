// Shader requests of the front end, the splitting of shader source files into their stages and
// the developer command that precompiles shader variants for other platforms.
#include "framework/render/cRender.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <cctype>
#include <cstring>

namespace comms {

namespace {

const char* const kVertexMarker = "// Vertex shader";
const char* const kFragmentMarker = "// Fragment shader";
const char* const kPixelMarker = "// Pixel shader";

// Index of the first occurrence of `what` in `text`, ignoring the case of A to Z; -1 if none.
int FindNoCase(const char* text, int length, const char* what) {
    const int n = static_cast<int>(std::strlen(what));
    for (int i = 0; i + n <= length; i++) {
        if (cStr::CompareNoCase(text + i, what, n) == 0) return i;
    }
    return -1;
}

// Where the stage text after the marker at `marker` starts: after the end of the marker's line.
int StageStart(const char* text, int length, int marker) {
    const char* nl = static_cast<const char*>(std::memchr(text + marker, '\n', length - marker));
    return nl ? static_cast<int>(nl - text) + 1 : length;
}

int LineOf(const char* text, int position) {
    int line = 1;
    for (int i = 0; i < position; i++) line += text[i] == '\n';
    return line;
}

} // namespace

// A defines text with or without its final newline names the same shader.
cStr cRender::NormaliseDefines(const char* defines) {
    cStr d(defines);
    if (d.Length() > 0 && d[d.Length() - 1] != '\n') d.Append('\n', 1);
    return d;
}

int cRender::GetShaderID(const char* name, int vertexFormat, const char* defines) {
    if (s_Instance == nullptr) return -1;
    const cStr d = NormaliseDefines(defines);
    return s_Instance->GetShaderID(name, vertexFormat, d.ToCharPtr());
}

int cRender::AddShader(const char* name, int vertexFormat, const char* defines) {
    const cStr d = NormaliseDefines(defines);
    return s_Instance->AddShader(name, vertexFormat, d.ToCharPtr());
}

bool cRender::Stub::LoadShaderFromCache(const char*, const char*, const char*, const char*) { return false; }

bool cRender::Stub::LoadShader(const char* path, cStr* vertexText, cStr* fragmentText, int* vertexLine,
                               int* fragmentLine) {
    *vertexLine = 1;
    *fragmentLine = 1;
    cFile file;
    if (!cIO::LoadFile(path, &file, true)) return false;
    cLog::Message(" * Loading shader \"%s\"...", path);
    const char* text = reinterpret_cast<const char*>(file.Data);
    const void* zero = file.Count > 0 ? std::memchr(text, 0, file.Count) : nullptr;
    const int length = zero ? static_cast<int>(static_cast<const char*>(zero) - text) : file.Count;

    const int vs = text ? FindNoCase(text, length, kVertexMarker) : -1;
    int fs = text ? FindNoCase(text, length, kFragmentMarker) : -1;
    if (fs < 0 && text) fs = FindNoCase(text, length, kPixelMarker);
    if (vs < 0) {
        cLog::Warning("No vertex shader found.");
        return false;
    }
    if (fs < 0) {
        cLog::Warning("No fragment / pixel shader found");
        return false;
    }
    // Each stage runs from the line after its marker to the other marker or the end of the text.
    const int vStart = StageStart(text, length, vs);
    const int fStart = StageStart(text, length, fs);
    const int vEnd = fs >= vStart ? fs : length;
    const int fEnd = vs >= fStart ? vs : length;
    *vertexLine = LineOf(text, vStart);
    *fragmentLine = LineOf(text, fStart);
    vertexText->Copy(text, vStart, vEnd > vStart ? vEnd - vStart : 0);
    fragmentText->Copy(text, fStart, fEnd > fStart ? fEnd - fStart : 0);
    return true;
}

namespace {

struct PrecompilePlatform {
    const char* Compiler;
    const char* Folder;
    const char* VertexTemplate;
    const char* PixelTemplate;
};

const PrecompilePlatform kPlatforms[2] = {
    {"Libs/PrecompileShaders/PC.exe", "Shaders/PC", "/T vs_3_0 /Fo OBJ SRC", "/T ps_3_0 /Fo OBJ SRC"},
    {"Libs/PrecompileShaders/Xbox360.exe", "Shaders/Xbox360", "\"SRC\" /Tvs_3_0 /Fo\"OBJ\"", "\"SRC\" /Tps_3_0 /Fo\"OBJ\""},
};

const char* const kLineEnd = "\r\n";

bool IsStageMarker(const cStr& line) {
    return cStr::Compare(line.ToCharPtr(), kVertexMarker) == 0 || cStr::Compare(line.ToCharPtr(), kFragmentMarker) == 0 ||
           cStr::Compare(line.ToCharPtr(), kPixelMarker) == 0;
}

// The variant lines of a source between "// Precompile" and the first stage marker, each with
// its defines text; false when the file has no such section.
bool ReadVariants(const cFile& file, cList<cStr>* lines, cList<cStr>* defines) {
    cStr line;
    bool found = false;
    while (file.ReadString(&line, kLineEnd)) {
        if (cStr::Compare(line.ToCharPtr(), "// Precompile") == 0) {
            found = true;
            break;
        }
    }
    if (!found) return false;
    while (file.ReadString(&line, kLineEnd) && !IsStageMarker(line)) {
        cList<cStr> words;
        cStr::Split(line.ToCharPtr(), &words, " ,;\t");
        if (words.Count() == 0 || cStr::Compare(words[0].ToCharPtr(), "//", 2) == 0) continue;
        cStr d;
        if (cStr::Compare(words[0].ToCharPtr(), "NULL") != 0) {
            for (int w = 0; w < words.Count(); w++) d.AppendFormat("#define %s%s", words[w].ToCharPtr(), kLineEnd);
        }
        if (defines->IndexOf(d) >= 0) continue;
        lines->Add(line);
        defines->Add(d);
    }
    return true;
}

// Writes the defines and a stage text to the temporary file and runs the compiler on it,
// waiting for it; true when it exited with status 0. The template's words are the compiler's
// arguments: its quotes are dropped and SRC and OBJ are replaced inside a word only after the
// split, so a path with blanks or quotes stays one argument.
bool CompileStage(const PrecompilePlatform& p, const cStr& temp, const cStr& output, const char* pattern,
                  const cStr& defines, const cStr& stage) {
    cStr source = defines;
    source.Append(stage, 0, stage.Length());
    if (!cIO::SaveFile(temp.ToCharPtr(), source.ToCharPtr(), source.Length(), false, true)) return false;
    cStr tempPath = cIO::EnsureAbsolutePath(temp.ToCharPtr());
    cStr outputPath = cIO::EnsureAbsolutePath(output.ToCharPtr());
    // Relative names are written into the write folder when there is one.
    cIO::ReplaceReadPath(&tempPath);
    cIO::ReplaceReadPath(&outputPath);
    cList<cStr> arguments;
    cStr::Split(pattern, &arguments, " ");
    for (int a = 0; a < arguments.Count(); a++) {
        cStr& word = arguments[a];
        word.Replace("\"", "", 0, word.Length(), false);
        // One marker per word, so a path holding the other marker's letters stays as it is.
        if (word.Replace("SRC", tempPath.ToCharPtr(), 0, word.Length(), false) == 0) {
            word.Replace("OBJ", outputPath.ToCharPtr(), 0, word.Length(), false);
        }
    }
    return cIO::RunAndWait(cIO::EnsureAbsolutePath(p.Compiler).ToCharPtr(), arguments) == 0;
}

} // namespace

void cRender::PrecompileShaders(int platform) {
    if (platform < 0 || platform > 1) return;
    const PrecompilePlatform& p = kPlatforms[platform];
    cIO::RemoveFolder(p.Folder, true);
    cStr folder(p.Folder);
    folder.EnsureTrailingBackslash();
    cIO::CreatePath(folder.ToCharPtr());
    cStr temp = folder;
    temp.AppendPath("Temp.txt");

    cList<cStr> sources;
    cIO::SearchFilesRecursive("Shaders", &sources, "hlsl");
    cStr index;
    for (int i = 0; i < sources.Count(); i++) {
        const char* path = sources[i].ToCharPtr();
        cFile file;
        if (!cIO::LoadFile(path, &file, true)) continue;
        cList<cStr> lines, defines;
        if (!ReadVariants(file, &lines, &defines)) continue;
        cStr vertex, fragment;
        int vertexLine, fragmentLine;
        if (!Stub::LoadShader(path, &vertex, &fragment, &vertexLine, &fragmentLine)) continue;
        for (int j = 0; j < lines.Count(); j++) {
            const cStr number = cStr::Format("%08d", i * 10000 + j);
            cStr output = folder;
            output.AppendPath(cStr::Format("%s.VS", number.ToCharPtr()).ToCharPtr());
            if (!CompileStage(p, temp, output, p.VertexTemplate, defines[j], vertex)) {
                cLog::Message("Can't compile vertex shader \"%s\"%s%s", path, kLineEnd, defines[j].ToCharPtr());
                continue;
            }
            output = folder;
            output.AppendPath(cStr::Format("%s.PS", number.ToCharPtr()).ToCharPtr());
            if (!CompileStage(p, temp, output, p.PixelTemplate, defines[j], fragment)) {
                cLog::Message("Can't compile pixel shader \"%s\"%s%s", path, kLineEnd, defines[j].ToCharPtr());
                continue;
            }
            cStr variant = lines[j];
            variant.Trim(" ");
            index.AppendFormat("%s%s%s%s%s%s%s", path, kLineEnd, variant.ToCharPtr(), kLineEnd, number.ToCharPtr(),
                               kLineEnd, kLineEnd);
        }
    }
    cStr cache = folder;
    cache.AppendPath("Cache.txt");
    cIO::SaveFile(cache.ToCharPtr(), index.ToCharPtr(), index.Length(), false, true);
    cIO::RemoveFile(temp.ToCharPtr());
}

} // namespace comms
