// The inside of Document, shared by the files that implement it (document.cpp,
// document_tree.cpp, document_properties.cpp, document_undo.cpp). Nothing else includes this.
#pragma once

#include <cstdint>
#include <deque>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/geometry.h"

namespace sl::host {

inline constexpr uint32_t kNone = 0;  // slot 0 is the layer itself; it never has a handle
inline constexpr int32_t kMaxSegments = 32000;
// A freed slot keeps the storage of up to this many segments for the next object it holds,
// so a preview that replaces its art does not give back and ask again for every path.
inline constexpr size_t kKeptSegments = 256;

// Handle layout: [serial][generation][slot]. A 32-bit build has no room for the serial of the
// document, so foreign handles are caught there by slot and generation only.
inline constexpr bool kWide = sizeof(uintptr_t) >= 8;
inline constexpr unsigned kSlotBits = kWide ? 24 : 20;
inline constexpr unsigned kGenBits = kWide ? 24 : 12;
inline constexpr uintptr_t kSlotMask = (uintptr_t{1} << kSlotBits) - 1;
inline constexpr uint32_t kGenMax = static_cast<uint32_t>((uint64_t{1} << kGenBits) - 1);
inline constexpr unsigned kSerialBits = kWide ? 16 : 0;
inline constexpr unsigned kSerialShift = kWide ? kSlotBits + kGenBits : 0;

inline bool validArtType(int32_t type) {
    switch (type) {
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

inline bool isContainer(int32_t type) { return type == SL_ART_GROUP || type == SL_ART_COMPOUND_PATH; }
inline bool hasPathStyle(int32_t type) { return type == SL_ART_PATH || type == SL_ART_COMPOUND_PATH; }

// ---------------------------------------------------------------------------------------------

class Document::Impl {
public:
    enum class State : uint8_t { Free, Live, Dead };

    struct Slot {
        uint32_t gen = 1;
        State state = State::Free;
        uint32_t parent = kNone, prev = kNone, next = kNone, first = kNone, last = kNone;
        bool attached = false;   // held in its parent's list of children
        uint64_t createdOp = 0;  // operation that made the object (0: none)
        ArtNode node;
    };

    // One journal record. Applying it swaps the document with what it holds, so the same
    // record serves undo (applied in reverse order) and redo (applied in order). Records are
    // small and plain: what is large (segments, tags, a style) waits in the journal's side
    // lists, named by `index`, so a run that makes thousands of objects writes little.
    struct Change {
        enum class Kind : uint8_t {
            Link,     // object was put into the tree (undo takes it out)
            Unlink,   // object was taken out of the tree (undo puts it back)
            Segments,
            Closed,
            Style,
            Opacity,
            Attr,
            Tags,
            CurrentStyle,
        };
        Kind kind = Kind::Link;
        bool linked = false;  // Link/Unlink: whether the object is in the tree after the change
        bool closed = false;  // Closed: the other value
        bool pooled = false;  // Segments: kept in the journal's pool, not as a vector of its own
        uint32_t slot = kNone;
        // What each kind needs, sharing the room (16 bytes a record in all):
        union {
            uint32_t parent = kNone;  // Link/Unlink: the object's place in the tree...
            uint32_t index;           // Segments, Tags: place in that side list (pooled: first
                                      // segment in the pool); Style, CurrentStyle: in styles
            int32_t attr;             // Attr: the other value
            SLReal opacity;           // Opacity: the other value
        };
        union {
            uint32_t prev = kNone;  // Link/Unlink: ...above this sibling (kNone: at the bottom)
            uint32_t count;         // pooled Segments: how many
        };
    };
    static_assert(sizeof(Change) == 16);

    struct Journal {
        std::vector<Change> changes;
        std::vector<std::vector<SLPathSegment>> segments;
        std::vector<std::vector<std::pair<std::string, std::string>>> tags;
        std::vector<SLPathStyle> styles;
        // Segments of changes that keep the number of segments (transforms), one after the
        // other: recording them allocates nothing per object.
        std::vector<SLPathSegment> pool;

        bool empty() const { return changes.empty(); }
        size_t size() const { return changes.size(); }
        void clear() {
            changes.clear();
            segments.clear();
            pool.clear();
            tags.clear();
            styles.clear();
        }
    };

    struct Step {
        Journal changes;
        std::string undoText, redoText;
    };

    Impl();  // a fresh document: the layer, default style, swatches and one view

    // ---- handles ----
    SLArtHandle handleOf(uint32_t slot) const {
        uintptr_t v = (static_cast<uintptr_t>(slots[slot].gen) << kSlotBits) | slot;
        if constexpr (kSerialBits > 0)
            v |= static_cast<uintptr_t>(serial) << kSerialShift;
        return reinterpret_cast<SLArtHandle>(v);
    }

    enum class Lookup { Ok, Null, Foreign, Stale };

    Lookup lookup(SLArtHandle h, uint32_t* slotOut) const {
        if (!h) return Lookup::Null;
        const uintptr_t v = reinterpret_cast<uintptr_t>(h);
        if constexpr (kSerialBits > 0) {
            if ((v >> kSerialShift) != serial) return Lookup::Foreign;
        }
        const uint32_t slot = static_cast<uint32_t>(v & kSlotMask);
        const uint32_t gen = static_cast<uint32_t>((v >> kSlotBits) & kGenMax);
        if (slot == kNone || slot >= slots.size()) return Lookup::Foreign;
        const Slot& s = slots[slot];
        if (gen > s.gen || gen == 0) return Lookup::Foreign;
        if (gen < s.gen || s.state != State::Live) return Lookup::Stale;
        *slotOut = slot;
        return Lookup::Ok;
    }

    // Validates and counts a bad use.
    SLErr check(SLArtHandle h, uint32_t* slot) const {
        switch (lookup(h, slot)) {
        case Lookup::Ok:
            return SL_ERR_NONE;
        case Lookup::Stale:
            ++staleUses;
            return SL_ERR_BAD_HANDLE;
        default:
            ++badUses;
            return SL_ERR_BAD_HANDLE;
        }
    }

    // ---- slots ----
    uint32_t allocSlot() {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.front();
            freeSlots.pop_front();
        } else {
            if (slots.size() > kSlotMask) throw std::bad_alloc();
            slots.emplace_back();
            slot = static_cast<uint32_t>(slots.size() - 1);
        }
        Slot& s = slots[slot];
        s.state = State::Dead;
        s.parent = s.prev = s.next = s.first = s.last = kNone;
        s.attached = false;
        s.createdOp = opSerial;
        return slot;
    }

    // Empties a slot for good; its segment storage stays for the slot's next object.
    void release(uint32_t cur) {
        Slot& s = slots[cur];
        s.state = State::Free;
        std::vector<SLPathSegment> keep;
        if (s.node.segments.capacity() <= kKeptSegments) {
            keep = std::move(s.node.segments);
            keep.clear();
        }
        s.node = ArtNode{};
        s.node.segments = std::move(keep);
        s.parent = s.prev = s.next = s.first = s.last = kNone;
        s.attached = false;
        if (s.gen < kGenMax) {
            ++s.gen;
            freeSlots.push_back(cur);
        }
        // A slot whose generation is used up is retired, so no stale handle can match.
    }

    // Frees a dead object and its dead descendants for good: their handles stay stale.
    void freeSubtree(uint32_t slot) {
        if (slots[slot].first == kNone) {  // a single object needs no work list
            if (slots[slot].state == State::Dead) release(slot);
            return;
        }
        std::vector<uint32_t> stack{slot};
        while (!stack.empty()) {
            const uint32_t cur = stack.back();
            stack.pop_back();
            Slot& s = slots[cur];
            if (s.state != State::Dead) continue;
            for (uint32_t c = s.first; c != kNone; c = slots[c].next) stack.push_back(c);
            release(cur);
        }
    }

    void setSubtreeState(uint32_t slot, State state) {
        if (slots[slot].first == kNone) {
            if (state == State::Live) ++liveCount;
            else --liveCount;
            slots[slot].state = state;
            return;
        }
        std::vector<uint32_t> stack{slot};
        while (!stack.empty()) {
            const uint32_t cur = stack.back();
            stack.pop_back();
            Slot& s = slots[cur];
            if (state == State::Live) ++liveCount;
            else --liveCount;
            s.state = state;
            for (uint32_t c = s.first; c != kNone; c = slots[c].next) stack.push_back(c);
        }
    }

    // Puts `slot` above `prev` inside `parent` (prev == kNone: at the bottom).
    void link(uint32_t slot, uint32_t parent, uint32_t prev) {
        Slot& s = slots[slot];
        Slot& p = slots[parent];
        s.parent = parent;
        s.prev = prev;
        s.attached = true;
        s.next = prev == kNone ? p.first : slots[prev].next;
        if (prev == kNone) p.first = slot;
        else slots[prev].next = slot;
        if (s.next == kNone) p.last = slot;
        else slots[s.next].prev = slot;
        setSubtreeState(slot, State::Live);
    }

    void unlink(uint32_t slot) {
        Slot& s = slots[slot];
        Slot& p = slots[s.parent];
        if (s.prev == kNone) p.first = s.next;
        else slots[s.prev].next = s.next;
        if (s.next == kNone) p.last = s.prev;
        else slots[s.next].prev = s.prev;
        s.next = kNone;
        s.attached = false;
        setSubtreeState(slot, State::Dead);
    }

    // ---- journal ----
    // Changes to an object made in this same operation need no record: undoing the
    // operation takes the whole object away, and a redo brings it back as it ended.
    bool needsRecord(uint32_t slot) const { return inOp && slots[slot].createdOp != opSerial; }

    void touchOutsideOperation() {
        if (!inOp) clearHistory();
    }

    void record(const Change& c) { journal.changes.push_back(c); }

    void recordPlace(Change::Kind kind, bool linked, uint32_t slot, uint32_t parent, uint32_t prev) {
        Change c;
        c.kind = kind;
        c.linked = linked;
        c.slot = slot;
        c.parent = parent;
        c.prev = prev;
        record(c);
    }

    // Records that keep a value in a side list. The record goes in first and is taken back if
    // the value cannot be stored, so a failure leaves the journal and `value` as they were.
    template <class T>
    void recordIn(std::vector<T>& list, Change::Kind kind, uint32_t slot, T&& value) {
        Change c;
        c.kind = kind;
        c.slot = slot;
        c.index = static_cast<uint32_t>(list.size());
        record(c);
        try {
            list.push_back(std::move(value));
        } catch (...) {
            journal.changes.pop_back();
            throw;
        }
    }

    void recordSegments(uint32_t slot, std::vector<SLPathSegment>&& old) {
        recordIn(journal.segments, Change::Kind::Segments, slot, std::move(old));
    }
    // For a change that will overwrite the segments in place, keeping their number.
    void recordSegmentsPooled(uint32_t slot, const std::vector<SLPathSegment>& old) {
        Change c;
        c.kind = Change::Kind::Segments;
        c.slot = slot;
        c.pooled = true;
        c.index = static_cast<uint32_t>(journal.pool.size());
        c.count = static_cast<uint32_t>(old.size());
        record(c);
        try {
            journal.pool.insert(journal.pool.end(), old.begin(), old.end());
        } catch (...) {
            journal.changes.pop_back();
            throw;
        }
    }
    void recordTags(uint32_t slot, std::vector<std::pair<std::string, std::string>> old) {
        recordIn(journal.tags, Change::Kind::Tags, slot, std::move(old));
    }
    void recordStyle(Change::Kind kind, uint32_t slot, SLPathStyle old) {
        recordIn(journal.styles, kind, slot, std::move(old));
    }

    // Swaps the document with what the record holds (see Change); undo and redo alike.
    void apply(Change& c, Journal& j);

    void revert(Journal& j);  // applies the records in reverse order

    // Frees what can never come back once a step is dropped.
    void dropStep(Journal& changes, bool undone);

    void clearHistory() {
        for (Step& st : undoStack) dropStep(st.changes, false);
        for (Step& st : redoStack) dropStep(st.changes, true);
        undoStack.clear();
        redoStack.clear();
    }

    // ---- placement ----
    SLErr place(int32_t order, SLArtHandle prep, int32_t type, uint32_t* parent,
                uint32_t* prev) const {
        uint32_t ref = kNone;
        switch (order) {
        case SL_PLACE_ABOVE_ALL:
            *parent = kNone;
            *prev = slots[0].last;
            return SL_ERR_NONE;
        case SL_PLACE_BELOW_ALL:
            *parent = kNone;
            *prev = kNone;
            return SL_ERR_NONE;
        case SL_PLACE_ABOVE:
        case SL_PLACE_BELOW:
        case SL_PLACE_INSIDE_ON_TOP:
        case SL_PLACE_INSIDE_ON_BOTTOM:
            break;
        default:
            return SL_ERR_BAD_PARAMETER;
        }
        if (SLErr e = check(prep, &ref)) return e;
        const Slot& r = slots[ref];
        uint32_t into = r.parent;
        switch (order) {
        case SL_PLACE_ABOVE:
            *prev = ref;
            break;
        case SL_PLACE_BELOW:
            *prev = r.prev;
            break;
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
        if (into != kNone && slots[into].node.type == SL_ART_COMPOUND_PATH && type != SL_ART_PATH)
            return SL_ERR_BAD_PARAMETER;
        *parent = into;
        return SL_ERR_NONE;
    }

    // Links a fresh object into the document and journals it.
    void insertNew(uint32_t slot, uint32_t parent, uint32_t prev) {
        touchOutsideOperation();
        link(slot, parent, prev);
        if (inOp && (parent == kNone || slots[parent].createdOp != opSerial))
            recordPlace(Change::Kind::Link, true, slot, parent, prev);
    }

    // Copies an object and everything below it into fresh (dead, unlinked) slots. Iterative,
    // so deeply nested imported art cannot exhaust the stack.
    uint32_t copySubtree(uint32_t src) {
        const uint32_t root = allocSlot();
        slots[root].node = slots[src].node;
        if (slots[src].first == kNone) return root;
        std::vector<std::pair<uint32_t, uint32_t>> stack{{src, root}};
        while (!stack.empty()) {
            const auto [from, to] = stack.back();
            stack.pop_back();
            for (uint32_t c = slots[from].first; c != kNone; c = slots[c].next) {
                const uint32_t cc = allocSlot();  // may move `slots`: index, never hold
                slots[cc].node = slots[c].node;
                Slot& k = slots[cc];
                k.parent = to;
                k.attached = true;
                k.prev = slots[to].last;
                k.next = kNone;
                if (k.prev == kNone) slots[to].first = cc;
                else slots[k.prev].next = cc;
                slots[to].last = cc;
                stack.emplace_back(c, cc);
            }
        }
        return root;
    }

    void extentOf(uint32_t slot, Extent& e) const {
        if (slots[slot].first == kNone) {
            const ArtNode& n = slots[slot].node;
            if (!n.segments.empty()) e.add(pathExtent(n.segments, n.closed));
            return;
        }
        std::vector<uint32_t> stack{slot};
        while (!stack.empty()) {
            const Slot& s = slots[stack.back()];
            stack.pop_back();
            if (!s.node.segments.empty()) e.add(pathExtent(s.node.segments, s.node.closed));
            for (uint32_t c = s.first; c != kNone; c = slots[c].next) stack.push_back(c);
        }
    }

    // Pre-order in paint order: each parent, then its children bottom to top.
    template <class F>
    void walk(uint32_t parent, F& f) const {
        std::vector<std::pair<uint32_t, int>> stack;
        for (uint32_t c = slots[parent].last; c != kNone; c = slots[c].prev) stack.emplace_back(c, 0);
        while (!stack.empty()) {
            const auto [slot, depth] = stack.back();
            stack.pop_back();
            f(slot, depth);
            for (uint32_t c = slots[slot].last; c != kNone; c = slots[c].prev)
                stack.emplace_back(c, depth + 1);
        }
    }

    // ---- data ----
    uint32_t serial;
    PageSize pageSize;
    bool viewCenterSet = false;
    SLDocumentSetup extraSetup{612.0f, 792.0f, 1, 0};
    bool visible = true, locked = false;
    int32_t symbols = 0;
    SLPathStyle current{};
    std::vector<Swatch> swatchList;
    std::vector<View> viewList;
    uint64_t redraws = 0;
    std::function<void()> redrawCallback;

    std::vector<Slot> slots;
    std::deque<uint32_t> freeSlots;
    size_t liveCount = 0;  // live objects; the layer is not one

    bool inOp = false;
    uint64_t opSerial = 0;
    Journal journal;
    std::string opUndoText, opRedoText;
    std::vector<SLPathSegment> moved;  // a transform's result before it is committed
    std::vector<Step> undoStack, redoStack;

    mutable uint64_t staleUses = 0;
    mutable uint64_t badUses = 0;
};

}  // namespace sl::host
