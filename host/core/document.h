// The document model: one page, one layer of art in paint order, the current paint style, the
// swatch list and the views, with operation-scoped undo.
//
// Conventions:
//  - Artwork coordinates are points, y up. View coordinates are pixels, y down, origin at the
//    view's top-left corner; the view's centre pixel shows the view's centre point.
//  - Paint order runs bottom to top: the first child drawn is the bottom one. Groups and
//    compound paths hold their children in the same order.
//  - Art is named by SLArtHandle (core/handle_table.h), validated on every use. A null,
//    disposed or foreign handle answers SL_ERR_BAD_HANDLE and is counted (see handle counters).
//    Views and swatches are named by handles of the same kind, one per position.
//
// Undo: changes made between beginOperation() and endOperation() are journaled as inverse
// records (never whole-document copies). undoChanges() reverts what the open operation has
// changed so far; endOperation() turns the operation's changes into one user step that
// userUndo()/userRedo() revert and re-apply. Art that a user undo takes away keeps its handle
// (stale meanwhile): the redo makes the same handle valid again. Art that undoChanges() takes
// away is gone for good. Changes to art or to the current style made while no
// operation is open (building a document, importing) are not undoable and clear the user's
// undo history. The page is journaled inside an operation (Document Setup is a step of its
// own); outside one it changes without touching the history. Layer, swatch and view settings
// are never journaled.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sl_sdk.h"

namespace sl::host {

class ArtStore;
class HandleTable;
class Journal;

// What an art object carries besides its place in the tree.
struct ArtNode {
    int32_t type = SL_ART_PATH;           // SL_ART_*
    bool closed = false;                  // paths: last anchor joins the first
    int32_t userAttr = 0;                 // SL_ATTR_* bits
    std::vector<SLPathSegment> segments;  // paths: anchors in order
    SLPathStyle style{};                  // paths and compound paths: paint style
    SLReal opacity = 1.0f;                // 0..1
    bool hasArtStyle = false;             // appearance beyond the path style (imported art)
    bool isEnvelope = false;              // an envelope object (imported art)
    // Paths and compound paths: the linear map (a, b, c, d as x' = a x + c y, y' = b x + d y)
    // the stroke's pen is drawn through, the stroke's width and dashes measured before it.
    // Imported SVG strokes under a non-uniform transform are drawn in the element's own
    // space, their width changing with direction; the identity for everything else.
    std::array<double, 4> strokeSpace{1.0, 0.0, 0.0, 1.0};
    std::vector<std::pair<std::string, std::string>> tags;  // (name, value), in order of setting
};

inline bool strokedInOwnSpace(const ArtNode& node) {
    return node.strokeSpace != std::array<double, 4>{1.0, 0.0, 0.0, 1.0};
}

// The inverse of a node's stroke map, for the writers that give such a path in the stroke's
// own space; none when the map cannot be inverted.
inline std::optional<std::array<double, 4>> strokeSpaceInverse(const ArtNode& node) {
    const auto& m = node.strokeSpace;
    const double det = m[0] * m[3] - m[1] * m[2];
    if (!(std::fabs(det) > 1e-12)) return std::nullopt;
    return std::array<double, 4>{m[3] / det, -m[1] / det, -m[2] / det, m[0] / det};
}

// A point through a linear map laid out as `strokeSpace` is, rounded back to the art's floats.
inline void mapLinear(const std::array<double, 4>& m, float& x, float& y) {
    const double px = x, py = y;
    x = static_cast<float>(m[0] * px + m[2] * py);
    y = static_cast<float>(m[1] * px + m[3] * py);
}

struct PageSize {
    SLReal width = 612.0f;   // points
    SLReal height = 792.0f;  // points
};

struct Swatch {
    std::string name;
    SLColour colour{};
};

struct View {
    SLRealPoint center{};  // artwork point shown at the view's centre pixel
    SLReal zoom = 1.0f;    // view pixels per artwork point; > 0
    int32_t width = 800;   // pixels
    int32_t height = 600;  // pixels
};

// The kinds of art the model holds (SL_ART_*): paths, groups and compound paths, and the kinds
// only imported documents carry.
inline bool validArtType(int32_t type) {
    switch (type) {
        case SL_ART_GROUP:
        case SL_ART_PATH:
        case SL_ART_COMPOUND_PATH:
        case SL_ART_TEXT:
        case SL_ART_PLACED:
        case SL_ART_RASTER:
        case SL_ART_MESH:
        case SL_ART_SYMBOL: return true;
        default: return false;
    }
}

// The paint style of a new document: fill painted white, stroke painted black, both RGB (the
// document's colour model unless a front end chooses another), width 1, miter limit 4, butt
// caps, miter joins, solid, non-zero winding.
SLPathStyle defaultPathStyle();
// "[None]", "[Registration]", "White", "Black", then the default palette (gray, process and
// rgb colours, at least 20).
std::vector<Swatch> defaultSwatches();
// Known colour kinds, cap, join and dash count; finite components; width and dashes >= 0.
// Colour components outside 0..1 are valid and stored as they are.
bool validPathStyle(const SLPathStyle& style);

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // ---- page and set-up -------------------------------------------------------------
    PageSize page() const;
    // Width and height must be finite and > 0 (else BAD_PARAMETER). View 0's centre follows
    // the page centre until someone sets it.
    SLErr setPage(SLReal width, SLReal height);
    SLDocumentSetup setup() const;
    SLErr setSetup(const SLDocumentSetup& setup);

    // ---- layer -----------------------------------------------------------------------
    bool layerVisible() const;
    bool layerLocked() const;
    void setLayerVisible(bool visible);
    void setLayerLocked(bool locked);
    bool layerEditable() const { return layerVisible() && !layerLocked(); }
    int32_t symbolCount() const;  // symbol definitions of the document (imported)
    void setSymbolCount(int32_t count);

    // ---- current paint style and swatches --------------------------------------------
    const SLPathStyle& currentStyle() const;
    void setCurrentStyle(const SLPathStyle& style);  // journaled inside an operation
    const std::vector<Swatch>& swatches() const;
    // The whole list, in order (positions 0 and 1 are normally "[None]" and "[Registration]").
    void setSwatches(std::vector<Swatch> swatches);
    // Keeps positions 0 and 1 ("[None]", "[Registration]") and puts `palette` after them.
    void setPalette(std::vector<Swatch> palette);
    SLSwatchRef swatchRef(int32_t index) const;  // null when out of range
    int32_t swatchIndex(SLSwatchRef ref) const;  // -1 when not a swatch of this document

    // ---- views -----------------------------------------------------------------------
    const std::vector<View>& views() const;
    SLDocumentView viewHandle(int32_t index) const;          // null when out of range
    int32_t viewIndex(SLDocumentView view) const;            // -1 when not a view of this document
    SLErr setViewCenter(int32_t index, SLRealPoint center);  // finite, else BAD_PARAMETER
    SLErr setViewZoom(int32_t index, SLReal zoom);           // finite and > 0
    SLErr setViewSize(int32_t index, int32_t width, int32_t height);  // > 0
    // Conversions of view `index` (which must exist).
    SLRealPoint viewToArtwork(int32_t index, SLPoint viewPoint) const;
    SLPoint artworkToView(int32_t index, SLRealPoint artworkPoint) const;  // rounded

    // ---- redraw requests ---------------------------------------------------------------
    void requestRedraw();  // counts and calls the attached callback, if any
    uint64_t redrawCount() const;
    void setRedrawCallback(std::function<void()> callback);

    // ---- art: structure ----------------------------------------------------------------
    // New empty art (path, group or compound path; or any importable kind) placed by
    // `paintOrder` (SL_PLACE_*) relative to `prep`. A new path gets the current paint style.
    // Errors: BAD_PARAMETER (type or order), BAD_HANDLE (prep), LAYER_LOCKED.
    SLErr newArt(int32_t type, int32_t paintOrder, SLArtHandle prep, SLArtHandle* art);
    // A complete path on top of the layer with the current paint style, made in one step, so a
    // failure leaves nothing behind. Errors: LAYER_LOCKED, TOO_MANY_POINTS (more than 32000),
    // BAD_PARAMETER (non-finite values).
    SLErr newPath(const SLPathSegment* segments, size_t count, bool closed, SLArtHandle* art);
    // Adds a complete object (as read from a file) at the top of `parent` (null = the layer).
    // Returns null when the type is unknown or the parent is not a live group/compound path.
    SLArtHandle addArt(const ArtNode& node, SLArtHandle parent = nullptr);
    SLErr disposeArt(SLArtHandle art);  // removes a group's children with it
    SLErr duplicateArt(SLArtHandle art, int32_t paintOrder, SLArtHandle prep, SLArtHandle* copy);

    SLArtHandle parent(SLArtHandle art) const;      // null at the top level or when invalid
    SLArtHandle firstChild(SLArtHandle art) const;  // bottom child, null when none
    SLArtHandle sibling(SLArtHandle art) const;     // next above, null when none
    std::vector<SLArtHandle> topLevel() const;      // bottom to top
    std::vector<SLArtHandle> children(SLArtHandle art) const;  // bottom to top
    // Every live object in paint order, bottom to top, each parent before its children
    // (depth 0 = top level).
    void forEachArt(const std::function<void(SLArtHandle, const ArtNode&, int depth)>& visit) const;
    size_t artCount() const;  // live objects, children included

    // The object behind a handle, or null for a null, stale or foreign handle. Counts bad
    // uses like every other operation; find() does not count.
    const ArtNode* node(SLArtHandle art) const;
    const ArtNode* find(SLArtHandle art) const;
    bool isValid(SLArtHandle art) const { return find(art) != nullptr; }

    // ---- art: properties (each validates the handle) ------------------------------------
    SLErr artType(SLArtHandle art, int32_t* type) const;
    SLErr userAttr(SLArtHandle art, int32_t mask, int32_t* attributes) const;
    SLErr setUserAttr(SLArtHandle art, int32_t mask, int32_t attributes);
    SLErr segments(SLArtHandle art, const std::vector<SLPathSegment>** segments) const;
    // Replaces all segments (paths only; at most 32000; finite values only).
    SLErr setSegments(SLArtHandle art, std::vector<SLPathSegment> segments);
    // The path suite's operations, with its rules for growing and ranges.
    SLErr setSegmentCount(SLArtHandle art, int32_t count);
    SLErr getSegments(SLArtHandle art, int32_t first, int32_t count, SLPathSegment* out) const;
    SLErr writeSegments(SLArtHandle art, int32_t first, int32_t count, const SLPathSegment* in);
    SLErr closed(SLArtHandle art, bool* closed) const;
    SLErr setClosed(SLArtHandle art, bool closed);
    SLErr style(SLArtHandle art, SLPathStyle* style) const;
    SLErr setStyle(SLArtHandle art, const SLPathStyle& style);
    SLErr opacity(SLArtHandle art, SLReal* opacity) const;
    SLErr setOpacity(SLArtHandle art, SLReal opacity);  // 0..1, else OUT_OF_RANGE
    SLErr setTag(SLArtHandle art, const std::string& name, const std::string& value);
    // NOT_FOUND without a tag of that name.
    SLErr tag(SLArtHandle art, const std::string& name, std::string* value) const;
    // Bounds over the Bezier curves' own extent (children too), stroke not included;
    // {0, 0, 0, 0} for art without geometry.
    SLErr bounds(SLArtHandle art, SLRealRect* bounds) const;
    // Moves the geometry (a group's children too); stroke widths times lineScale (|lineScale|).
    // Singular matrix or non-finite values: BAD_PARAMETER.
    SLErr transform(SLArtHandle art, const SLMatrix& matrix, SLReal lineScale);

    // ---- undo --------------------------------------------------------------------------
    void beginOperation();  // opens a filter operation (no effect when one is open)
    bool inOperation() const;
    void undoChanges();        // reverts the open operation's changes so far (kept open)
    // The open operation's changes so far are out of undoChanges()'s reach: a front end that
    // prepares the document for a filter run (the art it starts from) makes the preparation
    // and the run one user step, while the run's own undo takes back only what it drew.
    void holdChanges();
    void endOperation();       // the operation's changes become one user step (if any)
    bool userUndo();           // false when there is nothing to undo (or an operation is open)
    bool userRedo();           // false when there is nothing to redo (or an operation is open)
    size_t undoDepth() const;  // user steps that can be undone
    size_t redoDepth() const;
    size_t pendingChanges() const;  // journal records of the open operation
    void setUndoText(std::string undoText, std::string redoText);  // for the open operation
    // Menu texts of the step userUndo() would revert; empty when none.
    std::pair<std::string, std::string> undoText() const;

    // ---- handle counters (for the ledger) ---------------------------------------------------
    uint64_t staleHandleUses() const;  // handles of disposed (or undone) art
    uint64_t badHandleUses() const;    // null or foreign handles

private:
    // The art and its handles, and the undo journal (core/art_store.h, core/journal.h): the
    // journal keeps what the changes made through this facade replaced.
    std::unique_ptr<ArtStore> art_;
    std::unique_ptr<Journal> journal_;
    // Never journaled, apart from the current style (see the undo notes above).
    PageSize page_;
    bool viewCenterSet_ = false;  // view 0's centre no longer follows the page
    SLDocumentSetup setup_{612.0f, 792.0f, 1, 0};
    bool layerVisible_ = true, layerLocked_ = false;
    int32_t symbols_ = 0;
    SLPathStyle currentStyle_;
    std::vector<Swatch> swatches_;
    std::vector<View> views_;
    // One slot per position of the swatch list and of the view list: a handle stays valid as
    // long as its position exists.
    std::unique_ptr<HandleTable> swatchHandles_, viewHandles_;
    uint64_t redraws_ = 0;
    std::function<void()> redrawCallback_;
    std::vector<SLPathSegment> transformed_;  // a transform's result before it is committed
};

}  // namespace sl::host
