/// Escape closes what is popped up: the floating pop-ups that hide once the pointer leaves them,
/// the open drop-downs of text menus and the right-click menus (property panels), leaving pinned
/// (torn-off) and docked ones as they are.
#pragma once

/// Closes every open pop-up and drop-down menu that is not pinned; true when one was open.
bool CloseOpenPopups();
