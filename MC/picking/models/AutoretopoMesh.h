/// Quad remeshing of a model file: the model voxelized into a new layer at the scale at which
/// its surface measures the wizard's intermediate face count, then the quad-remeshing wizard.
#pragma once

/// Loads the model (an unreadable file is reported by the codecs and changes nothing), empties
/// the paint mesh, closes the model's holes, asks for the wizard's settings, voxelizes the model
/// into a new layer named after the file and starts the wizard; nothing more for a model
/// without area or a dialog not answered with OK.
void AutoretopoMesh(const char* path);
