// Compares two of the tool's JSON documents as art: the same objects in the same order with
// the same structure, strings and flags, and numbers that agree within a tolerance (colours,
// opacity included, more tightly than coordinates and widths). Used to hold the Windows
// build's art against the Linux build's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stormlace::art_compare {

struct Tolerance {
    double coordinate = 0.01;  // points: coordinates, widths, sizes, page
    double colour = 1e-5;      // colour components and opacity
};

struct ArtDiff {
    bool sameBytes = false;
    double largestCoordinate = 0;  // largest difference seen, within tolerance or not
    double largestColour = 0;
    std::vector<std::string> problems;  // "/art/3/segments/0/1: 12.5 vs 12.6"; empty = same art

    bool sameArt() const { return problems.empty(); }
};

ArtDiff compareArt(std::string_view left, std::string_view right, Tolerance tolerance = {});

}  // namespace stormlace::art_compare
