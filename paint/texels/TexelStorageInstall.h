/// `InstallTexelStorageHooks`: wires the scene paint mesh's texel stores into the paint mesh, the
/// surface undo records and the frame step; called once at start-up.
#pragma once

void InstallTexelStorageHooks();
