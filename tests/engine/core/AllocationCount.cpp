// The test program's global operator new and delete: plain malloc and free, counted while an
// AllocationCount lives. Kept in a file of their own, apart from any new-expression.
#include "engine/core/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int g_allocations = -1;  ///< counted while >= 0
}  // namespace

void* operator new(std::size_t size) {
  if (g_allocations >= 0) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace coretest {

AllocationCount::AllocationCount() { g_allocations = 0; }
AllocationCount::~AllocationCount() { g_allocations = -1; }
int AllocationCount::count() const { return g_allocations; }

}  // namespace coretest
