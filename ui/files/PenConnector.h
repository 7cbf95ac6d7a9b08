/// `PenConnector`: keeps a pattern pen linked to the image that the user edits in the external
/// image editor. When the watched file changes, the pattern is rebuilt from it and saved, and
/// every pen and strip that uses the pattern is reloaded.
#pragma once

#include "paint/aux/BaseConnector.h"

class PenConnector : public BaseConnector {
public:
    ~PenConnector() override = default;
    /// Reads the watched file (TIFF by its extension, else layered PSD) into the pattern file
    /// and reloads its pens. A watched file that cannot be read leaves the pattern file as it
    /// was and reloads nothing.
    void OnChange() override;

    /// The pattern file (".mclp") of the pen that was handed to the editor.
    _str PatternName;
};

/// The connectors' identifiers of the PSD and the TIFF link.
constexpr unsigned kPenPsdConnector = 0xabcd9876u;
constexpr unsigned kPenTifConnector = 0xabcd9877u;
