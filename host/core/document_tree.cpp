// The document's art structure: making, adding, disposing and duplicating art, the links of
// the tree, walking it, and the handle checks behind every look-up.
#include "core/document_impl.h"

namespace sl::host {

// ---- structure -------------------------------------------------------------------------------

SLErr Document::newArt(int32_t type, int32_t paintOrder, SLArtHandle prep, SLArtHandle* art) {
    if (!art) return SL_ERR_BAD_PARAMETER;
    *art = nullptr;
    Impl& d = *impl_;
    if (!validArtType(type)) return SL_ERR_BAD_PARAMETER;
    uint32_t parent = kNone, prev = kNone;
    if (SLErr e = d.place(paintOrder, prep, type, &parent, &prev)) return e;
    if (!layerEditable()) return SL_ERR_LAYER_LOCKED;
    const uint32_t slot = d.allocSlot();
    ArtNode& n = d.slots[slot].node;
    n.type = type;
    if (hasPathStyle(type)) n.style = d.current;
    d.insertNew(slot, parent, prev);
    *art = d.handleOf(slot);
    return SL_ERR_NONE;
}

SLArtHandle Document::addArt(const ArtNode& node, SLArtHandle parent) {
    Impl& d = *impl_;
    if (!validArtType(node.type)) return nullptr;
    uint32_t into = kNone;
    if (parent) {
        if (d.lookup(parent, &into) != Impl::Lookup::Ok) return nullptr;
        if (!isContainer(d.slots[into].node.type)) return nullptr;
        if (d.slots[into].node.type == SL_ART_COMPOUND_PATH && node.type != SL_ART_PATH)
            return nullptr;
    }
    for (const auto& s : node.segments)
        if (!isFinite(s)) return nullptr;
    const uint32_t slot = d.allocSlot();
    d.slots[slot].node = node;
    d.insertNew(slot, into, d.slots[into].last);
    return d.handleOf(slot);
}

SLErr Document::disposeArt(SLArtHandle art) {
    Impl& d = *impl_;
    uint32_t slot = kNone;
    if (SLErr e = d.check(art, &slot)) return e;
    d.touchOutsideOperation();
    const uint32_t parent = d.slots[slot].parent;
    const uint32_t prev = d.slots[slot].prev;
    d.unlink(slot);
    const bool parentNew = parent != kNone && d.slots[parent].createdOp == d.opSerial && d.inOp;
    if (d.inOp && !parentNew) {
        d.recordPlace(Impl::Change::Kind::Unlink, false, slot, parent, prev);
    } else {
        // Nothing can bring it back: outside an operation, or inside a group made by this
        // operation (undo removes the group as a whole).
        d.slots[slot].parent = kNone;
        d.freeSubtree(slot);
    }
    return SL_ERR_NONE;
}

SLErr Document::duplicateArt(SLArtHandle art, int32_t paintOrder, SLArtHandle prep,
                             SLArtHandle* copy) {
    if (!copy) return SL_ERR_BAD_PARAMETER;
    *copy = nullptr;
    Impl& d = *impl_;
    uint32_t src = kNone;
    if (SLErr e = d.check(art, &src)) return e;
    uint32_t parent = kNone, prev = kNone;
    if (SLErr e = d.place(paintOrder, prep, d.slots[src].node.type, &parent, &prev)) return e;
    // A copy inside itself would never end.
    for (uint32_t p = parent; p != kNone; p = d.slots[p].parent)
        if (p == src) return SL_ERR_BAD_PARAMETER;
    if (!layerEditable()) return SL_ERR_LAYER_LOCKED;
    const uint32_t slot = d.copySubtree(src);
    d.insertNew(slot, parent, prev);
    *copy = d.handleOf(slot);
    return SL_ERR_NONE;
}

SLArtHandle Document::parent(SLArtHandle art) const {
    uint32_t slot = kNone;
    if (impl_->lookup(art, &slot) != Impl::Lookup::Ok) return nullptr;
    const uint32_t p = impl_->slots[slot].parent;
    return p == kNone ? nullptr : impl_->handleOf(p);
}

SLArtHandle Document::firstChild(SLArtHandle art) const {
    uint32_t slot = kNone;
    if (impl_->lookup(art, &slot) != Impl::Lookup::Ok) return nullptr;
    const uint32_t c = impl_->slots[slot].first;
    return c == kNone ? nullptr : impl_->handleOf(c);
}

SLArtHandle Document::sibling(SLArtHandle art) const {
    uint32_t slot = kNone;
    if (impl_->lookup(art, &slot) != Impl::Lookup::Ok) return nullptr;
    const uint32_t n = impl_->slots[slot].next;
    return n == kNone ? nullptr : impl_->handleOf(n);
}

std::vector<SLArtHandle> Document::topLevel() const {
    std::vector<SLArtHandle> out;
    for (uint32_t c = impl_->slots[0].first; c != kNone; c = impl_->slots[c].next)
        out.push_back(impl_->handleOf(c));
    return out;
}

std::vector<SLArtHandle> Document::children(SLArtHandle art) const {
    std::vector<SLArtHandle> out;
    uint32_t slot = kNone;
    if (impl_->lookup(art, &slot) != Impl::Lookup::Ok) return out;
    for (uint32_t c = impl_->slots[slot].first; c != kNone; c = impl_->slots[c].next)
        out.push_back(impl_->handleOf(c));
    return out;
}

void Document::forEachArt(
    const std::function<void(SLArtHandle, const ArtNode&, int depth)>& visit) const {
    auto f = [&](uint32_t slot, int depth) {
        visit(impl_->handleOf(slot), impl_->slots[slot].node, depth);
    };
    impl_->walk(kNone, f);
}

size_t Document::artCount() const { return impl_->liveCount; }

const ArtNode* Document::node(SLArtHandle art) const {
    uint32_t slot = kNone;
    if (impl_->check(art, &slot)) return nullptr;
    return &impl_->slots[slot].node;
}

const ArtNode* Document::find(SLArtHandle art) const {
    uint32_t slot = kNone;
    if (impl_->lookup(art, &slot) != Impl::Lookup::Ok) return nullptr;
    return &impl_->slots[slot].node;
}

uint64_t Document::staleHandleUses() const { return impl_->staleUses; }
uint64_t Document::badHandleUses() const { return impl_->badUses; }
void Document::resetHandleCounters() {
    impl_->staleUses = 0;
    impl_->badUses = 0;
}

}  // namespace sl::host
