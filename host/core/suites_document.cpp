// The suites of the document as a whole: document, views, undo, layer, swatches, user
// (number texts) and the random source.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/document.h"
#include "core/geometry.h"
#include "core/random_source.h"
#include "core/suites_impl.h"
#include "platform/text_number.h"

namespace sl::host::core_suites {

namespace {

// ---- AI Document Suite ------------------------------------------------------------------------

SLErr SLAPI GetDocumentSetup(SLDocumentSetup* setup) {
    // The body is a lambda, so its early returns give slGuard the status that the plug-in
    // receives. Arguments are checked before the host's state: a null pointer reports a bad
    // parameter even when there is no document.
    return slGuard([&] {
        if (!setup) return SL_ERR_BAD_PARAMETER;
        // Declares d and leaves the lambda with SL_ERR_BAD_STATE when services() has no document,
        // so d is not null in the lines that follow.
        SL_NEED(d, document);
        *setup = d->setup();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetDocumentSetup(const SLDocumentSetup* setup) {
    return slGuard([&] {
        if (!setup) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        // The values are passed on as given; the status of setSetup() is the answer to the
        // plug-in.
        return d->setSetup(*setup);
    });
}

SLErr SLAPI RedrawDocument() {
    return slGuard([&] {
        SL_NEED(d, document);
        d->requestRedraw();
        return SL_ERR_NONE;
    });
}

// ---- AI Document View Suite -------------------------------------------------------------------

SLErr SLAPI CountDocumentViews(int32_t* count) {
    return slGuard([&] {
        if (!count) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *count = static_cast<int32_t>(d->views().size());
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetNthDocumentView(int32_t n, SLDocumentView* view) {
    return slGuard([&] {
        if (!view) return SL_ERR_BAD_PARAMETER;
        *view = nullptr;
        // The output is already null here, so a call without a document, or with an n that names
        // no view, leaves the caller a null handle and not an old value.
        SL_NEED(d, document);
        *view = d->viewHandle(n);
        return *view ? SL_ERR_NONE : SL_ERR_OUT_OF_RANGE;
    });
}

// The view's index in the document, or -1 for a null or foreign view.
int32_t viewOf(Document& d, SLDocumentView view) { return d.viewIndex(view); }

SLErr SLAPI GetDocumentViewCenter(SLDocumentView view, SLRealPoint* center) {
    return slGuard([&] {
        if (!center) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        // The sign has to be tested before the cast below: as a size_t, -1 would become a huge
        // index into views(). The other view functions resolve their handle in the same way on
        // each call.
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *center = d->views()[static_cast<size_t>(i)].center;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetDocumentViewCenter(SLDocumentView view, const SLRealPoint* center) {
    return slGuard([&] {
        if (!center) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        return d->setViewCenter(i, *center);
    });
}

SLErr SLAPI GetDocumentViewZoom(SLDocumentView view, SLReal* zoom) {
    return slGuard([&] {
        if (!zoom) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *zoom = d->views()[static_cast<size_t>(i)].zoom;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetDocumentViewZoom(SLDocumentView view, SLReal zoom) {
    return slGuard([&] {
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        // The zoom goes on as given, and the status of setViewZoom() is returned.
        return d->setViewZoom(i, zoom);
    });
}

SLErr SLAPI ViewPointToArtworkPoint(SLDocumentView view, const SLPoint* viewPoint,
                                    SLRealPoint* artworkPoint) {
    return slGuard([&] {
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
    return slGuard([&] {
        if (!viewPoint || !artworkPoint) return SL_ERR_BAD_PARAMETER;
        // NaN or infinite coordinates are refused before the conversion, and *viewPoint then keeps
        // its old value.
        if (!isFinite(*artworkPoint)) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = viewOf(*d, view);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *viewPoint = d->artworkToView(i, *artworkPoint);
        return SL_ERR_NONE;
    });
}

// ---- AI Undo Suite ----------------------------------------------------------------------------

SLErr SLAPI UndoChanges() {
    return slGuard([&] {
        SL_NEED(d, document);
        // The old art is undone first and the next run seed is taken afterwards. Without a
        // document neither happens, because SL_NEED has already returned, so the sequence of run
        // seeds does not move. Without a random source the undo still succeeds.
        d->undoChanges();
        // Every generation run starts here: the art that remains after it came from one seed.
        if (RandomSource* r = services().random) r->startRun();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetUndoText(const char* undoText, const char* redoText) {
    return slGuard([&] {
        if (!undoText || !redoText) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        d->setUndoText(undoText, redoText);
        return SL_ERR_NONE;
    });
}

// ---- AI Layer Suite ---------------------------------------------------------------------------

SLErr SLAPI CountLayers(int32_t* count) {
    return slGuard([&] {
        if (!count) return SL_ERR_BAD_PARAMETER;
        // The count is fixed, yet a document is still required: without one the caller gets
        // SL_ERR_BAD_STATE and *count is not written.
        SL_NEED(d, document);
        *count = 1;  // the model has one layer
        return SL_ERR_NONE;
    });
}

SLErr SLAPI IsCurrentLayerEditable(SLBool* editable) {
    return slGuard([&] {
        if (!editable) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *editable = d->layerEditable() ? 1 : 0;
        return SL_ERR_NONE;
    });
}

// ---- AI Swatch List Suite ---------------------------------------------------------------------

int32_t SLAPI CountSwatches(SLSwatchList list) {
    // There is no status to return here, so failure shows as a plain value: 0 in this function,
    // null in GetNthSwatch(). Only the null list stands for the document's swatches; any other
    // list handle reads as empty.
    return slGuardValue<int32_t>(0, [&] {
        Document* d = services().document;
        if (!d || list) return 0;
        return static_cast<int32_t>(d->swatches().size());
    });
}

SLSwatchRef SLAPI GetNthSwatch(SLSwatchList list, int32_t index) {
    // The return type is spelled out because the lambda returns both nullptr and a swatch
    // reference, from which no single type can be deduced.
    return slGuardValue<SLSwatchRef>(nullptr, [&]() -> SLSwatchRef {
        Document* d = services().document;
        if (!d || list) return nullptr;
        return d->swatchRef(index);
    });
}

SLErr SLAPI GetSwatchColour(SLSwatchRef swatch, SLColour* colour) {
    return slGuard([&] {
        if (!colour) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = d->swatchIndex(swatch);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        *colour = d->swatches()[static_cast<size_t>(i)].colour;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetSwatchName(SLSwatchRef swatch, char* name, int32_t size) {
    return slGuard([&] {
        // copyText() computes size - 1 as an unsigned number, so a size of 0 or less would wrap to
        // a huge limit and must be stopped here. A size of 1 gives an empty string; longer names
        // are cut to size - 1 bytes and terminated.
        if (!name || size <= 0) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const int32_t i = d->swatchIndex(swatch);
        if (i < 0) return SL_ERR_BAD_HANDLE;
        copyText(d->swatches()[static_cast<size_t>(i)].name, name, size);
        return SL_ERR_NONE;
    });
}

// ---- AI User Suite ----------------------------------------------------------------------------

SLErr SLAPI RealToString(SLReal value, int32_t decimals, unsigned char* text) {
    // Writes a length-prefixed string: text[0] holds the number of characters and the characters
    // follow, with no terminating zero. The caller's buffer needs one byte more than the longest
    // text it expects.
    return slGuard([&] {
        if (!text) return SL_ERR_BAD_PARAMETER;
        // From here on, a failing call leaves a valid empty string.
        text[0] = 0;
        if (decimals < 0 || decimals > 10) return SL_ERR_OUT_OF_RANGE;
        if (!finite(value)) return SL_ERR_BAD_PARAMETER;
        char buf[320];
        int n = std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(decimals),
                              static_cast<double>(value));
        // The length must fit the single byte text[0].
        if (n < 0 || n > 255) return SL_ERR_OUT_OF_RANGE;
        // A value that rounds to zero is written without a sign.
        if (buf[0] == '-' && std::strspn(buf + 1, "0.") == static_cast<size_t>(n - 1)) {
            // Example: -0.001 with 2 decimals prints "-0.00", so n is 5 and the four characters
            // after the sign are all zeros or the point. Moving n bytes shifts the terminating
            // zero along too, leaving "0.00" with n 4.
            std::memmove(buf, buf + 1, static_cast<size_t>(n));
            --n;
        }
        text[0] = static_cast<unsigned char>(n);
        std::memcpy(text + 1, buf, static_cast<size_t>(n));
        return SL_ERR_NONE;
    });
}

SLErr SLAPI StringToReal(const unsigned char* text, SLReal* value) {
    return slGuard([&] {
        if (!text || !value) return SL_ERR_BAD_PARAMETER;
        const char* begin = reinterpret_cast<const char*>(text + 1);
        // The length byte alone sets the end; no terminating zero is expected. Blanks are then
        // trimmed by moving the two pointers, so the caller's text is not changed.
        const char* end = begin + text[0];
        auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (begin < end && blank(*begin)) ++begin;
        while (end > begin && blank(end[-1])) --end;
        bool negative = false;
        if (begin < end && (*begin == '+' || *begin == '-')) {
            negative = *begin == '-';
            ++begin;
        }
        // Empty text, blanks only and a lone sign all end up with begin == end. Since one sign has
        // been consumed, another one here means input such as "+-5", which is refused before
        // parsing.
        if (begin == end || *begin == '+' || *begin == '-') return SL_ERR_BAD_PARAMETER;
        const auto v = parseReal32(std::string_view(begin, static_cast<size_t>(end - begin)));
        // *value is written only after a successful parse, so it keeps its old content on errors.
        // The sign is applied to the parsed number: "-2.5" is parsed as 2.5 and then negated.
        if (!v) return SL_ERR_BAD_PARAMETER;
        *value = negative ? -*v : *v;
        return SL_ERR_NONE;
    });
}

// ---- AI Random Suite --------------------------------------------------------------------------

SLReal SLAPI FloatRnd() {
    return slGuardValue<SLReal>(0.0f, [&] {
        RandomSource* r = services().random;
        // A missing source yields 0, which the caller cannot tell from a drawn 0.
        return r ? r->next() : 0.0f;
    });
}

SLErr SLAPI SetSeed(uint32_t seed) {
    return slGuard([&] {
        SL_NEED(r, random);
        // Sets both the current and the next run seed, so an UndoChanges() that follows starts its
        // run from this same seed, unless a locked seed replaces it. While a script is set,
        // FloatRnd() goes on returning the scripted values.
        r->seed(seed);
        return SL_ERR_NONE;
    });
}

}  // namespace

// The tables are filled by position, so the order of the functions must match the members of each
// suite struct. The extern declarations in suites_impl.h give these constants external linkage,
// which coreSuites() needs to take their addresses; the functions themselves stay local and are
// reached through the tables.
const SLDocumentSuiteV7 kDocument = {GetDocumentSetup, SetDocumentSetup, RedrawDocument};
const SLDocumentViewSuiteV7 kDocumentView = {
    CountDocumentViews,  GetNthDocumentView,  GetDocumentViewCenter,   SetDocumentViewCenter,
    GetDocumentViewZoom, SetDocumentViewZoom, ViewPointToArtworkPoint, ArtworkPointToViewPoint};
const SLUndoSuiteV4 kUndo = {UndoChanges, SetUndoText};
const SLLayerSuiteV9 kLayer = {CountLayers, IsCurrentLayerEditable};
const SLSwatchListSuiteV4 kSwatchList = {CountSwatches, GetNthSwatch, GetSwatchColour,
                                         GetSwatchName};
const SLUserSuiteV5 kUser = {RealToString, StringToReal};
const SLRandomSuiteV3 kRandom = {FloatRnd, SetSeed};

}  // namespace sl::host::core_suites
