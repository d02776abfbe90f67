#include "game/flight/Plane_Player.h"
