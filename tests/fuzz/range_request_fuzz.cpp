// The setup screen's begin and end texts: any pair is a request or a refusal with its
// message, never both.
#include <cstdlib>

#include "chart/loading/range_request.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vsl::fuzz::FuzzInput input(data, size);
    const std::string_view begin = input.line();
    const std::string_view end = input.line();
    const vsl::chart::RangeRequestRead read = vsl::chart::readRangeRequest(begin, end);
    if (read.request.has_value() == !read.refusal.empty()) std::abort();
    return 0;
}
