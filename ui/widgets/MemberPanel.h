/// Member panels: the column of controls generated from the members of a reflected object, and
/// the shape hash their owners compare every frame to know when to rebuild them. The controls
/// read and write the members' storage directly and tell the owner through `OnChangeMember`.
#pragma once

#include "ui/widgets/WidgetPaint.h"

class BaseClass;
class BaseWidget;

/// Builds the controls of `memberClass` (its storage `data`, its extra pointer `extra`) into
/// `parent` from the corner of `rect`, as the member `name` of `host` (null at the top level);
/// on return `rect`'s height is the vertical space used. No class: nothing, height 0.
void CreateControlWithBaseClass(BaseWidget* parent, WidgetPaint::Rect& rect, const char* name, BaseClass* host,
                                BaseClass* memberClass, void* data, void* extra);
/// The shape hash of an object: changes when a member is shown or hidden by the class mask or an
/// element is added or removed, never with the members' values. 0 for null.
int GetClassHW(BaseClass* object, void* data);
/// The element-list part of the hash alone (the element sum plus the class mask plus 100).
int GetClassHW2(BaseClass* object, void* data);

/// Reads a row delimiter's view: the last digit is the number of cells, the digits before it read
/// from the right are their weights (missing or 0: 1), so "2133" gives weights 3, 1, 2. False
/// when the view is not a non-empty string of digits with a non-zero value.
bool ParseRowWeights(const char* view, int (&weights)[9], int& cells);
