// The parabolic stop rounds each day's step to hundredths: whole = roundeven(step x 100),
// then whole / 100, a division on the chain that carries each day's stop to the next.
// Whether a faster form of that division gives the same float for every value it can be
// given, checked over all of them: every whole float from 0 to the largest (every float
// from 2^23 up is whole); the negatives round as their mirror images.
//
//   whole x 0.01f           the one multiplication a float can do: differs for many
//   whole x 0.01 in double  rounded once to float: the same for every one, but its two
//                           conversions take as long on the chain as the division
//
// So the kernel keeps the division. Built with optimisation and without the sanitizers
// whatever the build type: two billion values would take minutes in the Debug build.
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct Forms {
    std::uint64_t wholeValues = 0;
    std::uint64_t productDiffers = 0;
    std::uint64_t doubleDiffers = 0;
    float firstProductDiffering = 0;
};

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatOf(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void compare(float whole, Forms& forms) {
    const std::uint32_t quotient = bitsOf(whole / 100.0f);
    const std::uint32_t product = bitsOf(whole * 0.01f);
    const std::uint32_t viaDouble = bitsOf(static_cast<float>(static_cast<double>(whole) * 0.01));
    ++forms.wholeValues;
    if (product != quotient && forms.productDiffers++ == 0) forms.firstProductDiffering = whole;
    if (viaDouble != quotient) ++forms.doubleDiffers;
}

}  // namespace

int main() {
    constexpr std::uint32_t kWholeFrom = 0x4B000000u;  // 2^23
    constexpr std::uint32_t kLargest = 0x7F7FFFFFu;    // the largest finite float
    Forms forms;
    for (std::uint32_t k = 0; k < (1u << 23); ++k) compare(static_cast<float>(k), forms);
    for (std::uint32_t bits = kWholeFrom; bits <= kLargest; ++bits) compare(floatOf(bits), forms);

    std::printf("whole floats: %llu\n", static_cast<unsigned long long>(forms.wholeValues));
    std::printf("whole x 0.01f differs from whole / 100 for %llu, first at %g\n",
                static_cast<unsigned long long>(forms.productDiffers),
                static_cast<double>(forms.firstProductDiffering));
    std::printf("whole x 0.01 in double differs for %llu\n", static_cast<unsigned long long>(forms.doubleDiffers));
    const bool expected = forms.wholeValues == (1u << 23) + (std::uint64_t{kLargest} - kWholeFrom + 1) &&
                          forms.productDiffers > 0 && forms.firstProductDiffering == 5.0f && forms.doubleDiffers == 0;
    if (!expected) std::printf("FAILED: the forms of the division no longer behave as the parabolic kernel assumes\n");
    return expected ? 0 : 1;
}
