// Operation-scoped undo: reverting the open operation, user undo/redo steps, previews
// replaced inside one operation, and exact restoration of large documents.
#include "core_fixture.h"

namespace sl::host::test {
namespace {

using Undo = CoreHost;

// Every kind of change an operation can make, applied to whatever art `doc` has.
void changeEverything(CoreHost& h, Document& d, std::vector<SLArtHandle>& made) {
    const auto top = d.topLevel();
    SLPathStyle s = defaultPathStyle();
    s.stroke.width = 7;
    s.fill.colour = SLColour{SL_COLOUR_RGB, {0.1f, 0.2f, 1.3f, 0}, 0};
    EXPECT_EQ(h.style->SetCurrentPathStyle(&s), 0);
    SLMatrix m{0, 1, -1, 0, 5, 5};
    for (size_t i = 0; i < top.size(); ++i) {
        SLArtHandle a = top[i];
        int32_t type = 0;
        EXPECT_EQ(h.art->GetArtType(a, &type), 0);
        switch (i % 6) {
            case 0: EXPECT_EQ(h.xform->TransformArt(a, &m, 3.0f, SL_TRANSFORM_OBJECTS), 0); break;
            case 1:
                if (type == SL_ART_PATH) {
                    EXPECT_EQ(h.style->SetPathStyle(a, &s), 0);
                }
                EXPECT_EQ(h.blend->SetOpacity(a, 0.5f), 0);
                break;
            case 2: EXPECT_EQ(h.art->DisposeArt(a), 0); break;
            case 3: {
                SLArtHandle copy = nullptr;
                EXPECT_EQ(h.art->DuplicateArt(a, SL_PLACE_BELOW, a, &copy), 0);
                made.push_back(copy);
                EXPECT_EQ(h.art->SetArtUserAttr(a, SL_ATTR_SELECTED, 0), 0);
                break;
            }
            case 4:
                if (type == SL_ART_PATH) {
                    EXPECT_EQ(h.path->SetPathSegmentCount(a, 1), 0);
                    EXPECT_EQ(h.path->SetPathClosed(a, 1), 0);
                }
                EXPECT_EQ(d.setTag(a, "k", "changed"), 0);
                break;
            default: {
                SLArtHandle n = nullptr;
                EXPECT_EQ(h.art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE, a, &n), 0);
                made.push_back(n);
                SLArtHandle o = nullptr;
                EXPECT_EQ(h.shapes->NewCenteredOval(1, 2, 3, 4, 0, &o), 0);
                made.push_back(o);
                break;
            }
        }
    }
}

// `count` objects of mixed kinds, styles and nesting, built outside any operation.
void buildDocument(Document& d, int count) {
    for (int i = 0; i < count; ++i) {
        ArtNode n;
        n.type = (i % 10 == 9) ? SL_ART_GROUP : SL_ART_PATH;
        n.userAttr = (i % 3 == 0) ? SL_ATTR_SELECTED : 0;
        n.style = defaultPathStyle();
        n.style.stroke.width = static_cast<SLReal>(i % 13);
        n.style.fill.colour.values[0] = static_cast<SLReal>(i % 7) * 0.125f;
        n.opacity = static_cast<SLReal>(i % 5) * 0.25f;
        n.closed = i % 4 == 0;
        const SLReal x = static_cast<SLReal>(i);
        n.segments = {SLPathSegment{{x, 0}, {x - 1, 1}, {x + 1, -1}, 0},
                      SLPathSegment{{x, 10}, {x, 9}, {x, 11}, 1}};
        n.tags = {{"k", std::to_string(i)}};
        SLArtHandle h = d.addArt(n);
        if (n.type == SL_ART_GROUP) {
            ArtNode child = n;
            child.type = SL_ART_PATH;
            d.addArt(child, h);
            d.addArt(child, h);
        }
    }
}

TEST_F(Undo, UndoChangesRevertsEverythingTheOperationDidSoFar) {
    buildDocument(doc, 60);
    const auto before = snapshot(doc);
    const auto handles = doc.topLevel();
    // A copy, because the operation overwrites the document's current style before the comparison
    // below.
    const SLPathStyle current = doc.currentStyle();
    doc.beginOperation();
    std::vector<SLArtHandle> made;
    changeEverything(*this, doc, made);
    // Guards the test itself: if the changes had no effect, the comparison after the undo would
    // pass without proving anything.
    ASSERT_NE(snapshot(doc), before);
    ASSERT_EQ(undo->UndoChanges(), 0);
    EXPECT_EQ(snapshot(doc), before);
    EXPECT_EQ(doc.topLevel(), handles);  // the same objects, not copies
    EXPECT_EQ(std::memcmp(&doc.currentStyle(), &current, sizeof current), 0);
    int32_t t;
    for (SLArtHandle m : made) EXPECT_EQ(art->GetArtType(m, &t), SL_ERR_BAD_HANDLE);
    // UndoChanges empties the operation but does not close it. With no pending changes left,
    // endOperation then has nothing to turn into a user step.
    EXPECT_TRUE(doc.inOperation());
    EXPECT_EQ(doc.pendingChanges(), 0u);
    doc.endOperation();
    EXPECT_EQ(doc.undoDepth(), 0u);  // nothing left to make a step of
}

TEST_F(Undo, EndedOperationIsOneUserStepThatRedoesWithTheSameHandles) {
    buildDocument(doc, 30);
    const auto before = snapshot(doc);
    doc.beginOperation();
    std::vector<SLArtHandle> made;
    changeEverything(*this, doc, made);
    // The texts are set while the operation is still open and are read back from the finished
    // step.
    ASSERT_EQ(undo->SetUndoText("Undo Stormlace", "Redo Stormlace"), 0);
    doc.endOperation();
    const auto after = snapshot(doc);
    const auto afterHandles = doc.topLevel();
    EXPECT_EQ(doc.undoDepth(), 1u);
    EXPECT_EQ(doc.undoText(),
              (std::pair<std::string, std::string>{"Undo Stormlace", "Redo Stormlace"}));
    ASSERT_TRUE(doc.userUndo());
    EXPECT_EQ(snapshot(doc), before);
    // The whole operation became a single step, so a second undo finds nothing, however many
    // changes it contained.
    EXPECT_FALSE(doc.userUndo());
    ASSERT_TRUE(doc.userRedo());
    EXPECT_EQ(snapshot(doc), after);
    EXPECT_EQ(doc.topLevel(), afterHandles);
    int32_t t;
    // Redo revives the created objects under their first handles, so handles kept from before the
    // undo work again.
    for (SLArtHandle m : made) EXPECT_EQ(art->GetArtType(m, &t), SL_ERR_NONE);
    EXPECT_FALSE(doc.userRedo());
}

TEST_F(Undo, APreviewReplacedInTheSameOperationLeavesOnlyTheLastRun) {
    SLArtHandle existing = line(0, 0, 5, 5);
    // Get Parameters: two previews, each starting by undoing the operation's changes.
    doc.beginOperation();
    // Nothing has changed yet in this operation. The call must still succeed, and it must leave
    // `existing` alone because that line was drawn before the operation began.
    ASSERT_EQ(undo->UndoChanges(), 0);
    SLArtHandle preview1 = line(1, 1, 2, 2);
    ASSERT_EQ(undo->UndoChanges(), 0);
    SLArtHandle preview2 = line(3, 3, 4, 4);
    // Go in the same operation: a final run that redraws removes the last preview too.
    ASSERT_EQ(undo->UndoChanges(), 0);
    SLArtHandle final1 = line(6, 6, 7, 7);
    doc.endOperation();
    EXPECT_EQ(doc.topLevel(), (std::vector<SLArtHandle>{existing, final1}));
    // Later lines were created after these two were removed, so a new object must not answer to
    // the handle of a removed one.
    EXPECT_FALSE(doc.isValid(preview1));
    EXPECT_FALSE(doc.isValid(preview2));
    // A repeated filter (Go only) is an operation of its own: its undo keeps earlier results.
    doc.beginOperation();
    // `final1` belongs to a finished step, so this call cannot reach it. Only changes of the open
    // operation are reverted.
    ASSERT_EQ(undo->UndoChanges(), 0);
    SLArtHandle final2 = line(8, 8, 9, 9);
    doc.endOperation();
    EXPECT_EQ(doc.topLevel(), (std::vector<SLArtHandle>{existing, final1, final2}));
    ASSERT_TRUE(doc.userUndo());
    EXPECT_EQ(doc.topLevel(), (std::vector<SLArtHandle>{existing, final1}));
    // The steps come off newest first: `final2`, then `final1`. `existing` stays because no step
    // created it.
    ASSERT_TRUE(doc.userUndo());
    EXPECT_EQ(doc.topLevel(), std::vector<SLArtHandle>{existing});
}

TEST_F(Undo, ANewOperationDropsTheRedoSteps) {
    doc.beginOperation();
    SLArtHandle a = line(0, 0, 1, 1);
    doc.endOperation();
    ASSERT_TRUE(doc.userUndo());
    doc.beginOperation();
    SLArtHandle b = line(2, 2, 3, 3);
    // The redo step that would bring `a` back is dropped because this operation has a change of
    // its own.
    doc.endOperation();
    EXPECT_EQ(doc.redoDepth(), 0u);
    EXPECT_FALSE(doc.userRedo());
    EXPECT_FALSE(doc.isValid(a));
    EXPECT_EQ(doc.topLevel(), std::vector<SLArtHandle>{b});
    // An empty operation makes no step and keeps the redo steps.
    ASSERT_TRUE(doc.userUndo());
    doc.beginOperation();
    doc.endOperation();
    EXPECT_EQ(doc.redoDepth(), 1u);
    // No user undo while an operation is open.
    doc.beginOperation();
    // One redo step is waiting here, so the refusal comes from the open operation and not from an
    // empty list.
    EXPECT_FALSE(doc.userRedo());
    doc.endOperation();
}

TEST_F(Undo, ChangesOutsideAnOperationAreNotUndoable) {
    doc.beginOperation();
    line(0, 0, 1, 1);
    doc.endOperation();
    ASSERT_EQ(doc.undoDepth(), 1u);
    line(2, 2, 3, 3);  // e.g. importing a document
    // The recorded step describes the document as it was before this line was added, so the
    // history is discarded. Both lines stay, and neither can be undone.
    EXPECT_EQ(doc.undoDepth(), 0u);
    EXPECT_FALSE(doc.userUndo());
    EXPECT_EQ(doc.artCount(), 2u);
    EXPECT_EQ(undo->UndoChanges(), 0);  // no operation: nothing to revert
    EXPECT_EQ(doc.artCount(), 2u);
}

TEST_F(Undo, DisposalInsideANewGroupAndOfOldChildrenRoundTrips) {
    SLArtHandle g = nullptr, c1 = nullptr, c2 = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &g), 0);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &c1), 0);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &c2), 0);
    const auto before = snapshot(doc);
    doc.beginOperation();
    // Undo has to run these records backwards: the group must exist again before `c1` can return
    // to it, and `c1` must land below `c2`.
    ASSERT_EQ(art->DisposeArt(c1), 0);  // an old child, then its whole group
    ASSERT_EQ(art->DisposeArt(g), 0);
    SLArtHandle ng = nullptr, nc = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &ng), 0);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, ng, &nc), 0);
    // `nc` is created and disposed in the same operation, so it must show up neither after the
    // undo nor after the redo.
    ASSERT_EQ(art->DisposeArt(nc), 0);
    doc.endOperation();
    // Only `ng` is left: `g` took `c2` with it, and `c1` and `nc` were disposed one by one.
    EXPECT_EQ(doc.artCount(), 1u);
    ASSERT_TRUE(doc.userUndo());
    EXPECT_EQ(snapshot(doc), before);
    EXPECT_EQ(doc.children(g), (std::vector<SLArtHandle>{c1, c2}));
    ASSERT_TRUE(doc.userRedo());
    EXPECT_EQ(doc.artCount(), 1u);
    EXPECT_TRUE(doc.isValid(ng));
    EXPECT_TRUE(doc.children(ng).empty());
}

TEST_F(Undo, ArtDisposedAgainAfterAUserUndoSurvivesTheDroppedRedoStep) {
    // The redo step that disposed `a` goes when the next operation ends; that operation
    // disposed `a` again, and its own undo must still find it.
    SLArtHandle a = line(0, 0, 1, 1);
    doc.beginOperation();
    ASSERT_EQ(art->DisposeArt(a), 0);
    doc.endOperation();
    ASSERT_TRUE(doc.userUndo());
    const auto before = snapshot(doc);
    doc.beginOperation();
    // For a moment two records refer to `a`: the waiting redo step and this operation. Dropping
    // the first must not free the object that the second still needs.
    ASSERT_EQ(art->DisposeArt(a), 0);
    SLArtHandle b = line(2, 2, 3, 3);  // may take a freed slot
    doc.endOperation();
    ASSERT_TRUE(doc.userUndo());
    EXPECT_EQ(snapshot(doc), before);
    EXPECT_EQ(doc.topLevel(), std::vector<SLArtHandle>{a});
    EXPECT_FALSE(doc.isValid(b));
    ASSERT_TRUE(doc.userRedo());
    EXPECT_EQ(doc.topLevel(), std::vector<SLArtHandle>{b});
}

TEST_F(Undo, ScalingOnlyStrokeWidthsOutsideAnOperationEndsTheHistory) {
    SLArtHandle g = nullptr, c = nullptr;
    doc.beginOperation();
    ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &g), 0);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &c), 0);  // no anchors
    doc.endOperation();
    // A pure move. The path has no anchors to shift, so the stroke width is the only thing that
    // changes, and that alone must end the history.
    const SLMatrix m{1, 0, 0, 1, 5, 5};
    ASSERT_EQ(xform->TransformArt(g, &m, 2.0f, SL_TRANSFORM_OBJECTS), 0);
    SLPathStyle s{};
    ASSERT_EQ(style->GetPathStyle(c, &s), 0);
    // The call names the group but the width is read from its child, so the scaling reaches nested
    // art.
    EXPECT_EQ(s.stroke.width, 2.0f);
    EXPECT_EQ(doc.undoDepth(), 0u);  // the undo would no longer match the document
}

TEST_F(Undo, TenThousandObjectsAreRestoredExactly) {
    buildDocument(doc, 10000);
    const auto before = snapshot(doc);
    // Of the 10000 top-level objects, 1000 are groups with two children each: 10000 + 2 * 1000 =
    // 12000 entries.
    ASSERT_EQ(before.size(), 12000u);
    const auto handles = doc.topLevel();
    doc.beginOperation();
    std::vector<SLArtHandle> made;
    changeEverything(*this, doc, made);
    ASSERT_EQ(undo->UndoChanges(), 0);
    EXPECT_EQ(snapshot(doc), before);
    EXPECT_EQ(doc.topLevel(), handles);
    // The same operation goes on after its changes were reverted, so the user step must hold this
    // second round only. It starts from the restored document.
    changeEverything(*this, doc, made);
    doc.endOperation();
    const auto after = snapshot(doc);
    ASSERT_TRUE(doc.userUndo());
    EXPECT_EQ(snapshot(doc), before);
    ASSERT_TRUE(doc.userRedo());
    EXPECT_EQ(snapshot(doc), after);
}

TEST_F(Undo, RepeatedTransformsAndResizesOfOldArtUndoAndRedoExactly) {
    // Several rounds over the same objects in one operation, so each object collects several
    // geometry records; one object also changes its number of anchors between the rounds.
    buildDocument(doc, 40);
    const auto before = snapshot(doc);
    const auto top = doc.topLevel();
    auto change = [&] {
        for (int round = 0; round < 3; ++round) {
            for (size_t i = 0; i < top.size(); ++i) {
                const auto f = static_cast<SLReal>(i + 1);
                // Factors such as 0.6 and 0.8 have no exact float form, so applying an inverse
                // matrix would leave rounding errors. The exact comparisons below need the old
                // coordinates back as they were.
                const SLMatrix m{0.6f, 0.8f * f, -0.8f,
                                 0.6f, f,        -2.0f * static_cast<SLReal>(round)};
                // A failed ASSERT leaves only this lambda; the test body that called it goes on.
                ASSERT_EQ(xform->TransformArt(top[i], &m, 1.5f, SL_TRANSFORM_OBJECTS), 0) << i;
            }
            // The count goes from 2 to 3, 4 and then 5, so the geometry records of this object
            // differ in length and must be undone strictly in reverse.
            ASSERT_EQ(path->SetPathSegmentCount(top[0], 3 + round), 0);
        }
    };
    doc.beginOperation();
    change();
    ASSERT_NE(snapshot(doc), before);
    ASSERT_EQ(undo->UndoChanges(), 0);
    EXPECT_EQ(snapshot(doc), before);
    change();
    doc.endOperation();
    const auto after = snapshot(doc);
    // The second pass shows that undoing and redoing a step does not use up or alter its records.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(doc.userUndo());
        EXPECT_EQ(snapshot(doc), before);
        ASSERT_TRUE(doc.userRedo());
        EXPECT_EQ(snapshot(doc), after);
    }
}

// A front end's preparation inside the operation (here: everything changed once, as a
// replaced starting document would be) survives the run's own undo; the preparation and
// the run are one user step, undone and redone whole.
TEST_F(Undo, ChangesHeldBeforeARunSurviveItsUndoAndEndInTheSameStep) {
    buildDocument(doc, 30);
    const auto before = snapshot(doc);
    doc.beginOperation();
    std::vector<SLArtHandle> prepared;
    changeEverything(*this, doc, prepared);
    const auto afterPreparation = snapshot(doc);
    doc.holdChanges();
    const size_t held = doc.pendingChanges();
    // Two previews over the prepared document, each changing old and prepared art alike.
    for (int preview = 0; preview < 2; ++preview) {
        ASSERT_EQ(undo->UndoChanges(), 0);
        EXPECT_EQ(snapshot(doc), afterPreparation) << "preview " << preview;
        EXPECT_EQ(doc.pendingChanges(), held);
        std::vector<SLArtHandle> made;
        changeEverything(*this, doc, made);
    }
    const auto after = snapshot(doc);
    doc.endOperation();
    ASSERT_EQ(doc.undoDepth(), 1u);
    ASSERT_TRUE(doc.userUndo());
    EXPECT_EQ(snapshot(doc), before);
    ASSERT_TRUE(doc.userRedo());
    EXPECT_EQ(snapshot(doc), after);
}

TEST_F(Undo, APageChangeInsideAnOperationIsPartOfItsStepAndOutsideOneIsNot) {
    line(0, 0, 5, 5);
    ASSERT_EQ(doc.setPage(612, 792), SL_ERR_NONE);
    doc.beginOperation();
    ASSERT_EQ(doc.setPage(300, 400), SL_ERR_NONE);
    doc.holdChanges();
    ASSERT_EQ(doc.setPage(100, 200), SL_ERR_NONE);
    doc.undoChanges();  // only what came after the hold
    EXPECT_EQ(doc.page().width, 300.0f);
    EXPECT_EQ(doc.page().height, 400.0f);
    doc.endOperation();
    ASSERT_EQ(doc.undoDepth(), 1u);  // a page change alone is a step
    ASSERT_TRUE(doc.userUndo());
    EXPECT_EQ(doc.page().width, 612.0f);
    EXPECT_EQ(doc.page().height, 792.0f);
    ASSERT_TRUE(doc.userRedo());
    EXPECT_EQ(doc.page().width, 300.0f);
    EXPECT_EQ(doc.page().height, 400.0f);
    // Outside an operation: no step, and the history stays.
    ASSERT_EQ(doc.setPage(500, 500), SL_ERR_NONE);
    EXPECT_EQ(doc.undoDepth(), 1u);
    doc.beginOperation();
    ASSERT_EQ(doc.setPage(500, 500), SL_ERR_NONE);  // the same size: nothing to keep
    doc.endOperation();
    EXPECT_EQ(doc.undoDepth(), 1u);
}

}  // namespace
}  // namespace sl::host::test
