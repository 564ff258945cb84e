// Per-art properties: type, attributes, segments, closing, styles, opacity, tags, bounds and
// transforms, and the current paint style; every change goes through one journaled step.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/art_store.h"
#include "core/document.h"
#include "core/journal.h"
#include "sl_guard.h"

namespace sl::host {

namespace {

using Keep = Journal::Keep;

// What a setter's `prepare` answers when the object already has the value: success, and
// nothing touched or recorded.
constexpr SLErr kUnchanged = SL_FOURCC('s', 'a', 'm', 'e');

// The last part of every change, once its checks have passed: outside an operation the
// user's history ends; inside one the old value is kept when the object is older than the
// operation; then `apply` makes the change. Whatever the change allocates is allocated before
// (by the caller), so `apply` cannot fail: a failure to keep the record leaves everything as
// it was.
// Changes of the segments or of the closing make the store forget the object's extent.
template <class Apply>
void commit(ArtStore& art, Journal& journal, uint32_t slot, Keep what, Apply&& apply) {
    journal.touch();
    if (journal.needsRecord(slot)) journal.keep(what, slot);
    const bool geometry = what == Keep::Segments || what == Keep::ReplacedSegments ||
                          what == Keep::OverwrittenSegments || what == Keep::Closed;
    apply(geometry ? art.node(slot) : art.nodeKeepingExtent(slot));
}

// Every setter of an art property: the handle is checked (and a bad one counted), `prepare`
// refuses the change with an error, answers kUnchanged, or readies it (it may make room in
// the object's storage, but changes no value), and the change is committed.
template <class Prepare, class Apply>
SLErr journaledSet(ArtStore& art, Journal& journal, SLArtHandle handle, Keep what,
                   Prepare&& prepare, Apply&& apply) {
    uint32_t slot = kNone;
    SL_TRY(art.check(handle, &slot));
    const SLErr verdict = prepare(art.nodeKeepingExtent(slot));  // changes no value
    if (verdict == kUnchanged) return SL_ERR_NONE;
    SL_TRY(verdict);
    commit(art, journal, slot, what, std::forward<Apply>(apply));
    return SL_ERR_NONE;
}

// Reads a property of a live object: the handle is checked (and a bad one counted), then
// `read` answers.
template <class Read>
SLErr readProperty(const ArtStore& art, SLArtHandle handle, Read&& read) {
    uint32_t slot = kNone;
    SL_TRY(art.check(handle, &slot));
    return read(art.node(slot), slot);
}

SLErr pathOnly(const ArtNode& n) {
    return n.type == SL_ART_PATH ? SL_ERR_NONE : SL_ERR_BAD_PARAMETER;
}

bool allFinite(const SLPathSegment* segs, size_t count) {
    return std::all_of(segs, segs + count, [](const SLPathSegment& s) { return isFinite(s); });
}

}  // namespace

// ---- attributes, closing, styles, opacity, tags ------------------------------------------------

SLErr Document::artType(SLArtHandle art, int32_t* type) const {
    if (!type) return SL_ERR_BAD_PARAMETER;
    return readProperty(*art_, art, [&](const ArtNode& n, uint32_t) {
        *type = n.type;
        return SL_ERR_NONE;
    });
}

SLErr Document::userAttr(SLArtHandle art, int32_t mask, int32_t* attributes) const {
    if (!attributes) return SL_ERR_BAD_PARAMETER;
    return readProperty(*art_, art, [&](const ArtNode& n, uint32_t) {
        *attributes = n.userAttr & mask;
        return SL_ERR_NONE;
    });
}

SLErr Document::setUserAttr(SLArtHandle art, int32_t mask, int32_t attributes) {
    constexpr int32_t known = SL_ATTR_SELECTED | SL_ATTR_LOCKED | SL_ATTR_HIDDEN;
    int32_t value = 0;
    return journaledSet(
        *art_, *journal_, art, Keep::Attr,
        [&](ArtNode& n) {
            if (mask & ~known) return SL_ERR_BAD_PARAMETER;
            value = (n.userAttr & ~mask) | (attributes & mask);
            return value == n.userAttr ? kUnchanged : SL_ERR_NONE;
        },
        [&](ArtNode& n) { n.userAttr = value; });
}

SLErr Document::closed(SLArtHandle art, bool* out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    return readProperty(*art_, art, [&](const ArtNode& n, uint32_t) {
        SL_TRY(pathOnly(n));
        *out = n.closed;
        return SL_ERR_NONE;
    });
}

SLErr Document::setClosed(SLArtHandle art, bool value) {
    return journaledSet(
        *art_, *journal_, art, Keep::Closed,
        [&](ArtNode& n) {
            SL_TRY(pathOnly(n));
            return n.closed == value ? kUnchanged : SL_ERR_NONE;
        },
        [&](ArtNode& n) { n.closed = value; });
}

SLErr Document::style(SLArtHandle art, SLPathStyle* out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    return readProperty(*art_, art, [&](const ArtNode& n, uint32_t) {
        if (!hasPathStyle(n.type)) return SL_ERR_BAD_PARAMETER;
        *out = n.style;
        return SL_ERR_NONE;
    });
}

SLErr Document::setStyle(SLArtHandle art, const SLPathStyle& s) {
    return journaledSet(
        *art_, *journal_, art, Keep::Style,
        [&](ArtNode& n) {
            return hasPathStyle(n.type) && validPathStyle(s) ? SL_ERR_NONE : SL_ERR_BAD_PARAMETER;
        },
        [&](ArtNode& n) { n.style = s; });
}

void Document::setCurrentStyle(const SLPathStyle& style) {
    // The current style belongs to the layer, which is older than every operation.
    commit(*art_, *journal_, kLayer, Keep::CurrentStyle, [&](ArtNode&) { currentStyle_ = style; });
}

SLErr Document::opacity(SLArtHandle art, SLReal* out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    return readProperty(*art_, art, [&](const ArtNode& n, uint32_t) {
        *out = n.opacity;
        return SL_ERR_NONE;
    });
}

SLErr Document::setOpacity(SLArtHandle art, SLReal value) {
    return journaledSet(
        *art_, *journal_, art, Keep::Opacity,
        [&](ArtNode&) {
            if (std::isnan(value)) return SL_ERR_BAD_PARAMETER;
            return value < 0.0f || value > 1.0f ? SL_ERR_OUT_OF_RANGE : SL_ERR_NONE;
        },
        [&](ArtNode& n) { n.opacity = value; });
}

SLErr Document::setTag(SLArtHandle art, const std::string& name, const std::string& value) {
    std::vector<std::pair<std::string, std::string>> tags;  // the new list, made beforehand
    return journaledSet(
        *art_, *journal_, art, Keep::Tags,
        [&](ArtNode& n) {
            if (name.empty()) return SL_ERR_BAD_PARAMETER;
            tags = n.tags;
            auto it = std::find_if(tags.begin(), tags.end(),
                                   [&](const auto& t) { return t.first == name; });
            if (it != tags.end())
                it->second = value;
            else
                tags.emplace_back(name, value);
            return SL_ERR_NONE;
        },
        [&](ArtNode& n) { n.tags = std::move(tags); });
}

SLErr Document::tag(SLArtHandle art, const std::string& name, std::string* value) const {
    if (!value) return SL_ERR_BAD_PARAMETER;
    return readProperty(*art_, art, [&](const ArtNode& n, uint32_t) {
        for (const auto& t : n.tags)
            if (t.first == name) {
                *value = t.second;
                return SL_ERR_NONE;
            }
        return SL_ERR_NOT_FOUND;
    });
}

// ---- segments ----------------------------------------------------------------------------------

SLErr Document::segments(SLArtHandle art, const std::vector<SLPathSegment>** out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    return readProperty(*art_, art, [&](const ArtNode& n, uint32_t) {
        *out = &n.segments;
        return SL_ERR_NONE;
    });
}

SLErr Document::setSegments(SLArtHandle art, std::vector<SLPathSegment> fresh) {
    return journaledSet(
        *art_, *journal_, art, Keep::ReplacedSegments,
        [&](ArtNode& n) {
            SL_TRY(pathOnly(n));
            if (fresh.size() > static_cast<size_t>(kMaxSegments)) return SL_ERR_TOO_MANY_POINTS;
            return allFinite(fresh.data(), fresh.size()) ? SL_ERR_NONE : SL_ERR_BAD_PARAMETER;
        },
        [&](ArtNode& n) { n.segments = std::move(fresh); });
}

SLErr Document::setSegmentCount(SLArtHandle art, int32_t count) {
    const auto size = static_cast<size_t>(std::max(count, 0));
    return journaledSet(
        *art_, *journal_, art, Keep::Segments,
        [&](ArtNode& n) {
            SL_TRY(pathOnly(n));
            if (count < 0 || count > kMaxSegments) return SL_ERR_OUT_OF_RANGE;
            if (size == n.segments.size()) return kUnchanged;
            n.segments.reserve(size);
            return SL_ERR_NONE;
        },
        [&](ArtNode& n) {
            const SLPathSegment fill =
                n.segments.empty() ? cornerSegment(0.0f, 0.0f)
                                   : cornerSegment(n.segments.back().p.h, n.segments.back().p.v);
            n.segments.resize(size, fill);
        });
}

SLErr Document::getSegments(SLArtHandle art, int32_t first, int32_t count,
                            SLPathSegment* out) const {
    return readProperty(*art_, art, [&](const ArtNode& n, uint32_t) {
        SL_TRY(pathOnly(n));
        if (first < 0 || count < 0 ||
            static_cast<int64_t>(first) + count > static_cast<int64_t>(n.segments.size()))
            return SL_ERR_OUT_OF_RANGE;
        if (count > 0 && !out) return SL_ERR_BAD_PARAMETER;
        std::copy_n(n.segments.begin() + first, count, out);
        return SL_ERR_NONE;
    });
}

SLErr Document::writeSegments(SLArtHandle art, int32_t first, int32_t count,
                              const SLPathSegment* in) {
    const auto end =
        static_cast<size_t>(std::max(first, 0)) + static_cast<size_t>(std::max(count, 0));
    return journaledSet(
        *art_, *journal_, art, Keep::Segments,
        [&](ArtNode& n) {
            SL_TRY(pathOnly(n));
            const auto size = static_cast<int64_t>(n.segments.size());
            if (first < 0 || count < 0 || first > size) return SL_ERR_OUT_OF_RANGE;
            if (static_cast<int64_t>(first) + count > kMaxSegments) return SL_ERR_TOO_MANY_POINTS;
            if (count == 0) return kUnchanged;
            if (!in) return SL_ERR_BAD_PARAMETER;
            if (!allFinite(in, static_cast<size_t>(count))) return SL_ERR_BAD_PARAMETER;
            n.segments.reserve(end);
            return SL_ERR_NONE;
        },
        [&](ArtNode& n) {
            if (n.segments.size() < end) n.segments.resize(end);
            std::copy_n(in, count, n.segments.begin() + first);
        });
}

// ---- bounds and transforms ---------------------------------------------------------------------

SLErr Document::bounds(SLArtHandle art, SLRealRect* out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    return readProperty(*art_, art, [&](const ArtNode&, uint32_t slot) {
        *out = art_->extent(slot).rect();
        return SL_ERR_NONE;
    });
}

namespace {

// Moves `count` segments by `m` into `to`; false when a coordinate leaves the finite range
// (their sum, in double, is finite exactly when each of them is: floats cannot add up to more
// than a double holds).
bool moveSegments(const SLMatrix& m, const SLPathSegment* from, size_t count, SLPathSegment* to) {
    double sum = 0.0;
    auto put = [&sum](SLRealPoint p, SLRealPoint& out) {
        out = p;
        sum += static_cast<double>(p.h) + static_cast<double>(p.v);
    };
    // A matrix that neither rotates nor shears moves each coordinate on its own: transformPoint's
    // terms of zero then add nothing to a coordinate that is not zero (translations and flips,
    // most moves a run makes), so leaving them out gives the very same floats. A zero
    // coordinate goes through transformPoint, whose zero terms decide the sign of a zero result.
    if (m.b == 0.0f && m.c == 0.0f) {
        const double a = m.a, d = m.d, tx = m.tx, ty = m.ty;
        auto move = [&](SLRealPoint p) {
            if (p.h == 0.0f || p.v == 0.0f) return transformPoint(m, p);
            return SLRealPoint{static_cast<SLReal>(a * static_cast<double>(p.h) + tx),
                               static_cast<SLReal>(d * static_cast<double>(p.v) + ty)};
        };
        for (size_t i = 0; i < count; ++i) {
            put(move(from[i].p), to[i].p);
            put(move(from[i].in), to[i].in);
            put(move(from[i].out), to[i].out);
            to[i].corner = from[i].corner;
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            put(transformPoint(m, from[i].p), to[i].p);
            put(transformPoint(m, from[i].in), to[i].in);
            put(transformPoint(m, from[i].out), to[i].out);
            to[i].corner = from[i].corner;
        }
    }
    return std::isfinite(sum);
}

}  // namespace

SLErr Document::transform(SLArtHandle art, const SLMatrix& m, SLReal lineScale) {
    uint32_t root = kNone;
    SL_TRY(art_->check(art, &root));
    if (!isFinite(m) || isSingular(m) || !std::isfinite(lineScale)) return SL_ERR_BAD_PARAMETER;
    const SLReal widthScale = std::fabs(lineScale);
    const bool scales = widthScale != 1.0f;

    // Everything is computed and checked first, into one buffer kept for the purpose (each
    // object's moved segments one after the other; it only grows, so a run of similar shapes
    // neither allocates nor clears it), and the journal makes room for every record: an
    // overflow or a failed allocation leaves the art as it was.
    std::vector<SLPathSegment>& moved = transformed_;
    size_t used = 0, records = 0, styles = 0, kept = 0;
    SLErr refused = SL_ERR_NONE;
    const ArtStore& store = *art_;
    store.forEachInSubtree(root, [&](uint32_t slot, int) {
        if (refused) return;
        const ArtNode& n = store.node(slot);
        const bool needs = journal_->needsRecord(slot);
        if (hasPathStyle(n.type) && scales) {
            if (!std::isfinite(n.style.stroke.width * widthScale)) refused = SL_ERR_BAD_PARAMETER;
            records += needs;
            styles += needs;
        }
        if (n.segments.empty()) return;
        if (moved.size() < used + n.segments.size()) moved.resize(used + n.segments.size());
        if (!moveSegments(m, n.segments.data(), n.segments.size(), moved.data() + used))
            refused = SL_ERR_BAD_PARAMETER;
        used += n.segments.size();
        if (needs) {
            ++records;
            kept += n.segments.size();
        }
    });
    if (refused) return refused;
    if (records) journal_->reserve(records, kept, styles);

    // Every point moves by the same matrix, so a known extent may be carried over instead of
    // measured again (what a mirrored copy of a polygon or a straight line needs).
    const SLPathSegment* next = moved.data();
    art_->forEachInSubtree(root, [&](uint32_t slot, int) {
        const ArtNode& n = store.node(slot);
        if (!n.segments.empty()) {
            const ArtStore::KnownExtent before = store.knownExtent(slot);
            commit(*art_, *journal_, slot, Keep::OverwrittenSegments, [&](ArtNode& o) {
                std::copy(next, next + o.segments.size(), o.segments.begin());
            });
            art_->carryExtent(slot, before, m);
            next += n.segments.size();
        }
        if (hasPathStyle(n.type) && scales)
            commit(*art_, *journal_, slot, Keep::Style,
                   [&](ArtNode& o) { o.style.stroke.width *= widthScale; });
    });
    // An unusually large result is given back rather than kept for the next transform.
    if (moved.capacity() > 4096) std::vector<SLPathSegment>().swap(moved);
    return SL_ERR_NONE;
}

}  // namespace sl::host
