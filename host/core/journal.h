// The undo journal of a document: records of what the open filter operation has changed, and
// the user's undo and redo steps made of ended operations. Only the document uses it.
//
// A record holds what its change replaced; applying it swaps that with the document, so one
// record serves undo (records applied in reverse order) and redo (in order). The document asks
// before every change:
//  - touch(): a change while no operation is open ends the user's history (its undo would no
//    longer match the document);
//  - needsRecord(slot): inside an operation, only objects older than the operation need one.
//    Undoing the operation takes the objects it made away as a whole, and a redo brings them
//    back as they ended. The layer (slot 0) is older than every operation: placements at the
//    top level and changes of the current paint style are always recorded;
//  - keep...(): stores the record, all or nothing. When keeping fails (out of memory) nothing
//    is stored, and the change it was for must not be made; reserve() first makes room for a
//    change of many records, so each keep after it succeeds.
//
// A front end may prepare the document inside an operation before a filter runs in it (the
// art a run starts from, a page change): hold() keeps what was changed so far out of the reach
// of undoChanges(), so the run's own undo takes back only what the run did, and the
// preparation and the run end as one user step.
//
// Art the records still name stays in the store, dormant, as long as a record may bring it
// back; the journal frees it when that can no longer happen (undoChanges, a dropped step).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/art_store.h"
#include "sl_sdk.h"

namespace sl::host {

struct PageSize;

class Journal {
public:
    // What a change keeps of an object before it makes it.
    enum class Keep : uint8_t {
        Attr,
        Closed,
        Style,
        Opacity,
        Tags,
        Segments,             // a copy, for a change made in place
        ReplacedSegments,     // moved out of the object, which then gets new ones
        OverwrittenSegments,  // a copy in a shared pool, for a change that keeps their number
        CurrentStyle,         // the document's current paint style (slot: the layer)
    };

    Journal(ArtStore& art, SLPathStyle& currentStyle, PageSize& page);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // ---- the open operation ----
    void begin();  // no effect while one is open
    bool open() const { return open_; }
    uint64_t operation() const { return operation_; }  // the stamp of objects made now
    size_t pending() const { return open_ ? records_.changes.size() : 0; }
    void undoChanges();  // reverts what the open operation changed since hold(); it stays open
    // What the open operation changed so far stays when undoChanges() reverts; objects made
    // until now count as older than the operation from here on, so their changes are recorded.
    void hold();
    void end();          // its changes become one user step (if it has any)
    void setUndoText(std::string undoText, std::string redoText);

    // ---- before a change ----
    void touch() {
        if (!open_ && (!undoSteps_.empty() || !redoSteps_.empty())) clearHistory();
    }
    bool needsRecord(uint32_t slot) const { return open_ && art_.stamp(slot) != operation_; }
    void keep(Keep what, uint32_t slot);
    // A new object about to be linked under `parent` (undo takes it out), and an object about
    // to be unlinked (undo puts it back where it is now). For a parent that needs a record.
    void keepLinked(uint32_t slot, uint32_t parent, uint32_t prev) {
        keepPlacement(Change::Kind::Link, true, slot, parent, prev);
    }
    void keepUnlinked(uint32_t slot) {
        keepPlacement(Change::Kind::Unlink, false, slot, art_.parent(slot), art_.previous(slot));
    }
    // Before a change of the page inside an operation.
    void keepPage();
    // Room for `changes` more records holding `overwritten` pooled segments and `styles`
    // styles in all.
    void reserve(size_t changes, size_t overwritten, size_t styles);

    // ---- the user's steps ----
    bool userUndo();  // false when there is nothing to undo (or an operation is open)
    bool userRedo();  // false when there is nothing to redo (or an operation is open)
    size_t undoDepth() const { return undoSteps_.size(); }
    size_t redoDepth() const { return redoSteps_.size(); }
    std::pair<std::string, std::string> undoText() const;  // of the step userUndo() reverts

private:
    // One record, 16 bytes: what is large (segments, tags, a style) waits in a side list of
    // the records, named by `index`, so a run that makes thousands of objects writes little.
    struct Change {
        enum class Kind : uint8_t {
            Link,    // object was put into the tree (undo takes it out)
            Unlink,  // object was taken out of the tree (undo puts it back)
            Segments,
            Closed,
            Style,
            Opacity,
            Attr,
            Tags,
            CurrentStyle,
            Page,  // the document's page size (slot: the layer)
        };
        Kind kind = Kind::Link;
        bool linked = false;  // Link/Unlink: whether the object is in the tree after the change
        bool closed = false;  // Closed: the other value
        bool pooled = false;  // Segments: in the pool, not as a vector of their own
        uint32_t slot = 0;
        // What each kind needs, sharing the room:
        union {
            uint32_t parent = 0;  // Link/Unlink: the object's place in the tree...
            uint32_t index;       // Segments, Tags: place in that side list (pooled: first
                                  // segment in the pool); Style, CurrentStyle: in styles
            int32_t attr;         // Attr: the other value
            SLReal opacity;       // Opacity: the other value
            SLReal width;         // Page: the other width...
        };
        union {
            uint32_t prev = 0;  // Link/Unlink: ...above this sibling (0: at the bottom)
            uint32_t count;     // pooled Segments: how many
            SLReal height;      // Page: ...and height
        };
    };
    static_assert(sizeof(Change) == 16);

    struct Records {
        std::vector<Change> changes;
        std::vector<std::vector<SLPathSegment>> segments;
        std::vector<std::vector<std::pair<std::string, std::string>>> tags;
        std::vector<SLPathStyle> styles;
        // Segments of changes that keep their number (transforms), one after the other:
        // recording them allocates nothing per object.
        std::vector<SLPathSegment> pool;

        bool empty() const { return changes.empty(); }
        void clear();
    };

    // How long each list of the open operation's records was at hold().
    struct Held {
        size_t changes = 0, segments = 0, tags = 0, styles = 0, pool = 0;
    };

    struct Step {
        Records records;
        std::string undoText, redoText;
    };

    template <class T>
    void keepIn(std::vector<T>& list, Change::Kind kind, uint32_t slot, T&& value);
    void keepPlacement(Change::Kind kind, bool linked, uint32_t slot, uint32_t parent,
                       uint32_t prev) {
        Change c;
        c.kind = kind;
        c.linked = linked;
        c.slot = slot;
        c.parent = parent;
        c.prev = prev;
        records_.changes.push_back(c);
    }

    void apply(Change& c, Records& r);  // swaps the document with what the record holds
    void revert(Records& r);            // applies the records in reverse order
    // Frees the art that can never come back once `step` is dropped. An undone step (a redo
    // step) took nothing out: what it had disposed is back in the document.
    void drop(Records& step, bool undone);
    void clearHistory();

    ArtStore& art_;
    SLPathStyle& currentStyle_;
    PageSize& page_;
    bool open_ = false;
    Held held_;
    uint64_t operation_ = 0;
    Records records_;
    std::string undoText_, redoText_;
    std::vector<Step> undoSteps_, redoSteps_;
};

}  // namespace sl::host
