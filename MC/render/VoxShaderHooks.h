/// The layer record's shader block and the colour estimator's view of a layer's shader: what the
/// volume code and the estimator reach through their hooks, installed by the render room.
#pragma once

class DString;
class VolumeObject;
struct ShaderParamList;

/// The layer's shader name and, when its parameter list is not empty, the list's XML text.
void GetLayerShader(VolumeObject& volume, DString& name, DString& xml);
/// Assigns the shader named in a layer record, then loads the stored parameter values over the
/// list. A name that is not "mcubes" or "Custom/<folder>/mcubes" is refused (reported once per
/// run) and the layer keeps its shader, the default one for a new layer; a text that does not
/// parse is reported and the parameters keep the values of the assignment.
void SetLayerShader(VolumeObject& volume, const char* name, const char* xml);
/// The layer's shader file and parameters as the colour estimator reads them.
void ReadLayerShaderParams(const VolumeObject& volume, ShaderParamList& out);
