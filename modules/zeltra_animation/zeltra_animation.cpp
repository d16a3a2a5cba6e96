#include "zeltra_animation.h"

#include "common/zeltra_AnimationCommon.cpp"
#include "random/zeltra_Random.cpp"
#include "logo/zeltra_LogoAnimation.cpp"
#include "text/zeltra_ScrollingText.cpp"
#include "text/zeltra_ScrambledText.cpp"
#include "strip/zeltra_Strip.cpp"
