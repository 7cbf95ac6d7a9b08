// One user folder for the whole test program (the work folder is fixed by its first use in a
// process): made on first use, removed with everything in it when the program ends.
#pragma once

#include "framework/platform/Main.h"

#include <unistd.h>

#include <filesystem>
#include <string>

inline const std::filesystem::path& BrushTestFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("morv_brush_" + std::to_string(getpid()));
        Folder() {
            std::filesystem::create_directories(path);
            if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = path.string().c_str();
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}
