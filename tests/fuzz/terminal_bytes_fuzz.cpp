// The terminal's byte-to-key parser: any bytes, split anywhere, with escape timeouts
// between the pieces, give keys and never leave a sequence pending after a timeout.
#include <cstdlib>
#include <vector>

#include "frontends/terminal/terminal_input.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vsl::fuzz::FuzzInput input(data, size);
    const std::size_t piece = input.byte() % 16 + 1;
    const std::string_view bytes = input.rest();
    vsl::TerminalInputParser parser;
    std::vector<vsl::TerminalInput> out;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        parser.feed(bytes.substr(at, piece), out);
        if ((at / piece) % 3 == 2) parser.timeout(out);
    }
    parser.timeout(out);
    if (parser.pending()) std::abort();
    return 0;
}
