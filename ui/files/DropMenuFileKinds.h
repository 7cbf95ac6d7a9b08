/// The kinds of a dropped file, told by its extension alone: the extension lists of each kind,
/// and the tests of `Widgets::LastDroppedFile` against them (all false while nothing was dropped).
#pragma once

#include <string>

/// What separates the names in an extension list and in the drop menu's list of actions.
constexpr const char* kDropListSeparators = " ,;\t";
/// Scenes, pen packages, images that can become a pen shape or strip, and pictures that can
/// also become a mask, a material or a layer.
constexpr const char* kDropSceneExtensions = "hrb";
constexpr const char* kDropPenPackExtensions = "penpack";
constexpr const char* kDropPenExtensions = "bmp,png,jpg,dds,tga,tif,tiff,exr,mclp";
constexpr const char* kDropPictureExtensions = "bmp,png,jpg,dds,tga";
/// The extensions of every model codec that reads files, in codec order, joined with ",".
std::string DropObjectExtensions();

bool DetectDropHRB();
bool DetectDropPenPack();
bool DetectDropPen();
bool DetectDropPicture();
bool DetectDropObject();
