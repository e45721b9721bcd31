/*
 * Asks the shared CPU feature queries which vector units the processor can run and settles on the
 * widest, trying AVX-512, then AVX2, then the baseline.
 */
#include "chart/studies/vector_unit.h"

#include "shared/cpu_features.h"

namespace vsl::chart {

bool vectorUnitAvailable(VectorUnit unit) {
    switch (unit) {
        case VectorUnit::Baseline: return true;
        case VectorUnit::Avx2: return avx2Available();
        // Both are required, so that a kernel may fall back to its AVX2 variant under this unit.
        case VectorUnit::Avx512: return avx512Available() && avx2Available();
    }
    return false;
}

VectorUnit widestVectorUnit() {
    static const VectorUnit widest = vectorUnitAvailable(VectorUnit::Avx512) ? VectorUnit::Avx512
                                     : vectorUnitAvailable(VectorUnit::Avx2) ? VectorUnit::Avx2
                                                                             : VectorUnit::Baseline;
    return widest;
}

}  // namespace vsl::chart
