// The welcome window's, the layers window's, the window drop's and the presets window's commands
// that the file commands carry out: each runs the slot they filled at start-up.
#include "ui/interface/FileCommands.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/StartCommands.h"

bool PenInterface::SelectThumbnail(long long code) {
    return StartCommands::SelectThumbnail != nullptr && StartCommands::SelectThumbnail(code);
}

bool PenInterface::OpenElement() { return FileCommands::OpenElement != nullptr && FileCommands::OpenElement(); }

bool PenInterface::OnDropTextureLayer() {
    return FileCommands::OnDropTextureLayer != nullptr && FileCommands::OnDropTextureLayer();
}
bool PenInterface::OnDropRef() { return FileCommands::OnDropRef != nullptr && FileCommands::OnDropRef(); }
bool PenInterface::StorePresets() { return FileCommands::StorePresets != nullptr && FileCommands::StorePresets(); }
bool PenInterface::ReStorePresets() { return FileCommands::ReStorePresets != nullptr && FileCommands::ReStorePresets(); }
