// The program's heap functions, counted per thread. Every call goes on to the C library's own
// allocator (glibc's __libc_ entry points), so memory from any of them may be freed by any
// other, including by code in shared libraries that call malloc and free directly.
#include "support/HeapCounter.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TRELLIX_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TRELLIX_SANITIZER_ALLOCATOR 1
#endif

namespace
{
// Plain data only: the counts are read inside malloc, where nothing may be constructed or
// allocated, on threads that may be starting or ending. initial-exec keeps every access a
// fixed offset from the thread pointer (no lookup that could itself allocate).
struct ThreadCounts
{
    int depth;
    long allocations;
    long frees;
    long long bytes;
};
thread_local ThreadCounts counts __attribute__ ((tls_model ("initial-exec")));

inline void countAllocation (std::size_t size) noexcept
{
    if (counts.depth > 0)
    {
        ++counts.allocations;
        counts.bytes += (long long)size;
    }
}

inline void countFree (const void* p) noexcept
{
    if (p != nullptr && counts.depth > 0)
        ++counts.frees;
}
} // namespace

#if defined(TRELLIX_SANITIZER_ALLOCATOR)
// The sanitizer owns malloc and operator new; it reports every allocation and free to hooks.
#include <sanitizer/allocator_interface.h>

namespace
{
void mallocHook (const volatile void*, std::size_t size)
{
    countAllocation (size);
}
void freeHook (const volatile void* p)
{
    countFree ((const void*)p);
}
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (mallocHook, freeHook);
} // namespace

#else
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);
    void* __libc_memalign (std::size_t, std::size_t);
    void* __libc_valloc (std::size_t);
    void* __libc_pvalloc (std::size_t);

    void* malloc (std::size_t size) noexcept
    {
        countAllocation (size);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        countAllocation (count * size);
        return __libc_calloc (count, size);
    }

    // realloc (nullptr, n) allocates, realloc (p, 0) frees, anything else may move the block:
    // each counts as what it does to the heap.
    void* realloc (void* p, std::size_t size) noexcept
    {
        if (p != nullptr && size == 0)
            countFree (p);
        else
            countAllocation (size);
        return __libc_realloc (p, size);
    }

    void* reallocarray (void* p, std::size_t count, std::size_t size) noexcept
    {
        std::size_t total = 0;
        if (__builtin_mul_overflow (count, size, &total))
        {
            errno = ENOMEM;
            return nullptr;
        }
        return realloc (p, total);
    }

    void free (void* p) noexcept
    {
        countFree (p);
        __libc_free (p);
    }

    void* memalign (std::size_t alignment, std::size_t size) noexcept
    {
        countAllocation (size);
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
    {
        return memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return EINVAL;
        void* p = memalign (alignment, size);
        if (p == nullptr)
            return ENOMEM;
        *result = p;
        return 0;
    }

    void* valloc (std::size_t size) noexcept
    {
        countAllocation (size);
        return __libc_valloc (size);
    }

    void* pvalloc (std::size_t size) noexcept
    {
        countAllocation (size);
        return __libc_pvalloc (size);
    }
}

// operator new and delete, replaced so that they are counted whatever the C++ runtime's own
// versions do underneath; each is counted once.
namespace
{
void* newBlock (std::size_t size, std::size_t alignment)
{
    if (size == 0)
        size = 1;
    for (;;)
    {
        countAllocation (size);
        void* p = alignment <= alignof (std::max_align_t) ? __libc_malloc (size) : __libc_memalign (alignment, size);
        if (p != nullptr)
            return p;
        if (auto handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}

void* newBlockOrNull (std::size_t size, std::size_t alignment) noexcept
{
    try
    {
        return newBlock (size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}

void deleteBlock (void* p) noexcept
{
    countFree (p);
    __libc_free (p);
}
} // namespace

void* operator new (std::size_t size)
{
    return newBlock (size, 0);
}
void* operator new[] (std::size_t size)
{
    return newBlock (size, 0);
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return newBlockOrNull (size, 0);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return newBlockOrNull (size, 0);
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return newBlock (size, (std::size_t)alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return newBlock (size, (std::size_t)alignment);
}
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return newBlockOrNull (size, (std::size_t)alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return newBlockOrNull (size, (std::size_t)alignment);
}

void operator delete (void* p) noexcept
{
    deleteBlock (p);
}
void operator delete[] (void* p) noexcept
{
    deleteBlock (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    deleteBlock (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    deleteBlock (p);
}
void operator delete (void* p, const std::nothrow_t&) noexcept
{
    deleteBlock (p);
}
void operator delete[] (void* p, const std::nothrow_t&) noexcept
{
    deleteBlock (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
    deleteBlock (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    deleteBlock (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    deleteBlock (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    deleteBlock (p);
}
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    deleteBlock (p);
}
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    deleteBlock (p);
}
#endif

namespace trellix::test
{
namespace
{
HeapCalls currentCounts()
{
    return {counts.allocations, counts.frees, counts.bytes};
}
} // namespace

ThreadHeapCounter::ThreadHeapCounter() : atStart (currentCounts())
{
    ++counts.depth;
}

ThreadHeapCounter::~ThreadHeapCounter()
{
    --counts.depth;
}

HeapCalls ThreadHeapCounter::calls() const
{
    const auto now = currentCounts();
    return {now.allocations - atStart.allocations, now.frees - atStart.frees, now.bytes - atStart.bytes};
}

void mallocAndFreeOnce (std::size_t size)
{
    // Through a volatile pointer to the functions: the compiler may otherwise drop a malloc
    // whose block is freed unused.
    void* (*volatile allocate) (std::size_t) = std::malloc;
    void (*volatile release) (void*) = std::free;
    release (allocate (size));
}
} // namespace trellix::test
