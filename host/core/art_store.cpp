/*
 * Keeps art as a tree of numbered slots, linked by slot number to parent, neighbours and first and
 * last child, with the layer as root. Siblings run from bottom to top, so `prev` is the one below
 * and `last` the topmost. Trees are copied and freed by walking these links without recursion, so
 * deep nesting does not use up the stack. Each slot also keeps its measured extent, which is
 * worked out when asked for and goes along with copies.
 */
#include "core/art_store.h"

#include <utility>

#include "sl_guard.h"

namespace sl::host {

ArtStore::ArtStore() {
    slots_.emplace_back();
    handles_.add(HandleKind::None);  // slot 0: the layer, live, without a handle
    slots_[kLayer].node.type = SL_ART_GROUP;
}

// ---- objects ----------------------------------------------------------------------------------

uint32_t ArtStore::grow() {
    // slots_ grows first, so a failure of either leaves both as they were.
    slots_.emplace_back();
    // The number that handles_ returns is used as the index into slots_, so the two must always
    // have the same length.
    try {
        return handles_.add(HandleKind::Art, false);
    } catch (...) {
        slots_.pop_back();
        throw;
    }
}

// For a root with children A (holding C) and B, the order is C, A, B, root. The root's links to
// its own parent and siblings are not mended here.
void ArtStore::freeTree(uint32_t root) {
    // Leaves first: each freed child leaves its parent's list, so a parent is freed once its
    // list is empty.
    uint32_t cur = root;
    for (;;) {
        while (slots_[cur].first != kNone) cur = slots_[cur].first;
        if (cur == root) {
            release(root);
            return;
        }
        // Read before release(), since the slot's contents cannot be relied on after it.
        const uint32_t up = slots_[cur].parent, above = slots_[cur].next;
        slots_[up].first = above;
        if (above == kNone)
            slots_[up].last = kNone;
        else
            slots_[above].prev = kNone;
        release(cur);
        cur = above != kNone ? above : up;
    }
}

// Adds the copy of one object, without its children, on top of what `parent` already holds. Since
// copySubtree visits siblings from the bottom up, the copies end up in the same order.
uint32_t ArtStore::appendCopy(uint32_t parent, uint32_t original, uint64_t stamp) {
    const uint32_t c = allocate(stamp);  // may move slots_: indices only from here
    Slot& k = slots_[c];
    k.parent = parent;
    k.attached = true;
    k.prev = slots_[parent].last;
    if (k.prev == kNone)
        slots_[parent].first = c;
    else
        slots_[k.prev].next = c;
    slots_[parent].last = c;
    slots_[c].node = slots_[original].node;  // linked first, so a failure here frees it too
    slots_[c].extent = slots_[original].extent;
    return c;
}

// Copies the tree under `source` and returns the copy's root, which is not linked to a parent
// here. For a source with children A (holding C) and B, the copies are made in the order source,
// A, C, B.
uint32_t ArtStore::copySubtree(uint32_t source, uint64_t stamp) {
    const uint32_t root = allocate(stamp);
    try {
        slots_[root].node = slots_[source].node;
        slots_[root].extent = slots_[source].extent;  // the same segments
        // Pre-order over the source; `to` is the copy of `from`.
        uint32_t from = source, to = root;
        for (;;) {
            if (slots_[from].first != kNone) {
                from = slots_[from].first;
                to = appendCopy(to, from, stamp);
                continue;
            }
            // Climbs past finished branches, moving both positions together so that `to` stays the
            // copy of `from`. Testing for `source` first keeps the walk from running on into the
            // source's own siblings.
            while (from != source && slots_[from].next == kNone) {
                from = slots_[from].parent;
                to = slots_[to].parent;
            }
            if (from == source) return root;
            from = slots_[from].next;
            to = appendCopy(slots_[to].parent, from, stamp);
        }
    } catch (...) {
        // Each finished copy already hangs under `root`, so this frees all that was made before
        // the failure.
        freeSubtree(root);
        throw;
    }
}

// ---- the tree ---------------------------------------------------------------------------------

SLErr ArtStore::place(int32_t order, SLArtHandle reference, int32_t type, uint32_t* parent,
                      uint32_t* prev) const {
    // The answer is the parent and the sibling just below the new object, kNone meaning the
    // bottom. The two values count only when SL_ERR_NONE is returned, as *prev may be set before a
    // later check refuses. The first two orders do not look at `reference`.
    switch (order) {
        case SL_PLACE_ABOVE_ALL:
            *parent = kLayer;
            *prev = slots_[kLayer].last;
            return SL_ERR_NONE;
        case SL_PLACE_BELOW_ALL:
            *parent = kLayer;
            *prev = kNone;
            return SL_ERR_NONE;
        case SL_PLACE_ABOVE:
        case SL_PLACE_BELOW:
        case SL_PLACE_INSIDE_ON_TOP:
        case SL_PLACE_INSIDE_ON_BOTTOM: break;
        default: return SL_ERR_BAD_PARAMETER;
    }
    uint32_t ref = kNone;
    SL_TRY(check(reference, &ref));
    const Slot& r = slots_[ref];
    uint32_t into = r.parent;
    // With siblings A, B, C from the bottom, above B gives prev = B and below B gives prev = A;
    // below A gives kNone.
    switch (order) {
        case SL_PLACE_ABOVE: *prev = ref; break;
        case SL_PLACE_BELOW: *prev = r.prev; break;
        case SL_PLACE_INSIDE_ON_TOP:
            if (!isContainer(r.node.type)) return SL_ERR_BAD_PARAMETER;
            into = ref;
            *prev = r.last;
            break;
        default:  // inside on bottom
            if (!isContainer(r.node.type)) return SL_ERR_BAD_PARAMETER;
            into = ref;
            *prev = kNone;
            break;
    }
    // A compound path holds only paths.
    if (into != kLayer && slots_[into].node.type == SL_ART_COMPOUND_PATH && type != SL_ART_PATH)
        return SL_ERR_BAD_PARAMETER;
    *parent = into;
    return SL_ERR_NONE;
}

// ---- extents ----------------------------------------------------------------------------------

const Extent& ArtStore::ownExtent(uint32_t slot) const {
    // Measured at the first request and then kept, so whatever changes the node's segments or its
    // closed flag must clear `known`.
    KnownExtent& k = slots_[slot].extent;
    if (!k.known) {
        const ArtNode& n = slots_[slot].node;
        k.extent = pathExtent(n.segments.data(), n.segments.size(), n.closed, &k.anchorsOnly);
        k.known = true;
    }
    return k.extent;
}

Extent ArtStore::extent(uint32_t slot) const {
    if (slots_[slot].first == kNone) return ownExtent(slot);  // most art has no children
    Extent e;
    // The sum over a group is not stored, only each member's own extent, so changing a child
    // leaves no outdated total in its parents.
    forEachInSubtree(slot, [&](uint32_t s, int) { e.add(ownExtent(s)); });
    return e;
}

// Saves measuring a transformed path again when its old extent rested on anchor points alone; in
// the other cases the next ownExtent() call measures it.
void ArtStore::carryExtent(uint32_t slot, const KnownExtent& before, const SLMatrix& m) {
    KnownExtent& k = slots_[slot].extent;
    // Cleared first, so each early return below leaves the extent to be measured. `before` must be
    // a copy and not this slot's own record, or this line would clear it too.
    k.known = false;
    if (!before.known || !before.anchorsOnly) return;
    const Extent moved = movedAnchorsExtent(before.extent, m);
    if (moved.empty) return;
    k.extent = moved;
    k.anchorsOnly = true;
    k.known = true;
}

}  // namespace sl::host
