/// Member panels: the controls generated from the members of a reflected object, and the shape
/// hash their owners compare every frame to know when to rebuild them. This least form builds
/// no controls and hashes the number of editable elements only.
#pragma once

#include "ui/widgets/WidgetPaint.h"

class BaseClass;
class BaseWidget;

/// Builds the controls of `memberClass` (its storage `data`) into `parent` from the corner of
/// `rect`; on return `rect`'s height is the height used (0 here).
void CreateControlWithBaseClass(BaseWidget* parent, WidgetPaint::Rect& rect, const char* name, BaseClass* host,
                                BaseClass* memberClass, void* data, void* extra);
/// The shape hash of an object: changes when its editable elements do; 0 for null.
int GetClassHW(BaseClass* object, void* data);
