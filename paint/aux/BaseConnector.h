/// `BaseConnector`: a link between the program and one file that the user edits in the external
/// image editor, and the registry of links: `AddConnector` hands the file to the editor, and
/// `Process`, a few times a second, runs `OnChange` of every link whose file was saved since it
/// was last seen (a marker file beside it, the file's name + ".temp", keeps that time).
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/_str.h"

#include <memory>
#include <vector>

class BaseConnector : public BaseClass {
public:
    ~BaseConnector() override = default;
    /// Called after the watched file was seen to change; it must bear a missing or half-written
    /// file.
    virtual void OnChange() {}

    /// Takes ownership of `connector` (in every case) under `id`, watching `path` (relative or
    /// absolute, written completely before the call), and starts the external editor on it.
    /// An earlier connector of the same id, or on the same file, is deleted first.
    static void AddConnector(unsigned id, BaseConnector* connector, const char* path);
    /// Deletes every connector of that id; the others keep their order.
    static void RemoveConnector(unsigned id);
    static void RemoveAll();
    /// The poll of the frame step: at most one check pass per 301 ms.
    static void Process();

    /// The absolute path of the watched file.
    _str FilePath;
    unsigned ID = 0;

    /// The clock (ms) of the last check pass; set at the first `Process`.
    static inline int LastTime = 0;
    static inline bool Started = false;
};

/// Every registered connector, in registration order.
inline std::vector<std::unique_ptr<BaseConnector>> EConns;

/// The absolute, normal form of a path given with "/" or "\" between its parts.
std::string ConnectorPath(const char* path);
