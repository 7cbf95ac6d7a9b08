/// The dock layout of the interface pages, stored per page when the options are written.
#pragma once

/// Stores the dock layout of the current page. The dock layouts are not built yet: nothing is
/// stored.
void StoreLayout();
