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

// Mesa's llvmpipe gives each context rasteriser threads of its own, and
// glibc gives each thread an arena. What they free stays resident after the
// context is gone: 20 windows opened and closed left about 110 MiB above the
// figure with one window open, more with every round. malloc_trim walks every
// arena, not only the main one.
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
