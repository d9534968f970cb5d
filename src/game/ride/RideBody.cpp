#include "game/ride/RideBody.h"
