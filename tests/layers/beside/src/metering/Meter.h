#pragma once
#include "masterdata/Codes.h"
