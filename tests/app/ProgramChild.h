/// The built program as a child process of a test: started in a work folder, with a home folder
/// of its own, on the test's display and Mesa's software renderer; killed when the object ends
/// (and with the test, should the test die).
#pragma once

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class ProgramChild {
public:
    ProgramChild() = default;
    ProgramChild(const ProgramChild&) = delete;
    ProgramChild& operator=(const ProgramChild&) = delete;
    ~ProgramChild() { Stop(); }

    /// Starts `program` without arguments; false when no process could be made.
    bool Start(const std::string& program, const std::string& work, const std::string& home,
               const std::string& display) {
        Stop();
        m_Pid = fork();
        if (m_Pid != 0) return m_Pid > 0;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (chdir(work.c_str()) != 0) _exit(126);
        setenv("HOME", home.c_str(), 1);
        unsetenv("MORV_FILES_PATH");
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("DISPLAY", display.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    void Stop() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
    }

private:
    pid_t m_Pid = -1;
};
