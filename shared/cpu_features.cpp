#include "shared/cpu_features.h"

// The C library's header is C with GCC's leniences (_Bool in C++); clang builds, the fuzz
// targets, ask the compiler's check instead.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__clang__)
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define VSL_FEATURES_FROM_LIBC 1
#endif
#endif

namespace vsl {

bool avx2Available() {
#if defined(VSL_FEATURES_FROM_LIBC)
    return CPU_FEATURE_ACTIVE(AVX2);
#elif defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool avx512Available() {
#if defined(VSL_FEATURES_FROM_LIBC)
    return CPU_FEATURE_ACTIVE(AVX512F);
#elif defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx512f");
#else
    return false;
#endif
}

}  // namespace vsl
