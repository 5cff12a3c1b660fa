#pragma once

// Objects whose memory becomes unreadable when they are deleted. Each one lives on pages of its
// own; deleting it runs its destructor and then takes all access away from those pages, which are
// never handed out again. Any later read or write of the object's own members ends the process
// with a segmentation fault, in a build without a sanitizer too, and a stale pointer can never
// reach a new object that took its place.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <new>

namespace sealed {

inline std::size_t pagesFor(std::size_t Size)
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    return (Size + page - 1) / page * page;
}

inline void *allocate(std::size_t Size)
{
    void *pages = mmap(nullptr, pagesFor(Size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    return pages;
}

inline void seal(void *Object, std::size_t Size) { mprotect(Object, pagesFor(Size), PROT_NONE); }

} // namespace sealed

// Base with its deletion sealing the object. The destructor of the most derived class is virtual
// (a QObject's is), so the size handed to operator delete is the whole object's.
template <typename Base>
class SealedOnFree : public Base {
public:
    using Base::Base;
    static void *operator new(std::size_t Size) { return sealed::allocate(Size); }
    static void operator delete(void *Object, std::size_t Size) { sealed::seal(Object, Size); }
};
