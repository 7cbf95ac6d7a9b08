/// Finds the hooks declared in the headers of a source tree: function pointers held by a
/// class's statics, by a namespace or by the one drawing-facade hook set, pointers of a hook
/// struct (`...Hooks`) that the installer points at its own data, and variables of a
/// pointer type named `...Fn` or `...Hook`.
#pragma once

#include <string>
#include <vector>

/// "Owner::Member" of every hook in the headers below the given folders of `root`.
std::vector<std::string> ScanHookDeclarations(const std::string& root, const std::vector<std::string>& folders);
