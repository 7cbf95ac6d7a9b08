// The island preview worker is not started by any tool yet: stopping it has nothing to wait for.
#include "ABF/unwrap/ClustersPreview.h"

void KillClustersPreview() {}
