/// A temporary folder of the test's own: made fresh under the system's temporary folder and
/// removed, with everything in it, when the object ends. A function-local static one serves a
/// whole test program and goes when the program exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

/// A fresh folder named `prefix` and six random characters under the system's temporary folder
/// (in a test, the test process's own folder); empty when none could be made. The caller removes it.
inline std::string MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

class TempFolder {
public:
    /// The folder's name starts with `prefix`; `Path()` is empty when none could be made.
    explicit TempFolder(const std::string& prefix = "morv_test") {
        m_Path = MakeTempFolder(prefix + "_");
    }
    ~TempFolder() {
        if (m_Path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    /// A name inside the folder.
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};
