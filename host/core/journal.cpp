/*
 * Keeps an undo history by swapping: a record holds the value its change replaced, and applying it
 * exchanges that value with the document's. Changes made between begin() and end() gather in one
 * open set of records, which end() turns into an undo step. The user's undo and redo then move
 * whole steps between two stacks, replaying the records backwards or forwards. Large values sit in
 * side lists that the records point into by index, so those lists must grow and shrink together
 * with the records.
 */
#include "core/journal.h"

#include "core/document.h"

#include <algorithm>
#include <utility>

namespace sl::host {

namespace {

// Room for `extra` more elements, growing geometrically as push_back would.
template <class T>
void makeRoom(std::vector<T>& list, size_t extra) {
    // With 10 elements, capacity 10 and one extra, this reserves 20. Once it returns, adding that
    // many elements allocates no list storage.
    const size_t need = list.size() + extra;
    if (need > list.capacity()) list.reserve(std::max(need, list.capacity() * 2));
}

}  // namespace

// The five lists are emptied together because a record's index means nothing without the side list
// it points into.
void Journal::Records::clear() {
    changes.clear();
    segments.clear();
    tags.clear();
    styles.clear();
    pool.clear();
}

Journal::Journal(ArtStore& art, SLPathStyle& currentStyle, PageSize& page)
    : art_(art), currentStyle_(currentStyle), page_(page) {}
Journal::~Journal() = default;

// ---- the open operation -----------------------------------------------------------------------

void Journal::begin() {
    if (open_) return;
    open_ = true;
    // Objects stamped with an earlier number now count as older, so needsRecord() asks for a
    // record before they change.
    ++operation_;
    records_.clear();
    held_ = {};
    undoText_.clear();
    redoText_.clear();
}

void Journal::undoChanges() {
    if (!open_) return;
    auto& changes = records_.changes;
    const auto first = changes.begin() + static_cast<std::ptrdiff_t>(held_.changes);
    // Newest first, since each record matches the document as it stood right after its own change.
    // With 8 records and 3 held, records 7 down to 3 are applied and 0 to 2 stay untouched.
    for (auto it = changes.end(); it != first;) apply(*--it, records_);
    // Nothing can redo these changes: what they brought in goes for good.
    for (auto it = first; it != changes.end(); ++it)
        if (it->kind == Change::Kind::Link) art_.freeSubtree(it->slot);
    // Cutting the side lists back to their held lengths also removes a segment list that apply()
    // may have appended while reverting.
    changes.resize(held_.changes);
    records_.segments.resize(held_.segments);
    records_.tags.resize(held_.tags);
    records_.styles.resize(held_.styles);
    records_.pool.resize(held_.pool);
}

void Journal::hold() {
    if (!open_) return;
    // These lengths are the floor undoChanges() stops at. The new operation number below makes
    // objects created so far look older, so that changing them gets recorded and can be reverted
    // separately from their creation.
    held_ = Held{records_.changes.size(), records_.segments.size(), records_.tags.size(),
                 records_.styles.size(), records_.pool.size()};
    ++operation_;
}

void Journal::keepPage() {
    Change c;
    // Both dimensions fit in the record itself, so no side list is involved.
    c.kind = Change::Kind::Page;
    c.slot = 0;
    c.width = page_.width;
    c.height = page_.height;
    records_.changes.push_back(c);
}

void Journal::end() {
    if (!open_) return;
    open_ = false;
    if (records_.empty()) return;  // no step: the redo steps stay
    makeRoom(undoSteps_, 1);       // before anything is dropped
    for (Step& step : redoSteps_) drop(step.records, true);
    redoSteps_.clear();
    undoSteps_.push_back(Step{std::move(records_), std::move(undoText_), std::move(redoText_)});
    // A moved-from vector is only guaranteed to be valid, not empty, so the lists are cleared
    // explicitly.
    records_.clear();
}

void Journal::setUndoText(std::string undoText, std::string redoText) {
    undoText_ = std::move(undoText);
    redoText_ = std::move(redoText);
}

// ---- before a change --------------------------------------------------------------------------

template <class T>
void Journal::keepIn(std::vector<T>& list, Change::Kind kind, uint32_t slot, T&& value) {
    Change c;
    c.kind = kind;
    c.slot = slot;
    // The index is taken before the push, so it is the place the value is about to get. If that
    // push fails, the record is removed again and none is left pointing past the end of the list.
    c.index = static_cast<uint32_t>(list.size());
    records_.changes.push_back(c);
    try {
        list.push_back(std::move(value));  // leaves `value` alone when it throws
    } catch (...) {
        records_.changes.pop_back();
        throw;
    }
}

void Journal::keep(Keep what, uint32_t slot) {
    // Only taking the segments away changes the object's geometry here.
    ArtNode& n = what == Keep::ReplacedSegments ? art_.node(slot) : art_.nodeKeepingExtent(slot);
    Change c;
    c.slot = slot;
    switch (what) {
        case Keep::Attr:
            c.kind = Change::Kind::Attr;
            c.attr = n.userAttr;
            records_.changes.push_back(c);
            return;
        case Keep::Closed:
            c.kind = Change::Kind::Closed;
            c.closed = n.closed;
            records_.changes.push_back(c);
            return;
        case Keep::Opacity:
            c.kind = Change::Kind::Opacity;
            c.opacity = n.opacity;
            records_.changes.push_back(c);
            return;
        case Keep::Style:
            keepIn(records_.styles, Change::Kind::Style, slot, SLPathStyle(n.style));
            return;
        case Keep::CurrentStyle:
            keepIn(records_.styles, Change::Kind::CurrentStyle, slot, SLPathStyle(currentStyle_));
            return;
        case Keep::Tags:
            keepIn(records_.tags, Change::Kind::Tags, slot,
                   std::vector<std::pair<std::string, std::string>>(n.tags));
            return;
        case Keep::Segments:
            keepIn(records_.segments, Change::Kind::Segments, slot,
                   std::vector<SLPathSegment>(n.segments));
            return;
        case Keep::ReplacedSegments:
            // The object is left without its segments, so the caller has to supply new ones; the
            // old ones are not copied.
            keepIn(records_.segments, Change::Kind::Segments, slot, std::move(n.segments));
            return;
        case Keep::OverwrittenSegments:
            c.kind = Change::Kind::Segments;
            c.pooled = true;
            // The record names a run in the pool: with 10 segments already there and an object of
            // 4, index is 10 and count is 4, covering places 10 to 13.
            c.index = static_cast<uint32_t>(records_.pool.size());
            c.count = static_cast<uint32_t>(n.segments.size());
            records_.changes.push_back(c);
            try {
                records_.pool.insert(records_.pool.end(), n.segments.begin(), n.segments.end());
            } catch (...) {
                records_.changes.pop_back();
                throw;
            }
            return;
    }
}

void Journal::reserve(size_t changes, size_t overwritten, size_t styles) {
    makeRoom(records_.changes, changes);
    makeRoom(records_.pool, overwritten);
    makeRoom(records_.styles, styles);
}

// ---- replaying --------------------------------------------------------------------------------

void Journal::apply(Change& c, Records& r) {
    const bool geometry = c.kind == Change::Kind::Segments || c.kind == Change::Kind::Closed;
    ArtNode& n = geometry ? art_.node(c.slot) : art_.nodeKeepingExtent(c.slot);
    switch (c.kind) {
        case Change::Kind::Link:
        case Change::Kind::Unlink:
            // The flag says which way to go next. A Link record starts as linked, so undo unlinks
            // the object and flips the flag, and redo then links it back at the recorded parent
            // and sibling. An Unlink record starts the other way round.
            if (c.linked)
                art_.unlink(c.slot);
            else
                art_.link(c.slot, c.parent, c.prev);
            c.linked = !c.linked;
            break;
        case Change::Kind::Segments:
            if (!c.pooled) {
                std::swap(n.segments, r.segments[c.index]);
            } else if (n.segments.size() == c.count) {
                // Undo and redo meet the object as the change left it or found it: same count.
                std::swap_ranges(n.segments.begin(), n.segments.end(), r.pool.begin() + c.index);
            } else {
                // Should the count differ after all, the record becomes one of its own.
                const auto first = r.pool.begin() + c.index;
                // The old segments are copied out of the pool and the object's current ones take
                // their place in a separate list. The pool itself is not shortened, so the indexes
                // of other pooled records stay valid.
                std::vector<SLPathSegment> kept(first, first + c.count);
                std::swap(n.segments, kept);
                c.pooled = false;
                c.index = static_cast<uint32_t>(r.segments.size());
                r.segments.push_back(std::move(kept));
            }
            break;
        case Change::Kind::Closed: std::swap(n.closed, c.closed); break;
        case Change::Kind::Style: std::swap(n.style, r.styles[c.index]); break;
        case Change::Kind::Opacity: std::swap(n.opacity, c.opacity); break;
        case Change::Kind::Attr: std::swap(n.userAttr, c.attr); break;
        case Change::Kind::Tags: std::swap(n.tags, r.tags[c.index]); break;
        case Change::Kind::CurrentStyle: std::swap(currentStyle_, r.styles[c.index]); break;
        case Change::Kind::Page:
            std::swap(page_.width, c.width);
            std::swap(page_.height, c.height);
            break;
    }
}

void Journal::revert(Records& r) {
    for (auto it = r.changes.rbegin(); it != r.changes.rend(); ++it) apply(*it, r);
}

// Objects a step brought into the tree and that are out of it now can never come back once the
// step is dropped; objects it took out of the tree likewise. Only roots out of the tree are
// freed: an object that went with its group goes when the group does.
void Journal::drop(Records& step, bool undone) {
    for (const Change& c : step.changes) {
        const bool frees =
            c.kind == Change::Kind::Link || (c.kind == Change::Kind::Unlink && !undone);
        if (frees) art_.freeSubtree(c.slot);
    }
    step.clear();
}

void Journal::clearHistory() {
    for (Step& step : undoSteps_) drop(step.records, false);
    for (Step& step : redoSteps_) drop(step.records, true);
    undoSteps_.clear();
    redoSteps_.clear();
}

// ---- the user's steps -------------------------------------------------------------------------

bool Journal::userUndo() {
    // An open operation may have changed the document since the last step ended, so its records
    // would no longer match.
    if (open_ || undoSteps_.empty()) return false;
    // With room made first, the push at the end needs no allocation, and a reverted step cannot be
    // lost for lack of memory.
    makeRoom(redoSteps_, 1);  // before the document changes
    Step step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    revert(step.records);
    redoSteps_.push_back(std::move(step));
    return true;
}

bool Journal::userRedo() {
    if (open_ || redoSteps_.empty()) return false;
    makeRoom(undoSteps_, 1);
    Step step = std::move(redoSteps_.back());
    redoSteps_.pop_back();
    // Forward order, because undo left the later values in these same records, and each change
    // builds on the ones before it.
    for (Change& c : step.records.changes) apply(c, step.records);
    undoSteps_.push_back(std::move(step));
    return true;
}

std::pair<std::string, std::string> Journal::undoText() const {
    if (undoSteps_.empty()) return {};
    return {undoSteps_.back().undoText, undoSteps_.back().redoText};
}

}  // namespace sl::host
