// Undo against random operation sequences: for each seed of a table, operations of every kind
// the suites and the document offer (creating paths, groups and shapes, placing them in every
// paint order, setting segments, styles, opacity, attributes and tags, disposing, duplicating,
// transforming, plus refused calls and calls whose allocations fail part of the way through)
// run inside and outside filter operations. At every point the whole document, written out
// canonically, must be what the history says: a refused call changes nothing, undoing an
// operation's changes brings back the document it began with, and each user undo and redo brings
// back the document before and after its step, with the same handles. The bounds the document keeps
// between changes are at every point what measuring the geometry afresh gives.
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "failing_allocations.h"

namespace sl::host::test {
namespace {

// ---- the canonical text of a document ---------------------------------------------------------

// Every 32-bit word of a plain record (the style and segment records have no padding), in
// hexadecimal, so a difference in any bit shows.
template <class T>
void appendWords(std::string& out, const T& value) {
    static_assert(sizeof(T) % 4 == 0);
    uint32_t words[sizeof(T) / 4];
    std::memcpy(words, &value, sizeof value);
    static const char digits[] = "0123456789abcdef";
    for (uint32_t w : words) {
        out += ' ';
        for (int shift = 28; shift >= 0; shift -= 4) out += digits[(w >> shift) & 0xF];
    }
}

// The current style, then every object in paint order (pre-order, indented by depth) with its
// handle and everything it carries.
std::string canonical(const Document& d) {
    std::string out = "current";
    appendWords(out, d.currentStyle());
    out += '\n';
    d.forEachArt([&](SLArtHandle h, const ArtNode& n, int depth) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += "handle " + std::to_string(reinterpret_cast<uintptr_t>(h)) + " type " +
               std::to_string(n.type) + " closed " + std::to_string(n.closed) + " attr " +
               std::to_string(n.userAttr) + " art-style " + std::to_string(n.hasArtStyle) +
               " envelope " + std::to_string(n.isEnvelope) + " opacity";
        appendWords(out, n.opacity);
        out += "\n  style";
        appendWords(out, n.style);
        out += "\n  segments";
        for (const SLPathSegment& s : n.segments) appendWords(out, s);
        out += "\n  tags";
        for (const auto& [name, value] : n.tags) out += " " + name + "=" + value;
        out += '\n';
    });
    return out;
}

// ---- one random sequence --------------------------------------------------------------------

class UndoSequences : public CoreHost, public ::testing::WithParamInterface<uint32_t> {
public:
    void SetUp() override {
        CoreHost::SetUp();
        tag = suite<SLTagSuiteV2>(SL_TAG_SUITE, SL_TAG_SUITE_VERSION);
        ASSERT_NE(tag, nullptr);
        rng.seed(GetParam());
    }

    // ---- random choices ----
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(rng() % n); }
    bool chance(uint32_t percent) { return below(100) < percent; }
    SLReal coordinate() { return static_cast<SLReal>(static_cast<int>(below(801)) - 400) * 0.25f; }

    std::vector<SLArtHandle> live() const {
        std::vector<SLArtHandle> out;
        doc.forEachArt([&](SLArtHandle h, const ArtNode&, int) { out.push_back(h); });
        return out;
    }

    // Mostly a live object; now and then one that is gone, or null.
    SLArtHandle anyHandle() {
        const auto objects = live();
        const uint32_t roll = below(100);
        if (roll < 4) return nullptr;
        if (roll < 12 && !seen.empty()) {
            auto it = seen.begin();
            std::advance(it, below(static_cast<uint32_t>(seen.size())));
            return *it;  // live or not, whichever it is now
        }
        if (objects.empty()) return nullptr;
        return objects[below(static_cast<uint32_t>(objects.size()))];
    }

    SLArtHandle anyContainer() {
        std::vector<SLArtHandle> groups;
        doc.forEachArt([&](SLArtHandle h, const ArtNode& n, int) {
            if (n.type == SL_ART_GROUP || n.type == SL_ART_COMPOUND_PATH) groups.push_back(h);
        });
        if (groups.empty() || chance(30)) return nullptr;
        return groups[below(static_cast<uint32_t>(groups.size()))];
    }

    int32_t paintOrder() {
        if (chance(3)) return 0;  // not an order
        return static_cast<int32_t>(1 + below(6));
    }

    SLPathSegment segment() {
        const SLReal x = coordinate(), y = coordinate();
        return SLPathSegment{
            {x, y}, {x - coordinate(), y}, {x, y + coordinate()}, static_cast<SLBool>(below(2))};
    }

    std::vector<SLPathSegment> segments(uint32_t most) {
        std::vector<SLPathSegment> out(below(most + 1));
        for (auto& s : out) s = segment();
        return out;
    }

    SLPathStyle pathStyle() {
        SLPathStyle s = defaultPathStyle();
        s.fillPaint = static_cast<SLBool>(below(2));
        s.fill.colour = SLColour{
            static_cast<int32_t>(SL_COLOUR_GRAY + below(3)), {coordinate(), 0.5f, 1.25f, 0}, 0};
        s.stroke.width = static_cast<SLReal>(below(12)) * 0.5f;
        s.stroke.cap = static_cast<int32_t>(below(3));
        s.stroke.dash.count = static_cast<int32_t>(below(3));
        s.stroke.dash.array[0] = 2;
        s.stroke.dash.array[1] = 1;
        if (chance(5)) s.stroke.width = std::nanf("");  // refused
        return s;
    }

    SLMatrix matrix() {
        switch (below(6)) {
            case 0: return SLMatrix{0, 1, -1, 0, coordinate(), coordinate()};  // quarter turn
            case 1: return SLMatrix{2, 0, 0, 0.5f, 0, 0};
            case 2: return SLMatrix{1, 0, 0.25f, 1, 3, -2};
            case 3: return SLMatrix{1e37f, 0, 0, 1e37f, 0, 0};  // overflows most geometry: refused
            case 4: return SLMatrix{1, 2, 2, 4, 0, 0};          // singular: refused
            default: return SLMatrix{1, 0, 0, 1, coordinate(), coordinate()};
        }
    }

    ArtNode importedNode() {
        ArtNode n;
        const int32_t kinds[] = {SL_ART_PATH,          SL_ART_PATH,   SL_ART_GROUP,
                                 SL_ART_COMPOUND_PATH, SL_ART_PLACED, SL_ART_TEXT};
        n.type = kinds[below(std::size(kinds))];
        n.closed = chance(50);
        n.userAttr = static_cast<int32_t>(below(8));
        n.style = pathStyle();
        n.opacity = 0.5f;
        n.hasArtStyle = chance(30);
        n.isEnvelope = chance(20);
        if (n.type == SL_ART_PATH) n.segments = segments(4);
        n.tags = {{"from", "file"}};
        return n;
    }

    void remember(SLArtHandle h) {
        if (h) seen.insert(h);
    }

    // ---- one operation of any kind ----
    // A call of a random kind with random arguments, drawn now and made when run. It answers
    // what the host answered (NO_MEMORY also for an allocation failure the document throws)
    // and leaves the art it made, if any, in `made`. Every random choice is drawn in its own
    // statement, so the sequence of a seed does not depend on the order a compiler evaluates
    // arguments in.
    std::function<SLErr()> operation() {
        made = nullptr;
        mustRefuse = false;
        const uint32_t kind = below(17);
        const SLArtHandle target = anyHandle();
        switch (kind) {
            case 0: {
                const int32_t types[] = {SL_ART_PATH, SL_ART_GROUP, SL_ART_COMPOUND_PATH};
                const int32_t type = types[below(3)];
                const int32_t order = paintOrder();
                return [=, this] { return art->NewArt(type, order, target, &made); };
            }
            case 1: {
                const SLReal x = coordinate(), y = coordinate(), a = coordinate(), b = coordinate();
                const SLBool reversed = below(2);
                const auto count = static_cast<int32_t>(2 + below(7));
                switch (below(4)) {
                    case 0:
                        return [=, this] {
                            return shapes->NewCenteredRect(x, y, a, b, reversed, &made);
                        };
                    case 1:
                        return [=, this] {
                            return shapes->NewCenteredOval(x, y, a, b, reversed, &made);
                        };
                    case 2:
                        return [=, this] {
                            return shapes->NewRegularPolygon(count, x, y, a, reversed, &made);
                        };
                    default:
                        return [=, this] {
                            return shapes->NewStar(count, x, y, a, b, reversed, &made);
                        };
                }
            }
            case 2: {
                const auto segs = segments(5);
                int32_t count = 0;
                (void)path->GetPathSegmentCount(target, &count);
                const auto first = static_cast<int32_t>(below(static_cast<uint32_t>(count) + 2));
                const int32_t n = chance(3) ? 32001 : static_cast<int32_t>(segs.size());
                return [=, this] {
                    return path->SetPathSegments(target, first, n, n > 5 ? nullptr : segs.data());
                };
            }
            case 3: {
                const int32_t count = chance(4) ? 32001 : static_cast<int32_t>(below(9));
                return [=, this] { return path->SetPathSegmentCount(target, count); };
            }
            case 4: {
                const SLBool closed = below(2);
                return [=, this] { return path->SetPathClosed(target, closed); };
            }
            case 5: {
                const SLPathStyle s = pathStyle();
                return [=, this] { return style->SetPathStyle(target, &s); };
            }
            case 6: {
                const SLPathStyle s = pathStyle();
                return [=, this] { return style->SetCurrentPathStyle(&s); };
            }
            case 7: {
                const SLReal values[] = {0.0f, 0.25f, 0.5f, 1.0f, 1.5f};
                const SLReal value = values[below(5)];
                return [=, this] { return blend->SetOpacity(target, value); };
            }
            case 8: {
                const auto mask = static_cast<int32_t>(below(8));
                const auto attributes = static_cast<int32_t>(below(8));
                return [=, this] { return art->SetArtUserAttr(target, mask, attributes); };
            }
            case 9: {
                const char* names[] = {"a", "b", "c"};
                const char* name = names[below(3)];
                const std::string value = std::to_string(below(50));
                return [=, this] { return tag->SetTag(target, name, value.c_str()); };
            }
            case 10:
            case 11: return [=, this] { return art->DisposeArt(target); };
            case 12: {
                const int32_t order = paintOrder();
                const SLArtHandle prep = anyHandle();
                return [=, this] { return art->DuplicateArt(target, order, prep, &made); };
            }
            case 13: {
                const SLMatrix m = matrix();
                const SLReal scales[] = {1.0f, 0.5f, 2.0f, -3.0f, 1e37f};
                const SLReal scale = scales[below(5)];
                return [=, this] {
                    return xform->TransformArt(target, &m, scale, SL_TRANSFORM_OBJECTS);
                };
            }
            case 14: {
                const ArtNode node = importedNode();
                const SLArtHandle parent = anyContainer();
                return [=, this] {
                    try {
                        made = doc.addArt(node, parent);
                        return made ? SL_ERR_NONE : SL_ERR_BAD_PARAMETER;
                    } catch (const std::bad_alloc&) {
                        return SL_ERR_NO_MEMORY;
                    }
                };
            }
            case 15: {
                auto segs = std::make_shared<std::vector<SLPathSegment>>(segments(6));
                return [=, this] {
                    try {
                        return doc.setSegments(target, std::move(*segs));
                    } catch (const std::bad_alloc&) {
                        return SL_ERR_NO_MEMORY;
                    }
                };
            }
            default: {
                // A locked or hidden layer takes no new art: SEGM, whatever else is wrong.
                const bool hide = chance(50);
                const bool fresh = chance(50);
                mustRefuse = true;
                return [=, this] {
                    if (hide)
                        doc.setLayerVisible(false);
                    else
                        doc.setLayerLocked(true);
                    const SLErr e =
                        fresh ? art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &made)
                              : art->DuplicateArt(target, SL_PLACE_ABOVE_ALL, nullptr, &made);
                    doc.setLayerVisible(true);
                    doc.setLayerLocked(false);
                    return e;
                };
            }
        }
    }

    // Runs one random operation, now and then with allocations failing part of the way
    // through. A refused call must leave the document, its journal and its history as they
    // were, and hand out no art.
    void step() {
        const std::string before = canonical(doc);
        const size_t pending = doc.pendingChanges();
        const size_t undoDepth = doc.undoDepth(), redoDepth = doc.redoDepth();
        std::function<SLErr()> call = operation();
        SLErr e;
        bool failed = false;
        if (chance(15)) {
            const auto allowed = static_cast<int64_t>(below(4));
            FailingAllocations failing(allowed);
            e = call();
            failed = failing.failed();
        } else {
            e = call();
        }
        if (failed) {
            EXPECT_EQ(e, SL_ERR_NO_MEMORY) << "a failed allocation answers '!MEM'";
        }
        expectKeptBoundsMeasured(doc, art, "after a call");
        if (e == SL_ERR_NONE) {
            if (mustRefuse) ADD_FAILURE() << "new art on a locked or hidden layer";
            remember(made);
            return;
        }
        if (made) ADD_FAILURE() << "a refused call handed out art";
        const std::string after = canonical(doc);
        if (after != before) {
            ADD_FAILURE() << "a call answered " << e << " and changed the document";
            return;
        }
        EXPECT_EQ(doc.pendingChanges(), pending) << "a refused call left a record";
        EXPECT_EQ(doc.undoDepth(), undoDepth);
        EXPECT_EQ(doc.redoDepth(), redoDepth);
    }

    // The document is `expected`, and exactly the handles in it are valid.
    void expectDocument(const std::string& expected, const char* where) {
        SCOPED_TRACE(where);
        const std::string now = canonical(doc);
        ASSERT_EQ(now, expected);
        expectKeptBoundsMeasured(doc, art, where);
        const auto objects = live();
        const std::set<SLArtHandle> alive(objects.begin(), objects.end());
        EXPECT_EQ(doc.artCount(), objects.size());
        for (SLArtHandle h : seen) EXPECT_EQ(doc.isValid(h), alive.count(h) == 1) << h;
    }

    const SLTagSuiteV2* tag = nullptr;
    std::mt19937 rng;
    SLArtHandle made = nullptr;  // what the last call made
    bool mustRefuse = false;     // the last call may not succeed
    std::set<SLArtHandle> seen;  // every handle given out so far

    struct UserStep {
        std::string before, after;
    };
    std::vector<UserStep> undoable, redoable;  // what the history should hold
};

TEST_P(UndoSequences, EveryUndoAndRedoBringsBackTheDocumentExactly) {
    for (int i = 0; i < 40; ++i) step();  // a document to start from, built outside operations
    ASSERT_EQ(doc.undoDepth(), 0u);

    for (int round = 0; round < 60 && !HasFatalFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint32_t action = below(100);
        if (action < 60) {
            // A filter operation: changes, "undo changes" (a preview replaced), more changes.
            const std::string before = canonical(doc);
            doc.beginOperation();
            const int previews = static_cast<int>(below(3));
            for (int p = 0; p < previews; ++p) {
                for (uint32_t i = 0, n = below(25); i < n; ++i) step();
                ASSERT_EQ(undo->UndoChanges(), SL_ERR_NONE);
                expectDocument(before, "after undoing the operation's changes");
                EXPECT_EQ(doc.pendingChanges(), 0u);
            }
            for (uint32_t i = 0, n = below(25); i < n; ++i) step();
            if (chance(50)) {
                ASSERT_EQ(undo->SetUndoText("Undo Round", "Redo Round"), SL_ERR_NONE);
            }
            const bool changed = doc.pendingChanges() > 0;
            doc.endOperation();
            const std::string after = canonical(doc);
            if (!changed) {
                // No record, no step: then nothing may have changed either.
                expectDocument(before, "after an operation without records");
                continue;
            }
            redoable.clear();
            undoable.push_back({before, after});
            // The step at once: back and forth.
            ASSERT_TRUE(doc.userUndo());
            expectDocument(before, "after the user's undo");
            ASSERT_TRUE(doc.userRedo());
            expectDocument(after, "after the user's redo");
        } else if (action < 75) {
            ASSERT_EQ(doc.userUndo(), !undoable.empty());
            if (undoable.empty()) continue;
            expectDocument(undoable.back().before, "after a user undo further back");
            redoable.push_back(undoable.back());
            undoable.pop_back();
        } else if (action < 88) {
            ASSERT_EQ(doc.userRedo(), !redoable.empty());
            if (redoable.empty()) continue;
            expectDocument(redoable.back().after, "after a user redo further on");
            undoable.push_back(redoable.back());
            redoable.pop_back();
        } else {
            // A change outside any operation (importing, say) is not undoable and ends the
            // history; a refused one keeps it.
            const std::string before = canonical(doc);
            step();
            const bool changed = canonical(doc) != before;
            if (changed || doc.undoDepth() != undoable.size() ||
                doc.redoDepth() != redoable.size()) {
                // Ended (a write that changed nothing may end it too): nothing left either way.
                ASSERT_EQ(doc.undoDepth(), 0u);
                ASSERT_EQ(doc.redoDepth(), 0u);
                undoable.clear();
                redoable.clear();
            }
        }
        ASSERT_EQ(doc.undoDepth(), undoable.size());
        ASSERT_EQ(doc.redoDepth(), redoable.size());
    }

    // All the way back and all the way forward again.
    while (!undoable.empty() && !HasFatalFailure()) {
        ASSERT_TRUE(doc.userUndo());
        expectDocument(undoable.back().before, "unwinding the history");
        redoable.push_back(undoable.back());
        undoable.pop_back();
    }
    EXPECT_FALSE(doc.userUndo());
    while (!redoable.empty() && !HasFatalFailure()) {
        ASSERT_TRUE(doc.userRedo());
        expectDocument(redoable.back().after, "replaying the history");
        undoable.push_back(redoable.back());
        redoable.pop_back();
    }
    EXPECT_FALSE(doc.userRedo());
}

const uint32_t kSeeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597};
INSTANTIATE_TEST_SUITE_P(Seeds, UndoSequences, ::testing::ValuesIn(kSeeds));

}  // namespace
}  // namespace sl::host::test
