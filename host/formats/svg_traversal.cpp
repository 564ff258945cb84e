// SVG++ drives this walk: it parses every attribute we list, resolves units and percentages
// through each element's length factory, turns viewBoxes into transforms, basic shapes into
// path commands and arcs and quadratic curves into cubic Beziers, and calls the contexts below
// with the results. The contexts keep the inherited paint properties the way CSS inherits
// them (a child starts from a copy of its parent's) and build the art on the way out of each
// element, once all its attributes are known.
#include "formats/svg_grammars.h"

// SVG++'s arc-to-Bezier iterator leaves its control points unset for an arc of no pieces and
// never reads them then; GCC cannot see that through the inlined loop.
// Arcs reach the shape context as arcs (ArcsKept below) so that their numbers are checked
// before SVG++ converts them: its conversion loops on a NaN angle.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "formats/svg_traversal.h"

#include <libxml/tree.h>

#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>
#include <svgpp/utility/arc_endpoint_to_center.hpp>
#include <svgpp/utility/arc_to_bezier.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <exception>
#include <limits>
#include <numbers>
#include <optional>
#include <type_traits>

#include "formats/svg_path_builder.h"
#include "formats/svg_presentation.h"

namespace sl::host {

namespace {

namespace tag = svgpp::tag;

// What the walk throws for a fault of the file; `element` is filled in by the traversal as the
// fault passes the element being read (see ErrorPolicy::add_element_info).
struct ReadFault {
    std::string message;
    const xmlNode* element = nullptr;
};

// The page when the file gives no size at all: the tool's default page, in CSS pixels.
constexpr double kDefaultPageWidthPx = 612.0 / 0.75;
constexpr double kDefaultPageHeightPx = 792.0 / 0.75;
constexpr double kPointsPerPixel = 0.75;  // CSS: 96 pixels to the inch, 72 points
constexpr double kMaxPagePoints = 1e6;    // as --page allows
constexpr size_t kMaxAnchors = 32000;     // what one path of the document may hold

std::string elementName(const xmlNode* node) {
    return node != nullptr && node->name != nullptr
               ? "<" + std::string(reinterpret_cast<const char*>(node->name)) + ">"
               : std::string("<svg>");
}

template <class Range>
std::string text(const Range& range) {
    return std::string(boost::begin(range), boost::end(range));
}

// A value quoted in a message, cut short when long (path data can run to megabytes).
template <class Range>
std::string quoted(const Range& range) {
    std::string value = text(range);
    if (value.size() > 40) value = value.substr(0, 40) + "...";
    return "\"" + value + "\"";
}

// A value that cannot be read is left out with a warning, as SVG's error handling drops it
// (path data is drawn up to the fault, as browsers draw it); what SVG++ calls an unknown or
// misplaced element and unknown attributes (editors write plenty of their own) are skipped:
// the reader's element survey has already warned about what it leaves out.
class ElementContext;

struct ErrorPolicy {
    using context_type = ElementContext;  // every context derives from it
    using intercepted_exception_type = ReadFault;

    template <class... Args>
    static bool unknown_element(const Args&...) {
        return true;
    }
    template <class Context, class Element>
    static bool unexpected_element(const Context&, const Element&) {
        return true;
    }
    template <class... Args>
    static bool unknown_attribute(const Args&...) {
        return true;
    }
    template <class Context, class Source>
    static bool unexpected_attribute(const Context&, svgpp::detail::attribute_id, Source) {
        return true;
    }
    template <class Context, class AttributeTag>
    static bool required_attribute_not_found(const Context& context, AttributeTag) {
        context.warnAtElement(std::string("the attribute '") +
                              svgpp::attribute_name<char>::get<AttributeTag>() +
                              "' is missing; the element is not drawn");
        return true;
    }
    template <class Context, class AttributeTag, class Value>
    static bool parse_failed(const Context& context, AttributeTag, const Value& value) {
        context.warnAtElement(std::string("the value ") + quoted(value) + " of '" +
                              svgpp::attribute_name<char>::get<AttributeTag>() +
                              "' cannot be read; the property is left out");
        return true;
    }
    template <class Context, class AttributeTag>
    static bool negative_value(const Context& context, AttributeTag) {
        context.warnAtElement(std::string("'") + svgpp::attribute_name<char>::get<AttributeTag>() +
                              "' must not be negative; the property is left out");
        return true;
    }
    template <class Element>
    static bool add_element_info(ReadFault& fault, const Element& element) {
        if (fault.element == nullptr) fault.element = element;
        throw;
    }
};

// Elements with display="none" are read (their attributes) but nothing inside them is.
struct TraversalControl {
    template <class Context>
    static bool proceed_to_element_content(Context& context) {
        return context.displayed();
    }
    template <class Context>
    static bool proceed_to_next_child(Context&) {
        return true;
    }
    template <class Context, class Element>
    static bool process_child(Context&, Element&) {
        return true;
    }
};

struct Paint {
    enum class Kind { None, Rgb, CurrentColour };
    Kind kind = Kind::None;
    int rgb = 0;         // 0xRRGGBB
    double alpha = 1.0;  // the colour's own (rgba(), #rrggbbaa)
};

// The properties a child element inherits from its parent (CSS inheritance), in user units.
struct InheritedStyle {
    Paint fill{Paint::Kind::Rgb, 0};  // black
    Paint stroke{};                   // none
    int colour = 0;                    // what currentColor paints with
    double colourAlpha = 1.0;
    double fillOpacity = 1.0;
    double strokeOpacity = 1.0;
    double strokeWidth = 1.0;
    int32_t cap = SL_CAP_BUTT;
    int32_t join = SL_JOIN_MITER;
    double miterLimit = 4.0;
    std::vector<double> dashes;  // empty: solid
    double dashOffset = 0.0;
    bool evenOdd = false;
    bool visible = true;
    bool selected = false;  // inside an object the caller asked to select
};

SLColour srgbColour(int rgb) {
    auto channel = [rgb](int shift) { return static_cast<SLReal>((rgb >> shift) & 0xff) / 255.0f; };
    return SLColour{SL_COLOUR_RGB, {channel(16), channel(8), channel(0), 0.0f}, 0};
}

// State of one walk, shared by all its contexts.
struct Walk {
    const std::string& source;
    const SvgPresentation& presentation;
    const std::set<std::string>& selectIds;
    std::set<std::string> selectedIds;
    std::vector<std::string> warnings;
    std::set<std::string> warned;
    std::optional<PageSize> page;

    // Once per kind of message, at the first element it concerns.
    void warn(const xmlNode* node, const std::string& message) {
        if (warned.insert(message).second)
            warnings.push_back(svgLineOf(source, node) + ": " + message);
    }
};

template <class T>
concept PaintAttribute =
    std::same_as<T, tag::attribute::fill> || std::same_as<T, tag::attribute::stroke>;

template <class T>
concept EffectAttribute = std::same_as<T, tag::attribute::filter> ||
    std::same_as<T, tag::attribute::clip_path> || std::same_as<T, tag::attribute::mask>;

// What every element's context knows: its transform into artwork coordinates, its inherited
// style, its own opacity, display and id, and its length factory (units and percentages).
class ElementContext {
public:
    using length_factory_type = SvgLengthFactory;

    // The root <svg>. Percentages of its size refer to `reference` (CSS pixels).
    ElementContext(Walk& walk, const xmlNode* node, double referenceWidth, double referenceHeight)
        : walk_(walk), node_(node), root_(true) {
        length_.set_viewport_size(referenceWidth, referenceHeight);
        setFontCoefficients();
    }

    ElementContext(const ElementContext& parent, const xmlNode* node)
        : walk_(parent.walk_),
          node_(node),
          toArtwork_(parent.toArtwork_),
          style_(parent.style_),
          length_(parent.length_) {}

    bool displayed() const { return displayed_; }
    void warnAtElement(const std::string& message) const {
        walk_.warn(node_, elementName(node_) + ": " + message);
    }
    const length_factory_type& length_factory() const { return length_; }

    // ---- transforms and viewports ------------------------------------------------------
    void transform_matrix(const boost::array<double, 6>& m) {
        toArtwork_ = toArtwork_ * Affine{m[0], m[1], m[2], m[3], m[4], m[5]};
    }
    void transform_translate(double tx, double ty) {
        toArtwork_ = toArtwork_ * Affine{1.0, 0.0, 0.0, 1.0, tx, ty};
    }
    void transform_scale(double sx, double sy) {
        toArtwork_ = toArtwork_ * Affine{sx, 0.0, 0.0, sy, 0.0, 0.0};
    }
    void set_viewport(double, double, double width, double height) {
        length_.set_viewport_size(width, height);
        if (root_) setPage(width, height);
    }
    void set_viewbox_size(double width, double height) { length_.set_viewport_size(width, height); }
    void disable_rendering() {
        if (root_) throw ReadFault{"the page width and height must be above 0"};
        displayed_ = false;
    }

    // ---- paint ---------------------------------------------------------------------------
    template <PaintAttribute T>
    void set(T which, tag::value::none) {
        paint(which) = Paint{};
    }
    template <PaintAttribute T>
    void set(T which, tag::value::currentColor) {
        paint(which) = Paint{Paint::Kind::CurrentColour, 0, 1.0};
    }
    template <PaintAttribute T>
    void set(T which, int rgb, tag::skip_icc_color = tag::skip_icc_color()) {
        paint(which) = Paint{Paint::Kind::Rgb, rgb, walk_.presentation.alphaOf(node_, property(which))};
    }
    // Paint servers (gradients, patterns): the fallback colour when there is one, else none.
    template <PaintAttribute T, class Iri>
    void set(T which, const Iri&) {
        paintServer(which, tag::value::none());
    }
    template <PaintAttribute T, class Iri>
    void set(T which, tag::iri_fragment, const Iri&) {
        paintServer(which, tag::value::none());
    }
    template <PaintAttribute T, class Iri, class Fallback>
    void set(T which, const Iri&, Fallback fallback) {
        paintServer(which, fallback);
    }
    template <PaintAttribute T, class Iri, class Fallback>
    void set(T which, tag::iri_fragment, const Iri&, Fallback fallback) {
        paintServer(which, fallback);
    }
    template <PaintAttribute T, class Iri>
    void set(T which, const Iri&, int rgb, tag::skip_icc_color) {
        paintServer(which, rgb);
    }
    template <PaintAttribute T, class Iri>
    void set(T which, tag::iri_fragment, const Iri&, int rgb, tag::skip_icc_color) {
        paintServer(which, rgb);
    }
    void set(tag::attribute::color, int rgb, tag::skip_icc_color = tag::skip_icc_color()) {
        style_.colour = rgb;
        style_.colourAlpha = walk_.presentation.alphaOf(node_, SvgColourProperty::Colour);
    }

    // ---- opacity and stroke ----------------------------------------------------------------
    void set(tag::attribute::opacity, double value) { opacity_ = unit(value); }
    void set(tag::attribute::fill_opacity, double value) { style_.fillOpacity = unit(value); }
    void set(tag::attribute::stroke_opacity, double value) { style_.strokeOpacity = unit(value); }
    void set(tag::attribute::stroke_width, double value) {
        if (value < 0.0)
            return warnAtElement("'stroke-width' must not be negative; the property is left out");
        style_.strokeWidth = value;
    }
    void set(tag::attribute::stroke_linecap, tag::value::butt) { style_.cap = SL_CAP_BUTT; }
    void set(tag::attribute::stroke_linecap, tag::value::round) { style_.cap = SL_CAP_ROUND; }
    void set(tag::attribute::stroke_linecap, tag::value::square) { style_.cap = SL_CAP_SQUARE; }
    void set(tag::attribute::stroke_linejoin, tag::value::miter) { style_.join = SL_JOIN_MITER; }
    void set(tag::attribute::stroke_linejoin, tag::value::round) { style_.join = SL_JOIN_ROUND; }
    void set(tag::attribute::stroke_linejoin, tag::value::bevel) { style_.join = SL_JOIN_BEVEL; }
    void set(tag::attribute::stroke_miterlimit, double value) {
        style_.miterLimit = std::max(1.0, value);  // below 1 is no limit a renderer takes
    }
    void set(tag::attribute::stroke_dasharray, tag::value::none) { style_.dashes.clear(); }
    template <class Range>
    void set(tag::attribute::stroke_dasharray, const Range& lengths) {
        std::vector<double> dashes(boost::begin(lengths), boost::end(lengths));
        double total = 0.0;
        for (double dash : dashes) {
            if (dash < 0.0)
                return warnAtElement(
                    "'stroke-dasharray' must not hold negative lengths; the property is left out");
            total += dash;
        }
        if (total == 0.0) dashes.clear();  // all zero: solid
        // An odd list repeats to an even one.
        if (dashes.size() % 2 == 1) dashes.insert(dashes.end(), dashes.begin(), dashes.end());
        style_.dashes = std::move(dashes);
    }
    void set(tag::attribute::stroke_dashoffset, double value) { style_.dashOffset = value; }
    void set(tag::attribute::fill_rule, tag::value::nonzero) { style_.evenOdd = false; }
    void set(tag::attribute::fill_rule, tag::value::evenodd) { style_.evenOdd = true; }

    // ---- what is drawn -----------------------------------------------------------------------
    void set(tag::attribute::display, tag::value::none) { displayed_ = false; }
    void set(tag::attribute::display, tag::value::inherit) {}  // the parent is displayed
    template <class Value>
    void set(tag::attribute::display, Value) {
        displayed_ = true;
    }
    void set(tag::attribute::visibility, tag::value::visible) { style_.visible = true; }
    void set(tag::attribute::visibility, tag::value::inherit) {}
    template <class Value>
    void set(tag::attribute::visibility, Value) {
        style_.visible = false;  // hidden, collapse
    }
    template <EffectAttribute T>
    void set(T, tag::value::none) {}
    template <EffectAttribute T, class... Args>
    void set(T, const Args&...) {
        walk_.warn(node_,
                   "filters, clipping paths and masks are not supported; the art is read "
                   "without them");
    }
    template <class Range>
    void set(tag::attribute::id, const Range& range) {
        id_ = text(range);
        if (walk_.selectIds.count(id_) > 0) style_.selected = true;
    }

    // "inherit" keeps what the parent gave, which the context starts from anyway.
    template <class AttributeTag>
    void set(AttributeTag, tag::value::inherit) {}

protected:
    // Marks the object just appended to `out` as this element's: its opacity, the selection
    // (with everything inside it) and the id that found it.
    void finishObject(ArtData& object, SLReal opacity) {
        object.node.opacity = opacity;
        if (style_.selected) {
            markSelected(object);
            if (walk_.selectIds.count(id_) > 0) walk_.selectedIds.insert(id_);
        }
    }

    SLPathStyle pathStyle() const {
        const double scale = toArtwork_.lengthScale();
        SLPathStyle style = defaultPathStyle();
        style.fillPaint = style_.fill.kind != Paint::Kind::None;
        style.fill.colour = colourOf(style_.fill);
        style.strokePaint = style_.stroke.kind != Paint::Kind::None;
        style.stroke.colour = colourOf(style_.stroke);
        style.stroke.width = real(style_.strokeWidth * scale);
        style.stroke.cap = style_.cap;
        style.stroke.join = style_.join;
        style.stroke.miterLimit = real(style_.miterLimit);
        if (style_.dashes.size() > SL_DASH_MAX) {
            walk_.warn(node_, "dash patterns of more than " + std::to_string(SL_DASH_MAX) +
                                  " lengths are cut to their first " + std::to_string(SL_DASH_MAX));
        }
        const size_t dashes = std::min<size_t>(style_.dashes.size(), SL_DASH_MAX);
        style.stroke.dash.count = static_cast<int32_t>(dashes);
        for (size_t i = 0; i < dashes; ++i)
            style.stroke.dash.array[i] = real(style_.dashes[i] * scale);
        style.stroke.dash.offset = dashes > 0 ? real(style_.dashOffset * scale) : 0.0f;
        style.evenOdd = style_.evenOdd ? 1 : 0;
        return style;
    }

    // A stroke length as the document holds it, a 32-bit float.
    SLReal real(double value) const {
        if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<SLReal>::max())))
            throw ReadFault{"a stroke length lies beyond the range the document holds", node_};
        return static_cast<SLReal>(value);
    }

    // SVG strokes in the element's user space: under a transform that stretches unevenly or
    // skews, the pen is drawn through the transform's linear part (scaled to keep the
    // average width, which the style holds); identity when the transform keeps shapes.
    std::array<double, 4> strokeSpace() const {
        const Affine& m = toArtwork_;
        const double scale = m.lengthScale();
        const double tolerance = 1e-9 * (std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) +
                                         std::fabs(m.d));
        const bool rotation = std::fabs(m.a - m.d) <= tolerance && std::fabs(m.b + m.c) <= tolerance;
        const bool reflection =
            std::fabs(m.a + m.d) <= tolerance && std::fabs(m.b - m.c) <= tolerance;
        if (rotation || reflection || !(scale > 0.0)) return {1.0, 0.0, 0.0, 1.0};
        return {m.a / scale, m.b / scale, m.c / scale, m.d / scale};
    }

    // The fill's and the stroke's opacity: the property's times the colour's own alpha.
    double fillAlpha() const { return style_.fillOpacity * alphaOf(style_.fill); }
    double strokeAlpha() const { return style_.strokeOpacity * alphaOf(style_.stroke); }

    Walk& walk_;
    const xmlNode* node_;
    Affine toArtwork_;
    InheritedStyle style_;
    double opacity_ = 1.0;
    bool displayed_ = true;
    std::string id_;

private:
    static double unit(double value) { return std::clamp(value, 0.0, 1.0); }

    static void markSelected(ArtData& object) {
        object.node.userAttr |= SL_ATTR_SELECTED;
        for (ArtData& child : object.children) markSelected(child);
    }

    Paint& paint(tag::attribute::fill) { return style_.fill; }
    Paint& paint(tag::attribute::stroke) { return style_.stroke; }
    static SvgColourProperty property(tag::attribute::fill) { return SvgColourProperty::Fill; }
    static SvgColourProperty property(tag::attribute::stroke) { return SvgColourProperty::Stroke; }

    double alphaOf(const Paint& paint) const {
        return paint.kind == Paint::Kind::CurrentColour ? style_.colourAlpha : paint.alpha;
    }

    template <PaintAttribute T, class Fallback>
    void paintServer(T which, Fallback fallback) {
        walk_.warn(
            node_,
            "gradient and pattern paints are not supported; such fills and strokes take their "
            "fallback colour, or none");
        set(which, fallback);
    }

    SLColour colourOf(const Paint& paint) const {
        switch (paint.kind) {
            case Paint::Kind::Rgb: return srgbColour(paint.rgb);
            case Paint::Kind::CurrentColour: return srgbColour(style_.colour);
            case Paint::Kind::None: break;
        }
        return SLColour{SL_COLOUR_NONE, {0.0f, 0.0f, 0.0f, 0.0f}, 0};
    }

    void setFontCoefficients() {
        // em and ex of the initial font size, 16 pixels (fonts are not read).
        length_.set_em_coefficient(16.0);
        length_.set_ex_coefficient(8.0);
    }

    // The root's viewport in CSS pixels gives the page in points. Our artwork's y axis points
    // up from the page's bottom edge: everything drawn goes through this one flip.
    void setPage(double width, double height) {
        const double w = width * kPointsPerPixel, h = height * kPointsPerPixel;
        // The document keeps the size as floats: a size that rounds to 0 there is 0.
        if (!(static_cast<SLReal>(w) > 0.0f) || !(static_cast<SLReal>(h) > 0.0f) ||
            w > kMaxPagePoints || h > kMaxPagePoints)
            throw ReadFault{"the page width and height must be above 0 and at most 1000000 points"};
        walk_.page = PageSize{static_cast<SLReal>(w), static_cast<SLReal>(h)};
        toArtwork_ = Affine{kPointsPerPixel, 0.0, 0.0, -kPointsPerPixel, 0.0, h} * toArtwork_;
    }

    length_factory_type length_;
    bool root_ = false;
};

// <svg>, <g> and <a>: a group of what is drawn inside (the root's children are the page's).
class GroupContext : public ElementContext {
public:
    using ElementContext::ElementContext;
    GroupContext(GroupContext& parent, const xmlNode* node)
        : ElementContext(parent, node), out_(&parent.children_) {}

    void on_exit_element() {
        if (!displayed_ || out_ == nullptr) return;
        ArtData group;
        group.node.type = SL_ART_GROUP;
        group.node.style = defaultPathStyle();
        group.children = std::move(children_);
        out_->push_back(std::move(group));
        finishObject(out_->back(), static_cast<SLReal>(opacity_));
    }

    std::vector<ArtData>& children() { return children_; }

private:
    std::vector<ArtData>* out_ = nullptr;  // the parent's children; none for the root
    std::vector<ArtData> children_;
};

// <path> and the basic shapes, which SVG++ hands over as path commands.
class ShapeContext : public ElementContext {
public:
    ShapeContext(GroupContext& parent, const xmlNode* node)
        : ElementContext(parent, node), out_(parent.children()) {}

    void path_move_to(double x, double y, tag::coordinate::absolute) {
        path_.moveTo(x, y);
        atX_ = startX_ = x;
        atY_ = startY_ = y;
    }
    void path_line_to(double x, double y, tag::coordinate::absolute) {
        path_.lineTo(x, y);
        atX_ = x;
        atY_ = y;
    }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              tag::coordinate::absolute) {
        path_.curveTo(x1, y1, x2, y2, x, y);
        atX_ = x;
        atY_ = y;
    }
    void path_close_subpath() {
        path_.close();
        atX_ = startX_;
        atY_ = startY_;
    }
    void path_exit() {}

    // An arc of a path, a circle, an ellipse or a rounded rectangle, from the current point:
    // checked, then drawn as cubic Beziers of at most a quarter turn each.
    void path_elliptical_arc_to(double rx, double ry, double rotation, bool largeArc, bool sweep,
                                double x, double y, tag::coordinate::absolute) {
        const double x0 = atX_, y0 = atY_;
        if (!withinExtent({x0, y0, x, y, rx, ry}) || !std::isfinite(rotation))
            throw ReadFault{"an arc lies beyond the range the document holds", node_};
        if (x == x0 && y == y0) return;  // SVG: an arc to its own start is left out
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        // SVG draws an arc of a zero radius as a line. A radius too small to be a normal
        // number (or so small beside the other that their ratio leaves the numbers) is an
        // ellipse flat as a line: the centre and angles below would not be numbers.
        const auto flat = [](double r) { return !std::isnormal(r); };
        double cx = 0, cy = 0, theta1 = 0, theta2 = 0;
        const double phi = std::fmod(rotation, 360.0) * (std::numbers::pi / 180.0);
        if (!flat(rx) && !flat(ry))
            svgpp::arc_endpoint_to_center(x0, y0, x, y, rx, ry, phi, largeArc, sweep, cx, cy,
                                          theta1, theta2);
        if (flat(rx) || flat(ry) || !std::isfinite(cx) || !std::isfinite(cy) ||
            !std::isfinite(theta1) || !std::isfinite(theta2) || !std::isfinite(rx) ||
            !std::isfinite(ry) || !withinExtent({cx, cy, rx, ry})) {
            path_line_to(x, y, tag::coordinate::absolute());
            return;
        }
        if (sweep && theta2 < theta1) theta2 += 2.0 * std::numbers::pi;
        if (!sweep && theta2 > theta1) theta2 -= 2.0 * std::numbers::pi;
        using Converter = svgpp::arc_to_bezier<double>;
        const Converter pieces(cx, cy, rx, ry, phi, Converter::circle_angle_tag(), theta1, theta2,
                               Converter::max_angle_tag(), std::numbers::pi / 2.0);
        for (Converter::iterator it(pieces); !it.eof(); it.advance())
            path_.curveTo(it.p1x(), it.p1y(), it.p2x(), it.p2y(), it.p3x(), it.p3y());
        // The last piece ends at the arc's end up to rounding; the path goes on from there.
        atX_ = x;
        atY_ = y;
    }

    // The document holds one opacity an object: an object whose fill and stroke differ in
    // opacity becomes a filled copy under a stroked copy, grouped when the element has an
    // opacity of its own (which SVG applies to the two together). A paint of no opacity is
    // no paint.
    void on_exit_element() {
        if (!displayed_ || !style_.visible) return;
        SLPathStyle style = pathStyle();
        const double fill = fillAlpha(), stroke = strokeAlpha();
        if (fill <= 0.0) style.fillPaint = 0;
        if (stroke <= 0.0) style.strokePaint = 0;
        if (style.fillPaint == 0 || style.strokePaint == 0 || fill == stroke) {
            const double paint = style.fillPaint != 0 ? fill : style.strokePaint != 0 ? stroke : 1.0;
            if (ArtData* object = draw(style, out_)) finishObject(*object, static_cast<SLReal>(opacity_ * paint));
            return;
        }
        SLPathStyle filled = style, stroked = style;
        filled.strokePaint = 0;
        stroked.fillPaint = 0;
        std::vector<ArtData> copies;
        ArtData* filledCopy = draw(filled, copies);
        if (filledCopy == nullptr) return;  // nothing drawn
        filledCopy->node.opacity = static_cast<SLReal>(fill);
        draw(stroked, copies);
        copies.back().node.opacity = static_cast<SLReal>(stroke);
        if (opacity_ < 1.0) {
            ArtData group;
            group.node.type = SL_ART_GROUP;
            group.node.style = defaultPathStyle();
            group.children = std::move(copies);
            out_.push_back(std::move(group));
            finishObject(out_.back(), static_cast<SLReal>(opacity_));
            return;
        }
        for (ArtData& copy : copies) {
            const SLReal opacity = copy.node.opacity;
            out_.push_back(std::move(copy));
            finishObject(out_.back(), opacity);
        }
    }

private:
    // Appends the path in `style` to `out`; the object appended, or none when nothing draws.
    ArtData* draw(const SLPathStyle& style, std::vector<ArtData>& out) {
        const size_t before = out.size();
        if (!path_.build(toArtwork_, style, out))
            throw ReadFault{"a point lies beyond the range the document holds", node_};
        if (out.size() == before) return nullptr;
        ArtData& object = out.back();
        if (style.strokePaint != 0) {
            const std::array<double, 4> space = strokeSpace();
            object.node.strokeSpace = space;
            for (ArtData& part : object.children) part.node.strokeSpace = space;
        }
        auto tooLong = [](const ArtData& path) { return path.node.segments.size() > kMaxAnchors; };
        if (tooLong(object) || std::any_of(object.children.begin(), object.children.end(), tooLong))
            throw ReadFault{"a path holds more than " + std::to_string(kMaxAnchors) + " anchors",
                            node_};
        return &object;
    }

    // Whether every number is finite and, taken as a coordinate or a length, maps into the
    // range of the document's (32-bit float) coordinates. Numbers past 1e150 are refused
    // whatever the map: their squares, which the arc's centre needs, would not be numbers.
    bool withinExtent(std::initializer_list<double> values) const {
        const double scale = std::max(toArtwork_.lengthScale(), 1e-300);
        const double largest = static_cast<double>(std::numeric_limits<float>::max());
        return std::all_of(values.begin(), values.end(), [&](double v) {
            return std::isfinite(v) && std::fabs(v) <= 1e150 && std::fabs(v) * scale <= largest;
        });
    }

    std::vector<ArtData>& out_;
    SvgPathBuilder path_;
    double atX_ = 0.0, atY_ = 0.0;        // the current point, where the next segment starts
    double startX_ = 0.0, startY_ = 0.0;  // the current subpath's start
};

struct ContextFactories {
    template <class ParentContext, class ElementTag, class Enable = void>
    struct apply {
        using type = svgpp::factory::context::on_stack_with_xml_element<GroupContext>;
    };
};

template <class ElementTag>
struct ContextFactories::apply<
    GroupContext, ElementTag,
    std::enable_if_t<boost::mpl::has_key<svgpp::traits::shape_elements, ElementTag>::value>> {
    using type = svgpp::factory::context::on_stack_with_xml_element<ShapeContext>;
};

using ProcessedElements =
    boost::mpl::set<tag::element::svg, tag::element::g, tag::element::a, tag::element::path,
                    tag::element::rect, tag::element::circle, tag::element::ellipse,
                    tag::element::line, tag::element::polyline, tag::element::polygon>::type;

// Boost.MPL sets hold at most 20 keys each: the lists are joined below.
using PaintAttributes =
    boost::mpl::set<tag::attribute::fill, tag::attribute::stroke, tag::attribute::color,
                    tag::attribute::opacity, tag::attribute::fill_opacity,
                    tag::attribute::stroke_opacity, tag::attribute::stroke_width,
                    tag::attribute::stroke_linecap, tag::attribute::stroke_linejoin,
                    tag::attribute::stroke_miterlimit, tag::attribute::stroke_dasharray,
                    tag::attribute::stroke_dashoffset, tag::attribute::fill_rule>::type;

using StructureAttributes =
    boost::mpl::set<tag::attribute::transform, tag::attribute::id, tag::attribute::display,
                    tag::attribute::visibility, tag::attribute::filter, tag::attribute::clip_path,
                    tag::attribute::mask, boost::mpl::pair<tag::element::svg, tag::attribute::x>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::y>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::width>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::height>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::viewBox>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::preserveAspectRatio>>::type;

template <class Into, class From>
using Joined =
    typename boost::mpl::fold<From, Into, boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type;

using ProcessedAttributes = Joined<Joined<PaintAttributes, StructureAttributes>,
                                   svgpp::traits::shapes_attributes_by_element>;

// Path commands as `minimal` gives them (absolute, no shorthands, quadratic curves as cubic),
// except arcs, which the shape context checks and converts itself.
struct ArcsKept : svgpp::policy::path::minimal {
    static const bool arc_as_cubic_bezier = false;
};

using Traversal = svgpp::document_traversal<
    svgpp::processed_elements<ProcessedElements>, svgpp::processed_attributes<ProcessedAttributes>,
    svgpp::viewport_policy<svgpp::policy::viewport::as_transform>,
    svgpp::context_factories<ContextFactories>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<ElementContext>>,
    svgpp::path_policy<ArcsKept>, svgpp::error_policy<ErrorPolicy>,
    svgpp::document_traversal_control_policy<TraversalControl>>;

// The root's viewBox, read before the walk: percentages of the root's own width and height
// (and a missing width or height, which means 100%) refer to it.
struct ViewBoxProbe {
    std::optional<std::pair<double, double>> size;
    void warnAtElement(const std::string&) const {}  // the walk warns about the root's values
    void set(tag::attribute::viewBox, double, double, double width, double height) {
        size = {width, height};
    }
};

std::pair<double, double> referenceSize(const xmlNode* root) {
    xmlChar* value = xmlGetProp(root, reinterpret_cast<const xmlChar*>("viewBox"));
    if (value == nullptr) return {kDefaultPageWidthPx, kDefaultPageHeightPx};
    const std::string viewBox(reinterpret_cast<const char*>(value));
    xmlFree(value);
    ViewBoxProbe probe;
    svgpp::value_parser<tag::attribute::viewBox, svgpp::error_policy<ErrorPolicy>>::parse(
        tag::attribute::viewBox(), probe, boost::as_literal(viewBox.c_str()),
        tag::source::attribute());
    if (!probe.size || !(probe.size->first > 0.0) || !(probe.size->second > 0.0))
        return {kDefaultPageWidthPx, kDefaultPageHeightPx};
    return *probe.size;
}

std::string where(const std::string& source, const xmlNode* node) {
    return svgLineOf(source, node) + ": " + elementName(node) + ": ";
}

}  // namespace

std::string svgLineOf(const std::string& source, const xmlNode* node) {
    const long line = node != nullptr ? xmlGetLineNo(node) : -1;
    return source + (line > 0 ? ":" + std::to_string(line) : std::string());
}

Result<SvgArt> traverseSvg(xmlNode* root, const std::set<std::string>& selectIds,
                           const std::string& source, const SvgPresentation& presentation) {
    Walk walk{source, presentation, selectIds, {}, {}, {}, {}};
    try {
        const auto [width, height] = referenceSize(root);
        GroupContext context(walk, root, width, height);
        Traversal::load_document(static_cast<xmlNode*>(root), context);
        if (!walk.page) return fail(where(source, root) + "the page has no size");
        SvgArt art;
        art.page = *walk.page;
        art.art = std::move(context.children());
        art.warnings = std::move(walk.warnings);
        art.selectedIds = std::move(walk.selectedIds);
        return art;
    } catch (const ReadFault& fault) {
        return fail(where(source, fault.element != nullptr ? fault.element : root) + fault.message);
    } catch (const std::exception& e) {
        return fail(where(source, root) + e.what());
    }
}

}  // namespace sl::host
