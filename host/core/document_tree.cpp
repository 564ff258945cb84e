// The document's art structure: making, adding, disposing and duplicating art, the links of
// the tree and walking it, each change journaled inside an operation.
#include <utility>

#include "core/art_store.h"
#include "core/document.h"
#include "core/journal.h"
#include "sl_guard.h"

namespace sl::host {

namespace {

// Links a fresh object (and what is below it) into the document, recorded first when the
// operation needs it. When the record cannot be kept, the object is freed and nothing changed.
void insertNew(ArtStore& art, Journal& journal, uint32_t slot, uint32_t parent, uint32_t prev) {
    // Both journal calls can throw while the slot is allocated but not yet in the tree, so the
    // handler frees it before passing the exception on.
    try {
        journal.touch();
        if (journal.needsRecord(parent)) journal.keepLinked(slot, parent, prev);
    } catch (...) {
        art.freeSubtree(slot);
        throw;
    }
    // Reached only once the journal has what it needs, so the tree never holds a new object whose
    // required record failed.
    art.link(slot, parent, prev);
}

}  // namespace

// ---- structure -------------------------------------------------------------------------------

SLErr Document::newArt(int32_t type, int32_t paintOrder, SLArtHandle prep, SLArtHandle* made) {
    // The result is nulled before the other checks, so a caller that gets an error finds null
    // there and not an old handle.
    if (!made) return SL_ERR_BAD_PARAMETER;
    *made = nullptr;
    if (!validArtType(type)) return SL_ERR_BAD_PARAMETER;
    uint32_t parent = kNone, prev = kNone;
    SL_TRY(art_->place(paintOrder, prep, type, &parent, &prev));
    if (!layerEditable()) return SL_ERR_LAYER_LOCKED;
    // All refusals come before this allocation, so none of them has a slot to free. From here
    // insertNew either links the slot or frees it.
    const uint32_t slot = art_->allocate(journal_->operation());
    ArtNode& n = art_->node(slot);
    n.type = type;
    if (hasPathStyle(type)) n.style = currentStyle_;
    insertNew(*art_, *journal_, slot, parent, prev);
    *made = art_->handleOf(slot);
    return SL_ERR_NONE;
}

// Appends the path behind the layer's last child. A count of 0 is accepted, even with null
// segments, and makes a path without segments.
SLErr Document::newPath(const SLPathSegment* segments, size_t count, bool closed,
                        SLArtHandle* made) {
    if (!made) return SL_ERR_BAD_PARAMETER;
    *made = nullptr;
    if (!layerEditable()) return SL_ERR_LAYER_LOCKED;
    // Tested before the segments are read; a count of exactly kMaxSegments still passes.
    if (count > static_cast<size_t>(kMaxSegments)) return SL_ERR_TOO_MANY_POINTS;
    if (count > 0 && !segments) return SL_ERR_BAD_PARAMETER;
    for (size_t i = 0; i < count; ++i)
        if (!isFinite(segments[i])) return SL_ERR_BAD_PARAMETER;
    const uint32_t slot = art_->allocate(journal_->operation());
    ArtNode& n = art_->node(slot);
    // Copying the segments can run out of memory. insertNew has not taken over the slot yet, so it
    // is freed here.
    try {
        n.segments.assign(segments, segments + count);
    } catch (...) {
        art_->freeSubtree(slot);
        throw;
    }
    n.type = SL_ART_PATH;
    n.closed = closed;
    n.style = currentStyle_;
    insertNew(*art_, *journal_, slot, kLayer, art_->lastChild(kLayer));
    *made = art_->handleOf(slot);
    return SL_ERR_NONE;
}

// Refusals answer null instead of an error code, but exceptions still reach the caller. A null
// parent means the layer itself.
SLArtHandle Document::addArt(const ArtNode& node, SLArtHandle parent) {
    if (!validArtType(node.type)) return nullptr;
    uint32_t into = kLayer;
    if (parent) {
        if (art_->lookup(parent, &into) != HandleTable::Lookup::Ok) return nullptr;
        const int32_t type = std::as_const(*art_).node(into).type;
        if (!isContainer(type)) return nullptr;
        // A compound path takes only paths as children; the other containers are not restricted
        // here.
        if (type == SL_ART_COMPOUND_PATH && node.type != SL_ART_PATH) return nullptr;
    }
    for (const auto& s : node.segments)
        if (!isFinite(s)) return nullptr;
    const uint32_t slot = art_->allocate(journal_->operation());
    try {
        // The whole node is copied, segments included, so this can throw like the assign in
        // newPath and needs the same cleanup.
        art_->node(slot) = node;
    } catch (...) {
        art_->freeSubtree(slot);
        throw;
    }
    insertNew(*art_, *journal_, slot, into, art_->lastChild(into));
    return art_->handleOf(slot);
}

SLErr Document::disposeArt(SLArtHandle handle) {
    uint32_t slot = kNone;
    SL_TRY(art_->check(handle, &slot));
    journal_->touch();
    // Read while the object is still linked, because this parent decides below whether the removal
    // is recorded.
    const uint32_t parent = art_->parent(slot);
    // Outside an operation, or inside a group this operation made (undo takes the group away
    // as a whole), nothing can bring the object back: it goes at once.
    const bool recorded = journal_->needsRecord(parent);
    // The record is made before the unlink, so if it throws, the object is still in its place in
    // the tree.
    if (recorded) journal_->keepUnlinked(slot);
    art_->unlink(slot);
    // A recorded object stays allocated outside the tree, since undo may have to link it again;
    // freeing it here would leave the journal with a dead slot.
    if (!recorded) art_->freeSubtree(slot);
    return SL_ERR_NONE;
}

SLErr Document::duplicateArt(SLArtHandle handle, int32_t paintOrder, SLArtHandle prep,
                             SLArtHandle* copy) {
    if (!copy) return SL_ERR_BAD_PARAMETER;
    *copy = nullptr;
    uint32_t source = kNone;
    SL_TRY(art_->check(handle, &source));
    uint32_t parent = kNone, prev = kNone;
    // The place is chosen for the source's own type, as newArt does for a new one. The loop below
    // then climbs from that parent to the layer: with group G holding group H and a place inside
    // H, it meets H, then G, and refuses. A place beside G passes.
    SL_TRY(art_->place(paintOrder, prep, std::as_const(*art_).node(source).type, &parent, &prev));
    // A copy inside itself would never end.
    for (uint32_t p = parent; p != kLayer; p = art_->parent(p))
        if (p == source) return SL_ERR_BAD_PARAMETER;
    if (!layerEditable()) return SL_ERR_LAYER_LOCKED;
    // The copy is complete before it is linked, so a failure in insertNew frees all of it and
    // leaves the tree as it was.
    const uint32_t slot = art_->copySubtree(source, journal_->operation());
    insertNew(*art_, *journal_, slot, parent, prev);
    *copy = art_->handleOf(slot);
    return SL_ERR_NONE;
}

// ---- the tree --------------------------------------------------------------------------------

namespace {

// The handle of a linked neighbour, or null when there is none or `art` is not live.
template <class Step>
SLArtHandle neighbour(const ArtStore& art, SLArtHandle handle, Step step) {
    uint32_t slot = kNone;
    if (art.lookup(handle, &slot) != HandleTable::Lookup::Ok) return nullptr;
    const uint32_t other = step(slot);
    return other == kNone ? nullptr : art.handleOf(other);
}

// The list is a snapshot in the order of the next links, so a caller may change the tree while
// going through it, though a handle in it can then stop being live.
std::vector<SLArtHandle> childrenOf(const ArtStore& art, uint32_t parent) {
    std::vector<SLArtHandle> out;
    for (uint32_t c = art.firstChild(parent); c != kNone; c = art.next(c))
        out.push_back(art.handleOf(c));
    return out;
}

}  // namespace

SLArtHandle Document::parent(SLArtHandle handle) const {
    return neighbour(*art_, handle, [&](uint32_t s) { return art_->parent(s); });
}

SLArtHandle Document::firstChild(SLArtHandle handle) const {
    return neighbour(*art_, handle, [&](uint32_t s) { return art_->firstChild(s); });
}

SLArtHandle Document::sibling(SLArtHandle handle) const {
    return neighbour(*art_, handle, [&](uint32_t s) { return art_->next(s); });
}

std::vector<SLArtHandle> Document::topLevel() const { return childrenOf(*art_, kLayer); }

// An empty list means either no children or a handle that is not live; the two are not told apart.
std::vector<SLArtHandle> Document::children(SLArtHandle handle) const {
    uint32_t slot = kNone;
    if (art_->lookup(handle, &slot) != HandleTable::Lookup::Ok) return {};
    return childrenOf(*art_, slot);
}

void Document::forEachArt(
    const std::function<void(SLArtHandle, const ArtNode&, int depth)>& visit) const {
    art_->forEachBelow(kLayer, [&](uint32_t slot, int depth) {
        visit(art_->handleOf(slot), std::as_const(*art_).node(slot), depth);
    });
}

size_t Document::artCount() const { return art_->liveCount(); }

// Goes through check, as disposeArt and duplicateArt do, while find below uses lookup. Both give
// the address of the store's own node, not a copy.
const ArtNode* Document::node(SLArtHandle handle) const {
    uint32_t slot = kNone;
    if (art_->check(handle, &slot)) return nullptr;
    return &std::as_const(*art_).node(slot);
}

const ArtNode* Document::find(SLArtHandle handle) const {
    uint32_t slot = kNone;
    if (art_->lookup(handle, &slot) != HandleTable::Lookup::Ok) return nullptr;
    return &std::as_const(*art_).node(slot);
}

uint64_t Document::staleHandleUses() const { return art_->staleUses(); }
uint64_t Document::badHandleUses() const { return art_->badUses(); }

}  // namespace sl::host
