// The materials and models windows' file commands: each runs the slot the file commands filled at start-up.
#include "ui/interface/FileCommands.h"
#include "ui/interface/PenInterface.h"

bool PenInterface::AddNewMtl() { return FileCommands::AddNewMtl != nullptr && FileCommands::AddNewMtl(); }

bool PenInterface::DeleteMtl(long long index) {
    return FileCommands::DeleteMtl != nullptr && FileCommands::DeleteMtl(index);
}

bool PenInterface::EditMaterialProperties(long long index) {
    return FileCommands::EditMaterialProperties != nullptr && FileCommands::EditMaterialProperties(index);
}

bool PenInterface::OnDropMtl(long long) { return FileCommands::OnDropMtl != nullptr && FileCommands::OnDropMtl(); }


bool PenInterface::RenameSetItem(long long index, long long kind) {
    return FileCommands::RenameSetItem != nullptr && FileCommands::RenameSetItem(index, kind);
}
