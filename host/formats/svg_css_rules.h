// The CSS the SVG reader applies: declaration lists ("fill: red; stroke-width: 1e-3", as in a
// style attribute) and style sheets (the text of <style> elements) of rules whose selectors
// are simple: an element name, classes and an id ("rect", ".a", "#b", "path.a.b", "*"), in
// comma-separated lists. Rules of other selectors (combinators, attributes, pseudo-classes)
// and at-rules are counted, not kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sl::host {

struct CssDeclaration {
    std::string property;  // lower case
    std::string value;     // without surrounding blanks or "!important"
    bool important = false;
};

struct CssSelector {
    std::string type;  // empty: any element
    std::vector<std::string> classes;
    std::string id;  // empty: any
    // CSS specificity: ids, then classes, then element names.
    int specificity() const {
        return (id.empty() ? 0 : 10000) + static_cast<int>(classes.size()) * 100 +
               (type.empty() ? 0 : 1);
    }
};

struct CssRule {
    CssSelector selector;
    std::vector<CssDeclaration> declarations;
};

struct CssSheet {
    std::vector<CssRule> rules;     // one per selector of a list, in the sheet's order
    size_t leftOutRules = 0;        // selectors that are not simple, and at-rules
    std::string firstLeftOut;       // the first of them, for messages
};

std::vector<CssDeclaration> parseCssDeclarations(std::string_view text);
CssSheet parseCssSheet(std::string_view text);

}  // namespace sl::host
