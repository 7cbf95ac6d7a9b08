/// The bring-back commands of the File menu: the edited model goes back to the application that
/// sent it, through the file it named (`PolyMesh::ExchangePath`), by the room it is edited in.
#pragma once

void SaveChangedFiles();
void SaveChangedVoxelFiles();
void SaveRetopoFiles();
