#include "framework/platform/cLog.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/SourceFolder.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cIOInternal.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace comms {

const cStr cLog::EndLn("\r\n");
cLog::WindowFn cLog::s_Window = nullptr;

namespace {

// Worker threads log too; the lock keeps the memory log and the file in the same line order.
// It is recursive because writing the file may initialise the file service, which logs.
std::recursive_mutex s_Lock;
cStr s_Log;
bool s_AutoSaveToFile = false;
cStr s_AutoSaveFilePn;
cLog::Mode::Enum s_Mode = cLog::Mode::Log;
bool s_Visible = false;
int s_Result = -1;

// The log in memory keeps its latest lines only, some 8 MiB of them: a run that logs a line per
// frame would otherwise grow it without end. The file on disk keeps every line.
constexpr int kLogTail = 8 << 20;

// Once the log is a quarter over its tail, its oldest lines go, whole, down to the tail: the
// text moves once per 2 MiB logged, which keeps logging linear.
void DropOldestLines() {
    if (s_Log.m_Length <= kLogTail + kLogTail / 4) return;
    const char* from = s_Log.m_Str + (s_Log.m_Length - kLogTail);
    const char* end = std::strstr(from, cLog::EndLn.m_Str);
    const int start = end != nullptr ? int(end - s_Log.m_Str) + cLog::EndLn.m_Length : s_Log.m_Length;
    s_Log.Copy(s_Log.m_Str, start, s_Log.m_Length - start);
}

// The log grows line by line; growing its buffer geometrically keeps that linear instead of
// moving the text at every line.
void AppendToLog(const cStr& line) {
    int needed = s_Log.m_Length + line.m_Length + 1;
    if (needed > s_Log.m_Capacity) {
        int grown = s_Log.m_Capacity * 2;
        s_Log.Resize(grown > needed ? grown : needed, true);
    }
    s_Log.Append(line, 0, line.m_Length);
    DropOldestLines();
}

// The log file stays open between lines; each line is one write, so the file is complete up to
// the last line after a crash. It is opened again when the folders that name it change, or when
// the file on disk is no longer the one open (removed or replaced).
struct OpenLogFile {
    int Fd = -1;
    cStr Target;
    cStr Folder;
    cStr WriteFolder;
    dev_t Device = 0;
    ino_t Inode = 0;

    void Close() {
        if (Fd >= 0) close(Fd);
        Fd = -1;
    }
    bool Current(const SourceFolder& source) const {
        if (Fd < 0 || !(source.Folder == Folder) || !(source.WriteFolder == WriteFolder)) return false;
        struct stat info;
        return stat(Target.m_Str, &info) == 0 && info.st_dev == Device && info.st_ino == Inode;
    }
    bool Open(const SourceFolder& source, const char* name) {
        Close();
        Folder = source.Folder;
        WriteFolder = source.WriteFolder;
        Target = source.SaveTarget(name);
        if (Target.IsEmpty()) return false;
        // New files get 0644 less the umask, as every appended file.
        Fd = open(Target.m_Str, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        struct stat info;
        if (Fd < 0 || fstat(Fd, &info) != 0) {
            Close();
            return false;
        }
        Device = info.st_dev;
        Inode = info.st_ino;
        return true;
    }
} s_File;

void AppendToFile(const cStr& line) {
    // Initialising the file service logs, which reaches here again before the folders are known.
    cIO::Init();
    const SourceFolder& source = cIO_DefaultSource();
    if (s_File.Current(source) || s_File.Open(source, s_AutoSaveFilePn.m_Str)) {
        cIO_WriteAll(s_File.Fd, line.m_Str, static_cast<unsigned long>(line.m_Length));
        return;
    }
    // A name the default source cannot open directly takes the file service's whole path.
    cIO::SaveFile(s_AutoSaveFilePn.m_Str, line.m_Str, static_cast<unsigned long>(line.m_Length), true, false);
}

void LogLine(const char* format, va_list args) {
    cStr line = cStr::Formatv(format, args);
    line.Replace("\r", "", 0, line.m_Length, false);
    line.Replace("\n", cLog::EndLn.m_Str, 0, line.m_Length, false);
    int end = line.m_Length - cLog::EndLn.m_Length;
    if (end < 0 || cStr::Compare(line.m_Str + end, cLog::EndLn.m_Str) != 0) {
        line.Append(cLog::EndLn, 0, cLog::EndLn.m_Length);
    }
    std::lock_guard<std::recursive_mutex> hold(s_Lock);
    AppendToLog(line);
    if (s_AutoSaveToFile) AppendToFile(line);
}

int ShowWindow(cLog::Mode::Enum mode) {
    s_Mode = mode;
    s_Visible = true;
    s_Result = -1;
    if (cLog::s_Window) s_Result = cLog::s_Window(mode);
    s_Visible = false;
    if (s_Result == cLog::ResultExit && (s_Mode == cLog::Mode::Warning || s_Mode == cLog::Mode::Assert)) {
        std::exit(0);
    }
    return s_Result;
}

void LogHook(const char* text) { cLog::Message("%s", text); }

// Lower layers log through the core hook from the moment the log exists.
struct InstallLogHook {
    InstallLogHook() { cCoreHooks::Log = LogHook; }
} s_InstallLogHook;

} // namespace

void cLog::Message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogLine(format, args);
    va_end(args);
}

void cLog::Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogLine(format, args);
    va_end(args);
}

int cLog::Error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogLine(format, args);
    va_end(args);
    return ShowWindow(Mode::Error);
}

int cLog::ShowModalMessage(Mode::Enum mode, const char* format, va_list args) {
    LogLine(format, args);
    return ShowWindow(mode);
}

int cLog::Show() { return ShowWindow(Mode::Log); }

bool cLog::IsVisible() { return s_Visible; }

const cStr* cLog::GetLog() { return &s_Log; }

void cLog::EnableAutoSaveToFile(bool on, const char* fileName) {
    std::lock_guard<std::recursive_mutex> hold(s_Lock);
    s_AutoSaveFilePn = fileName;
    s_AutoSaveToFile = on;
    s_File.Close();
}

bool cLog::SaveToFile(const char* fileName) {
    cStr copy;
    {
        std::lock_guard<std::recursive_mutex> hold(s_Lock);
        copy = s_Log;
    }
    return cIO::SaveFile(fileName, copy.m_Str, static_cast<unsigned long>(copy.m_Length), false, true);
}

} // namespace comms
