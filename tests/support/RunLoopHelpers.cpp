#include "support/RunLoopHelpers.h"
