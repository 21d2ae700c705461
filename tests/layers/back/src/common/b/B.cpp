#include "common/b/B.h"
#include "common/a/A.h"
