/// `ShowCommandBox`: the modal box of the volume commands: a localised text, an optional
/// parameter panel and OK (and Cancel) buttons.
#pragma once

class BaseClass;

/// 1 when OK was pressed; the caption is used as it stands.
int ShowCommandBox(const char* textId, const char* caption, bool withCancel, BaseClass* params);
