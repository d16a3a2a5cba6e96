#include "zeltra_base.h"
