// The popup-entry rule: a name matches an entry's text exactly, else with the blanks around
// both (spaces, tabs, line ends) dropped and ASCII letters lowered; an exact match wins over
// a folded one that comes first.
#include <gtest/gtest.h>

#include "adm/popup_entry.h"

namespace sl::host::testing {
namespace {

TEST(PopupEntry, AnExactTextWinsThenTheFoldedTextMatches) {
    const std::vector<EntrySnapshot> entries = {
        {1, " Squares", false}, {2, "squares", false}, {3, "Stars 3", false}, {4, "\xC3\x89toile", false}};
    struct Row {
        const char* typed;
        int32_t position;
    };
    const Row rows[] = {
        {"squares", 1},       // exact, though the first entry folds to it too
        {" Squares", 0},      // exact
        {"SQUARES\r\n", 0},   // folded: the first entry that folds alike
        {"\tstars 3 ", 2},    {"stars3", -1},  // blanks inside count
        {"squares\v", -1},    // a vertical tab is no blank
        {"\xC3\x89TOILE", 3}, {"\xC3\xA9toile", -1},  // only ASCII letters fold
        {"", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(entryNamed(entries, row.typed), row.position);
    }
    EXPECT_EQ(foldForMatch(" \tMiXed Case\r\n"), "mixed case");
    EXPECT_EQ(entryList({entries[0], entries[2]}), "1 ' Squares', 3 'Stars 3'");
}

TEST(PopupEntry, AChooseActionNamesItsEntryByPositionIdOrText) {
    const std::vector<EntrySnapshot> entries = {{10, "A", false}, {20, "B", false}};
    EXPECT_EQ(chosenEntry(entries, ScriptAction::choosePosition(46, 1)), 1);
    EXPECT_EQ(chosenEntry(entries, ScriptAction::choosePosition(46, 2)), -1);
    EXPECT_EQ(chosenEntry(entries, ScriptAction::choosePosition(46, -1)), -1);
    EXPECT_EQ(chosenEntry(entries, ScriptAction::chooseId(46, 20)), 1);
    EXPECT_EQ(chosenEntry(entries, ScriptAction::chooseId(46, 1)), -1);
    EXPECT_EQ(chosenEntry(entries, ScriptAction::chooseText(46, " a\r")), 0);
    EXPECT_EQ(chosenEntry(entries, ScriptAction::chooseText(46, "10")), -1);  // text is no id
}

}  // namespace
}  // namespace sl::host::testing
