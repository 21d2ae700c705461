/*
 * Registers the A/S work type screen through a static object.
 */
#include "equipment/FEM5012.h"
#include "common/base/Screens.h"

namespace {
const Screens::Registrar<TFEM5012_F> registrar;
}
