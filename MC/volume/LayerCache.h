/// The commands of the disk cache of idle layers: toggling the current or a given volume, and
/// caching or uncaching every visible one. The work itself is `VolumeObject::ToCache`,
/// `FromCache` and `FromCacheEx`; the cache file names they use are made here.
#pragma once

#include <string>

class VolumeObject;

/// Toggles the current volume: `FromCacheEx` when cached, else `ToCache`.
void CacheLayer();
/// The same toggle for the volume whose address the layer row's button carries; nothing when
/// no volume of the list has it.
void CacheClick(long long volume);
/// Caches the volume of every entry of `VORenderQueue::LastVisTree` that is resident.
void CacheVis();
/// Uncaches the volume of every entry of `VORenderQueue::LastVisTree` that is cached.
void UnCacheVis();

/// A cache file name of the program's own making: "Cache/V" + the volume's ID in hex + "_" + a
/// decimal number (clock plus `rand()`) + ".volume", stepped on until no file and no volume of
/// the list has it.
std::string NewCacheFileName(const VolumeObject& v);
/// True for a name `NewCacheFileName` can make: "Cache/" (or "Cache\\") and one plain file name
/// without any further separator or "..".
bool IsOwnCacheFileName(const char* name);
