#pragma once

// Where the memory of large commands goes once they are done. The allocator
// keeps freed blocks for reuse, and it raises the size from which it maps
// blocks of their own each time a large one is freed: after a listing, a
// preview or a batch of a million files the program would go on holding
// tens of megabytes it no longer uses, and the next command's peak stands
// on them.

// Called once at the start: blocks of a megabyte and more are always
// mapped, and given back to the system as they are freed.
void KeepLargeBlocksMapped();

// Called once at the start of the window: every thread allocates from one
// pool, so that what a batch's thread or a listing's worker freed serves the
// next command instead of staying with a pool of its own. The command line
// runs one command and ends: there the pools of its threads cost nothing
// that stays, and one pool would make the sub-folder walk's threads wait
// for each other (about 30 ms of a 200 ms walk over 100 x 1,000 files).
void AllocateFromOnePool();

// Gives back what the allocator still keeps of freed smaller blocks.
void GiveBackFreedMemory();
