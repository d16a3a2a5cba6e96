#include "zeltra_font.h"

#include "fonts/zeltra_Fonts.cpp"
