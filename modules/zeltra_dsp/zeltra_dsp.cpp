#include "zeltra_dsp.h"

#include "filters/zeltra_RBJ.cpp"
#include "mixers/zeltra_DryWetMixer.cpp"
