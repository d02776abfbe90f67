#include "game/ai/Plane_AI.h"
