/*
 * Assigns each colour of the drawing to a pen layer and remembers the answer under the colour's
 * 8-bit sRGB value. With a map the layers are made up front and colours are matched to the nearest
 * ink; without one, a layer is added when a new colour turns up. The caller fills the layers'
 * paths through the index it gets from penFor and collects them at the end with takeLayers.
 */
#include "plot/pens.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/srgb.h"

namespace sl::host {

namespace {

uint32_t packed(const Srgb& c) {
    return static_cast<uint32_t>(toByte(c.r)) << 16 | static_cast<uint32_t>(toByte(c.g)) << 8 |
           static_cast<uint32_t>(toByte(c.b));
}

Srgb fromPacked(uint32_t rgb) {
    return Srgb{static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f};
}

// Each channel is made linear, converted to XYZ relative to the white point, then to L, a, b.
// White gives f(y) = 1 and L = 116 - 16 = 100; black gives f = 16/116 and L = 0.
std::array<double, 3> lab(const Srgb& c) {
    auto linear = [](float channel) {
        const double v = std::clamp(static_cast<double>(channel), 0.0, 1.0);
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Exact equality over all four values, whatever the kind, so records that merely look the same on
// screen do not match here.
bool sameRecord(const SLColour& a, const SLColour& b) {
    if (a.kind != b.kind || a.reference != b.reference) return false;
    for (int i = 0; i < 4; ++i)
        if (a.values[i] != b.values[i]) return false;
    return true;
}

bool namesNoPen(const std::string& name) { return name == "[None]" || name == "[Registration]"; }

}  // namespace

double labDistance(const Srgb& a, const Srgb& b) {
    const auto p = lab(a), q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// Both arguments are kept as references and must outlive the chooser.
PenChooser::PenChooser(const std::vector<Swatch>& swatches, const std::vector<PenMapEntry>& map)
    : swatches_(swatches), map_(map) {
    // A map's pens exist from the start, in number order, one layer per number.
    std::vector<const PenMapEntry*> sorted;
    for (const PenMapEntry& entry : map_) sorted.push_back(&entry);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PenMapEntry* a, const PenMapEntry* b) { return a->number < b->number; });
    for (const PenMapEntry* entry : sorted) {
        // The stable sort keeps the map's order among equal numbers, so the first entry gives the
        // layer its name and colour. Later ones still take part in matching, since penFor goes
        // through map_ itself.
        if (!layers_.empty() && layers_.back().number == entry->number) continue;
        layers_.push_back(PenLayer{entry->number, entry->name, entry->colour, {}});
    }
}

size_t PenChooser::penFor(const SLColour& colour) {
    const uint32_t key = packed(toSrgb(colour));
    if (auto it = byColour_.find(key); it != byColour_.end()) return it->second;
    // Rebuilt from the rounded key, so colours that share a key get the same match whichever comes
    // first.
    const Srgb shown = fromPacked(key);
    size_t layer = 0;
    if (!map_.empty()) {
        double best = 0.0;
        int bestNumber = 0;
        bool found = false;
        for (const PenMapEntry& entry : map_) {
            const double d = labDistance(shown, entry.colour);
            if (!found || d < best || (d == best && entry.number < bestNumber)) {
                best = d;
                bestNumber = entry.number;
                found = true;
            }
        }
        // Turns the pen number into a layer index; the constructor made a layer for each number in
        // the map.
        for (size_t i = 0; i < layers_.size(); ++i) {
            if (layers_[i].number == bestNumber) layer = i;
        }
    } else {
        // The swatch of this very colour record, else the first that looks the same.
        std::string name = hexColour(shown);
        const Swatch* same = nullptr;
        const Swatch* alike = nullptr;
        for (const Swatch& swatch : swatches_) {
            if (namesNoPen(swatch.name) || swatch.colour.kind == SL_COLOUR_NONE) continue;
            if (same == nullptr && sameRecord(swatch.colour, colour)) same = &swatch;
            if (alike == nullptr && packed(toSrgb(swatch.colour)) == key) alike = &swatch;
        }
        if (same != nullptr) {
            name = same->name;
        } else if (alike != nullptr) {
            name = alike->name;
        }
        // Growing the vector can move the layers, so callers should hold the index rather than a
        // reference.
        layers_.push_back(PenLayer{static_cast<int>(layers_.size()) + 1, name, shown, {}});
        layer = layers_.size() - 1;
    }
    byColour_.emplace(key, layer);
    return layer;
}

// Call this last: it empties the chooser, so earlier indices lose their meaning, and a map's
// layers are made only in the constructor. Pens left out do not renumber the rest: if 2 of 1, 2, 3
// is unused, 1 and 3 remain.
std::vector<PenLayer> PenChooser::takeLayers() {
    std::vector<PenLayer> kept;
    for (PenLayer& layer : layers_) {
        if (!layer.paths.empty()) kept.push_back(std::move(layer));
    }
    layers_.clear();
    byColour_.clear();
    return kept;
}

}  // namespace sl::host
