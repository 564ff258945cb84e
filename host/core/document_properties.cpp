// Per-art properties: type, attributes, segments, closing, styles, opacity, tags, bounds and
// transforms, each journaled inside an operation.
#include "core/document_impl.h"

#include <algorithm>
#include <cmath>

namespace sl::host {

// ---- properties ------------------------------------------------------------------------------

SLErr Document::artType(SLArtHandle art, int32_t* type) const {
    if (!type) return SL_ERR_BAD_PARAMETER;
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    *type = impl_->slots[slot].node.type;
    return SL_ERR_NONE;
}

SLErr Document::userAttr(SLArtHandle art, int32_t mask, int32_t* attributes) const {
    if (!attributes) return SL_ERR_BAD_PARAMETER;
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    *attributes = impl_->slots[slot].node.userAttr & mask;
    return SL_ERR_NONE;
}

SLErr Document::setUserAttr(SLArtHandle art, int32_t mask, int32_t attributes) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    constexpr int32_t known = SL_ATTR_SELECTED | SL_ATTR_LOCKED | SL_ATTR_HIDDEN;
    if (mask & ~known) return SL_ERR_BAD_PARAMETER;
    ArtNode& n = d.slots[slot].node;
    const int32_t value = (n.userAttr & ~mask) | (attributes & mask);
    if (value == n.userAttr) return SL_ERR_NONE;
    d.touchOutsideOperation();
    if (d.needsRecord(slot)) {
        Impl::Change c;
        c.kind = Impl::Change::Kind::Attr;
        c.slot = slot;
        c.attr = n.userAttr;
        d.record(c);
    }
    n.userAttr = value;
    return SL_ERR_NONE;
}

SLErr Document::segments(SLArtHandle art, const std::vector<SLPathSegment>** out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    *out = &impl_->slots[slot].node.segments;
    return SL_ERR_NONE;
}

namespace {
// Moves `fresh` into the node's segments, keeping the old ones in the journal when needed.
void replaceSegments(Document::Impl& d, uint32_t slot, std::vector<SLPathSegment>&& fresh);
}  // namespace

SLErr Document::setSegments(SLArtHandle art, std::vector<SLPathSegment> segs) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    if (d.slots[slot].node.type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
    if (segs.size() > static_cast<size_t>(kMaxSegments)) return SL_ERR_TOO_MANY_POINTS;
    for (const auto& s : segs)
        if (!isFinite(s)) return SL_ERR_BAD_PARAMETER;
    replaceSegments(d, slot, std::move(segs));
    return SL_ERR_NONE;
}

namespace {
void assignSegments(Document::Impl& d, uint32_t slot, const SLPathSegment* in, size_t count);
}  // namespace

SLErr Document::setSegments(SLArtHandle art, const SLPathSegment* segs, size_t count) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    if (d.slots[slot].node.type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
    if (count > static_cast<size_t>(kMaxSegments)) return SL_ERR_TOO_MANY_POINTS;
    if (count > 0 && !segs) return SL_ERR_BAD_PARAMETER;
    for (size_t i = 0; i < count; ++i)
        if (!isFinite(segs[i])) return SL_ERR_BAD_PARAMETER;
    assignSegments(d, slot, segs, count);
    return SL_ERR_NONE;
}

namespace {
// Copies `count` segments into the node's storage (kept when the old ones need no record).
void assignSegments(Document::Impl& d, uint32_t slot, const SLPathSegment* in, size_t count) {
    d.touchOutsideOperation();
    auto& segs = d.slots[slot].node.segments;
    if (d.needsRecord(slot)) {
        std::vector<SLPathSegment> fresh(in, in + count);  // allocated before anything changes
        d.recordSegments(slot, std::move(segs));
        segs = std::move(fresh);
        return;
    }
    segs.assign(in, in + count);
}

void replaceSegments(Document::Impl& d, uint32_t slot, std::vector<SLPathSegment>&& fresh) {
    d.touchOutsideOperation();
    auto& segs = d.slots[slot].node.segments;
    if (d.needsRecord(slot)) d.recordSegments(slot, std::move(segs));
    segs = std::move(fresh);
}

// Edits the node's segments in place; the old ones are journaled first when needed.
template <class F>
void editSegments(Document::Impl& d, uint32_t slot, F&& edit) {
    d.touchOutsideOperation();
    auto& segs = d.slots[slot].node.segments;
    if (d.needsRecord(slot)) d.recordSegments(slot, std::vector<SLPathSegment>(segs));
    edit(segs);
}
}  // namespace

SLErr Document::setSegmentCount(SLArtHandle art, int32_t count) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    if (d.slots[slot].node.type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
    if (count < 0 || count > kMaxSegments) return SL_ERR_OUT_OF_RANGE;
    const auto n = static_cast<size_t>(count);
    if (n == d.slots[slot].node.segments.size()) return SL_ERR_NONE;
    editSegments(d, slot, [n](std::vector<SLPathSegment>& segs) {
        const SLPathSegment fill =
            segs.empty() ? cornerSegment(0.0f, 0.0f) : cornerSegment(segs.back().p.h, segs.back().p.v);
        segs.resize(n, fill);
    });
    return SL_ERR_NONE;
}

SLErr Document::getSegments(SLArtHandle art, int32_t first, int32_t count, SLPathSegment* out) const {
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    const auto& segs = impl_->slots[slot].node.segments;
    if (impl_->slots[slot].node.type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
    if (first < 0 || count < 0 || static_cast<int64_t>(first) + count > static_cast<int64_t>(segs.size()))
        return SL_ERR_OUT_OF_RANGE;
    if (count > 0 && !out) return SL_ERR_BAD_PARAMETER;
    std::copy_n(segs.begin() + first, count, out);
    return SL_ERR_NONE;
}

SLErr Document::writeSegments(SLArtHandle art, int32_t first, int32_t count, const SLPathSegment* in) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    if (d.slots[slot].node.type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
    const auto size = static_cast<int64_t>(d.slots[slot].node.segments.size());
    if (first < 0 || count < 0 || first > size) return SL_ERR_OUT_OF_RANGE;
    if (static_cast<int64_t>(first) + count > kMaxSegments) return SL_ERR_TOO_MANY_POINTS;
    if (count == 0) return SL_ERR_NONE;
    if (!in) return SL_ERR_BAD_PARAMETER;
    for (int32_t i = 0; i < count; ++i)
        if (!isFinite(in[i])) return SL_ERR_BAD_PARAMETER;
    editSegments(d, slot, [&](std::vector<SLPathSegment>& segs) {
        const auto end = static_cast<size_t>(first) + static_cast<size_t>(count);
        if (segs.size() < end) segs.resize(end);
        std::copy_n(in, count, segs.begin() + first);
    });
    return SL_ERR_NONE;
}

SLErr Document::closed(SLArtHandle art, bool* out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    if (impl_->slots[slot].node.type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
    *out = impl_->slots[slot].node.closed;
    return SL_ERR_NONE;
}

SLErr Document::setClosed(SLArtHandle art, bool value) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    ArtNode& n = d.slots[slot].node;
    if (n.type != SL_ART_PATH) return SL_ERR_BAD_PARAMETER;
    if (n.closed == value) return SL_ERR_NONE;
    d.touchOutsideOperation();
    if (d.needsRecord(slot)) {
        Impl::Change c;
        c.kind = Impl::Change::Kind::Closed;
        c.slot = slot;
        c.closed = n.closed;
        d.record(c);
    }
    n.closed = value;
    return SL_ERR_NONE;
}

SLErr Document::style(SLArtHandle art, SLPathStyle* out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    if (!hasPathStyle(impl_->slots[slot].node.type)) return SL_ERR_BAD_PARAMETER;
    *out = impl_->slots[slot].node.style;
    return SL_ERR_NONE;
}

SLErr Document::setStyle(SLArtHandle art, const SLPathStyle& s) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    ArtNode& n = d.slots[slot].node;
    if (!hasPathStyle(n.type)) return SL_ERR_BAD_PARAMETER;
    if (!validPathStyle(s)) return SL_ERR_BAD_PARAMETER;
    d.touchOutsideOperation();
    if (d.needsRecord(slot)) d.recordStyle(Impl::Change::Kind::Style, slot, n.style);
    n.style = s;
    return SL_ERR_NONE;
}

SLErr Document::opacity(SLArtHandle art, SLReal* out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    *out = impl_->slots[slot].node.opacity;
    return SL_ERR_NONE;
}

SLErr Document::setOpacity(SLArtHandle art, SLReal value) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    if (std::isnan(value)) return SL_ERR_BAD_PARAMETER;
    if (value < 0.0f || value > 1.0f) return SL_ERR_OUT_OF_RANGE;
    ArtNode& n = d.slots[slot].node;
    d.touchOutsideOperation();
    if (d.needsRecord(slot)) {
        Impl::Change c;
        c.kind = Impl::Change::Kind::Opacity;
        c.slot = slot;
        c.opacity = n.opacity;
        d.record(c);
    }
    n.opacity = value;
    return SL_ERR_NONE;
}

SLErr Document::setTag(SLArtHandle art, const std::string& name, const std::string& value) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    if (name.empty()) return SL_ERR_BAD_PARAMETER;
    ArtNode& n = d.slots[slot].node;
    d.touchOutsideOperation();
    if (d.needsRecord(slot)) d.recordTags(slot, n.tags);
    for (auto& t : n.tags)
        if (t.first == name) {
            t.second = value;
            return SL_ERR_NONE;
        }
    n.tags.emplace_back(name, value);
    return SL_ERR_NONE;
}

SLErr Document::tag(SLArtHandle art, const std::string& name, std::string* value) const {
    if (!value) return SL_ERR_BAD_PARAMETER;
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    for (const auto& t : impl_->slots[slot].node.tags)
        if (t.first == name) {
            *value = t.second;
            return SL_ERR_NONE;
        }
    return SL_ERR_NOT_FOUND;
}

SLErr Document::bounds(SLArtHandle art, SLRealRect* out) const {
    if (!out) return SL_ERR_BAD_PARAMETER;
    uint32_t slot = kNone;
    if (SLErr e = impl_->check(art, &slot)) return e;
    Extent e;
    impl_->extentOf(slot, e);
    *out = e.rect();
    return SL_ERR_NONE;
}

SLErr Document::transform(SLArtHandle art, const SLMatrix& m, SLReal lineScale) {
    Impl& d = *impl_;
    uint32_t root = kNone;
    if (SLErr e = d.check(art, &root)) return e;
    if (!isFinite(m) || isSingular(m) || !std::isfinite(lineScale)) return SL_ERR_BAD_PARAMETER;
    const SLReal widthScale = std::fabs(lineScale);
    auto moved = [&m](std::vector<SLPathSegment> segs) {
        for (auto& seg : segs) {
            seg.p = transformPoint(m, seg.p);
            seg.in = transformPoint(m, seg.in);
            seg.out = transformPoint(m, seg.out);
            if (!isFinite(seg)) return std::vector<SLPathSegment>{};
        }
        return segs;
    };
    auto scaleWidth = [&](uint32_t slot) {
        SLPathStyle st = d.slots[slot].node.style;
        st.stroke.width *= widthScale;
        d.touchOutsideOperation();
        if (d.needsRecord(slot))
            d.recordStyle(Impl::Change::Kind::Style, slot, d.slots[slot].node.style);
        d.slots[slot].node.style = st;
    };

    // A single object (the common case) needs no work lists: the moved geometry goes to a
    // buffer kept for the purpose, is checked there and then copied over the old.
    if (d.slots[root].first == kNone) {
        ArtNode& n = d.slots[root].node;
        const bool scales = hasPathStyle(n.type) && widthScale != 1.0f;
        if (scales && !std::isfinite(n.style.stroke.width * widthScale)) return SL_ERR_BAD_PARAMETER;
        if (!n.segments.empty()) {
            std::vector<SLPathSegment>& out = d.moved;
            out.resize(n.segments.size());
            for (size_t i = 0; i < out.size(); ++i) {
                const SLPathSegment& from = n.segments[i];
                SLPathSegment& to = out[i];
                to.p = transformPoint(m, from.p);
                to.in = transformPoint(m, from.in);
                to.out = transformPoint(m, from.out);
                to.corner = from.corner;
                if (!isFinite(to)) return SL_ERR_BAD_PARAMETER;
            }
            d.touchOutsideOperation();
            if (d.needsRecord(root)) d.recordSegmentsPooled(root, n.segments);
            std::copy(out.begin(), out.end(), n.segments.begin());
            if (out.capacity() > kKeptSegments) std::vector<SLPathSegment>().swap(out);
        }
        if (scales) scaleWidth(root);
        return SL_ERR_NONE;
    }

    // Everything is computed first, so an overflow leaves the art as it was.
    struct Work {
        uint32_t slot;
        std::vector<SLPathSegment> segs;
    };
    std::vector<Work> work;
    std::vector<uint32_t> styled;
    std::vector<uint32_t> stack{root};
    while (!stack.empty()) {
        const uint32_t cur = stack.back();
        stack.pop_back();
        const Impl::Slot& s = d.slots[cur];
        if (hasPathStyle(s.node.type) && widthScale != 1.0f) {
            const SLReal w = s.node.style.stroke.width * widthScale;
            if (!std::isfinite(w)) return SL_ERR_BAD_PARAMETER;
            styled.push_back(cur);
        }
        if (!s.node.segments.empty()) {
            Work w{cur, moved(s.node.segments)};
            if (w.segs.empty()) return SL_ERR_BAD_PARAMETER;
            work.push_back(std::move(w));
        }
        for (uint32_t c = s.first; c != kNone; c = d.slots[c].next) stack.push_back(c);
    }
    for (auto& w : work) {
        d.touchOutsideOperation();
        auto& segs = d.slots[w.slot].node.segments;
        if (d.needsRecord(w.slot)) d.recordSegmentsPooled(w.slot, segs);
        std::copy(w.segs.begin(), w.segs.end(), segs.begin());
    }
    for (uint32_t slot : styled) scaleWidth(slot);
    return SL_ERR_NONE;
}

}  // namespace sl::host
