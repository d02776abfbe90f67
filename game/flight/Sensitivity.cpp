#include "game/flight/Sensitivity.h"
