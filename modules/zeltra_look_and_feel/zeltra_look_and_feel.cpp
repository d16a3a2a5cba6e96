#include "zeltra_look_and_feel.h"
