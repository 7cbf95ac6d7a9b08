/// `PlacedTool`: a registered tool that keeps only its place in the registry and whether it is
/// active. The install functions of tools whose own subsystems are not built yet register one,
/// so the registry order and the lookups by name already hold.
#pragma once

#include "ui/tools/BasicTool.h"

class PlacedTool : public BasicTool {
public:
    explicit PlacedTool(float priority) : Priority(priority) {}
    float GetPriory() override { return Priority; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }

    /// Registers a new placed tool under the name; the registry keeps it for the whole run.
    static void Place(float priority, const char* name) {
        BasicTool::InstallOwnedTool(std::make_unique<PlacedTool>(priority), name);
    }

private:
    float Priority;
    bool Active = false;
};
