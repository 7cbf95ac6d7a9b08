// The least form of the external-editor link until the auxiliary paint tools build it: the
// connector is owned and replaced by id, but the file is not opened in an editor nor watched.
#include "paint/aux/BaseConnector.h"

#include <algorithm>

void BaseConnector::AddConnector(unsigned id, BaseConnector* connector, const char* path) {
    EConns.erase(std::remove_if(EConns.begin(), EConns.end(), [id](const auto& c) { return c->ID == id; }),
                 EConns.end());
    if (connector == nullptr) return;
    connector->ID = id;
    connector->FilePath.Assign(path != nullptr ? path : "");
    EConns.emplace_back(connector);
}
