/// Moving the scene mesh's vertices to the positions of a model file: the same model with the
/// same vertex order per object, deformed elsewhere; topology, UV layout and paint stay.
#pragma once

/// Each object of the file moves the vertices of the scene mesh's sub-object of its name (exact,
/// else the last whose name begins with it), in ascending index order on both sides; the point
/// stores are rebuilt from the moved surface in every case. A file that cannot be read, or names
/// a position it does not hold, moves nothing and is reported with its name.
void ImportPositions(const char* path);
/// Asks for the model file in the model dialog's folder and imports its positions.
void ImportPositions();
