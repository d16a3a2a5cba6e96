#include "zeltra_animation.h"
