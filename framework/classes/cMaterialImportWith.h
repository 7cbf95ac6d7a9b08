/// `cMaterial_ImportWith<Image, IO>`: the material texture import over the program's image class
/// and file service (their loaders, codecs and image dialogs), which are built above this
/// library. The program installs an instance as `cClassHooks::Import`.
#pragma once

#include "framework/classes/cImageSwatchFile.h"
#include "framework/classes/cMaterialImport.h"
#include "framework/core/CoreHooks.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace comms {

namespace cMaterialImportDetail {

/// DXT unpacked, no mip-maps, sides of powers of two; false when the resize fails.
template <class Image>
bool Prepare(Image* image) {
    image->Uncompress();
    image->RemoveMipMaps();
    return image->MakePowerOfTwo();
}

template <class Image>
void DropAlpha(Image* image) {
    image->RemoveChannels(true, true, true, false);
}

/// Whether the file, or the user's copy that the file service would write instead, exists.
template <class IO>
bool Exists(const cStr& path) {
    // With an error code, a failing file system query counts as "not there" instead of throwing.
    std::error_code error;
    cStr target = IO::EnsureAbsolutePath(path.ToCharPtr());
    if (std::filesystem::exists(target.ToCharPtr(), error)) return true;
    return IO::ReplaceReadPath(&target) && std::filesystem::exists(target.ToCharPtr(), error);
}

} // namespace cMaterialImportDetail

// Runs in a fixed order: pick and load the source, convert it for its type, build mip-maps,
// compress, ask where to save, write, then update the target. A cancelled dialog or a failed step
// returns early and leaves the target untouched. The record must not be null.
template <class Image, class IO>
void cMaterial_ImportWith(cMaterial_ImportArgs* args) {
    using Type = cMaterial::ImportType;
    // The image class's own pixel-format enumeration.
    using Format = decltype(std::declval<const Image&>().GetFormat());
    namespace detail = cMaterialImportDetail;
    const Type::Enum type = args->Type;
    // The dialog settings are shared statics, so copies are taken before they are changed; each
    // exit before the save dialog is set up puts them back.
    const cStr entryFile = IO::s_ImageDialogInitialFile;
    const cStr entryFolder = IO::s_ImageDialogInitialPath;
    const auto restore = [&] {
        IO::s_ImageDialogInitialFile = entryFile;
        IO::s_ImageDialogInitialPath = entryFolder;
    };
    // The first import of a run starts in the folder the dialogs already had; later ones start
    // where the last source was found.
    if (cMaterial_ImportPath.IsEmpty()) cMaterial_ImportPath = entryFolder;
    IO::s_ImageDialogInitialFile = cStr::Empty;
    IO::s_ImageDialogInitialPath = cMaterial_ImportPath;

    Image normal;
    // This type asks for two images, first the normal map and then the height map.
    if (type == Type::NormalPlusHeight) {
        cStr normalPath;
        if (!IO::LoadImageDialog(&normalPath) || !IO::LoadImage(normalPath.ToCharPtr(), &normal) ||
            !detail::Prepare(&normal) ||
            (normal.GetFormat() != Format::Rgb8 && normal.GetFormat() != Format::Rgba8)) {
            restore();
            return;
        }
        detail::DropAlpha(&normal);
        // Green is flipped before the merge, so the slopes derived from the height map keep their
        // direction.
        if (args->NormalInvertGreen) normal.InvertChannel(1);
        cMaterial_ImportPath = normalPath.GetFilePath();
        IO::s_ImageDialogInitialFile = cStr::Empty;
        IO::s_ImageDialogInitialPath = cMaterial_ImportPath;
    }

    cStr sourcePath;
    Image image;
    if (!IO::LoadImageDialog(&sourcePath) || !IO::LoadImage(sourcePath.ToCharPtr(), &image) ||
        !detail::Prepare(&image)) {
        restore();
        return;
    }
    const Format format = image.GetFormat();
    if (format != Format::R8 && format != Format::Rgb8 && format != Format::Rgba8) {
        restore();
        return;
    }

    switch (type) {
    case Type::Diffuse:
        if (!args->DiffuseKeepAlpha) detail::DropAlpha(&image);
        break;
    case Type::Normal:
        if (!args->NormalKeepAlpha) detail::DropAlpha(&image);
        if (args->NormalInvertGreen) image.InvertChannel(1);
        break;
    case Type::Height:
    case Type::NormalPlusHeight:
        if (!image.ToNormalMap(Format::Rgba8, args->HeightScaleZ, false)) {
            restore();
            return;
        }
        // The merge steps three bytes per pixel, so alpha must go for the combined type even when
        // HeightSaveAsAlpha is set.
        if (!args->HeightSaveAsAlpha || type == Type::NormalPlusHeight) detail::DropAlpha(&image);
        break;
    case Type::Other:
    case Type::Particle:
        detail::DropAlpha(&image);
        break;
    }

    // Maps of different size, such as 512 by 512 with 256 by 256, are not merged; the saved
    // texture then holds the height-derived normals alone.
    if (type == Type::NormalPlusHeight && normal.GetWidth() == image.GetWidth() &&
        normal.GetHeight() == image.GetHeight() && image.GetWidth() * image.GetHeight() > 0) {
        cMaterial_CombineNormals(normal.GetPixels(0), image.GetPixels(0), image.GetWidth() * image.GetHeight());
    }
    // Mip-maps come after the merge, which changes only the pixels of level 0, and before
    // compression, since the merge needs plain bytes.
    if (type != Type::Particle && !(type == Type::Diffuse && !args->DiffuseMipMaps)) image.CreateMipMaps(127);
    image.Compress();

    cImageSwatchFile* target = nullptr;
    if (type == Type::Particle) {
        cStr proposed("Textures/Particles");
        proposed.AppendPath(sourcePath.GetFileName().ToCharPtr());
        proposed.SetFileExtension("dds");
        IO::s_ImageDialogInitialFile = proposed;
        IO::s_ImageDialogInitialPath = proposed.GetFilePath();
    } else {
        // Normal, Height and NormalPlusHeight all end in a normal map, so they share NormalTarget.
        target = type == Type::Diffuse ? args->DiffuseTarget
                 : type == Type::Other ? args->OtherTarget
                                       : args->NormalTarget;
        const cStr targetFile = target != nullptr ? target->File : cStr();
        IO::s_ImageDialogInitialFile = targetFile;
        // A target that already names a file opens the dialog in that file's folder; an empty or
        // missing one falls back to the entry folder.
        IO::s_ImageDialogInitialPath = targetFile.IsEmpty() ? entryFolder : targetFile.GetFilePath();
    }

    cStr chosen;
    if (!IO::SaveImageDialog(&chosen)) return;
    cStr savePath = chosen;
    savePath.SetFileExtension("dds");
    // The save dialog confirmed replacing the name the user typed, not the ".dds" beside it.
    if (!cStr::EqualsPath(&savePath, &chosen) && detail::Exists<IO>(savePath)) {
        const cStr question =
            cStr::Format("The file \"%s\" already exists. Do you want to replace it?", savePath.ToCharPtr());
        if (cCoreHooks::ShowMessage(question.ToCharPtr(), "Import Texture", 8) != 8) return;
    }
    if (!IO::SaveImage(savePath.ToCharPtr(), image)) return;

    cMaterial_ImportPath = sourcePath.GetFilePath();
    savePath.RemoveFileAbsPath(IO::GetDefaultSourceFolder().ToCharPtr());
    if (type != Type::Particle && target != nullptr) {
        target->File = savePath;
        // Saving over the file the target already names leaves its path unchanged, and OnProcess
        // compares paths only. Without Refresh the old texture would stay on show.
        target->Refresh();
    }
    args->Imported = true;
}

} // namespace comms
