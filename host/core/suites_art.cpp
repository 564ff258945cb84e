// The suites that read and change art objects: art, path, path style, blend style, tag, art
// style, symbol and envelope.
#include <string>
#include <vector>

#include "core/document.h"
#include "core/suites_impl.h"

namespace sl::host::core_suites {

namespace {

// ---- AI Art Suite -----------------------------------------------------------------------------

SLErr SLAPI NewArt(int32_t type, int32_t paintOrder, SLArtHandle prep, SLArtHandle* art) {
    return slGuard([&] {
        // The out handle is cleared before any check can fail, so a caller that overlooks the
        // error finds null and not a stale handle. A null art pointer is let through here and
        // reaches newArt as it is.
        if (art) *art = nullptr;
        // SL_NEED declares d from services() and leaves the lambda with SL_ERR_BAD_STATE when
        // there is no document, so d can be used without a check from here on. It expands to two
        // statements and therefore cannot be the body of an unbraced if.
        SL_NEED(d, document);
        // Plug-ins can create paths, groups and compound paths through this entry; any other type
        // is refused before the document is touched.
        if (type != SL_ART_PATH && type != SL_ART_GROUP && type != SL_ART_COMPOUND_PATH)
            return SL_ERR_BAD_PARAMETER;
        return d->newArt(type, paintOrder, prep, art);
    });
}

SLErr SLAPI DisposeArt(SLArtHandle art) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->disposeArt(art);
    });
}

SLErr SLAPI DuplicateArt(SLArtHandle art, int32_t paintOrder, SLArtHandle prep, SLArtHandle* copy) {
    return slGuard([&] {
        if (copy) *copy = nullptr;
        SL_NEED(d, document);
        // The source handle, the paint order and prep are checked by the document alone; this
        // entry only guarantees a cleared copy and an existing document.
        return d->duplicateArt(art, paintOrder, prep, copy);
    });
}

SLErr SLAPI GetArtBounds(SLArtHandle art, SLRealRect* bounds) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->bounds(art, bounds);
    });
}

SLErr SLAPI GetArtType(SLArtHandle art, int32_t* type) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->artType(art, type);
    });
}

// The mask travels with the call, and the document applies it; the value is not masked again here.
SLErr SLAPI GetArtUserAttr(SLArtHandle art, int32_t mask, int32_t* attributes) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->userAttr(art, mask, attributes);
    });
}

SLErr SLAPI SetArtUserAttr(SLArtHandle art, int32_t mask, int32_t attributes) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->setUserAttr(art, mask, attributes);
    });
}

// The three tree walks: validate, then answer the neighbour (null when there is none).
template <class F>
SLErr neighbour(SLArtHandle art, SLArtHandle* result, F&& step) {
    // Shared body of the parent, first child and sibling getters. The step runs only after the
    // document and the handle have passed, so the small lambdas below need no checks of their own.
    return slGuard([&] {
        if (!result) return SL_ERR_BAD_PARAMETER;
        *result = nullptr;
        SL_NEED(d, document);
        // A bad handle and a missing neighbour both leave null in the result; only the error code
        // tells them apart. A caller walking the tree can stop at null, but has to look at the
        // code to know that the walk was complete.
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

// ---- AI Path Suite ----------------------------------------------------------------------------

SLErr SLAPI GetPathSegmentCount(SLArtHandle path, int32_t* count) {
    return slGuard([&] {
        if (!count) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const std::vector<SLPathSegment>* segs = nullptr;
        // This call has to stay ahead of the find below, whose result is dereferenced without a
        // null test: a handle the document does not know must already have failed here.
        SL_TRY(d->segments(path, &segs));
        const ArtNode* n = d->find(path);
        // Having segments is not taken as proof of being a path, so the type is compared as well.
        // The count is written only after this test and keeps its old value on every error.
        if (n->type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
        *count = static_cast<int32_t>(segs->size());
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetPathSegmentCount(SLArtHandle path, int32_t count) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->setSegmentCount(path, count);
    });
}

SLErr SLAPI GetPathSegments(SLArtHandle path, int32_t first, int32_t count,
                            SLPathSegment* segments) {
    return slGuard([&] {
        SL_NEED(d, document);
        // The handle, the range and the buffer go to the document as given, and its error code is
        // the answer.
        return d->getSegments(path, first, count, segments);
    });
}

SLErr SLAPI SetPathSegments(SLArtHandle path, int32_t first, int32_t count,
                            const SLPathSegment* segments) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->writeSegments(path, first, count, segments);
    });
}

SLErr SLAPI GetPathClosed(SLArtHandle path, SLBool* closed) {
    return slGuard([&] {
        if (!closed) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        // The document answers in a C++ bool, so a local receives it and the caller's SLBool gets
        // exactly 1 or 0, and only when the query has succeeded.
        bool c = false;
        SL_TRY(d->closed(path, &c));
        *closed = c ? 1 : 0;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetPathClosed(SLArtHandle path, SLBool closed) {
    return slGuard([&] {
        SL_NEED(d, document);
        // Any non-zero SLBool closes the path, 2 as well as 1.
        return d->setClosed(path, closed != 0);
    });
}

// ---- AI Path Style Suite ----------------------------------------------------------------------

SLErr SLAPI GetPathStyle(SLArtHandle art, SLPathStyle* style) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->style(art, style);
    });
}

SLErr SLAPI SetPathStyle(SLArtHandle art, const SLPathStyle* style) {
    return slGuard([&] {
        SL_NEED(d, document);
        // setStyle takes the style itself and not a pointer, so null has to be caught before the
        // dereference below.
        if (!style) {
            // Still validate the handle first, so a bad handle is reported as such.
            if (!d->node(art)) return SL_ERR_BAD_HANDLE;
            return SL_ERR_BAD_PARAMETER;
        }
        return d->setStyle(art, *style);
    });
}

SLErr SLAPI GetCurrentPathStyle(SLPathStyle* style) {
    return slGuard([&] {
        if (!style) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *style = d->currentStyle();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetCurrentPathStyle(const SLPathStyle* style) {
    return slGuard([&] {
        // The null test comes first because validPathStyle gets the dereferenced style. The values
        // must be judged here: setCurrentStyle is called as a plain statement and success is
        // reported after it, so a bad style would otherwise go unreported.
        if (!style || !validPathStyle(*style)) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        d->setCurrentStyle(*style);
        return SL_ERR_NONE;
    });
}

// ---- AI Tag Suite -----------------------------------------------------------------------------

SLErr SLAPI SetTag(SLArtHandle art, const char* name, const char* value) {
    return slGuard([&] {
        SL_NEED(d, document);
        // The handle is judged before the texts, so a call with both a bad handle and a bad name
        // reports SL_ERR_BAD_HANDLE.
        if (!d->node(art)) return SL_ERR_BAD_HANDLE;
        // An empty name is refused like a null one, while an empty value is accepted and passed
        // on.
        if (!name || !*name || !value) return SL_ERR_BAD_PARAMETER;
        return d->setTag(art, name, value);
    });
}

SLErr SLAPI GetTag(SLArtHandle art, const char* name, char* value, int32_t size) {
    return slGuard([&] {
        SL_NEED(d, document);
        if (!d->node(art)) return SL_ERR_BAD_HANDLE;
        // The size must leave room for at least the terminator, because copyText computes size - 1
        // as an unsigned number; a size of 0 would wrap to a huge limit.
        if (!name || !value || size <= 0) return SL_ERR_BAD_PARAMETER;
        std::string text;
        // A failed lookup returns before the copy, so the caller's buffer keeps its old contents.
        SL_TRY(d->tag(art, name, &text));
        // A text that does not fit is cut and success is still reported: "hello" with size 4
        // arrives as "hel" plus the terminator.
        copyText(text, value, size);
        return SL_ERR_NONE;
    });
}

// ---- AI Blend Style Suite ---------------------------------------------------------------------

SLErr SLAPI GetOpacity(SLArtHandle art, SLReal* opacity) {
    return slGuard([&] {
        SL_NEED(d, document);
        return d->opacity(art, opacity);
    });
}

SLErr SLAPI SetOpacity(SLArtHandle art, SLReal opacity) {
    return slGuard([&] {
        SL_NEED(d, document);
        // The value is not range-checked here; whatever setOpacity answers for it goes back to the
        // plug-in.
        return d->setOpacity(art, opacity);
    });
}

// ---- AI Art Style, Symbol and Envelope Suites -----------------------------------------------

SLErr SLAPI HasArtStyle(SLArtHandle art, SLBool* hasStyle) {
    return slGuard([&] {
        if (!hasStyle) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        // One lookup serves both as the handle check and as the source of the flag. The node
        // pointer is used only within this call and never handed out.
        const ArtNode* n = d->node(art);
        if (!n) return SL_ERR_BAD_HANDLE;
        *hasStyle = n->hasArtStyle ? 1 : 0;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI CountSymbols(int32_t* count) {
    return slGuard([&] {
        if (!count) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        *count = d->symbolCount();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI IsEnvelope(SLArtHandle art, SLBool* isEnvelope) {
    return slGuard([&] {
        if (!isEnvelope) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        const ArtNode* n = d->node(art);
        if (!n) return SL_ERR_BAD_HANDLE;
        *isEnvelope = n->isEnvelope ? 1 : 0;
        return SL_ERR_NONE;
    });
}

}  // namespace

// The entries are matched to the suite's members by position. GetArtParent, GetArtFirstChild and
// GetArtSibling share one signature, so swapping them would still compile and give plug-ins the
// wrong walk.
const SLArtSuiteV9 kArt = {NewArt,           DisposeArt,     DuplicateArt,   GetArtBounds,
                           GetArtType,       GetArtUserAttr, SetArtUserAttr, GetArtParent,
                           GetArtFirstChild, GetArtSibling};
const SLPathSuiteV4 kPath = {GetPathSegmentCount, SetPathSegmentCount, GetPathSegments,
                             SetPathSegments,     GetPathClosed,       SetPathClosed};
const SLPathStyleSuiteV5 kPathStyle = {GetPathStyle, SetPathStyle, GetCurrentPathStyle,
                                       SetCurrentPathStyle};
// A const at namespace scope is local to its file by default; the extern declaration in
// suites_impl.h is what makes these tables visible to other files, so that include must stay.
const SLTagSuiteV2 kTag = {SetTag, GetTag};
const SLBlendStyleSuiteV2 kBlendStyle = {GetOpacity, SetOpacity};
const SLArtStyleSuiteV3 kArtStyle = {HasArtStyle};
const SLSymbolSuiteV1 kSymbol = {CountSymbols};
const SLEnvelopeSuiteV1 kEnvelope = {IsEnvelope};

}  // namespace sl::host::core_suites
