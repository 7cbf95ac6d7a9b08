/// Where the render room writes: the folder of a frame sequence below the user's
/// "RenderedImages/", and the test that keeps names read from a scene inside that folder.
#pragma once

#include <string>

/// The folder of the sequence `name`, ending in a separator, created on the way: an absolute
/// name is used as it stands, a relative one lies below the user's "RenderedImages/".
std::string SequenceFolder(const char* name);
/// True for an empty name and for a relative name none of whose pieces is "..", that is one
/// that stays inside the render folder it is appended to.
bool StaysInRenderFolder(const char* name);
