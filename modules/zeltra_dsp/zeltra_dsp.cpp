#include "zeltra_dsp.h"
