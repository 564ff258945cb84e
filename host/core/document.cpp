// The document: construction, page and set-up, layer, current style, swatches, views and
// redraw requests.
#include "core/document.h"

#include <algorithm>
#include <cmath>

#include "core/art_store.h"
#include "core/geometry.h"
#include "core/handle_table.h"
#include "core/journal.h"
#include "sl_guard.h"

namespace sl::host {

namespace {

// The range test relies on the colour kinds being numbered without gaps from gray to none. Every
// component is checked, even those the kind does not use, so a NaN in a spare component of a gray
// colour rejects it.
bool validColour(const SLColour& c) {
    if (c.kind < SL_COLOUR_GRAY || c.kind > SL_COLOUR_NONE) return false;
    for (SLReal v : c.values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

// Both colours are checked whether or not the style paints them, so switching a paint flag on
// later cannot bring an invalid colour into use.
bool validPathStyle(const SLPathStyle& s) {
    if (!validColour(s.fill.colour) || !validColour(s.stroke.colour)) return false;
    const SLStrokeStyle& k = s.stroke;
    // Finiteness is tested separately because NaN < 0 is false and a NaN width would otherwise
    // pass.
    if (!std::isfinite(k.width) || k.width < 0.0f) return false;
    if (!std::isfinite(k.miterLimit) || !std::isfinite(k.dash.offset)) return false;
    // The count must be bounded before the loop uses it to index the dash array. Entries beyond
    // the count are not looked at.
    if (k.dash.count < 0 || k.dash.count > SL_DASH_MAX) return false;
    for (int32_t i = 0; i < k.dash.count; ++i)
        if (!std::isfinite(k.dash.array[i]) || k.dash.array[i] < 0.0f) return false;
    if (k.cap < SL_CAP_BUTT || k.cap > SL_CAP_SQUARE) return false;
    if (k.join < SL_JOIN_MITER || k.join > SL_JOIN_BEVEL) return false;
    return true;
}

namespace {

// Here 0 is white and 1 is black, the reverse of the light amounts that rgb() takes.
SLColour gray(SLReal ink) { return SLColour{SL_COLOUR_GRAY, {ink, 0.0f, 0.0f, 0.0f}, 0}; }
SLColour process(SLReal c, SLReal m, SLReal y, SLReal k) {
    return SLColour{SL_COLOUR_PROCESS, {c, m, y, k}, 0};
}
SLColour rgb(SLReal r, SLReal g, SLReal b) { return SLColour{SL_COLOUR_RGB, {r, g, b, 0.0f}, 0}; }

}  // namespace

SLPathStyle defaultPathStyle() {
    SLPathStyle s{};
    s.fillPaint = 1;
    s.fill.colour = rgb(1.0f, 1.0f, 1.0f);
    s.fill.overprint = 0;
    s.strokePaint = 1;
    s.stroke.colour = rgb(0.0f, 0.0f, 0.0f);
    s.stroke.overprint = 0;
    s.stroke.width = 1.0f;
    s.stroke.dash.offset = 0.0f;
    s.stroke.dash.count = 0;
    s.stroke.cap = SL_CAP_BUTT;
    s.stroke.join = SL_JOIN_MITER;
    s.stroke.miterLimit = 4.0f;
    s.clip = 0;
    s.evenOdd = 0;
    return s;
}

// The order matters: setPalette() takes the first two entries by position, and a swatch handle
// stands for a position in the list.
std::vector<Swatch> defaultSwatches() {
    SLColour none{SL_COLOUR_NONE, {0.0f, 0.0f, 0.0f, 0.0f}, 0};
    // Registration prints on every plate: full process ink.
    return {
        {"[None]", none},
        {"[Registration]", process(1.0f, 1.0f, 1.0f, 1.0f)},
        {"White", gray(0.0f)},
        {"Black", gray(1.0f)},
        {"Gray 25%", gray(0.25f)},
        {"Gray 50%", gray(0.5f)},
        {"Gray 75%", gray(0.75f)},
        {"Cyan", process(1.0f, 0.0f, 0.0f, 0.0f)},
        {"Magenta", process(0.0f, 1.0f, 0.0f, 0.0f)},
        {"Yellow", process(0.0f, 0.0f, 1.0f, 0.0f)},
        {"Process Red", process(0.0f, 1.0f, 1.0f, 0.0f)},
        {"Process Green", process(1.0f, 0.0f, 1.0f, 0.0f)},
        {"Process Blue", process(1.0f, 1.0f, 0.0f, 0.0f)},
        {"Orange", process(0.0f, 0.5f, 1.0f, 0.0f)},
        {"Olive", process(0.35f, 0.2f, 1.0f, 0.3f)},
        {"Plum", process(0.5f, 0.9f, 0.2f, 0.1f)},
        {"Sky", process(0.45f, 0.05f, 0.0f, 0.0f)},
        {"Red", rgb(1.0f, 0.0f, 0.0f)},
        {"Green", rgb(0.0f, 0.6f, 0.2f)},
        {"Blue", rgb(0.0f, 0.3f, 1.0f)},
        {"Gold", rgb(1.0f, 0.8f, 0.1f)},
        {"Teal", rgb(0.0f, 0.55f, 0.55f)},
        {"Violet", rgb(0.55f, 0.25f, 0.85f)},
        {"Brown", rgb(0.55f, 0.35f, 0.15f)},
        {"Pink", rgb(1.0f, 0.6f, 0.75f)},
    };
}

namespace {

// Keeps one slot per position of a list of `count` elements: positions below `count` live,
// those beyond dormant (their handles answer stale until the list is long enough again).
// Slots of a position table are never released, so slot and position are the same number.
void matchPositions(HandleTable& table, HandleKind kind, size_t count) {
    while (table.size() < count) table.add(kind, false);
    // With 25 swatches, a new list of 10 makes slots 10 to 24 stale; a later list of 12 revives
    // slots 10 and 11, and their old handles work again.
    for (uint32_t i = 0; i < table.size(); ++i) table.setLive(i, i < count);
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// `art_` must stay declared before `journal_`, which dereferences it, and the Journal constructor
// must not read the current style or the page, since neither is initialised at that point.
Document::Document()
    : art_(std::make_unique<ArtStore>()),
      journal_(std::make_unique<Journal>(*art_, currentStyle_, page_)),
      currentStyle_(defaultPathStyle()),
      swatches_(defaultSwatches()),
      swatchHandles_(std::make_unique<HandleTable>()),
      viewHandles_(std::make_unique<HandleTable>()) {
    View v;
    // The view starts on the middle of the page: (306, 396) for the default 612 by 792.
    v.center = {page_.width * 0.5f, page_.height * 0.5f};
    views_.push_back(v);
    matchPositions(*swatchHandles_, HandleKind::Swatch, swatches_.size());
    matchPositions(*viewHandles_, HandleKind::View, views_.size());
}

// Defined here rather than in the header because unique_ptr needs the complete ArtStore, Journal
// and HandleTable types to destroy them.
Document::~Document() = default;

PageSize Document::page() const { return page_; }

SLErr Document::setPage(SLReal width, SLReal height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0.0f || height <= 0.0f)
        return SL_ERR_BAD_PARAMETER;
    // The old page has to be recorded before it is overwritten. Setting the same size again adds
    // no record, so it does not create an undo step by itself.
    if (journal_->open() && (width != page_.width || height != page_.height)) journal_->keepPage();
    page_ = {width, height};
    if (!viewCenterSet_) views_[0].center = {width * 0.5f, height * 0.5f};
    return SL_ERR_NONE;
}

SLDocumentSetup Document::setup() const {
    // `page_` is the authority on size: setPage() does not update `setup_`, whose own width and
    // height may be out of date.
    SLDocumentSetup s = setup_;
    s.width = page_.width;
    s.height = page_.height;
    return s;
}

SLErr Document::setSetup(const SLDocumentSetup& s) {
    // The size goes first because it can be refused; the rest of the set-up is stored only once it
    // has been accepted.
    SL_TRY(setPage(s.width, s.height));
    setup_ = s;
    return SL_ERR_NONE;
}

bool Document::layerVisible() const { return layerVisible_; }
bool Document::layerLocked() const { return layerLocked_; }
void Document::setLayerVisible(bool v) { layerVisible_ = v; }
void Document::setLayerLocked(bool l) { layerLocked_ = l; }
int32_t Document::symbolCount() const { return symbols_; }
void Document::setSymbolCount(int32_t count) { symbols_ = std::max(count, 0); }

const SLPathStyle& Document::currentStyle() const { return currentStyle_; }

const std::vector<Swatch>& Document::swatches() const { return swatches_; }

void Document::setSwatches(std::vector<Swatch> s) {
    // The size must be read before the list is moved from. Handles follow positions, not contents,
    // so an existing handle to position 5 names whatever swatch the new list has there.
    matchPositions(*swatchHandles_, HandleKind::Swatch, s.size());
    swatches_ = std::move(s);
}

void Document::setPalette(std::vector<Swatch> palette) {
    std::vector<Swatch> list;
    // The two reserved entries are taken from the built-in list, not from the current swatches, so
    // changes made to them through setSwatches() are replaced.
    const auto defaults = defaultSwatches();
    list.push_back(defaults[0]);
    list.push_back(defaults[1]);
    for (auto& s : palette) list.push_back(std::move(s));
    setSwatches(std::move(list));
}

SLSwatchRef Document::swatchRef(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(swatches_.size())) return nullptr;
    return static_cast<SLSwatchRef>(swatchHandles_->handle(static_cast<uint32_t>(index)));
}

int32_t Document::swatchIndex(SLSwatchRef ref) const {
    uint32_t slot = 0;
    if (swatchHandles_->lookup(ref, HandleKind::Swatch, &slot) != HandleTable::Lookup::Ok)
        return -1;
    // The slot number serves directly as the index because matchPositions() adds slots in order
    // and does not release them.
    return static_cast<int32_t>(slot);
}

const std::vector<View>& Document::views() const { return views_; }

SLDocumentView Document::viewHandle(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(views_.size())) return nullptr;
    return static_cast<SLDocumentView>(viewHandles_->handle(static_cast<uint32_t>(index)));
}

int32_t Document::viewIndex(SLDocumentView view) const {
    uint32_t slot = 0;
    if (viewHandles_->lookup(view, HandleKind::View, &slot) != HandleTable::Lookup::Ok) return -1;
    return static_cast<int32_t>(slot);
}

SLErr Document::setViewCenter(int32_t index, SLRealPoint center) {
    if (index < 0 || index >= static_cast<int32_t>(views_.size())) return SL_ERR_OUT_OF_RANGE;
    if (!isFinite(center)) return SL_ERR_BAD_PARAMETER;
    views_[static_cast<size_t>(index)].center = center;
    // Set only after the centre has been accepted, so a refused call leaves view 0 following the
    // page in setPage().
    if (index == 0) viewCenterSet_ = true;
    return SL_ERR_NONE;
}

SLErr Document::setViewZoom(int32_t index, SLReal zoom) {
    if (index < 0 || index >= static_cast<int32_t>(views_.size())) return SL_ERR_OUT_OF_RANGE;
    if (!std::isfinite(zoom) || zoom <= 0.0f) return SL_ERR_BAD_PARAMETER;
    views_[static_cast<size_t>(index)].zoom = zoom;
    return SL_ERR_NONE;
}

SLErr Document::setViewSize(int32_t index, int32_t width, int32_t height) {
    if (index < 0 || index >= static_cast<int32_t>(views_.size())) return SL_ERR_OUT_OF_RANGE;
    if (width <= 0 || height <= 0) return SL_ERR_BAD_PARAMETER;
    views_[static_cast<size_t>(index)].width = width;
    views_[static_cast<size_t>(index)].height = height;
    return SL_ERR_NONE;
}

SLRealPoint Document::viewToArtwork(int32_t index, SLPoint p) const {
    // at() throws std::out_of_range for an index that does not exist; a negative one becomes a
    // huge size_t and is caught the same way.
    const View& v = views_.at(static_cast<size_t>(index));
    const double zoom = v.zoom;
    // The pixel's distance from the middle of the view, divided by the zoom, is added to the
    // centre point; y is subtracted because it runs the other way. With an 800 by 600 view centred
    // on (306, 396) at zoom 2, pixel (0, 0) is x = 306 - 400 / 2 = 106, y = 396 + 300 / 2 = 546.
    // Dividing by 2.0 keeps the half pixel of odd sizes.
    const double x = static_cast<double>(v.center.h) + (p.h - v.width / 2.0) / zoom;
    const double y = static_cast<double>(v.center.v) - (p.v - v.height / 2.0) / zoom;
    return SLRealPoint{static_cast<SLReal>(x), static_cast<SLReal>(y)};
}

SLPoint Document::artworkToView(int32_t index, SLRealPoint a) const {
    const View& v = views_.at(static_cast<size_t>(index));
    const double zoom = v.zoom;
    // The inverse of viewToArtwork(): at the same view settings, (106, 546) gives (106 - 306) * 2
    // + 400 = 0 and (396 - 546) * 2 + 300 = 0.
    const double x =
        (static_cast<double>(a.h) - static_cast<double>(v.center.h)) * zoom + v.width / 2.0;
    const double y =
        (static_cast<double>(v.center.v) - static_cast<double>(a.v)) * zoom + v.height / 2.0;
    // Converting a double outside the int32_t range is undefined, so far-off points are clamped to
    // the limits. The negated comparisons also catch NaN, which ends as INT32_MIN. Halves round
    // away from zero: 2.5 becomes 3, -2.5 becomes -3.
    auto toInt = [](double d) {
        d = std::round(d);
        if (!(d > -2147483648.0)) return INT32_MIN;
        if (!(d < 2147483647.0)) return INT32_MAX;
        return static_cast<int32_t>(d);
    };
    return SLPoint{toInt(x), toInt(y)};
}

void Document::requestRedraw() {
    // Counted before the callback runs, so a callback that reads redrawCount() sees this request
    // included.
    ++redraws_;
    if (redrawCallback_) redrawCallback_();
}
uint64_t Document::redrawCount() const { return redraws_; }
// Replaces the previous callback; an empty function detaches it, and requests are then only
// counted.
void Document::setRedrawCallback(std::function<void()> cb) { redrawCallback_ = std::move(cb); }

}  // namespace sl::host
