/*
 * Registers the inspection division screen through a static object.
 */
#include "equipment/FEM5013.h"
#include "common/base/Screens.h"

namespace {
const Screens::Registrar<TFEM5013_F> registrar;
}
