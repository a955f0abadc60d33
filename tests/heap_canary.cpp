// Deliberately uses the heap: proves that the no-heap check notices it.
#include <cstdlib>
extern "C" void *heapCanary(unsigned n) { return std::malloc(n); }
extern "C" void *heapCanaryNew() { return new int(3); }
