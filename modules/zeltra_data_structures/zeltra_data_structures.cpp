#include "zeltra_data_structures.h"
