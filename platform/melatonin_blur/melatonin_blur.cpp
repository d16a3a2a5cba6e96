#include "melatonin_blur.h"
