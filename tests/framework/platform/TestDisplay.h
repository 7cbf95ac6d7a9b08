/// A virtual X display of the test process's own: tests that inject key and pointer events or wait
/// for a window to show must not share the display with test processes running beside them.
/// Construct it and check `Name()` (empty when no server could start).
#pragma once

#include <memory>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

/// Every object names the same server: the first one starts it and it ends with the process. The
/// toolkit opens its display once per process and keeps it, so a server that ended with one test
/// would leave the toolkit of every later test of a binary run whole talking to a dead display.
/// A built program started beside the test's own window takes a server of its own instead.
class TestDisplay {
public:
    struct Own {};

    TestDisplay() : m_Name(Server::Shared().Name()) {}
    /// A server of this object's own, ending with it.
    explicit TestDisplay(Own) : m_Own(new Server), m_Name(m_Own->Name()) {}

    const std::string& Name() const { return m_Name; }

private:
    class Server {
    public:
        static const Server& Shared() {
            static const Server server;
            return server;
        }
        const std::string& Name() const { return m_Name; }
        // A forked child that exits through the static destructors leaves its parent's server be.
        ~Server() {
            if (m_Pid <= 0 || getpid() != m_Owner) return;
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
        Server(const Server&) = delete;
        Server& operator=(const Server&) = delete;

        Server() {
            int fds[2];
            if (pipe(fds) != 0) return;
            m_Pid = fork();
            if (m_Pid == 0) {
                close(fds[0]);
                // The server ends with the test even when the test dies, and keeps its chatter (and
                // the test runner's output pipes) to itself.
                prctl(PR_SET_PDEATHSIG, SIGTERM);
                const int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
                const std::string fd = std::to_string(fds[1]);
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            close(fds[1]);
            // The server writes its display number and a line feed once it accepts connections.
            std::string number;
            pollfd reader = {fds[0], POLLIN, 0};
            char c;
            while (poll(&reader, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
            close(fds[0]);
            if (!number.empty()) m_Name = ":" + number;
        }

    private:
        pid_t m_Owner = getpid();
        pid_t m_Pid = -1;
        std::string m_Name;
    };

    std::unique_ptr<Server> m_Own;
    std::string m_Name;
};
