#include "heap_release.h"

#include <QCoreApplication>
#include <QMetaObject>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quadratic {

namespace {

bool ReleasePending = false;

}  // namespace

// Mesa's llvmpipe gives each context its own rasteriser threads, and glibc
// gives each of them an arena of its own. What a context frees there stays
// mapped after the threads end: about 10 MiB a window, never reused by the
// one thread that draws. malloc_trim walks every arena, not just the main one.
void ReleaseFreedHeapSoon() {
#if defined(__GLIBC__)
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || ReleasePending) return;
  ReleasePending = true;
  QMetaObject::invokeMethod(
      application,
      [] {
        ReleasePending = false;
        malloc_trim(0);
      },
      Qt::QueuedConnection);
#endif
}

}  // namespace quadratic
