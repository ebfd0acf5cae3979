// The media dialogs' shared variables back at their start, for tests.
#pragma once

void ResetMediaStateForTesting();
