/*
 * Finds the scan code of Alt with a letter of either case through a table indexed by alphabet
 * position.
 */
#include "shared/services/keys.h"

#include <array>

namespace vsl {

ScanCode altLetterScan(char letter) {
    // The scan codes follow the keyboard's rows, not the alphabet.
    static constexpr std::array<ScanCode, 26> kByLetter = {
        ScanCode::AltA, ScanCode::AltB, ScanCode::AltC, ScanCode::AltD, ScanCode::AltE,
        ScanCode::AltF, ScanCode::AltG, ScanCode::AltH, ScanCode::AltI, ScanCode::AltJ,
        ScanCode::AltK, ScanCode::AltL, ScanCode::AltM, ScanCode::AltN, ScanCode::AltO,
        ScanCode::AltP, ScanCode::AltQ, ScanCode::AltR, ScanCode::AltS, ScanCode::AltT,
        ScanCode::AltU, ScanCode::AltV, ScanCode::AltW, ScanCode::AltX, ScanCode::AltY,
        ScanCode::AltZ};
    // Folding to upper case first lets one range check and one table serve both cases.
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return ScanCode::None;
    // The check above keeps the index within 0 to 25: 'c' becomes 'C', index 2, AltC.
    return kByLetter[static_cast<std::size_t>(letter - 'A')];
}

}  // namespace vsl
