// art_compare LEFT RIGHT: holds every JSON document in folder LEFT against the one of the same
// name in RIGHT (compareArt) and prints what differs and a summary. Exit status 0 when every
// pair is the same art, 1 when any differs, 2 when the folders do not hold the same names.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "art_diff.h"

namespace fs = std::filesystem;
using stormlace::art_compare::ArtDiff;

namespace {

std::set<std::string> jsonNames(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") names.insert(it->path().filename().string());
    }
    return names;
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: art_compare LEFT_FOLDER RIGHT_FOLDER\n";
        return 2;
    }
    const fs::path left(argv[1]), right(argv[2]);
    const std::set<std::string> names = jsonNames(left);
    if (names.empty() || names != jsonNames(right)) {
        std::cerr << "art_compare: " << left << " and " << right
                  << " do not hold the same JSON documents\n";
        return 2;
    }
    size_t identical = 0, different = 0;
    double coordinate = 0, colour = 0;
    for (const std::string& name : names) {
        const ArtDiff diff =
            stormlace::art_compare::compareArt(contents(left / name), contents(right / name));
        identical += diff.sameBytes ? 1 : 0;
        coordinate = std::max(coordinate, diff.largestCoordinate);
        colour = std::max(colour, diff.largestColour);
        if (diff.sameArt()) continue;
        ++different;
        for (const std::string& problem : diff.problems) std::cout << name << problem << '\n';
    }
    std::printf(
        "%zu documents: %zu byte-identical, %zu the same art within tolerance, %zu "
        "different\nlargest difference: %.3g pt in coordinates, %.3g in colours\n",
        names.size(), identical, names.size() - identical - different, different, coordinate,
        colour);
    return different == 0 ? 0 : 1;
}
