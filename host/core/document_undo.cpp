// Undo: replaying journal records, the open operation (undoChanges, endOperation) and the
// user's undo and redo steps.
#include "core/document_impl.h"

#include <algorithm>
#include <utility>

namespace sl::host {

// ---- journal --------------------------------------------------------------------------------

void Document::Impl::apply(Change& c, Journal& j) {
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

void Document::Impl::revert(Journal& j) {
    for (auto it = j.changes.rbegin(); it != j.changes.rend(); ++it) apply(*it, j);
}

// Objects a step brought into the tree and that are out of it now can never come back
// once the step is dropped; objects it took out of the tree likewise. Only detached roots
// are freed: an object that died with its group goes with that group.
// A step that is undone (a redo step) took nothing out: what it disposed is back in the
// document, and a later change may have disposed it again, under a record of its own.
void Document::Impl::dropStep(Journal& changes, bool undone) {
    for (const Change& c : changes.changes) {
        const bool freeable = c.kind == Change::Kind::Link || (c.kind == Change::Kind::Unlink && !undone);
        if (freeable && slots[c.slot].state == State::Dead && !slots[c.slot].attached)
            freeSubtree(c.slot);
    }
    changes.clear();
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
    for (Impl::Step& st : d.redoStack) d.dropStep(st.changes, true);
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

}  // namespace sl::host
