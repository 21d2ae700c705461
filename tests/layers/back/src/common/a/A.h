#pragma once
#include "common/b/B.h"
