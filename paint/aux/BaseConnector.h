/// `BaseConnector`: a link between the program and one file that the user edits in the external
/// image editor; `OnChange` runs when the watched file changed. The connectors live in `EConns`.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/_str.h"

#include <memory>
#include <vector>

class BaseConnector : public BaseClass {
public:
    ~BaseConnector() override = default;
    /// Called when the watched file is newer than when it was last seen.
    virtual void OnChange() {}

    /// Takes ownership of `connector` under `id` (replacing and destroying a connector of the
    /// same id), stores `path` as its watched file and hands the file to the external editor.
    static void AddConnector(unsigned id, BaseConnector* connector, const char* path);

    /// The full path of the watched file.
    _str FilePath;
    unsigned ID = 0;
};

/// Every registered connector, in registration order.
inline std::vector<std::unique_ptr<BaseConnector>> EConns;
