// Before the walk reads a parsed SVG tree, its styling is brought into the one form the walk's
// grammars read: the rules of the file's <style> sheets (simple selectors, wherever the
// sheets stand) and each element's style attribute are written onto the element's
// presentation attributes in CSS's order (presentation attribute, then sheet rules by
// specificity and order, then the style attribute, then !important), and the style attribute
// is removed. Values are then read as browsers read them: blanks around them dropped, "10."
// taken as 10, opacities in percent, every CSS colour (hsl(), rgba(), #rgba, decimals in
// rgb(), any case) rewritten as #rrggbb with its alpha kept apart. A paint that still cannot
// be read, or an empty value, is removed with a warning naming the element and its line, as
// SVG's error handling drops the declaration. Markers, and sheet rules it does not apply,
// are warned about.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct _xmlNode;

namespace sl::host {

enum class SvgColourProperty { Fill, Stroke, Colour };

struct SvgPresentation {
    std::vector<std::string> warnings;  // "FILE:LINE: ..." each
    // The alpha of colours below 1 (rgba(), #rrggbbaa, transparent), by element and property.
    std::map<std::pair<const _xmlNode*, SvgColourProperty>, double> alphas;

    double alphaOf(const _xmlNode* node, SvgColourProperty property) const {
        const auto found = alphas.find({node, property});
        return found == alphas.end() ? 1.0 : found->second;
    }
};

// `root` is the document's <svg>, in the SVG namespace; `source` names the file in messages.
SvgPresentation prepareSvgPresentation(_xmlNode* root, const std::string& source);

}  // namespace sl::host
