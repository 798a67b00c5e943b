#include "host/heap_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lifesim {

void keepHeapAcrossFrames() {
#if defined(__GLIBC__)
    // Frees below 512 MiB at the top of the heap are not handed back, and blocks below 32 MiB
    // come from the heap rather than a mapping of their own.
    (void)mallopt(M_TRIM_THRESHOLD, 512 << 20); // a refusal leaves the library's own setting
    (void)mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

} // namespace lifesim
