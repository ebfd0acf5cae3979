// The tag tokens live in the document layer, whose HTML stripper and spell check read tags too.
#pragma once

#include "documents/TagTokens.h"
