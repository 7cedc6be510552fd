// Big numbers from text, as content and remote settings write them, and back to text in every notation the screens
// use. The first line is the number and the second, if any, a format of the input's own. Bad text must be refused
// with the number's own error; a number that was read must print in every notation, bar fixed notation of a
// number with more digits than memory holds.
#include "FuzzEngine.h"

#include "base/Error.h"
#include "foundation/BigDouble.h"
#include "foundation/StringUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace ember::fuzz {
namespace {

std::optional<BigDouble> Parse(std::string_view text) {
    try {
        return BigDouble::Parse(text);
    } catch (const Error&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "A number was refused with something other than the number's error: %s\n", error.what());
        std::abort();
    }
}

void Print(BigDouble value, std::string_view format) {
    try {
        value.ToString(format);
    } catch (const ArgumentError&) {
    }
}

} // namespace
} // namespace ember::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const auto value = fuzz::Parse(input.substr(0, lineEnd));
    if (!value)
        return 0;
    for (const std::string_view format : {"", "A", "E", "E0", "E3", "G", "G3", "R"})
        value->ToString(format);
    // Fixed notation refuses a number with too many digits to write.
    for (const std::string_view format : {"F0", "F2"})
        fuzz::Print(*value, format);
    if (lineEnd != input.npos)
        fuzz::Print(*value, input.substr(lineEnd + 1));
    StringExtensions::ToCounterView(static_cast<int32_t>(*value));
    return 0;
}
