// --set FIELD=VALUE as the record sees it: popup fields by entry text or id, check boxes by
// word, value fields up to the ends of their ranges.
#include <gtest/gtest.h>

#include "core/param_fields.h"
#include "support/case_name.h"
#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

struct SetCase {
    const char* assignment;
    const char* field;
    const char* stored;  // the field's text in the saved record
};

void PrintTo(const SetCase& c, std::ostream* out) { *out << c.assignment; }

class SetOption : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetOption, StoresTheValueInTheRecord) {
    ScratchFolder folder;
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "through the dialog" : "without the dialog");
        std::vector<std::string> args{
            "generate", "--seed", "1", "--set", GetParam().assignment, "--save-params", "p.bin"};
        if (!dialog) args.push_back("--no-dialog");
        const ToolResult run = runTool(folder, args);
        ASSERT_EQ(run.status, 0) << run.err;
        const FilterParams saved = recordFrom(folder.read("p.bin"));
        const auto* field = sl::host::findParamField(GetParam().field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(sl::host::fieldText(saved, *field), GetParam().stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Assignments, SetOption,
    ::testing::Values(SetCase{"layoutMode=starburst", "layoutMode", "20"},
                      SetCase{"layoutMode=20", "layoutMode", "20"},
                      SetCase{"layoutMode=bottom LEFT corner", "layoutMode", "1"},
                      SetCase{"shapeFillColorMode=10% reduction", "shapeFillColorMode", "14"},
                      SetCase{"stepMode=Circle12+Random", "stepMode", "20"},
                      SetCase{"linkStep=on", "linkStep", "1"},
                      SetCase{"randomOpacity=true", "randomOpacity", "1"},
                      SetCase{"preview=off", "preview", "0"},
                      SetCase{"stepX=-1000", "stepX", "-1000"},
                      SetCase{"rotateCenterY=2000", "rotateCenterY", "2000"},
                      SetCase{"lineSets=700", "lineSets", "700"},
                      SetCase{"shapeScale=1", "shapeScale", "1"},
                      SetCase{"widthMin=0.25", "widthMin", "0.25"}),
    [](const auto& testInfo) { return stormlace::test::caseNameFrom(testInfo.param.assignment); });

// The record's dialog rectangle is one field of four words, set together in record order.
TEST(SetOption, DialogBoundsTakesItsFourWordsInRecordOrder) {
    ScratchFolder folder;
    const ToolResult run =
        runTool(folder, {"generate", "--no-dialog", "--set", "dialogBounds=10, -20,300,200",
                         "--save-params", "p.bin"});
    ASSERT_EQ(run.status, 0) << run.err;
    const FilterParams saved = recordFrom(folder.read("p.bin"));
    EXPECT_EQ(saved.dialogBoundsLeft, 10);
    EXPECT_EQ(saved.dialogBoundsTop, -20);
    EXPECT_EQ(saved.dialogBoundsRight, 300);
    EXPECT_EQ(saved.dialogBoundsBottom, 200);
    EXPECT_EQ(saved.dialogBoundsValid, 0);
}

// A stored record's dialog place is checked only when it is marked valid: the tool's own
// records after a run without the dialog hold 0,0,0,0 unmarked.
TEST(SetOption, ParamsTakeADialogPlaceThatIsUnusedOrARectangle) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        int32_t valid, left, top, right, bottom;
    };
    for (const Case& c :
         {Case{"unused", 0, 300, 0, 10, 200}, Case{"placed", 1, 10, 20, 400, 300}}) {
        SCOPED_TRACE(c.name);
        const ToolResult first =
            runTool(folder, {"generate", "--no-dialog", "--seed", "1", "--save-params", "p.bin"});
        ASSERT_EQ(first.status, 0) << first.err;
        FilterParams record = recordFrom(folder.read("p.bin"));
        record.dialogBoundsValid = c.valid;
        record.dialogBoundsLeft = c.left;
        record.dialogBoundsTop = c.top;
        record.dialogBoundsRight = c.right;
        record.dialogBoundsBottom = c.bottom;
        folder.write("p.bin", recordBytes(record));
        const ToolResult run = runTool(folder, {"generate", "--params", "p.bin", "--seed", "1"});
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

}  // namespace
}  // namespace stormlace::cli_test
