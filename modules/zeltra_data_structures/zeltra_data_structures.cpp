#include "zeltra_data_structures.h"

#include "parameter/zeltra_ParameterLayout.cpp"
#include "parameter/zeltra_ParameterManager.cpp"
#include "view/zeltra_ViewManager.cpp"
#include "model/zeltra_StateData.cpp"
#include "model/zeltra_Model.cpp"
