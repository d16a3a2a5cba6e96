// The windows of these tests open on a virtual display without a window manager.
#include <VirtualDisplay.h>

namespace
{
    const varo::test::WindowManagerAtoms windowManagerAtoms;
} // namespace
