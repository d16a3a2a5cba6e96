#include "melatonin_blur.h"

#include "blur/melatonin_BoxBlur.cpp"
#include "blur/melatonin_CachedBlur.cpp"
#include "shadows/melatonin_Shadows.cpp"
