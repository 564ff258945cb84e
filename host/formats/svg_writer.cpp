/*
 * Builds a complete SVG text from a document in one string and can hand it to the atomic file
 * writer. formatSvg writes the header, page size, title and wrapper groups, then passes the first
 * top-level object to SvgArtWriter, which walks siblings and children recursively. Path geometry
 * flows through tracePath into PathDataSink, and the append helpers add paint and opacity to the
 * tag that is still open. All of them append to the same string, so the order of calls is the
 * order of the text in the file.
 */
#include "formats/svg_writer.h"

#include <array>

#include "platform/atomic_file.h"
#include "formats/indent.h"
#include "core/path_trace.h"
#include "core/srgb.h"
#include "formats/svg_text.h"
#include "platform/text_number.h"

namespace sl::host {

namespace {

// Path data in absolute commands: "M10 20C1 2 3 4 5 6L7 8Z".
struct PathDataSink {
    std::string& out;
    // Not owned: it points into the SvgArtWriter that made the sink, and null leaves the points as
    // they are.
    const std::array<double, 4>* inverse = nullptr;  // points mapped through it first

    // x and y are this call's own copies, so mapping them leaves the caller's coordinates alone.
    // Control points come through here too, so a curve is mapped as a whole.
    void point(float x, float y) {
        if (inverse != nullptr) mapLinear(*inverse, x, y);
        appendReal(out, x);
        out += ' ';
        appendReal(out, y);
    }
    void moveTo(float x, float y) {
        out += 'M';
        point(x, y);
    }
    void lineTo(float x, float y) {
        out += 'L';
        point(x, y);
    }
    void curveTo(float x1, float y1, float x2, float y2, float x, float y) {
        out += 'C';
        point(x1, y1);
        out += ' ';
        point(x2, y2);
        out += ' ';
        point(x, y);
    }
    void close() { out += 'Z'; }
};

void appendAttribute(std::string& out, const char* name, float value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendReal(out, value);
    out += '"';
}

// Appends to an open tag. SVG fills black when no fill is given, so an absent fill has to be
// written as "none".
void appendPaintAttributes(std::string& out, const SLPathStyle& style) {
    out += " fill=\"";
    if (showsFill(style)) {
        appendHexColour(out, toSrgb(style.fill.colour));
    } else {
        out += "none";
    }
    out += '"';
    // SVG's default rule is nonzero, so only even-odd needs an attribute, and only where there is
    // a fill to apply it to.
    if (showsFill(style) && style.evenOdd != 0) out += " fill-rule=\"evenodd\"";

    out += " stroke=\"";
    // "none" means not painted: a painted stroke of width 0 keeps its colour (and draws
    // nothing, as in the raster output).
    const bool painted =
        showsStroke(style) || (style.strokePaint != 0 && style.stroke.colour.kind != SL_COLOUR_NONE &&
                               style.clip == 0 && style.stroke.width == 0.0f);
    // Closes the quote opened above and leaves out width, caps, joins and dashes, which mean
    // nothing without a stroke.
    if (!painted) {
        out += "none\"";
        return;
    }
    const SLStrokeStyle& stroke = style.stroke;
    appendHexColour(out, toSrgb(stroke.colour));
    out += '"';
    appendAttribute(out, "stroke-width", stroke.width);
    // Butt caps and miter joins are SVG's defaults, so neither is written.
    if (stroke.cap == SL_CAP_ROUND) out += " stroke-linecap=\"round\"";
    if (stroke.cap == SL_CAP_SQUARE) out += " stroke-linecap=\"square\"";
    if (stroke.join == SL_JOIN_ROUND) out += " stroke-linejoin=\"round\"";
    if (stroke.join == SL_JOIN_BEVEL) out += " stroke-linejoin=\"bevel\"";
    // 4 is SVG's default limit and is left out. SVG allows no limit below 1, so 0.5 is written as
    // 1.
    if (stroke.join == SL_JOIN_MITER && stroke.miterLimit != 4.0f) {
        appendAttribute(out, "stroke-miterlimit",
                        stroke.miterLimit < 1.0f ? 1.0f : stroke.miterLimit);
    }
    const int32_t dashes = stroke.dash.count;
    // A count outside 1 to SL_DASH_MAX gives a solid line, and the array is not read.
    if (dashes > 0 && dashes <= SL_DASH_MAX) {
        float total = 0.0f;
        for (int32_t i = 0; i < dashes; ++i) total += stroke.dash.array[i];
        // The sum is taken before negative entries are raised to 0: -3 and 5 add up to 2 and are
        // written as "0 5". A pattern of zeros adds up to 0 and gives a solid line.
        if (total > 0.0f) {
            out += " stroke-dasharray=\"";
            for (int32_t i = 0; i < dashes; ++i) {
                if (i > 0) out += ' ';
                appendReal(out, stroke.dash.array[i] < 0.0f ? 0.0f : stroke.dash.array[i]);
            }
            out += '"';
            if (stroke.dash.offset != 0.0f) {
                appendAttribute(out, "stroke-dashoffset", stroke.dash.offset);
            }
        }
    }
}

// Every art object's element carries its opacity, also a full 1, so a reader finds the
// object's value on the element whatever it is.
void appendOpacity(std::string& out, float opacity) {
    // The negated test also catches NaN, which fails every comparison and so becomes 0. 1.5
    // becomes 1.
    const float clamped = !(opacity >= 0.0f) ? 0.0f : opacity > 1.0f ? 1.0f : opacity;
    appendAttribute(out, "opacity", clamped);
}

// Writes art objects as nested elements, one indent step per level. It keeps references to the
// document and the output string, so both must outlive it.
class SvgArtWriter {
public:
    SvgArtWriter(const Document& document, std::string& out,
                 const std::unordered_set<SLArtHandle>* omit)
        : document_(document), out_(out), omit_(omit) {}

    // Recurses with writeArt: a group passes its first child back here. A null handle writes
    // nothing, so an empty group is still written, as an opening and a closing tag.
    void writeSiblings(SLArtHandle first, int depth) {
        for (SLArtHandle art = first; art != nullptr; art = document_.sibling(art)) {
            writeArt(art, depth);
        }
    }

private:
    void indent(int depth) { appendIndent(out_, depth, 1); }

    void writeArt(SLArtHandle art, int depth) {
        const ArtNode* node = document_.find(art);
        // Returning before the children are visited drops the whole subtree of a hidden group. The
        // omit test below works the same way.
        if (node == nullptr || (node->userAttr & SL_ATTR_HIDDEN) != 0) return;
        if (omit_ != nullptr && omit_->contains(art)) return;
        switch (node->type) {
            case SL_ART_GROUP:
                indent(depth);
                out_ += "<g";
                appendOpacity(out_, node->opacity);
                out_ += ">\n";
                writeSiblings(document_.firstChild(art), depth + 1);
                indent(depth);
                out_ += "</g>\n";
                return;
            case SL_ART_PATH:
                // Tested before anything is appended, so a path without segments leaves no
                // half-written element.
                if (node->segments.empty()) return;
                indent(depth);
                out_ += "<path d=\"";
                {
                    PathDataSink sink{out_, inverseOf(*node)};
                    tracePath(node->segments, node->closed, sink);
                }
                break;
            case SL_ART_COMPOUND_PATH: {
                indent(depth);
                out_ += "<path d=\"";
                PathDataSink sink{out_, inverseOf(*node)};
                // All the parts go into one d attribute, so the fill rule applies across them and
                // an inner part can cut a hole. Paint and opacity come from the compound node, not
                // from the parts.
                for (SLArtHandle child = document_.firstChild(art); child != nullptr;
                     child = document_.sibling(child)) {
                    const ArtNode* part = document_.find(child);
                    if (part != nullptr && part->type == SL_ART_PATH) {
                        tracePath(part->segments, part->closed, sink);
                    }
                }
                break;
            }
            default:
                return;  // placed, raster, mesh, symbol and text art carry no drawable geometry
                         // here
        }
        // Both path cases arrive here with the d attribute still open.
        out_ += '"';
        // The written points went through the inverse, so this matrix brings them back while also
        // shaping the stroke. With a map that doubles x, a point at x = 10 is written as 5 and
        // drawn at 10, and the pen is twice as wide in x. The map is linear, hence the zero
        // translation.
        if (strokedInOwnSpace(*node) && inverseOf(*node) != nullptr) {
            // The path in the stroke's own space, drawn through its map, as SVG strokes it.
            const auto& m = node->strokeSpace;
            out_ += " transform=\"matrix(";
            for (int i = 0; i < 4; ++i) {
                appendReal(out_, static_cast<float>(m[i]));
                out_ += ' ';
            }
            out_ += "0 0)\"";
        }
        appendPaintAttributes(out_, node->style);
        appendOpacity(out_, node->opacity);
        out_ += "/>\n";
    }

    // The inverse of the stroke's map, kept per node for the sink; none when the stroke is
    // drawn in artwork space or the map cannot be inverted.
    const std::array<double, 4>* inverseOf(const ArtNode& node) {
        if (!strokedInOwnSpace(node)) return nullptr;
        const auto inverse = strokeSpaceInverse(node);
        if (!inverse) return nullptr;
        // Stored in the member because the returned pointer must outlive this call. The next node
        // with an inverse overwrites it, so a sink must be finished before then.
        inverse_ = *inverse;
        return &inverse_;
    }

    std::array<double, 4> inverse_{};
    const Document& document_;
    std::string& out_;
    const std::unordered_set<SLArtHandle>* omit_;
};

void appendRunRecord(std::string& out, const RunRecord& run) {
    out += "<metadata>\n";
    appendRunRecordXml(out, run);
    out += "\n</metadata>\n";
}

// "Stormlace", with the seed that repeats the art when the run record knows it.
std::string titleOf(const RunRecord* run) {
    std::string title = "Stormlace";
    if (run != nullptr && run->userSeed) {
        title += ", seed ";
        appendInt(title, *run->userSeed);
    }
    return title;
}

}  // namespace

// Elements are closed in the reverse order of their opening, and the clip group exists only with
// clipToPage, so its two tests must stay in step.
std::string formatSvg(const Document& document, const SvgOptions& options) {
    const PageSize page = document.page();
    std::string out;
    // Only a size estimate to save reallocations; a longer text still grows the string.
    out.reserve(4096 + document.artCount() * 160);
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:stormlace=\"";
    out += kRunNamespace;
    out +=
        "\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" "
        "width=\"";
    appendReal(out, page.width);
    out += "pt\" height=\"";
    appendReal(out, page.height);
    out += "pt\" viewBox=\"0 0 ";
    appendReal(out, page.width);
    out += ' ';
    appendReal(out, page.height);
    out += "\">\n<title>";
    // Goes through the XML text helper, as character data between tags, rather than being appended
    // raw.
    appendXmlText(out, titleOf(options.run));
    out += "</title>\n";
    if (options.run != nullptr) appendRunRecord(out, *options.run);
    if (options.clipToPage) {
        out += "<clipPath id=\"page\"><rect x=\"0\" y=\"0\" width=\"";
        appendReal(out, page.width);
        out += "\" height=\"";
        appendReal(out, page.height);
        out += "\"/></clipPath>\n";
        // The clip is set on a group of its own, in page coordinates, around the layer.
        out += "<g clip-path=\"url(#page)\">\n";
    }
    // Artwork y grows upwards, SVG's downwards: one flip about the page for everything.
    out +=
        "<g id=\"layer1\" inkscape:groupmode=\"layer\" inkscape:label=\"Stormlace\" "
        "transform=\"matrix(1 0 0 -1 0 ";
    // The matrix gives y' = height - y: on a page 800 high, art at y = 100 lands at 700, measured
    // from the top.
    appendReal(out, page.height);
    out += ")\">\n";
    const std::vector<SLArtHandle> top = document.topLevel();
    // The first handle is enough, since writeSiblings follows the chain from there. An empty
    // document has no front element and gets an empty layer.
    if (!top.empty()) SvgArtWriter(document, out, options.omit).writeSiblings(top.front(), 1);
    out += "</g>\n";
    if (options.clipToPage) out += "</g>\n";
    out += "</svg>\n";
    return out;
}

std::string formatSvg(const Document& document, const RunRecord* run) {
    return formatSvg(document, SvgOptions{run, false, nullptr});
}

// The whole text is built in memory before the file is touched, and the result is the file
// writer's own status.
Status writeSvgFile(const std::string& path, const Document& document, const RunRecord* run) {
    return writeFileAtomically(path, formatSvg(document, run));
}

}  // namespace sl::host
