/*
 * Resets the media dialogs' shared state for tests; only the hotspot state is reset.
 */
#include "media/MediaState.h"

#include "media/ImageMap.h"

void ResetMediaStateForTesting() { ResetHotspotStateForTesting(); }
