// The art host's suites: "SP Blocks Suite" and every "AI ..." suite. Each entry reaches the
// host's state through services(), validates what it is given and catches every exception:
// nothing thrown here may cross into a plug-in.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/document.h"
#include "core/filter_registry.h"
#include "core/geometry.h"
#include "core/host_services.h"
#include "core/memory.h"
#include "core/random_source.h"
#include "core/suite_entry.h"

namespace sl::host {

namespace {

template <class F>
SLErr guarded(F&& f) noexcept {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return SL_ERR_NO_MEMORY;
    } catch (...) {
        return SL_ERR_BAD_STATE;
    }
}

// Early return of a failing step, so each check stays one line.
#define SL_TRY(expr)                         \
    do {                                     \
        if (SLErr slErr_ = (expr)) return slErr_; \
    } while (0)

#define SL_NEED(ptr, what)                            \
    auto* ptr = services().what;                      \
    if (!ptr) return SL_ERR_BAD_STATE

void copyText(const std::string& text, char* out, int32_t size) {
    const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

bool finite(SLReal v) { return std::isfinite(v); }

// ---- SP Blocks Suite ------------------------------------------------------------------------

SLErr SLAPI AllocateBlock(size_t size, const char* debugName, void** block) {
    return guarded([&] {
        if (block) *block = nullptr;
        SL_NEED(m, memory);
        return m->allocateBlock(size, debugName, block);
    });
}

SLErr SLAPI FreeBlock(void* block) {
    return guarded([&] {
        SL_NEED(m, memory);
        return m->freeBlock(block);
    });
}

SLErr SLAPI ReallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock) {
    return guarded([&] {
        if (newBlock) *newBlock = nullptr;
        SL_NEED(m, memory);
        return m->reallocateBlock(block, newSize, debugName, newBlock);
    });
}

const SLBlocksSuiteV2 kBlocks = {AllocateBlock, FreeBlock, ReallocateBlock};

// ---- AI MdMemory Suite ------------------------------------------------------------------------

SLErr SLAPI NewHandle(size_t size, SLMemHandle* handle) {
    return guarded([&] {
        if (handle) *handle = nullptr;
        SL_NEED(m, memory);
        return m->newHandle(size, handle);
    });
}

SLErr SLAPI DisposeHandle(SLMemHandle handle) {
    return guarded([&] {
        SL_NEED(m, memory);
        return m->disposeHandle(handle);
    });
}

SLErr SLAPI GetHandleSize(SLMemHandle handle, size_t* size) {
    return guarded([&] {
        SL_NEED(m, memory);
        return m->handleSize(handle, size);
    });
}

SLErr SLAPI SetHandleSize(SLMemHandle handle, size_t size) {
    return guarded([&] {
        SL_NEED(m, memory);
        return m->setHandleSize(handle, size);
    });
}

const SLMdMemorySuiteV1 kMdMemory = {NewHandle, DisposeHandle, GetHandleSize, SetHandleSize};

// ---- AI Real Math Suite -----------------------------------------------------------------------

constexpr double kPi = 3.14159265358979323846;

SLReal SLAPI Sin(SLReal r) { return std::sin(r); }
SLReal SLAPI Cos(SLReal r) { return std::cos(r); }
SLReal SLAPI DegreeToRadian(SLReal d) { return static_cast<SLReal>(static_cast<double>(d) * kPi / 180.0); }
SLReal SLAPI RadianToDegree(SLReal r) { return static_cast<SLReal>(static_cast<double>(r) * 180.0 / kPi); }
SLReal SLAPI Interpolate(SLReal a, SLReal b, SLReal t) { return a + t * (b - a); }

SLReal SLAPI PointAngle(const SLRealPoint* a, const SLRealPoint* b) {
    if (!a || !b) return 0.0f;
    return static_cast<SLReal>(std::atan2(static_cast<double>(a->v) - static_cast<double>(b->v),
                                          static_cast<double>(a->h) - static_cast<double>(b->h)));
}

SLMatrix translation(SLReal tx, SLReal ty) { return SLMatrix{1.0f, 0.0f, 0.0f, 1.0f, tx, ty}; }
SLMatrix scaling(SLReal sx, SLReal sy) { return SLMatrix{sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
SLMatrix rotation(SLReal radians) {
    const double c = std::cos(static_cast<double>(radians)), s = std::sin(static_cast<double>(radians));
    return SLMatrix{static_cast<SLReal>(c), static_cast<SLReal>(s), static_cast<SLReal>(-s),
                    static_cast<SLReal>(c), 0.0f, 0.0f};
}

SLErr setMatrix(SLMatrix* m, const SLMatrix& value) {
    if (!m) return SL_ERR_BAD_PARAMETER;
    if (!isFinite(value)) return SL_ERR_BAD_PARAMETER;
    *m = value;
    return SL_ERR_NONE;
}

SLErr appendMatrix(SLMatrix* m, const SLMatrix& op) {
    if (!m) return SL_ERR_BAD_PARAMETER;
    if (!isFinite(op) || !isFinite(*m)) return SL_ERR_BAD_PARAMETER;
    const SLMatrix r = concatMatrix(*m, op);
    if (!isFinite(r)) return SL_ERR_BAD_PARAMETER;
    *m = r;
    return SL_ERR_NONE;
}

SLErr SLAPI MatrixSetIdentity(SLMatrix* m) { return setMatrix(m, identityMatrix()); }
SLErr SLAPI MatrixSetTranslate(SLMatrix* m, SLReal tx, SLReal ty) { return setMatrix(m, translation(tx, ty)); }
SLErr SLAPI MatrixSetScale(SLMatrix* m, SLReal sx, SLReal sy) { return setMatrix(m, scaling(sx, sy)); }
SLErr SLAPI MatrixSetRotate(SLMatrix* m, SLReal radians) {
    if (!finite(radians)) return SL_ERR_BAD_PARAMETER;
    return setMatrix(m, rotation(radians));
}
SLErr SLAPI MatrixConcatTranslate(SLMatrix* m, SLReal tx, SLReal ty) { return appendMatrix(m, translation(tx, ty)); }
SLErr SLAPI MatrixConcatScale(SLMatrix* m, SLReal sx, SLReal sy) { return appendMatrix(m, scaling(sx, sy)); }
SLErr SLAPI MatrixConcatRotate(SLMatrix* m, SLReal radians) {
    if (!finite(radians)) return SL_ERR_BAD_PARAMETER;
    return appendMatrix(m, rotation(radians));
}

SLErr SLAPI MatrixConcat(const SLMatrix* first, const SLMatrix* second, SLMatrix* result) {
    if (!first || !second || !result) return SL_ERR_BAD_PARAMETER;
    if (!isFinite(*first) || !isFinite(*second)) return SL_ERR_BAD_PARAMETER;
    const SLMatrix r = concatMatrix(*first, *second);
    if (!isFinite(r)) return SL_ERR_BAD_PARAMETER;
    *result = r;
    return SL_ERR_NONE;
}

SLErr SLAPI MatrixTransformPoint(const SLMatrix* m, const SLRealPoint* p, SLRealPoint* out) {
    if (!m || !p || !out) return SL_ERR_BAD_PARAMETER;
    if (!isFinite(*m) || !isFinite(*p)) return SL_ERR_BAD_PARAMETER;
    *out = transformPoint(*m, *p);
    return SL_ERR_NONE;
}

const SLRealMathSuiteV1 kRealMath = {
    Sin, Cos, DegreeToRadian, RadianToDegree, Interpolate, PointAngle, MatrixSetIdentity,
    MatrixSetTranslate, MatrixSetScale, MatrixSetRotate, MatrixConcatTranslate, MatrixConcatScale,
    MatrixConcatRotate, MatrixConcat, MatrixTransformPoint};

// ---- AI Art Suite -----------------------------------------------------------------------------

SLErr SLAPI NewArt(int32_t type, int32_t paintOrder, SLArtHandle prep, SLArtHandle* art) {
    return guarded([&] {
        if (art) *art = nullptr;
        SL_NEED(d, document);
        if (type != SL_ART_PATH && type != SL_ART_GROUP && type != SL_ART_COMPOUND_PATH)
            return SL_ERR_BAD_PARAMETER;
        return d->newArt(type, paintOrder, prep, art);
    });
}

SLErr SLAPI DisposeArt(SLArtHandle art) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->disposeArt(art);
    });
}

SLErr SLAPI DuplicateArt(SLArtHandle art, int32_t paintOrder, SLArtHandle prep, SLArtHandle* copy) {
    return guarded([&] {
        if (copy) *copy = nullptr;
        SL_NEED(d, document);
        return d->duplicateArt(art, paintOrder, prep, copy);
    });
}

SLErr SLAPI GetArtBounds(SLArtHandle art, SLRealRect* bounds) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->bounds(art, bounds);
    });
}

SLErr SLAPI GetArtType(SLArtHandle art, int32_t* type) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->artType(art, type);
    });
}

SLErr SLAPI GetArtUserAttr(SLArtHandle art, int32_t mask, int32_t* attributes) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->userAttr(art, mask, attributes);
    });
}

SLErr SLAPI SetArtUserAttr(SLArtHandle art, int32_t mask, int32_t attributes) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->setUserAttr(art, mask, attributes);
    });
}

// The three tree walks: validate, then answer the neighbour (null when there is none).
template <class F>
SLErr neighbour(SLArtHandle art, SLArtHandle* result, F&& step) {
    return guarded([&] {
        if (!result) return SL_ERR_BAD_PARAMETER;
        *result = nullptr;
        SL_NEED(d, document);
        if (!d->node(art)) return SL_ERR_BAD_HANDLE;
        *result = step(*d, art);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetArtParent(SLArtHandle art, SLArtHandle* result) {
    return neighbour(art, result, [](Document& d, SLArtHandle a) { return d.parent(a); });
}
SLErr SLAPI GetArtFirstChild(SLArtHandle art, SLArtHandle* result) {
    return neighbour(art, result, [](Document& d, SLArtHandle a) { return d.firstChild(a); });
}
SLErr SLAPI GetArtSibling(SLArtHandle art, SLArtHandle* result) {
    return neighbour(art, result, [](Document& d, SLArtHandle a) { return d.sibling(a); });
}

const SLArtSuiteV9 kArt = {NewArt, DisposeArt, DuplicateArt, GetArtBounds, GetArtType,
                           GetArtUserAttr, SetArtUserAttr, GetArtParent, GetArtFirstChild,
                           GetArtSibling};

// ---- AI User Suite ----------------------------------------------------------------------------

SLErr SLAPI RealToString(SLReal value, int32_t decimals, unsigned char* text) {
    return guarded([&] {
        if (!text) return SL_ERR_BAD_PARAMETER;
        text[0] = 0;
        if (decimals < 0 || decimals > 10) return SL_ERR_OUT_OF_RANGE;
        if (!finite(value)) return SL_ERR_BAD_PARAMETER;
        char buf[320];
        int n = std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(decimals),
                              static_cast<double>(value));
        if (n < 0 || n > 255) return SL_ERR_OUT_OF_RANGE;
        // A value that rounds to zero is written without a sign.
        if (buf[0] == '-' && std::strspn(buf + 1, "0.") == static_cast<size_t>(n - 1)) {
            std::memmove(buf, buf + 1, static_cast<size_t>(n));
            --n;
        }
        text[0] = static_cast<unsigned char>(n);
        std::memcpy(text + 1, buf, static_cast<size_t>(n));
        return SL_ERR_NONE;
    });
}

SLErr SLAPI StringToReal(const unsigned char* text, SLReal* value) {
    return guarded([&] {
        if (!text || !value) return SL_ERR_BAD_PARAMETER;
        const char* begin = reinterpret_cast<const char*>(text + 1);
        const char* end = begin + text[0];
        auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (begin < end && blank(*begin)) ++begin;
        while (end > begin && blank(end[-1])) --end;
        bool negative = false;
        if (begin < end && (*begin == '+' || *begin == '-')) {
            negative = *begin == '-';
            ++begin;
        }
        if (begin == end || *begin == '+' || *begin == '-') return SL_ERR_BAD_PARAMETER;
        float v = 0.0f;
        const auto r = std::from_chars(begin, end, v, std::chars_format::general);
        if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return SL_ERR_BAD_PARAMETER;
        *value = negative ? -v : v;
        return SL_ERR_NONE;
    });
}

const SLUserSuiteV5 kUser = {RealToString, StringToReal};

// ---- AI Document Suite ------------------------------------------------------------------------

SLErr SLAPI GetDocumentSetup(SLDocumentSetup* setup) {
    return guarded([&] {
        if (!setup) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *setup = d->setup();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetDocumentSetup(const SLDocumentSetup* setup) {
    return guarded([&] {
        if (!setup) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        return d->setSetup(*setup);
    });
}

SLErr SLAPI RedrawDocument() {
    return guarded([&] {
        SL_NEED(d, document);
        d->requestRedraw();
        return SL_ERR_NONE;
    });
}

const SLDocumentSuiteV7 kDocument = {GetDocumentSetup, SetDocumentSetup, RedrawDocument};

// ---- AI Document View Suite -------------------------------------------------------------------

SLErr SLAPI CountDocumentViews(int32_t* count) {
    return guarded([&] {
        if (!count) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *count = static_cast<int32_t>(d->views().size());
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetNthDocumentView(int32_t n, SLDocumentView* view) {
    return guarded([&] {
        if (!view) return SL_ERR_BAD_PARAMETER;
        *view = nullptr;
        SL_NEED(d, document);
        *view = d->viewHandle(n);
        return *view ? SL_ERR_NONE : SL_ERR_OUT_OF_RANGE;
    });
}

// The view's index in the document, or -1 for a null or foreign view.
int32_t viewOf(Document& d, SLDocumentView view) { return d.viewIndex(view); }

SLErr SLAPI GetDocumentViewCenter(SLDocumentView view, SLRealPoint* center) {
    return guarded([&] {
        if (!center) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *center = d->views()[static_cast<size_t>(i)].center;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetDocumentViewCenter(SLDocumentView view, const SLRealPoint* center) {
    return guarded([&] {
        if (!center) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        return d->setViewCenter(i, *center);
    });
}

SLErr SLAPI GetDocumentViewZoom(SLDocumentView view, SLReal* zoom) {
    return guarded([&] {
        if (!zoom) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *zoom = d->views()[static_cast<size_t>(i)].zoom;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetDocumentViewZoom(SLDocumentView view, SLReal zoom) {
    return guarded([&] {
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        return d->setViewZoom(i, zoom);
    });
}

SLErr SLAPI ViewPointToArtworkPoint(SLDocumentView view, const SLPoint* viewPoint,
                                    SLRealPoint* artworkPoint) {
    return guarded([&] {
        if (!viewPoint || !artworkPoint) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *artworkPoint = d->viewToArtwork(i, *viewPoint);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI ArtworkPointToViewPoint(SLDocumentView view, const SLRealPoint* artworkPoint,
                                    SLPoint* viewPoint) {
    return guarded([&] {
        if (!viewPoint || !artworkPoint) return SL_ERR_BAD_PARAMETER;
        if (!isFinite(*artworkPoint)) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *viewPoint = d->artworkToView(i, *artworkPoint);
        return SL_ERR_NONE;
    });
}

const SLDocumentViewSuiteV7 kDocumentView = {
    CountDocumentViews,  GetNthDocumentView,      GetDocumentViewCenter,  SetDocumentViewCenter,
    GetDocumentViewZoom, SetDocumentViewZoom,     ViewPointToArtworkPoint, ArtworkPointToViewPoint};

// ---- AI Undo Suite ----------------------------------------------------------------------------

SLErr SLAPI UndoChanges() {
    return guarded([&] {
        SL_NEED(d, document);
        d->undoChanges();
        // Every generation run starts here: the art that remains after it came from one seed.
        if (RandomSource* r = services().random) r->startRun();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetUndoText(const char* undoText, const char* redoText) {
    return guarded([&] {
        if (!undoText || !redoText) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        d->setUndoText(undoText, redoText);
        return SL_ERR_NONE;
    });
}

const SLUndoSuiteV4 kUndo = {UndoChanges, SetUndoText};

// ---- AI Path Suite ----------------------------------------------------------------------------

SLErr SLAPI GetPathSegmentCount(SLArtHandle path, int32_t* count) {
    return guarded([&] {
        if (!count) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const std::vector<SLPathSegment>* segs = nullptr;
        SL_TRY(d->segments(path, &segs));
        const ArtNode* n = d->find(path);
        if (n->type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
        *count = static_cast<int32_t>(segs->size());
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetPathSegmentCount(SLArtHandle path, int32_t count) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->setSegmentCount(path, count);
    });
}

SLErr SLAPI GetPathSegments(SLArtHandle path, int32_t first, int32_t count, SLPathSegment* segments) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->getSegments(path, first, count, segments);
    });
}

SLErr SLAPI SetPathSegments(SLArtHandle path, int32_t first, int32_t count,
                            const SLPathSegment* segments) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->writeSegments(path, first, count, segments);
    });
}

SLErr SLAPI GetPathClosed(SLArtHandle path, SLBool* closed) {
    return guarded([&] {
        if (!closed) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        bool c = false;
        SL_TRY(d->closed(path, &c));
        *closed = c ? 1 : 0;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetPathClosed(SLArtHandle path, SLBool closed) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->setClosed(path, closed != 0);
    });
}

const SLPathSuiteV4 kPath = {GetPathSegmentCount, SetPathSegmentCount, GetPathSegments,
                             SetPathSegments,     GetPathClosed,       SetPathClosed};

// ---- AI Path Style Suite ----------------------------------------------------------------------

SLErr SLAPI GetPathStyle(SLArtHandle art, SLPathStyle* style) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->style(art, style);
    });
}

SLErr SLAPI SetPathStyle(SLArtHandle art, const SLPathStyle* style) {
    return guarded([&] {
        SL_NEED(d, document);
        if (!style) {
            // Still validate the handle first, so a bad handle is reported as such.
            if (!d->node(art)) return SL_ERR_BAD_HANDLE;
            return SL_ERR_BAD_PARAMETER;
        }
        return d->setStyle(art, *style);
    });
}

SLErr SLAPI GetCurrentPathStyle(SLPathStyle* style) {
    return guarded([&] {
        if (!style) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *style = d->currentStyle();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetCurrentPathStyle(const SLPathStyle* style) {
    return guarded([&] {
        if (!style || !validPathStyle(*style)) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        d->setCurrentStyle(*style);
        return SL_ERR_NONE;
    });
}

const SLPathStyleSuiteV5 kPathStyle = {GetPathStyle, SetPathStyle, GetCurrentPathStyle,
                                       SetCurrentPathStyle};

// ---- AI Random Suite --------------------------------------------------------------------------

SLReal SLAPI FloatRnd() {
    try {
        RandomSource* r = services().random;
        return r ? r->next() : 0.0f;
    } catch (...) {
        return 0.0f;
    }
}

SLErr SLAPI SetSeed(uint32_t seed) {
    return guarded([&] {
        SL_NEED(r, random);
        r->seed(seed);
        return SL_ERR_NONE;
    });
}

const SLRandomSuiteV3 kRandom = {FloatRnd, SetSeed};

// ---- AI Tag Suite -----------------------------------------------------------------------------

SLErr SLAPI SetTag(SLArtHandle art, const char* name, const char* value) {
    return guarded([&] {
        SL_NEED(d, document);
        if (!d->node(art)) return SL_ERR_BAD_HANDLE;
        if (!name || !*name || !value) return SL_ERR_BAD_PARAMETER;
        return d->setTag(art, name, value);
    });
}

SLErr SLAPI GetTag(SLArtHandle art, const char* name, char* value, int32_t size) {
    return guarded([&] {
        SL_NEED(d, document);
        if (!d->node(art)) return SL_ERR_BAD_HANDLE;
        if (!name || !value || size <= 0) return SL_ERR_BAD_PARAMETER;
        std::string text;
        SL_TRY(d->tag(art, name, &text));
        copyText(text, value, size);
        return SL_ERR_NONE;
    });
}

const SLTagSuiteV2 kTag = {SetTag, GetTag};

// ---- AI Transform Art Suite -------------------------------------------------------------------

SLErr SLAPI TransformArt(SLArtHandle art, const SLMatrix* matrix, SLReal lineScale, int32_t flags) {
    return guarded([&] {
        SL_NEED(d, document);
        // The document validates the handle itself on the common path; the others check it
        // here first, so a bad handle is reported before a bad matrix.
        if (matrix && (flags & SL_TRANSFORM_OBJECTS)) return d->transform(art, *matrix, lineScale);
        if (!d->node(art)) return SL_ERR_BAD_HANDLE;
        if (!matrix) return SL_ERR_BAD_PARAMETER;
        // Only the geometry flag moves anything; still refuse values the move would.
        if (!isFinite(*matrix) || isSingular(*matrix) || !finite(lineScale))
            return SL_ERR_BAD_PARAMETER;
        return SL_ERR_NONE;
    });
}

const SLTransformArtSuiteV1 kTransformArt = {TransformArt};

// ---- AI Swatch List Suite ---------------------------------------------------------------------

int32_t SLAPI CountSwatches(SLSwatchList list) {
    try {
        Document* d = services().document;
        if (!d || list) return 0;
        return static_cast<int32_t>(d->swatches().size());
    } catch (...) {
        return 0;
    }
}

SLSwatchRef SLAPI GetNthSwatch(SLSwatchList list, int32_t index) {
    try {
        Document* d = services().document;
        if (!d || list) return nullptr;
        return d->swatchRef(index);
    } catch (...) {
        return nullptr;
    }
}

SLErr SLAPI GetSwatchColor(SLSwatchRef swatch, SLColor* color) {
    return guarded([&] {
        if (!color) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = d->swatchIndex(swatch);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *color = d->swatches()[static_cast<size_t>(i)].color;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetSwatchName(SLSwatchRef swatch, char* name, int32_t size) {
    return guarded([&] {
        if (!name || size <= 0) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = d->swatchIndex(swatch);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        copyText(d->swatches()[static_cast<size_t>(i)].name, name, size);
        return SL_ERR_NONE;
    });
}

const SLSwatchListSuiteV4 kSwatchList = {CountSwatches, GetNthSwatch, GetSwatchColor, GetSwatchName};

// ---- AI Blend Style Suite ---------------------------------------------------------------------

SLErr SLAPI GetOpacity(SLArtHandle art, SLReal* opacity) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->opacity(art, opacity);
    });
}

SLErr SLAPI SetOpacity(SLArtHandle art, SLReal opacity) {
    return guarded([&] {
        SL_NEED(d, document);
        return d->setOpacity(art, opacity);
    });
}

const SLBlendStyleSuiteV2 kBlendStyle = {GetOpacity, SetOpacity};

// ---- AI Art Style, Symbol, Envelope and Layer Suites ----------------------------------------

SLErr SLAPI HasArtStyle(SLArtHandle art, SLBool* hasStyle) {
    return guarded([&] {
        if (!hasStyle) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const ArtNode* n = d->node(art);
        if (!n) return SL_ERR_BAD_HANDLE;
        *hasStyle = n->hasArtStyle ? 1 : 0;
        return SL_ERR_NONE;
    });
}

const SLArtStyleSuiteV3 kArtStyle = {HasArtStyle};

SLErr SLAPI CountSymbols(int32_t* count) {
    return guarded([&] {
        if (!count) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *count = d->symbolCount();
        return SL_ERR_NONE;
    });
}

const SLSymbolSuiteV1 kSymbol = {CountSymbols};

SLErr SLAPI IsEnvelope(SLArtHandle art, SLBool* isEnvelope) {
    return guarded([&] {
        if (!isEnvelope) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const ArtNode* n = d->node(art);
        if (!n) return SL_ERR_BAD_HANDLE;
        *isEnvelope = n->isEnvelope ? 1 : 0;
        return SL_ERR_NONE;
    });
}

const SLEnvelopeSuiteV1 kEnvelope = {IsEnvelope};

SLErr SLAPI CountLayers(int32_t* count) {
    return guarded([&] {
        if (!count) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *count = 1;  // the model has one layer
        return SL_ERR_NONE;
    });
}

SLErr SLAPI IsCurrentLayerEditable(SLBool* editable) {
    return guarded([&] {
        if (!editable) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *editable = d->layerEditable() ? 1 : 0;
        return SL_ERR_NONE;
    });
}

const SLLayerSuiteV9 kLayer = {CountLayers, IsCurrentLayerEditable};

// ---- AI Shape Construction Suite --------------------------------------------------------------

// A closed path with the current paint style on top of the layer; nothing is left behind when
// a step fails.
// The outline is built in one buffer kept between calls (a run makes thousands of shapes); an
// unusually large one is given back afterwards.
std::vector<SLPathSegment>& outlineBuffer() {
    thread_local std::vector<SLPathSegment> buffer;
    constexpr size_t kKept = 1024;
    if (buffer.capacity() > kKept) std::vector<SLPathSegment>().swap(buffer);
    return buffer;
}

SLErr makeShape(Document& d, const std::vector<SLPathSegment>& outline, SLArtHandle* art) {
    SLArtHandle made = nullptr;
    SL_TRY(d.newArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &made));
    SLErr e = d.setSegments(made, outline.data(), outline.size());
    if (!e) e = d.setClosed(made, true);
    if (e) {
        d.disposeArt(made);
        return e;
    }
    *art = made;
    return SL_ERR_NONE;
}

SLErr SLAPI NewCenteredRect(SLReal cx, SLReal cy, SLReal height, SLReal width, SLBool reversed,
                            SLArtHandle* art) {
    return guarded([&] {
        if (!art) return SL_ERR_BAD_PARAMETER;
        *art = nullptr;
        SL_NEED(d, document);
        if (!finite(cx) || !finite(cy) || !finite(height) || !finite(width)) return SL_ERR_BAD_PARAMETER;
        std::vector<SLPathSegment>& outline = outlineBuffer();
        rectangleOutline(cx, cy, height, width, reversed != 0, outline);
        return makeShape(*d, outline, art);
    });
}

SLErr SLAPI NewCenteredOval(SLReal cx, SLReal cy, SLReal height, SLReal width, SLBool reversed,
                            SLArtHandle* art) {
    return guarded([&] {
        if (!art) return SL_ERR_BAD_PARAMETER;
        *art = nullptr;
        SL_NEED(d, document);
        if (!finite(cx) || !finite(cy) || !finite(height) || !finite(width)) return SL_ERR_BAD_PARAMETER;
        std::vector<SLPathSegment>& outline = outlineBuffer();
        ovalOutline(cx, cy, height, width, reversed != 0, outline);
        return makeShape(*d, outline, art);
    });
}

// Vertex counts above this would make a path the host refuses anyway.
constexpr int32_t kMaxVertices = 16000;

SLErr SLAPI NewRegularPolygon(int32_t sides, SLReal cx, SLReal cy, SLReal radius, SLBool reversed,
                              SLArtHandle* art) {
    return guarded([&] {
        if (!art) return SL_ERR_BAD_PARAMETER;
        *art = nullptr;
        SL_NEED(d, document);
        if (sides < 3 || sides > kMaxVertices) return SL_ERR_OUT_OF_RANGE;
        if (!finite(cx) || !finite(cy) || !finite(radius)) return SL_ERR_BAD_PARAMETER;
        std::vector<SLPathSegment>& outline = outlineBuffer();
        polygonOutline(sides, cx, cy, radius, reversed != 0, outline);
        return makeShape(*d, outline, art);
    });
}

SLErr SLAPI NewStar(int32_t points, SLReal cx, SLReal cy, SLReal radius1, SLReal radius2,
                    SLBool reversed, SLArtHandle* art) {
    return guarded([&] {
        if (!art) return SL_ERR_BAD_PARAMETER;
        *art = nullptr;
        SL_NEED(d, document);
        if (points < 3 || points > kMaxVertices / 2) return SL_ERR_OUT_OF_RANGE;
        if (!finite(cx) || !finite(cy) || !finite(radius1) || !finite(radius2))
            return SL_ERR_BAD_PARAMETER;
        std::vector<SLPathSegment>& outline = outlineBuffer();
        starOutline(points, cx, cy, radius1, radius2, reversed != 0, outline);
        return makeShape(*d, outline, art);
    });
}

const SLShapeConstructionSuiteV4 kShapes = {NewCenteredRect, NewCenteredOval, NewRegularPolygon,
                                            NewStar};

// ---- AI Matching Art Suite --------------------------------------------------------------------

bool validMatchType(int32_t type) {
    switch (type) {
    case SL_ART_ANY:
    case SL_ART_GROUP:
    case SL_ART_PATH:
    case SL_ART_COMPOUND_PATH:
    case SL_ART_TEXT:
    case SL_ART_PLACED:
    case SL_ART_RASTER:
    case SL_ART_MESH:
    case SL_ART_SYMBOL:
        return true;
    default:
        return false;
    }
}

SLErr SLAPI GetMatchingArt(const SLMatchingArtSpec* specs, int32_t count, SLMemHandle* matches,
                           int32_t* numMatches) {
    return guarded([&] {
        if (!matches || !numMatches) return SL_ERR_BAD_PARAMETER;
        *matches = nullptr;
        *numMatches = 0;
        if (count < 0 || (count > 0 && !specs)) return SL_ERR_BAD_PARAMETER;
        for (int32_t i = 0; i < count; ++i)
            if (!validMatchType(specs[i].type)) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        SL_NEED(m, memory);
        std::vector<SLArtHandle> found;
        d->forEachArt([&](SLArtHandle h, const ArtNode& n, int) {
            for (int32_t i = 0; i < count; ++i) {
                const SLMatchingArtSpec& s = specs[i];
                if ((s.type == SL_ART_ANY || s.type == n.type) &&
                    (n.userAttr & s.whichAttr) == (s.attr & s.whichAttr)) {
                    found.push_back(h);
                    return;  // each object once, whichever specs it matches
                }
            }
        });
        if (found.empty()) return SL_ERR_NONE;
        SLMemHandle h = nullptr;
        SL_TRY(m->newHandle(found.size() * sizeof(SLArtHandle), &h));
        std::memcpy(*h, found.data(), found.size() * sizeof(SLArtHandle));
        *matches = h;
        *numMatches = static_cast<int32_t>(found.size());
        return SL_ERR_NONE;
    });
}

const SLMatchingArtSuiteV4 kMatchingArt = {GetMatchingArt};

// ---- AI Menu Suite ----------------------------------------------------------------------------

SLErr SLAPI UpdateMenuItemAutomatically(SLMenuItemHandle item, int32_t action,
                                        int32_t ifMenuInArtwork, int32_t ifNotInArtwork,
                                        int32_t ifSelected, int32_t ifNotSelected, int32_t ifTrue,
                                        int32_t ifFalse) {
    return guarded([&] {
        SL_NEED(r, filters);
        RegisteredFilter* f = r->findMenuItem(item);
        if (!f) return SL_ERR_BAD_HANDLE;
        if (action != SL_MENU_AUTO_ENABLE) return SL_ERR_BAD_PARAMETER;
        f->autoUpdate = MenuAutoUpdate{true,       action,        ifMenuInArtwork, ifNotInArtwork,
                                       ifSelected, ifNotSelected, ifTrue,          ifFalse};
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetMenuItemText(SLMenuItemHandle item, char* text, int32_t size) {
    return guarded([&] {
        SL_NEED(r, filters);
        const RegisteredFilter* f = r->findMenuItem(item);
        if (!f) return SL_ERR_BAD_HANDLE;
        if (!text || size <= 0) return SL_ERR_BAD_PARAMETER;
        copyText(f->title, text, size);
        return SL_ERR_NONE;
    });
}

const SLMenuSuiteV7 kMenu = {UpdateMenuItemAutomatically, GetMenuItemText};

// ---- AI Filter Suite --------------------------------------------------------------------------

SLErr SLAPI AddFilter(SLPluginRef plugin, const char* name, const SLFilterMenuData* menu,
                      int32_t options, SLFilterHandle* filter) {
    return guarded([&] {
        if (filter) *filter = nullptr;
        SL_NEED(r, filters);
        return r->addFilter(plugin, name, menu, options, filter);
    });
}

SLErr SLAPI GetFilterMenuItem(SLFilterHandle filter, SLMenuItemHandle* item) {
    return guarded([&] {
        if (!item) return SL_ERR_BAD_PARAMETER;
        *item = nullptr;
        SL_NEED(r, filters);
        const RegisteredFilter* f = r->find(filter);
        if (!f) return SL_ERR_BAD_HANDLE;
        *item = f->menuItem;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetFilterParameters(SLFilterHandle filter, SLMemHandle* parameters) {
    return guarded([&] {
        if (!parameters) return SL_ERR_BAD_PARAMETER;
        *parameters = nullptr;
        SL_NEED(r, filters);
        const RegisteredFilter* f = r->find(filter);
        if (!f) return SL_ERR_BAD_HANDLE;
        *parameters = f->parameters;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetFilterParameters(SLFilterHandle filter, SLMemHandle parameters) {
    return guarded([&] {
        SL_NEED(r, filters);
        return r->setParameters(filter, parameters, services().memory);
    });
}

const SLFilterSuiteV2 kFilter = {AddFilter, GetFilterMenuItem, GetFilterParameters,
                                 SetFilterParameters};

const SuiteEntry kCoreSuites[] = {
    {SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION, &kBlocks},
    {SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION, &kMdMemory},
    {SL_REAL_MATH_SUITE, SL_REAL_MATH_SUITE_VERSION, &kRealMath},
    {SL_ART_SUITE, SL_ART_SUITE_VERSION, &kArt},
    {SL_USER_SUITE, SL_USER_SUITE_VERSION, &kUser},
    {SL_DOCUMENT_SUITE, SL_DOCUMENT_SUITE_VERSION, &kDocument},
    {SL_DOCUMENT_VIEW_SUITE, SL_DOCUMENT_VIEW_SUITE_VERSION, &kDocumentView},
    {SL_UNDO_SUITE, SL_UNDO_SUITE_VERSION, &kUndo},
    {SL_PATH_SUITE, SL_PATH_SUITE_VERSION, &kPath},
    {SL_PATH_STYLE_SUITE, SL_PATH_STYLE_SUITE_VERSION, &kPathStyle},
    {SL_RANDOM_SUITE, SL_RANDOM_SUITE_VERSION, &kRandom},
    {SL_TAG_SUITE, SL_TAG_SUITE_VERSION, &kTag},
    {SL_TRANSFORM_ART_SUITE, SL_TRANSFORM_ART_SUITE_VERSION, &kTransformArt},
    {SL_SWATCH_LIST_SUITE, SL_SWATCH_LIST_SUITE_VERSION, &kSwatchList},
    {SL_BLEND_STYLE_SUITE, SL_BLEND_STYLE_SUITE_VERSION, &kBlendStyle},
    {SL_ART_STYLE_SUITE, SL_ART_STYLE_SUITE_VERSION, &kArtStyle},
    {SL_SYMBOL_SUITE, SL_SYMBOL_SUITE_VERSION, &kSymbol},
    {SL_ENVELOPE_SUITE, SL_ENVELOPE_SUITE_VERSION, &kEnvelope},
    {SL_SHAPE_CONSTRUCTION_SUITE, SL_SHAPE_CONSTRUCTION_SUITE_VERSION, &kShapes},
    {SL_LAYER_SUITE, SL_LAYER_SUITE_VERSION, &kLayer},
    {SL_MATCHING_ART_SUITE, SL_MATCHING_ART_SUITE_VERSION, &kMatchingArt},
    {SL_MENU_SUITE, SL_MENU_SUITE_VERSION, &kMenu},
    {SL_FILTER_SUITE, SL_FILTER_SUITE_VERSION, &kFilter},
};

}  // namespace

std::span<const SuiteEntry> coreSuites() { return kCoreSuites; }

}  // namespace sl::host
