/*
 * Converts between dotted text and the numeric parts, with -1 marking an absent Build or Revision
 * in both directions.
 */
#include "foundation/Version.h"

#include "base/Error.h"
#include "base/Format.h"
#include "foundation/Parsing.h"
#include "foundation/StringUtils.h"

namespace ember::inline foundation {

Version Version::Parse(std::string_view text) {
    const std::vector<std::string> pieces = StringUtils::Split(text, ".");
    const auto part = [&](size_t index) {
        if (index >= pieces.size())
            return -1;
        const int number = TryParseNumber<int>(pieces[index]).value_or(-1);
        // The number of pieces is tested along with each piece present, so "7" and "1.2.3.4.5"
        // both fail at their first part.
        if (number < 0 || pieces.size() < 2 || pieces.size() > 4)
            throw InvalidDataError("'{}' is not a version", text);
        return number;
    };
    return {part(0), part(1), part(2), part(3)};
}

std::string Version::ToString() const {
    // A negative Build hides Revision too: 1, 4, -1, 7 is written as 1.4.
    return Format(Build < 0      ? "{0}.{1}"
                  : Revision < 0 ? "{0}.{1}.{2}"
                                 : "{0}.{1}.{2}.{3}",
                  Major, Minor, Build, Revision);
}

} // namespace ember::inline foundation
