#include "core/document.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>

#include "core/geometry.h"

namespace sl::host {

namespace {

constexpr uint32_t kNone = 0;  // slot 0 is the layer itself; it never has a handle
constexpr int32_t kMaxSegments = 32000;
// A freed slot keeps the storage of up to this many segments for the next object it holds,
// so a preview that replaces its art does not give back and ask again for every path.
constexpr size_t kKeptSegments = 256;

// Handle layout: [serial][generation][slot]. A 32-bit build has no room for the serial of the
// document, so foreign handles are caught there by slot and generation only.
constexpr bool kWide = sizeof(uintptr_t) >= 8;
constexpr unsigned kSlotBits = kWide ? 24 : 20;
constexpr unsigned kGenBits = kWide ? 24 : 12;
constexpr uintptr_t kSlotMask = (uintptr_t{1} << kSlotBits) - 1;
constexpr uint32_t kGenMax = static_cast<uint32_t>((uint64_t{1} << kGenBits) - 1);
constexpr unsigned kSerialBits = kWide ? 16 : 0;
constexpr unsigned kSerialShift = kWide ? kSlotBits + kGenBits : 0;

// Tokens of views and swatches: [serial][kind][index + 1].
constexpr uintptr_t kViewKind = 0x1;
constexpr uintptr_t kSwatchKind = 0x2;

std::atomic<uint32_t> gDocumentSerial{0x3A5};

bool validArtType(int32_t type) {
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

bool isContainer(int32_t type) { return type == SL_ART_GROUP || type == SL_ART_COMPOUND_PATH; }
bool hasPathStyle(int32_t type) { return type == SL_ART_PATH || type == SL_ART_COMPOUND_PATH; }

bool validColor(const SLColor& c) {
    if (c.kind < SL_COLOR_GRAY || c.kind > SL_COLOR_NONE) return false;
    for (SLReal v : c.values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool validPathStyle(const SLPathStyle& s) {
    if (!validColor(s.fill.color) || !validColor(s.stroke.color)) return false;
    const SLStrokeStyle& k = s.stroke;
    if (!std::isfinite(k.width) || k.width < 0.0f) return false;
    if (!std::isfinite(k.miterLimit) || !std::isfinite(k.dash.offset)) return false;
    if (k.dash.count < 0 || k.dash.count > SL_DASH_MAX) return false;
    for (int32_t i = 0; i < k.dash.count; ++i)
        if (!std::isfinite(k.dash.array[i]) || k.dash.array[i] < 0.0f) return false;
    if (k.cap < SL_CAP_BUTT || k.cap > SL_CAP_SQUARE) return false;
    if (k.join < SL_JOIN_MITER || k.join > SL_JOIN_BEVEL) return false;
    return true;
}

namespace {

SLColor gray(SLReal ink) { return SLColor{SL_COLOR_GRAY, {ink, 0.0f, 0.0f, 0.0f}, 0}; }
SLColor process(SLReal c, SLReal m, SLReal y, SLReal k) {
    return SLColor{SL_COLOR_PROCESS, {c, m, y, k}, 0};
}
SLColor rgb(SLReal r, SLReal g, SLReal b) { return SLColor{SL_COLOR_RGB, {r, g, b, 0.0f}, 0}; }

}  // namespace

SLPathStyle defaultPathStyle() {
    SLPathStyle s{};
    s.fillPaint = 1;
    s.fill.color = gray(0.0f);
    s.fill.overprint = 0;
    s.strokePaint = 1;
    s.stroke.color = gray(1.0f);
    s.stroke.overprint = 0;
    s.stroke.width = 1.0f;
    s.stroke.dash.offset = 0.0f;
    s.stroke.dash.count = 0;
    s.stroke.cap = SL_CAP_BUTT;
    s.stroke.join = SL_JOIN_MITER;
    s.stroke.miterLimit = 4.0f;
    s.clip = 0;
    s.evenOdd = 0;
    return s;
}

std::vector<Swatch> defaultSwatches() {
    SLColor none{SL_COLOR_NONE, {0.0f, 0.0f, 0.0f, 0.0f}, 0};
    // Registration prints on every plate: full process ink.
    return {
        {"[None]", none},
        {"[Registration]", process(1.0f, 1.0f, 1.0f, 1.0f)},
        {"White", gray(0.0f)},
        {"Black", gray(1.0f)},
        {"Gray 25%", gray(0.25f)},
        {"Gray 50%", gray(0.5f)},
        {"Gray 75%", gray(0.75f)},
        {"Cyan", process(1.0f, 0.0f, 0.0f, 0.0f)},
        {"Magenta", process(0.0f, 1.0f, 0.0f, 0.0f)},
        {"Yellow", process(0.0f, 0.0f, 1.0f, 0.0f)},
        {"Process Red", process(0.0f, 1.0f, 1.0f, 0.0f)},
        {"Process Green", process(1.0f, 0.0f, 1.0f, 0.0f)},
        {"Process Blue", process(1.0f, 1.0f, 0.0f, 0.0f)},
        {"Orange", process(0.0f, 0.5f, 1.0f, 0.0f)},
        {"Olive", process(0.35f, 0.2f, 1.0f, 0.3f)},
        {"Plum", process(0.5f, 0.9f, 0.2f, 0.1f)},
        {"Sky", process(0.45f, 0.05f, 0.0f, 0.0f)},
        {"Red", rgb(1.0f, 0.0f, 0.0f)},
        {"Green", rgb(0.0f, 0.6f, 0.2f)},
        {"Blue", rgb(0.0f, 0.3f, 1.0f)},
        {"Gold", rgb(1.0f, 0.8f, 0.1f)},
        {"Teal", rgb(0.0f, 0.55f, 0.55f)},
        {"Violet", rgb(0.55f, 0.25f, 0.85f)},
        {"Brown", rgb(0.55f, 0.35f, 0.15f)},
        {"Pink", rgb(1.0f, 0.6f, 0.75f)},
    };
}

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

    Impl() : serial(gDocumentSerial.fetch_add(1) & ((1u << (kSerialBits ? kSerialBits : 1)) - 1)) {
        slots.emplace_back();  // the layer
        slots[0].state = State::Live;
        slots[0].node.type = SL_ART_GROUP;
        current = defaultPathStyle();
        swatchList = defaultSwatches();
        View v;
        v.center = {pageSize.width * 0.5f, pageSize.height * 0.5f};
        viewList.push_back(v);
    }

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

    void apply(Change& c, Journal& j) {
        Slot& s = slots[c.slot];
        switch (c.kind) {
        case Change::Kind::Link:
        case Change::Kind::Unlink:
            if (c.linked) {
                unlink(c.slot);
            } else {
                link(c.slot, c.parent, c.prev);
            }
            c.linked = !c.linked;
            break;
        case Change::Kind::Segments:
            if (!c.pooled) {
                std::swap(s.node.segments, j.segments[c.index]);
            } else if (s.node.segments.size() == c.count) {
                // Undo and redo meet the object as the change left it or found it: same count.
                std::swap_ranges(s.node.segments.begin(), s.node.segments.end(),
                                 j.pool.begin() + c.index);
            } else {
                // Should the count differ after all, the record becomes one of its own.
                const auto first = j.pool.begin() + c.index;
                std::vector<SLPathSegment> kept(first, first + c.count);
                std::swap(s.node.segments, kept);
                c.pooled = false;
                c.index = static_cast<uint32_t>(j.segments.size());
                j.segments.push_back(std::move(kept));
            }
            break;
        case Change::Kind::Closed:
            std::swap(s.node.closed, c.closed);
            break;
        case Change::Kind::Style:
            std::swap(s.node.style, j.styles[c.index]);
            break;
        case Change::Kind::Opacity:
            std::swap(s.node.opacity, c.opacity);
            break;
        case Change::Kind::Attr:
            std::swap(s.node.userAttr, c.attr);
            break;
        case Change::Kind::Tags:
            std::swap(s.node.tags, j.tags[c.index]);
            break;
        case Change::Kind::CurrentStyle:
            std::swap(current, j.styles[c.index]);
            break;
        }
    }

    void revert(Journal& j) {
        for (auto it = j.changes.rbegin(); it != j.changes.rend(); ++it) apply(*it, j);
    }

    // Objects a step brought into the tree and that are out of it now can never come back
    // once the step is dropped; objects it took out of the tree likewise. Only detached roots
    // are freed: an object that died with its group goes with that group.
    void dropStep(Journal& changes) {
        for (const Change& c : changes.changes) {
            if ((c.kind == Change::Kind::Link || c.kind == Change::Kind::Unlink) &&
                slots[c.slot].state == State::Dead && !slots[c.slot].attached)
                freeSubtree(c.slot);
        }
        changes.clear();
    }

    void clearHistory() {
        for (Step& st : undoStack) dropStep(st.changes);
        for (Step& st : redoStack) dropStep(st.changes);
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

// ---------------------------------------------------------------------------------------------

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

PageSize Document::page() const { return impl_->pageSize; }

SLErr Document::setPage(SLReal width, SLReal height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0.0f || height <= 0.0f)
        return SL_ERR_BAD_PARAMETER;
    impl_->pageSize = {width, height};
    if (!impl_->viewCenterSet) impl_->viewList[0].center = {width * 0.5f, height * 0.5f};
    return SL_ERR_NONE;
}

SLDocumentSetup Document::setup() const {
    SLDocumentSetup s = impl_->extraSetup;
    s.width = impl_->pageSize.width;
    s.height = impl_->pageSize.height;
    return s;
}

SLErr Document::setSetup(const SLDocumentSetup& s) {
    if (SLErr e = setPage(s.width, s.height)) return e;
    impl_->extraSetup = s;
    return SL_ERR_NONE;
}

bool Document::layerVisible() const { return impl_->visible; }
bool Document::layerLocked() const { return impl_->locked; }
void Document::setLayerVisible(bool v) { impl_->visible = v; }
void Document::setLayerLocked(bool l) { impl_->locked = l; }
int32_t Document::symbolCount() const { return impl_->symbols; }
void Document::setSymbolCount(int32_t count) { impl_->symbols = std::max(count, 0); }

const SLPathStyle& Document::currentStyle() const { return impl_->current; }

void Document::setCurrentStyle(const SLPathStyle& style) {
    Impl& d = *impl_;
    d.touchOutsideOperation();
    if (d.inOp) d.recordStyle(Impl::Change::Kind::CurrentStyle, kNone, d.current);
    d.current = style;
}

const std::vector<Swatch>& Document::swatches() const { return impl_->swatchList; }
void Document::setSwatches(std::vector<Swatch> s) { impl_->swatchList = std::move(s); }

void Document::setPalette(std::vector<Swatch> palette) {
    std::vector<Swatch> list;
    const auto defaults = defaultSwatches();
    list.push_back(defaults[0]);
    list.push_back(defaults[1]);
    for (auto& s : palette) list.push_back(std::move(s));
    impl_->swatchList = std::move(list);
}

namespace {
uintptr_t tokenOf(uint32_t serial, uintptr_t kind, int32_t index) {
    return (static_cast<uintptr_t>(serial & 0xFFF) << 20) | (kind << 16) |
           static_cast<uintptr_t>(index + 1);
}
int32_t indexOfToken(uint32_t serial, uintptr_t kind, uintptr_t token, size_t size) {
    if (token == 0 || (token >> 20) != (serial & 0xFFF) || ((token >> 16) & 0xF) != kind)
        return -1;
    const auto idx = static_cast<int64_t>(token & 0xFFFF) - 1;
    if (idx < 0 || idx >= static_cast<int64_t>(size)) return -1;
    return static_cast<int32_t>(idx);
}
}  // namespace

SLSwatchRef Document::swatchRef(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(impl_->swatchList.size()) || index >= 0xFFFF)
        return nullptr;
    return reinterpret_cast<SLSwatchRef>(tokenOf(impl_->serial, kSwatchKind, index));
}

int32_t Document::swatchIndex(SLSwatchRef ref) const {
    return indexOfToken(impl_->serial, kSwatchKind, reinterpret_cast<uintptr_t>(ref),
                        impl_->swatchList.size());
}

const std::vector<View>& Document::views() const { return impl_->viewList; }

SLDocumentView Document::viewHandle(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(impl_->viewList.size())) return nullptr;
    return reinterpret_cast<SLDocumentView>(tokenOf(impl_->serial, kViewKind, index));
}

int32_t Document::viewIndex(SLDocumentView view) const {
    return indexOfToken(impl_->serial, kViewKind, reinterpret_cast<uintptr_t>(view),
                        impl_->viewList.size());
}

SLErr Document::setViewCenter(int32_t index, SLRealPoint center) {
    if (index < 0 || index >= static_cast<int32_t>(impl_->viewList.size())) return SL_ERR_OUT_OF_RANGE;
    if (!isFinite(center)) return SL_ERR_BAD_PARAMETER;
    impl_->viewList[static_cast<size_t>(index)].center = center;
    if (index == 0) impl_->viewCenterSet = true;
    return SL_ERR_NONE;
}

SLErr Document::setViewZoom(int32_t index, SLReal zoom) {
    if (index < 0 || index >= static_cast<int32_t>(impl_->viewList.size())) return SL_ERR_OUT_OF_RANGE;
    if (!std::isfinite(zoom) || zoom <= 0.0f) return SL_ERR_BAD_PARAMETER;
    impl_->viewList[static_cast<size_t>(index)].zoom = zoom;
    return SL_ERR_NONE;
}

SLErr Document::setViewSize(int32_t index, int32_t width, int32_t height) {
    if (index < 0 || index >= static_cast<int32_t>(impl_->viewList.size())) return SL_ERR_OUT_OF_RANGE;
    if (width <= 0 || height <= 0) return SL_ERR_BAD_PARAMETER;
    impl_->viewList[static_cast<size_t>(index)].width = width;
    impl_->viewList[static_cast<size_t>(index)].height = height;
    return SL_ERR_NONE;
}

SLRealPoint Document::viewToArtwork(int32_t index, SLPoint p) const {
    const View& v = impl_->viewList.at(static_cast<size_t>(index));
    const double zoom = v.zoom;
    const double x = static_cast<double>(v.center.h) + (p.h - v.width / 2.0) / zoom;
    const double y = static_cast<double>(v.center.v) - (p.v - v.height / 2.0) / zoom;
    return SLRealPoint{static_cast<SLReal>(x), static_cast<SLReal>(y)};
}

SLPoint Document::artworkToView(int32_t index, SLRealPoint a) const {
    const View& v = impl_->viewList.at(static_cast<size_t>(index));
    const double zoom = v.zoom;
    const double x = (static_cast<double>(a.h) - static_cast<double>(v.center.h)) * zoom + v.width / 2.0;
    const double y = (static_cast<double>(v.center.v) - static_cast<double>(a.v)) * zoom + v.height / 2.0;
    auto toInt = [](double d) {
        d = std::round(d);
        if (!(d > -2147483648.0)) return INT32_MIN;
        if (!(d < 2147483647.0)) return INT32_MAX;
        return static_cast<int32_t>(d);
    };
    return SLPoint{toInt(x), toInt(y)};
}

void Document::requestRedraw() {
    ++impl_->redraws;
    if (impl_->redrawCallback) impl_->redrawCallback();
}
uint64_t Document::redrawCount() const { return impl_->redraws; }
void Document::setRedrawCallback(std::function<void()> cb) { impl_->redrawCallback = std::move(cb); }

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

// ---- undo ------------------------------------------------------------------------------------

void Document::beginOperation() {
    Impl& d = *impl_;
    if (d.inOp) return;
    d.inOp = true;
    ++d.opSerial;
    d.journal.clear();
    d.opUndoText.clear();
    d.opRedoText.clear();
}

bool Document::inOperation() const { return impl_->inOp; }

void Document::undoChanges() {
    Impl& d = *impl_;
    if (!d.inOp) return;
    d.revert(d.journal);
    // Nothing can redo these changes: what they created goes for good.
    for (const auto& c : d.journal.changes)
        if (c.kind == Impl::Change::Kind::Link && d.slots[c.slot].state == Impl::State::Dead) {
            d.slots[c.slot].parent = kNone;
            d.freeSubtree(c.slot);
        }
    d.journal.clear();
}

void Document::endOperation() {
    Impl& d = *impl_;
    if (!d.inOp) return;
    d.inOp = false;
    if (d.journal.empty()) return;
    for (Impl::Step& st : d.redoStack) d.dropStep(st.changes);
    d.redoStack.clear();
    Impl::Step step;
    step.changes = std::move(d.journal);
    step.undoText = std::move(d.opUndoText);
    step.redoText = std::move(d.opRedoText);
    d.undoStack.push_back(std::move(step));
    d.journal.clear();
}

bool Document::userUndo() {
    Impl& d = *impl_;
    if (d.inOp || d.undoStack.empty()) return false;
    Impl::Step step = std::move(d.undoStack.back());
    d.undoStack.pop_back();
    d.revert(step.changes);
    d.redoStack.push_back(std::move(step));
    return true;
}

bool Document::userRedo() {
    Impl& d = *impl_;
    if (d.inOp || d.redoStack.empty()) return false;
    Impl::Step step = std::move(d.redoStack.back());
    d.redoStack.pop_back();
    for (auto& c : step.changes.changes) d.apply(c, step.changes);
    d.undoStack.push_back(std::move(step));
    return true;
}

size_t Document::undoDepth() const { return impl_->undoStack.size(); }
size_t Document::redoDepth() const { return impl_->redoStack.size(); }
size_t Document::pendingChanges() const { return impl_->inOp ? impl_->journal.size() : 0; }

void Document::setUndoText(std::string undoText, std::string redoText) {
    impl_->opUndoText = std::move(undoText);
    impl_->opRedoText = std::move(redoText);
}

std::pair<std::string, std::string> Document::undoText() const {
    if (impl_->undoStack.empty()) return {};
    return {impl_->undoStack.back().undoText, impl_->undoStack.back().redoText};
}

uint64_t Document::staleHandleUses() const { return impl_->staleUses; }
uint64_t Document::badHandleUses() const { return impl_->badUses; }
void Document::resetHandleCounters() {
    impl_->staleUses = 0;
    impl_->badUses = 0;
}

}  // namespace sl::host
