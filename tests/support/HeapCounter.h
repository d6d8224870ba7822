#pragma once

// Counts the heap calls one thread makes: malloc, calloc, realloc, the aligned forms, free,
// and operator new and delete. The framework's containers (the MIDI buffer, arrays, audio
// buffers) grow with malloc and realloc rather than new, so a count of new alone would miss
// the allocations most likely to reach the audio thread.
//
// Link the `trellix_heap_counter` library: it replaces the program's malloc family (handing
// every call on to the C library's own allocator) and operator new and delete. In a build
// with the address or thread sanitizer the sanitizer's allocator reports each call instead.

#include <cstddef>

namespace trellix::test
{
struct HeapCalls
{
    long allocations = 0; // malloc, calloc, realloc, aligned allocations, operator new
    long frees = 0;       // free (of a pointer that is not null), realloc to nothing, operator delete
    long long bytes = 0;  // bytes asked for by the allocations

    long total() const { return allocations + frees; }
};

// Counts the calls made by the thread that creates it, from then until it is destroyed
// (counters may nest). Calls made by other threads are never counted.
class ThreadHeapCounter
{
public:
    ThreadHeapCounter();
    ~ThreadHeapCounter();
    ThreadHeapCounter (const ThreadHeapCounter&) = delete;
    ThreadHeapCounter& operator= (const ThreadHeapCounter&) = delete;

    // The calls this thread made since the counter was created.
    HeapCalls calls() const;

private:
    HeapCalls atStart;
};

// Calls malloc and free once each, in a way the compiler cannot leave out: a probe that shows
// a counter sees a plain malloc.
void mallocAndFreeOnce (std::size_t size = 64);
} // namespace trellix::test
