/// The conditions preview's state shared by its window and its drawing: grey scale instead of
/// colour.
#pragma once

inline bool BW_Preview = false;
