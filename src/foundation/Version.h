#pragma once

#include "base/Describe.h"

#include <compare>
#include <string>
#include <string_view>

namespace ember::inline foundation {

// A version of two to four numbers. A missing part is -1, so 1.2 comes before 1.2.0.
struct Version {
    int Major = 0;
    int Minor = 0;
    int Build = -1;
    int Revision = -1;
    DESCRIBE(Version, void, SavedAs("_Major", Major), SavedAs("_Minor", Minor), SavedAs("_Build", Build),
             SavedAs("_Revision", Revision));

    // Throws unless the text is two to four non-negative numbers joined by dots.
    static Version Parse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;
};

inline std::string format_as(const Version& version) {
    return version.ToString();
}

} // namespace ember::inline foundation
