// Every test starts with fresh platform doubles and an empty settings store of its own.
#pragma once

#include "platform/FakePlatform.h"

// The doubles installed for the running test.
FakePlatform& Fakes();
