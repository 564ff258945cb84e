// The document's art: one slot per object, named by handles of a HandleTable (kind Art), and
// linked into a tree under the layer in paint order. The store makes, links, unlinks, copies,
// measures and frees objects as it is told; what a change must keep for undo, and when, is the
// journal's business (journal.h). Only the document (document*.cpp) uses it.
//
// An object is live while it is in the tree under the layer; dormant while it is out of it
// (disposed, or taken away by undo, and kept because the journal may bring it back: its handles
// answer stale meanwhile); gone once freed. The children of a dormant group stay linked to it
// and are dormant with it.
//
// The store keeps each object's extent (of its own segments) once measured, until something
// may have changed them: every write access to an object (node()) forgets it, unless the
// writer says it leaves the geometry alone (nodeKeepingExtent()); a copy takes its original's;
// a move by one matrix carries it over where the result is exact (carryExtent()).
//
// Every walk over a subtree follows the links, without recursion or work lists: deeply nested
// imported art cannot exhaust the stack, and linking, unlinking and freeing never allocate, so
// they cannot fail half-way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/chunked_slots.h"
#include "core/document.h"
#include "core/geometry.h"
#include "core/handle_table.h"

namespace sl::host {

// Slot 0 is the layer: as a parent it is the top level; in a sibling or child link it means
// "none". It has no handle.
inline constexpr uint32_t kLayer = 0;
inline constexpr uint32_t kNone = 0;

inline constexpr int32_t kMaxSegments = 32000;  // anchors of one path ('NESS' beyond)

inline bool isContainer(int32_t type) {
    return type == SL_ART_GROUP || type == SL_ART_COMPOUND_PATH;
}
inline bool hasPathStyle(int32_t type) {
    return type == SL_ART_PATH || type == SL_ART_COMPOUND_PATH;
}

class ArtStore {
public:
    ArtStore();  // the layer alone
    ArtStore(const ArtStore&) = delete;
    ArtStore& operator=(const ArtStore&) = delete;

    // ---- handles ----
    SLArtHandle handleOf(uint32_t slot) const {
        return static_cast<SLArtHandle>(handles_.handle(slot));
    }
    // The live object a handle names; Ok or what is wrong with the handle. Counts nothing.
    HandleTable::Lookup lookup(SLArtHandle art, uint32_t* slot) const {
        return handles_.lookup(art, HandleKind::Art, slot);
    }
    // The same as an error code, counting the bad use (stale apart from the others).
    SLErr check(SLArtHandle art, uint32_t* slot) const {
        const HandleTable::Lookup found = lookup(art, slot);
        if (found == HandleTable::Lookup::Ok) return SL_ERR_NONE;
        ++(found == HandleTable::Lookup::Stale ? staleUses_ : badUses_);
        return SL_ERR_BAD_HANDLE;
    }
    uint64_t staleUses() const { return staleUses_; }
    uint64_t badUses() const { return badUses_; }

    // ---- objects ----
    // A fresh dormant object outside the tree, stamped with `stamp` (the journal's operation).
    // Throws std::bad_alloc, having made nothing.
    uint32_t allocate(uint64_t stamp) {
        const uint32_t slot =
            handles_.hasFreeSlot() ? handles_.add(HandleKind::Art, false) : grow();
        Slot& s = slots_[slot];
        s.parent = s.prev = s.next = s.first = s.last = kNone;
        s.attached = false;
        s.stamp = stamp;
        s.extent.known = false;
        return slot;
    }
    // Frees a dormant object outside the tree and everything linked below it; their handles
    // stay stale for good. Does nothing to any other object (live, in a dormant group, freed).
    void freeSubtree(uint32_t root) {
        if (!handles_.isDormant(root) || slots_[root].attached) return;
        if (slots_[root].first == kNone)
            release(root);  // most art has no children
        else
            freeTree(root);
    }
    // A dormant copy of `source` and everything below it, outside the tree. Throws
    // std::bad_alloc, having made nothing.
    uint32_t copySubtree(uint32_t source, uint64_t stamp);

    // Write access: the object's segments or closing may change, so its extent is forgotten.
    ArtNode& node(uint32_t slot) {
        slots_[slot].extent.known = false;
        return slots_[slot].node;
    }
    // Write access for a change that leaves segments and closing alone (style, opacity,
    // attributes, tags, room reserved): the extent stays.
    ArtNode& nodeKeepingExtent(uint32_t slot) { return slots_[slot].node; }
    const ArtNode& node(uint32_t slot) const { return slots_[slot].node; }
    uint64_t stamp(uint32_t slot) const { return slots_[slot].stamp; }
    bool isLive(uint32_t slot) const { return handles_.isLive(slot); }
    bool isDormant(uint32_t slot) const { return handles_.isDormant(slot); }
    size_t liveCount() const { return handles_.live() - 1; }  // the layer is no art object

    // ---- the tree ----
    uint32_t parent(uint32_t slot) const { return slots_[slot].parent; }
    uint32_t firstChild(uint32_t slot) const { return slots_[slot].first; }  // bottom
    uint32_t lastChild(uint32_t slot) const { return slots_[slot].last; }    // top
    uint32_t next(uint32_t slot) const { return slots_[slot].next; }         // above
    uint32_t previous(uint32_t slot) const { return slots_[slot].prev; }     // below
    bool attached(uint32_t slot) const { return slots_[slot].attached; }     // in its parent's list

    // Puts `slot` (outside the tree) above `prev` inside `parent` (prev == kNone: at the
    // bottom); it and what is below it become live.
    void link(uint32_t slot, uint32_t parent, uint32_t prev) {
        Slot& s = slots_[slot];
        Slot& p = slots_[parent];
        s.parent = parent;
        s.prev = prev;
        s.attached = true;
        s.next = prev == kNone ? p.first : slots_[prev].next;
        if (prev == kNone)
            p.first = slot;
        else
            slots_[prev].next = slot;
        if (s.next == kNone)
            p.last = slot;
        else
            slots_[s.next].prev = slot;
        setSubtreeLive(slot, true);
    }
    // Takes `slot` out of its parent's list; it and what is below it become dormant. The
    // object keeps its parent and previous sibling for the journal.
    void unlink(uint32_t slot) {
        Slot& s = slots_[slot];
        Slot& p = slots_[s.parent];
        if (s.prev == kNone)
            p.first = s.next;
        else
            slots_[s.prev].next = s.next;
        if (s.next == kNone)
            p.last = s.prev;
        else
            slots_[s.next].prev = s.prev;
        s.next = kNone;
        s.attached = false;
        setSubtreeLive(slot, false);
    }

    // Where paint order `order` (SL_PLACE_*) relative to `reference` puts new art of `type`.
    // BAD_PARAMETER for an unknown order, a reference that holds no children or a compound
    // path that would hold anything but a path; BAD_HANDLE (counted) for a bad reference.
    SLErr place(int32_t order, SLArtHandle reference, int32_t type, uint32_t* parent,
                uint32_t* prev) const;

    Extent extent(uint32_t slot) const;  // of the geometry of `slot` and everything below it

    // What is known of an object's own extent, to carry it over a move of all its segments.
    struct KnownExtent {
        Extent extent;             // of the segments alone, children apart
        bool known = false;        // measured since the segments last changed
        bool anchorsOnly = false;  // the extent is the anchors' box (pathExtent)
    };
    KnownExtent knownExtent(uint32_t slot) const { return slots_[slot].extent; }
    // After every segment of `slot` went through transformPoint(m, .), from segments whose
    // extent was `before`: keeps the moved extent where that is exactly what measuring the
    // new segments would give (geometry.h: movedAnchorsExtent), else leaves it to be measured.
    void carryExtent(uint32_t slot, const KnownExtent& before, const SLMatrix& m);

    // Calls f(slot, depth) for `root` (depth 0) and everything below it, each parent before its
    // children, children bottom to top.
    template <class F>
    void forEachInSubtree(uint32_t root, F&& f) const;
    // The same for everything below `parent`, its children at depth 0.
    template <class F>
    void forEachBelow(uint32_t parent, F&& f) const;

private:
    struct Slot {
        uint32_t parent = kNone, prev = kNone, next = kNone, first = kNone, last = kNone;
        bool attached = false;
        uint64_t stamp = 0;
        ArtNode node;
        mutable KnownExtent extent;  // measured when first asked for (ownExtent())
    };

    const Extent& ownExtent(uint32_t slot) const;

    // A freed slot keeps the storage of up to this many segments for the next object it
    // holds, so a preview that replaces its art does not give back and ask again for every path.
    static constexpr size_t kKeptSegments = 256;

    uint32_t grow();               // a new slot at the end, for allocate()
    void freeTree(uint32_t root);  // freeSubtree() of a group
    void release(uint32_t slot) {  // one object, for good
        Slot& s = slots_[slot];
        std::vector<SLPathSegment> keep;
        if (s.node.segments.capacity() <= kKeptSegments) {
            keep = std::move(s.node.segments);
            keep.clear();
        }
        s.node = ArtNode{};
        s.node.segments = std::move(keep);
        s.extent.known = false;
        s.parent = s.prev = s.next = s.first = s.last = kNone;
        s.attached = false;
        handles_.release(slot);
    }
    void setSubtreeLive(uint32_t root, bool live) {
        if (slots_[root].first == kNone)
            handles_.setLive(root, live);  // most art has no children
        else
            forEachInSubtree(root, [&](uint32_t slot, int) { handles_.setLive(slot, live); });
    }
    uint32_t appendCopy(uint32_t parent, uint32_t original, uint64_t stamp);

    HandleTable handles_;
    ChunkedSlots<Slot> slots_;  // by the table's slot number; slots never move
    mutable uint64_t staleUses_ = 0;
    mutable uint64_t badUses_ = 0;
};

template <class F>
void ArtStore::forEachInSubtree(uint32_t root, F&& f) const {
    uint32_t cur = root;
    int depth = 0;
    for (;;) {
        f(cur, depth);
        if (slots_[cur].first != kNone) {
            cur = slots_[cur].first;
            ++depth;
            continue;
        }
        while (cur != root && slots_[cur].next == kNone) {
            cur = slots_[cur].parent;
            --depth;
        }
        if (cur == root) return;
        cur = slots_[cur].next;
    }
}

template <class F>
void ArtStore::forEachBelow(uint32_t parent, F&& f) const {
    for (uint32_t c = slots_[parent].first; c != kNone; c = slots_[c].next) forEachInSubtree(c, f);
}

}  // namespace sl::host
