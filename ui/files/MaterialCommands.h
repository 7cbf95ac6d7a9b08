/// The materials panel's commands: adding a material, editing the images of its depth, colour
/// and specular channels, and deleting one. Material 0 is the default and is never deleted.
#pragma once

/// Appends a new material, lets the user choose its images, makes it current and saves the list.
void AddNewMaterial();
/// `FileCommands::OnDropMtl`: a dropped picture becomes a new material whose depth, colour and
/// specular images are that picture; its properties box opens, then it is made current and the
/// list is saved. False, with nothing added, for a file that is no picture.
bool AddDroppedMaterial();
/// Asks for the depth, colour and specular images of material `index`; OK writes them back
/// (an empty path keeps the channel's enabled flag). An index outside the list does nothing.
void EditMaterialTextures(long long index);
/// After a yes to the question, deletes material `index` (1 or above, inside the list) and makes
/// the material now at the current index current; the list is saved.
void DeleteMaterial(long long index);
