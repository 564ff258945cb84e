// The document: construction, page and set-up, layer, current style, swatches, views and
// redraw requests.
#include "core/document_impl.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sl::host {

namespace {

// Tokens of views and swatches: [serial][kind][index + 1].
constexpr uintptr_t kViewKind = 0x1;
constexpr uintptr_t kSwatchKind = 0x2;

std::atomic<uint32_t> gDocumentSerial{0x3A5};

bool validColor(const SLColor& c) {
    if (c.kind < SL_COLOR_GRAY || c.kind > SL_COLOR_NONE) return false;
    for (SLReal v : c.values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool validPathStyle(const SLPathStyle& s) {
    if (!validColor(s.fill.color) || !validColor(s.stroke.color)) return false;
    const SLStrokeStyle& k = s.stroke;
    if (!std::isfinite(k.width) || k.width < 0.0f) return false;
    if (!std::isfinite(k.miterLimit) || !std::isfinite(k.dash.offset)) return false;
    if (k.dash.count < 0 || k.dash.count > SL_DASH_MAX) return false;
    for (int32_t i = 0; i < k.dash.count; ++i)
        if (!std::isfinite(k.dash.array[i]) || k.dash.array[i] < 0.0f) return false;
    if (k.cap < SL_CAP_BUTT || k.cap > SL_CAP_SQUARE) return false;
    if (k.join < SL_JOIN_MITER || k.join > SL_JOIN_BEVEL) return false;
    return true;
}

namespace {

SLColor gray(SLReal ink) { return SLColor{SL_COLOR_GRAY, {ink, 0.0f, 0.0f, 0.0f}, 0}; }
SLColor process(SLReal c, SLReal m, SLReal y, SLReal k) {
    return SLColor{SL_COLOR_PROCESS, {c, m, y, k}, 0};
}
SLColor rgb(SLReal r, SLReal g, SLReal b) { return SLColor{SL_COLOR_RGB, {r, g, b, 0.0f}, 0}; }

}  // namespace

SLPathStyle defaultPathStyle() {
    SLPathStyle s{};
    s.fillPaint = 1;
    s.fill.color = gray(0.0f);
    s.fill.overprint = 0;
    s.strokePaint = 1;
    s.stroke.color = gray(1.0f);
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

std::vector<Swatch> defaultSwatches() {
    SLColor none{SL_COLOR_NONE, {0.0f, 0.0f, 0.0f, 0.0f}, 0};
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

Document::Impl::Impl() : serial(gDocumentSerial.fetch_add(1) & ((1u << (kSerialBits ? kSerialBits : 1)) - 1)) {
    slots.emplace_back();  // the layer
    slots[0].state = State::Live;
    slots[0].node.type = SL_ART_GROUP;
    current = defaultPathStyle();
    swatchList = defaultSwatches();
    View v;
    v.center = {pageSize.width * 0.5f, pageSize.height * 0.5f};
    viewList.push_back(v);
}

// ---------------------------------------------------------------------------------------------

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

PageSize Document::page() const { return impl_->pageSize; }

SLErr Document::setPage(SLReal width, SLReal height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0.0f || height <= 0.0f)
        return SL_ERR_BAD_PARAMETER;
    impl_->pageSize = {width, height};
    if (!impl_->viewCenterSet) impl_->viewList[0].center = {width * 0.5f, height * 0.5f};
    return SL_ERR_NONE;
}

SLDocumentSetup Document::setup() const {
    SLDocumentSetup s = impl_->extraSetup;
    s.width = impl_->pageSize.width;
    s.height = impl_->pageSize.height;
    return s;
}

SLErr Document::setSetup(const SLDocumentSetup& s) {
    if (SLErr e = setPage(s.width, s.height)) return e;
    impl_->extraSetup = s;
    return SL_ERR_NONE;
}

bool Document::layerVisible() const { return impl_->visible; }
bool Document::layerLocked() const { return impl_->locked; }
void Document::setLayerVisible(bool v) { impl_->visible = v; }
void Document::setLayerLocked(bool l) { impl_->locked = l; }
int32_t Document::symbolCount() const { return impl_->symbols; }
void Document::setSymbolCount(int32_t count) { impl_->symbols = std::max(count, 0); }

const SLPathStyle& Document::currentStyle() const { return impl_->current; }

void Document::setCurrentStyle(const SLPathStyle& style) {
    Impl& d = *impl_;
    d.touchOutsideOperation();
    if (d.inOp) d.recordStyle(Impl::Change::Kind::CurrentStyle, kNone, d.current);
    d.current = style;
}

const std::vector<Swatch>& Document::swatches() const { return impl_->swatchList; }
void Document::setSwatches(std::vector<Swatch> s) { impl_->swatchList = std::move(s); }

void Document::setPalette(std::vector<Swatch> palette) {
    std::vector<Swatch> list;
    const auto defaults = defaultSwatches();
    list.push_back(defaults[0]);
    list.push_back(defaults[1]);
    for (auto& s : palette) list.push_back(std::move(s));
    impl_->swatchList = std::move(list);
}

namespace {
uintptr_t tokenOf(uint32_t serial, uintptr_t kind, int32_t index) {
    return (static_cast<uintptr_t>(serial & 0xFFF) << 20) | (kind << 16) |
           static_cast<uintptr_t>(index + 1);
}
int32_t indexOfToken(uint32_t serial, uintptr_t kind, uintptr_t token, size_t size) {
    if (token == 0 || (token >> 20) != (serial & 0xFFF) || ((token >> 16) & 0xF) != kind)
        return -1;
    const auto idx = static_cast<int64_t>(token & 0xFFFF) - 1;
    if (idx < 0 || idx >= static_cast<int64_t>(size)) return -1;
    return static_cast<int32_t>(idx);
}
}  // namespace

SLSwatchRef Document::swatchRef(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(impl_->swatchList.size()) || index >= 0xFFFF)
        return nullptr;
    return reinterpret_cast<SLSwatchRef>(tokenOf(impl_->serial, kSwatchKind, index));
}

int32_t Document::swatchIndex(SLSwatchRef ref) const {
    return indexOfToken(impl_->serial, kSwatchKind, reinterpret_cast<uintptr_t>(ref),
                        impl_->swatchList.size());
}

const std::vector<View>& Document::views() const { return impl_->viewList; }

SLDocumentView Document::viewHandle(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(impl_->viewList.size())) return nullptr;
    return reinterpret_cast<SLDocumentView>(tokenOf(impl_->serial, kViewKind, index));
}

int32_t Document::viewIndex(SLDocumentView view) const {
    return indexOfToken(impl_->serial, kViewKind, reinterpret_cast<uintptr_t>(view),
                        impl_->viewList.size());
}

SLErr Document::setViewCenter(int32_t index, SLRealPoint center) {
    if (index < 0 || index >= static_cast<int32_t>(impl_->viewList.size())) return SL_ERR_OUT_OF_RANGE;
    if (!isFinite(center)) return SL_ERR_BAD_PARAMETER;
    impl_->viewList[static_cast<size_t>(index)].center = center;
    if (index == 0) impl_->viewCenterSet = true;
    return SL_ERR_NONE;
}

SLErr Document::setViewZoom(int32_t index, SLReal zoom) {
    if (index < 0 || index >= static_cast<int32_t>(impl_->viewList.size())) return SL_ERR_OUT_OF_RANGE;
    if (!std::isfinite(zoom) || zoom <= 0.0f) return SL_ERR_BAD_PARAMETER;
    impl_->viewList[static_cast<size_t>(index)].zoom = zoom;
    return SL_ERR_NONE;
}

SLErr Document::setViewSize(int32_t index, int32_t width, int32_t height) {
    if (index < 0 || index >= static_cast<int32_t>(impl_->viewList.size())) return SL_ERR_OUT_OF_RANGE;
    if (width <= 0 || height <= 0) return SL_ERR_BAD_PARAMETER;
    impl_->viewList[static_cast<size_t>(index)].width = width;
    impl_->viewList[static_cast<size_t>(index)].height = height;
    return SL_ERR_NONE;
}

SLRealPoint Document::viewToArtwork(int32_t index, SLPoint p) const {
    const View& v = impl_->viewList.at(static_cast<size_t>(index));
    const double zoom = v.zoom;
    const double x = static_cast<double>(v.center.h) + (p.h - v.width / 2.0) / zoom;
    const double y = static_cast<double>(v.center.v) - (p.v - v.height / 2.0) / zoom;
    return SLRealPoint{static_cast<SLReal>(x), static_cast<SLReal>(y)};
}

SLPoint Document::artworkToView(int32_t index, SLRealPoint a) const {
    const View& v = impl_->viewList.at(static_cast<size_t>(index));
    const double zoom = v.zoom;
    const double x = (static_cast<double>(a.h) - static_cast<double>(v.center.h)) * zoom + v.width / 2.0;
    const double y = (static_cast<double>(v.center.v) - static_cast<double>(a.v)) * zoom + v.height / 2.0;
    auto toInt = [](double d) {
        d = std::round(d);
        if (!(d > -2147483648.0)) return INT32_MIN;
        if (!(d < 2147483647.0)) return INT32_MAX;
        return static_cast<int32_t>(d);
    };
    return SLPoint{toInt(x), toInt(y)};
}

void Document::requestRedraw() {
    ++impl_->redraws;
    if (impl_->redrawCallback) impl_->redrawCallback();
}
uint64_t Document::redrawCount() const { return impl_->redraws; }
void Document::setRedrawCallback(std::function<void()> cb) { impl_->redrawCallback = std::move(cb); }

}  // namespace sl::host
