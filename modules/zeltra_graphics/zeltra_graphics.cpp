#include "zeltra_graphics.h"
