/// Stored names of pen shapes and strips: a pattern shape is named by its pattern's file name,
/// any other shape by "#" and its index in `GeneralPen::RadialShapes`. These turn shapes into
/// names and names back into the current shape, the current strip or a preview texture.
#pragma once

class BasicPenShape;
class _str;

/// The stored name of `shape` into `name` ("" for none or when nothing fits).
void GetShapeName(BasicPenShape* shape, _str& name, bool allowIndex);
/// The preview texture of a stored shape name; a file outside the lists is read for it. -1 for
/// none.
int GetPenPreview(const char* name);
/// The same for a stored strip name (file names only).
int GetStripPreview(const char* name);
/// Makes the named shape current; with `addToSet` it joins the random-pen set and the previous
/// shape stays active. A name that resolves to nothing, or to the current shape, changes nothing.
void ActivatePen(const char* name, bool addToSet);
/// Makes the named strip current, strip 0 when the name matches none.
void ActivateStrip(const char* name);
