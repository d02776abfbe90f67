#include "game/combat/EnemyDead.h"
