/// Adding a pen shape to the pen shape library from an image, a brush set or a model file.
#pragma once

/// `AddNewPenShape(path, fromExchange)`: adds the file's shape as a new pen shape.
void AddNewPenShape(const char* path, bool fromExchange);
