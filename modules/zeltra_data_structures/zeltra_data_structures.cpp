#include "zeltra_data_structures.h"

#include "parameter/zeltra_ParameterLayout.cpp"
#include "parameter/zeltra_ParameterManager.cpp"
