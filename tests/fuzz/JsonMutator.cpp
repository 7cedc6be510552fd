// Changes of a JSON input that keep it JSON, for the fuzzers whose inputs are saves and content. Mutating bytes alone
// breaks the syntax almost every time, so the reading code behind the parser would be reached only rarely. A value
// is picked at random and changed: a number pushed to an edge, a text mutated, a kind swapped, an element removed or
// repeated, or another value of the document copied in. Input that is not JSON is left to libFuzzer's own mutations.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t DeepestVisited = 64;

std::vector<Json*> AllValues(Json& root) {
    std::vector<Json*> values;
    std::vector<std::pair<Json*, size_t>> stack{{&root, 0}};
    while (!stack.empty()) {
        const auto [value, depth] = stack.back();
        stack.pop_back();
        values.push_back(value);
        if (depth < DeepestVisited && value->is_structured()) {
            for (Json& child : *value)
                stack.emplace_back(&child, depth + 1);
        }
    }
    return values;
}

Json EdgeNumber(std::minstd_rand& random) {
    switch (random() % 13) {
    case 0: return 0;
    case 1: return -1;
    case 2: return std::numeric_limits<int64_t>::max();
    case 3: return std::numeric_limits<int64_t>::min();
    case 4: return std::numeric_limits<int32_t>::max();
    case 5: return 1e300;
    case 6: return -0.5;
    case 7: return std::numeric_limits<uint64_t>::max();
    case 8: return std::numeric_limits<int64_t>::min() + 1;
    case 9: return std::numeric_limits<int32_t>::min();
    case 10: return int64_t{std::numeric_limits<int32_t>::min()} - 1;
    // Just short of the largest, so that a sum with a small count or index goes past it.
    case 11: return std::numeric_limits<int32_t>::max() - 47;
    default: return static_cast<int64_t>(random() % 2000) - 1000;
    }
}

Json OtherKind(std::minstd_rand& random) {
    switch (random() % 6) {
    case 0: return nullptr;
    case 1: return true;
    case 2: return Json::array();
    case 3: return Json::object();
    case 4: return "";
    default: return EdgeNumber(random);
    }
}

void MutateText(std::string& text, std::minstd_rand& random) {
    const size_t size = text.size();
    text.resize(size + 16 + random() % 16);
    text.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(text.data()), size, text.size()));
}

void Mutate(Json& document, std::minstd_rand& random) {
    const std::vector<Json*> values = AllValues(document);
    Json& value = *values[random() % values.size()];
    switch (random() % 7) {
    case 0:
        // Wraps round, as the step from one edge to the other is worth a try too.
        value = value.is_number_integer() ? Json(static_cast<int64_t>(value.get<uint64_t>() + random() % 7 - 3))
                                          : EdgeNumber(random);
        break;
    case 1: value = EdgeNumber(random); break;
    case 2:
        if (value.is_string())
            MutateText(value.get_ref<std::string&>(), random);
        else
            value = OtherKind(random);
        break;
    case 3: value = OtherKind(random); break;
    case 4:
        if (value.is_array() && !value.empty())
            value.erase(random() % value.size());
        else if (value.is_object() && !value.empty())
            value.erase(std::next(value.begin(), static_cast<std::ptrdiff_t>(random() % value.size())));
        break;
    case 5:
        if (value.is_array() && !value.empty())
            value.push_back(Json(value[random() % value.size()]));
        break;
    default: value = Json(*values[random() % values.size()]); break;
    }
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand random(seed);
    Json document = Json::parse(data, data + size, nullptr, false);
    if (document.is_discarded() || random() % 4 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    Mutate(document, random);
    const std::string text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
