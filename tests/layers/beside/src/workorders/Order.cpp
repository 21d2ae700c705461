#include "masterdata/Codes.h"
#include "metering/Meter.h"
