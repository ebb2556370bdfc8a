#include "game/Base.h"
