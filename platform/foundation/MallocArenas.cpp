/*
 * Limits glibc's malloc to a single arena shared by all threads.
 */
#include "foundation/MallocArenas.h"

#include <malloc.h>

namespace kit {

void capMallocArenas() {
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace kit
