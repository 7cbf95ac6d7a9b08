/// Escape closes what is popped up: the floating pop-ups that hide once the pointer leaves them
/// and the open drop-downs of text menus, leaving pinned (torn-off) and docked ones as they are.
#pragma once

/// Closes every open pop-up and drop-down menu that is not pinned; true when one was open.
bool CloseOpenPopups();
