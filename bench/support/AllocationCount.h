#pragma once
// A benchmark program that links AllocationCount.cpp in has every global heap allocation
// counted, so its benchmarks can report how many allocations one call makes.
namespace benchsupport {

// Allocations made through the global operator new since the program started.
long heapAllocations();

} // namespace benchsupport
