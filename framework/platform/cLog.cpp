#include "framework/platform/cLog.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/cIO.h"

#include <cstdlib>
#include <mutex>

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

// The log grows line by line for the whole run; growing its buffer geometrically keeps that
// linear instead of moving the text at every line.
void AppendToLog(const cStr& line) {
    int needed = s_Log.m_Length + line.m_Length + 1;
    if (needed > s_Log.m_Capacity) {
        int grown = s_Log.m_Capacity * 2;
        s_Log.Resize(grown > needed ? grown : needed, true);
    }
    s_Log.Append(line, 0, line.m_Length);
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
    if (s_AutoSaveToFile) {
        cIO::SaveFile(s_AutoSaveFilePn.m_Str, line.m_Str, static_cast<unsigned long>(line.m_Length),
                      true, false);
    }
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
