/// Filling the libraries from files outside them: a folder of channel images becomes a material
/// folder (one material per group of images), and a pens package is unpacked into a library.
#pragma once

#include <string>
#include <vector>

/// The files of one material's depth, colour and specular channels (empty: none).
struct MaterialImages {
    std::string Depth, Color, Specular;
};

/// Groups a folder's files (paths in path order) into materials by the channel suffixes of their
/// upper-cased names ("_DEPTH", "_BUMP", "_DEEP", "_DISPL", "_DISP", "ALPHA" depth; "_COLOR",
/// "_CLR", "_DIFFUSE" colour; "_SPEC" specular). Preview images ("_prv." in the path, "_PRV" in
/// the name) never take part; files that are no BMP, TGA, JPG or PNG image, and images without a
/// suffix, give no material.
std::vector<MaterialImages> GroupMaterialImages(std::vector<std::string> files);

/// The name of the material folder made for a folder part such as "/tex/stone/": its last
/// component ("stone"); with no earlier separator, the folder part's first character.
std::string MaterialFolderName(const std::string& folderPart);

/// Unpacks the package into the library root: every entry is first extracted into a staging
/// folder, and only a complete extraction is moved into the root, a file that exists there
/// already making its whole group (files of one name stem in one folder) take a new numbered
/// stem. False, with the extraction's warning naming the archive, when nothing was added.
bool UnpackPackage(const char* archive, const char* root);
