// Giving freed heap memory back to the system. glibc keeps freed pages below the top of its
// heap resident; a screen's start parses large data files and decodes pictures, whose freed
// pages would otherwise count for the rest of the run.
#include "engine/Services.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {
namespace memory {

void giveBackFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace memory
}  // namespace eng
