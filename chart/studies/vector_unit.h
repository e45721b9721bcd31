// The vector units a kernel with a wider variant can run on: the baseline every processor
// of the architecture has, AVX2 and AVX-512 where the processor offers them. A kernel gives
// the same bits on each; its plain entry point uses the widest the processor has, and a
// kernel without an AVX-512 variant runs its AVX2 one there (every such processor has AVX2).
#pragma once

namespace vsl::chart {

enum class VectorUnit { Baseline, Avx2, Avx512 };

bool vectorUnitAvailable(VectorUnit unit);

// The widest unit available, asked once.
VectorUnit widestVectorUnit();

}  // namespace vsl::chart
