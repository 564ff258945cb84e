// A plot test case of known geometry: a small document, the settings it is plotted with, and
// exactly the paths each pen must draw; and the check of a case through plotDocument.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "plot_documents.h"
#include "plot_paths_compare.h"

namespace sl::plot_test {

struct PlotCase {
    const char* name;
    std::function<void(Document&)> build;
    std::function<void(host::PlotSettings&)> settings;
    std::map<std::string, std::vector<Polyline>> pens;  // by pen name, in any order or direction
    int64_t within = 1;  // micrometres: more where Clipper approximates a circle
};

inline void PrintTo(const PlotCase& c, std::ostream* out) { *out << c.name; }

// Plots the case's document and checks that each pen draws exactly the case's paths.
inline void expectPlotDraws(const PlotCase& c) {
    Document document;
    c.build(document);
    host::PlotSettings settings;
    if (c.settings) c.settings(settings);
    const auto plot = host::plotDocument(document, settings);
    ASSERT_TRUE(plot) << plot.error();
    ASSERT_EQ(plot.value().pens.size(), c.pens.size());
    for (const auto& [name, expected] : c.pens) {
        const auto got = canonical(pathsOf(plot.value(), name));
        EXPECT_TRUE(near(got, canonical(expected), c.within))
            << name << ": got " << show(got) << "\nexpected " << show(canonical(expected));
    }
}

}  // namespace sl::plot_test
