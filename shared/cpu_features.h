// What the processor the program runs on can do, for kernels with a wider variant.
#pragma once

namespace vsl {

// Whether AVX2 instructions can be used (by the processor and the system). Read from
// what the C library found when it started, where it can: asking the processor
// itself (CPUID) traps to the host in a virtual machine, several microseconds a
// question, and the compiler's own check asks a dozen of them at every start.
bool avx2Available();

// Whether AVX-512 foundation instructions can be used, asked the same way.
bool avx512Available();

}  // namespace vsl
