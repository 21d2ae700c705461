#pragma once
#include "common/base/Look.h"
