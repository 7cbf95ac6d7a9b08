/// The island preview worker's stop call, which must run before island records are dropped.
#pragma once

/// Stops the island preview worker and waits for it. No worker runs yet, so nothing is stopped.
void KillClustersPreview();
