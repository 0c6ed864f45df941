// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program under measurement (LD_PRELOAD), it notes when the program's
// first frame reaches the screen: the moment the first call of QBackingStore::flush, the
// hand-over of painted pixels to the platform, returns. It writes that moment, in
// milliseconds of CLOCK_MONOTONIC, and the processor time the process has used until then,
// in milliseconds, as one line to the file descriptor that FIRST_FRAME_FD names, once.
//
// Widgets flush only what they have painted, and on X11 only into a window that has been
// mapped and exposed, so the moment is the same for any Qt widgets program and costs the
// program nothing else: no logging, no change to its own code.

#include <QBackingStore>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {
std::atomic_flag noted = ATOMIC_FLAG_INIT;

void Note() {
    if (noted.test_and_set()) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    const char* fd = std::getenv("FIRST_FRAME_FD");
    if (!fd) return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%.3f %.3f\n",
                                     double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6,
                                     double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6);
    if (length > 0 && write(std::atoi(fd), line, size_t(length)) < 0) std::perror("probe");
}
} // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
    static const auto real = reinterpret_cast<Flush>(
        dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    if (!real) std::abort();
    real(this, region, window, offset);
    Note();
}
