// A name for one case of a value-parameterized suite made from the case's own text, for the
// suites whose cases are best known by what they type (a page size, an assignment).
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace stormlace::test {

// `text` with its letters and digits kept and each run of anything else made one '_':
// GoogleTest takes only letters, digits and '_' in a case's name.
inline std::string caseNameFrom(std::string_view text) {
    std::string name;
    for (const char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch)) != 0)
            name += ch;
        else if (name.empty() || name.back() != '_')
            name += '_';
    }
    return name;
}

}  // namespace stormlace::test
