// AllocationCount: counts what the program's operator new hands out on this thread while an
// AllocationCount lives (the test program replaces the global operator new, AllocationCount.cpp).
// For checks that a steady-state path allocates nothing. Not nestable.
#pragma once

namespace coretest {

class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  /// Allocations since this object was made.
  int count() const;
};

}  // namespace coretest
