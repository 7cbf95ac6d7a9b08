/*
 * Stores two static `BaseConnector` functions in hooks, through which other code can call them.
 */
#include "paint/aux/ConnectorInstall.h"

#include "paint/aux/BaseConnector.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "ui/tools/FrameHooks.h"

void InstallConnectorHooks() {
    FrameStepHooks::BaseConnectorProcess = BaseConnector::Process;
    PaintMeshHooks::RemoveConnectors = BaseConnector::RemoveAll;
}
