#include "zeltra_font.h"
