// Gives the heap that a destroyed graph window freed back to the system.
#pragma once

namespace quadratic {

// Asks, once the event loop turns again (after the window's surface is gone
// too), that the C library return its free heap pages to the system. Calls
// before that run merge into one.
void ReleaseFreedHeapSoon();

}  // namespace quadratic
