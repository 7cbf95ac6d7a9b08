/// The displacement export log "ExportDispHistory.txt".
#pragma once

/// Appends "<mesh name>  : <coefficient>" to the log; nothing when it cannot be opened.
void SaveDispHistory(float coefficient);
