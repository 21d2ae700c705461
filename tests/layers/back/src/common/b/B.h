#pragma once
#include "core/DM.h"
