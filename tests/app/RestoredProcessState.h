/// Puts back, as each test ends, the process-wide state that the program's start-up changes inside
/// a test: the file service's folders, the environment it reads, the current folder and the
/// message and log boxes that the window's opening installs. A test
/// binary run whole then starts every test from what the binary started with, and nothing a
/// later test logs or writes lands in the shipped data folder.
#pragma once

#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace inprocess {

class RestoredProcessState : public ::testing::EmptyTestEventListener {
public:
    // Taken before the first test, as the binary was started.
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        m_Source = comms::cIO::GetDefaultSourceFolder().m_Str;
        m_Folder = CurrentFolder();
        m_MessageBox = comms::cMessageBoxHost::s_Show;
        m_LogWindow = comms::cLog::s_Window;
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_Values.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Runs after the fixture is gone, so it also covers fixtures that restore nothing.
    void OnTestEnd(const ::testing::TestInfo&) override {
        comms::cIO::SetDefaultSourceWriteFolder("");
        comms::cIO::SetDefaultSourceFolder(m_Source.c_str());
        comms::cMessageBoxHost::s_Show = m_MessageBox;
        comms::cLog::s_Window = m_LogWindow;
        for (size_t i = 0; i < m_Values.size(); ++i) {
            if (m_Values[i]) setenv(kNames[i], m_Values[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
        if (!m_Folder.empty() && chdir(m_Folder.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << m_Folder;
    }

private:
    static constexpr const char* kNames[] = {"HOME", "MORV_FILES_PATH", "DISPLAY"};
    static std::string CurrentFolder() {
        std::vector<char> buffer(4096);
        return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string();
    }
    std::string m_Source;
    std::string m_Folder;
    comms::cMessageBoxHost::ShowFn m_MessageBox = nullptr;
    comms::cLog::WindowFn m_LogWindow = nullptr;
    std::vector<std::optional<std::string>> m_Values;
};

// One listener per test binary, whichever of its sources include this.
inline const bool kProcessStateRestored = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoredProcessState);
    return true;
}();

} // namespace inprocess
