/// The draw callbacks of the layer tree's cache buttons (run every frame while the button is
/// drawn): the icon and hint follow whether the layer's volume lives in the disk cache.
#pragma once

class BaseWidget;
class VolumeObject;

/// The current widget is the cache button of the current layer: cell 15 of its 16-pixel icon
/// strip with "UnCache_HINT" while the current volume is cached, else cell 14 with "Cache_HINT".
void ControlCacheLayer();
/// The cache button on a layer's row: shown, opaque while the pointer is over it (else half
/// transparent), its icon and hint as above for `volume`; the current widget (the layer's label)
/// moves its text 16 pixels right of the button. Nothing for a button that is not an icon.
void ControlCaching(BaseWidget* widget, VolumeObject* volume);
