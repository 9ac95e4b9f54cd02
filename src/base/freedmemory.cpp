#include "base/freedmemory.h"

#include <malloc.h>

void KeepLargeBlocksMapped()
{
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

void AllocateFromOnePool()
{
    ::mallopt(M_ARENA_MAX, 1);
}

void GiveBackFreedMemory()
{
    ::malloc_trim(0);
}
