#include "equipment/FEM5012.h"
#include "common/Screens.h"

namespace {
const Screens::Registrar<TFEM5012_F> registrar;
}
