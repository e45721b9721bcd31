// The vector units a kernel with a wider variant can run on: the baseline every processor
// of the architecture has, and AVX2 where the processor offers it. A kernel gives the same
// bits on either; its plain entry point uses the widest the processor has.
#pragma once

namespace vsl::chart {

enum class VectorUnit { Baseline, Avx2 };

bool vectorUnitAvailable(VectorUnit unit);

// The widest unit available, asked once.
VectorUnit widestVectorUnit();

}  // namespace vsl::chart
