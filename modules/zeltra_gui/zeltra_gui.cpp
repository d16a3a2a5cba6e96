#include "zeltra_gui.h"
