// Undo: the open operation (undoChanges, endOperation) and the user's undo and redo steps,
// kept by the journal.
#include "core/document.h"
#include "core/journal.h"

namespace sl::host {

void Document::beginOperation() { journal_->begin(); }
bool Document::inOperation() const { return journal_->open(); }
void Document::undoChanges() { journal_->undoChanges(); }
void Document::holdChanges() { journal_->hold(); }
void Document::endOperation() { journal_->end(); }
bool Document::userUndo() { return journal_->userUndo(); }
bool Document::userRedo() { return journal_->userRedo(); }
size_t Document::undoDepth() const { return journal_->undoDepth(); }
size_t Document::redoDepth() const { return journal_->redoDepth(); }
size_t Document::pendingChanges() const { return journal_->pending(); }

void Document::setUndoText(std::string undoText, std::string redoText) {
    journal_->setUndoText(std::move(undoText), std::move(redoText));
}

std::pair<std::string, std::string> Document::undoText() const { return journal_->undoText(); }

}  // namespace sl::host
