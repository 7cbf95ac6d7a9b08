/// How the layers of a layered file meet the paint layers: names compared without the blanks and
/// punctuation an editor may add, a paint layer's place in a read document, and the stack made to
/// follow a document's layers. Main thread only.
#pragma once

class OneLayerInfo;
class PolyMesh;
struct psd_io;

/// True when the names are equal once every blank, comma, full stop and semicolon is trimmed
/// from both ends; with `ignoreCase` letter case does not count.
bool CompareWithoutSpaces(const char* a, const char* b, bool ignoreCase);
/// Index of the first document layer named exactly like the paint layer, -1 if none.
int GetLayerIndexInPSD(OneLayerInfo* layer, psd_io* psd);
/// Deletes the paint layers the document does not name and sorts the rest into the document's
/// order, the faces' layer records with them. A current layer that went is replaced by the top
/// layer whose name lacks "Normalmap"; the layers panel then shows the current layer.
/// A document without layers changes nothing: an empty file never deletes the paint.
void ReorderLayers(PolyMesh* mesh, psd_io* psd);
/// True when the name holds "normalmap" in any letter case: such a colour layer blends as a
/// normal map.
bool IsNormalMapName(const char* name);
