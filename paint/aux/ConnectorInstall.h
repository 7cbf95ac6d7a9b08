/// `InstallConnectorHooks`: lets the frame step poll the external editor links and the paint
/// mesh's clearing remove them.
#pragma once

void InstallConnectorHooks();
