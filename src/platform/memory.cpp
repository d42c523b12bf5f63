#include "platform/memory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ks {

void Keep_Freed_Memory() {
#if defined(__GLIBC__)
    // Blocks up to this size come from the heap, and a free top of the heap
    // up to this size stays mapped, so the next file reuses its pages.
    constexpr int Kept = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, Kept);
    mallopt(M_TRIM_THRESHOLD, Kept);
#endif
}

}  // namespace ks
