/*
 * Checks the table that maps names to the four-byte words of the FilterParams record, and the text
 * and typed access built on it. The first tests pin the table itself: its order, offsets, types
 * and dialog items. The later ones look a field up by name, then write and read it through text or
 * through the typed accessors, and compare the result with the struct members or the encoded
 * bytes. A field's type decides which texts it takes and how its value prints, so most checks
 * branch on that type.
 */
#include "core/param_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "formats/param_file.h"

namespace sl::host {
namespace {

// Entry i must sit at offset i * 4, which rules out gaps, overlaps and reordering at once. For a
// record of 228 bytes that means 57 fields, at offsets 0, 4 and so on up to 224.
TEST(ParamFields, CoverEveryWordOnceInRecordOrder) {
    const auto fields = paramFields();
    ASSERT_EQ(fields.size(), FILTER_PARAMS_SIZE / 4);
    std::set<std::string_view> names;
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].offset, i * 4) << fields[i].name;
        EXPECT_TRUE(names.insert(fields[i].name).second) << "duplicate " << fields[i].name;
        // Addresses are compared, so the lookup has to return the entry of the table that
        // paramFields() shows, not a copy of it.
        EXPECT_EQ(findParamField(fields[i].name), &fields[i]);
    }
    EXPECT_EQ(findParamField("nonsense"), nullptr);
    EXPECT_EQ(findParamField("LINESETS"), nullptr);  // names are exact
}

struct FieldRow {
    const char* name;
    uint32_t offset;
    FieldType type;
    int item;
};

// Rows of the record's field table, including those no dialog item edits.
const FieldRow kRows[] = {
    {"randomShapeAngle", 0, FieldType::Flag, 65},
    {"reserved32", 32, FieldType::Integer, kNoItem},
    {"preview", 44, FieldType::Flag, 3},
    {"viewZoom", 48, FieldType::Real, 4},
    {"lineAngle", 84, FieldType::Real, 6},
    {"radiusFactor", 128, FieldType::Real, 27},
    {"layoutMode", 132, FieldType::Integer, 42},
    {"lineSets", 152, FieldType::Integer, 5},
    {"dialogPage", 156, FieldType::Integer, kNoItem},
    {"presetIndex", 164, FieldType::Integer, 83},
    {"shapeFillColorSpan", 196, FieldType::Integer, 22},
    {"finalRun", 200, FieldType::Flag, kNoItem},
    {"previewArtPresent", 204, FieldType::Flag, kNoItem},
    {"dialogBoundsLeft", 208, FieldType::Integer, kNoItem},
    {"dialogBoundsBottom", 220, FieldType::Integer, kNoItem},
    {"dialogBoundsValid", 224, FieldType::Flag, kNoItem},
};

// Offsets, types and item numbers are written out by hand in the rows, so a field that moves or
// changes its type in the table fails here even when the table stays consistent in itself.
TEST(ParamFields, MatchTheRecordTable) {
    for (const FieldRow& row : kRows) {
        const ParamField* field = findParamField(row.name);
        // Stops the test on an unknown name, because the checks below go through the pointer.
        ASSERT_NE(field, nullptr) << row.name;
        EXPECT_EQ(field->offset, row.offset) << row.name;
        EXPECT_EQ(field->type, row.type) << row.name;
        EXPECT_EQ(field->item, row.item) << row.name;
    }
    // Every item number is used by at most one field.
    std::set<int> items;
    // kNoItem is shared by several fields, so it has to be skipped or the second one would count
    // as a duplicate.
    for (const ParamField& field : paramFields()) {
        if (field.item != kNoItem) {
            EXPECT_TRUE(items.insert(field.item).second) << field.name;
        }
    }
    // With 57 fields in the record, 48 distinct items leave nine fields that no item edits.
    EXPECT_EQ(items.size(), 48u);
}

// Setting one field through text changes exactly its own four bytes.
TEST(ParamFields, SettingAFieldTouchesOnlyItsWord) {
    for (const ParamField& field : paramFields()) {
        FilterParams params{};
        const std::string before = encodeParams(params);
        // Each text stands for a non-zero value, so a field's own word must differ from the zeroed
        // record and a setter that writes nothing is caught below.
        const char* text = field.type == FieldType::Flag   ? "on"
                           : field.type == FieldType::Real ? "-2.5"
                                                           : "-123456";
        ASSERT_TRUE(setFieldText(params, field, text).ok()) << field.name;
        const std::string after = encodeParams(params);
        for (size_t i = 0; i < FILTER_PARAMS_SIZE; ++i) {
            // The field owns the half-open range from offset to offset + 4; for offset 152 these
            // are bytes 152 to 155.
            const bool own = i >= field.offset && i < field.offset + 4;
            if (!own) {
                EXPECT_EQ(before[i], after[i]) << field.name << " byte " << i;
            }
        }
        EXPECT_NE(before.substr(field.offset, 4), after.substr(field.offset, 4)) << field.name;
        // A flag set with the word on reads back as 1: the text form of a flag is the digit,
        // whichever word was given.
        const std::string expected = field.type == FieldType::Flag   ? "1"
                                     : field.type == FieldType::Real ? "-2.5"
                                                                     : "-123456";
        EXPECT_EQ(fieldText(params, field), expected) << field.name;
    }
}

// Values go in through the struct and come out through the table, then the other way round, so the
// table's offsets must agree with the real layout of FilterParams.
TEST(ParamFields, TypedAccessReadsTheStructMembers) {
    FilterParams params{};
    params.stepY = 71.25f;
    params.lineSets = 700;
    params.linkStep = 5;  // any non-zero word is on
    EXPECT_EQ(getRealField(params, *findParamField("stepY")), 71.25f);
    EXPECT_EQ(getIntField(params, *findParamField("lineSets")), 700);
    EXPECT_EQ(fieldText(params, *findParamField("linkStep")), "1");
    setRealField(params, *findParamField("curvatureX"), -50.0f);
    setIntField(params, *findParamField("shapeKind"), 26);
    EXPECT_EQ(params.curvatureX, -50.0f);
    EXPECT_EQ(params.shapeKind, 26);
}

// The field's type decides whether integer or real is compared, and a row with ok false compares
// neither, just the message.
struct ValueCase {
    const char* field;
    const char* text;
    bool ok;
    int32_t integer;      // expected for flags and integers
    float real;           // expected for reals
    const char* message;  // part of the error
};

// 4294967296 is 2 to the 32nd and would wrap to 0 if it were cut to 32 bits, so it must be
// refused. 1e39 is a valid number but above the largest float, about 3.4e38. The last text ends in
// the letter O, not a zero.
const ValueCase kValues[] = {
    {"linkWidth", "1", true, 1, 0.0f, ""},
    {"linkWidth", "0", true, 0, 0.0f, ""},
    {"linkWidth", "on", true, 1, 0.0f, ""},
    {"linkWidth", "OFF", true, 0, 0.0f, ""},
    {"linkWidth", "true", true, 1, 0.0f, ""},
    {"linkWidth", "False", true, 0, 0.0f, ""},
    {"linkWidth", "2", false, 0, 0.0f, "linkWidth is a flag"},
    {"linkWidth", "yes", false, 0, 0.0f, "not 'yes'"},
    {"linkWidth", "", false, 0, 0.0f, "linkWidth is a flag"},
    {"lineSets", "700", true, 700, 0.0f, ""},
    {"lineSets", "+12", true, 12, 0.0f, ""},
    {"lineSets", "-3", true, -3, 0.0f, ""},
    {"lineSets", "1.5", false, 0, 0.0f, "lineSets is an integer"},
    {"lineSets", "12 ", false, 0, 0.0f, "not a whole number"},
    {"lineSets", "4294967296", false, 0, 0.0f, "not a whole number"},
    {"stepX", "70", true, 0, 70.0f, ""},
    {"stepX", "-0.1", true, 0, -0.1f, ""},
    {"stepX", "1e3", true, 0, 1000.0f, ""},
    {"stepX", "nan", false, 0, 0.0f, "not a finite number"},
    {"stepX", "inf", false, 0, 0.0f, "not a finite number"},
    {"stepX", "1e39", false, 0, 0.0f, "too large"},
    {"stepX", "7O", false, 0, 0.0f, "stepX is a real"},
};

TEST(ParamFields, ParseValuesOfEachType) {
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(std::string(c.field) + " = '" + c.text + "'");
        const ParamField* field = findParamField(c.field);
        ASSERT_NE(field, nullptr);
        auto value = parseFieldValue(*field, c.text);
        ASSERT_EQ(value.ok(), c.ok) << value.error();
        if (!c.ok) {
            EXPECT_NE(value.error().find(c.message), std::string::npos) << value.error();
            // A refused value leaves the record as it was.
            FilterParams params{};
            // The three fields that the rows name start out non-zero, so even a refused value that
            // was stored as 0 would show.
            params.stepX = 5.0f;
            params.lineSets = 9;
            params.linkWidth = 1;
            EXPECT_FALSE(setFieldText(params, *field, c.text).ok());
            EXPECT_EQ(params.stepX, 5.0f);
            EXPECT_EQ(params.lineSets, 9);
            EXPECT_EQ(params.linkWidth, 1);
        } else if (field->type == FieldType::Real) {
            EXPECT_EQ(value.value().real, c.real);
        } else {
            EXPECT_EQ(value.value().integer, c.integer);
        }
    }
}

TEST(ParamFields, RealsPrintBackToTheSameFloat) {
    // These need care in printing: 1/3 has no finite decimal form, 123456.79 needs eight digits,
    // and 3.4028235e38 is the largest finite float, where rounding up would overflow.
    const float samples[] = {0.1f, -350.0f, 1.0f / 3.0f, 1e-7f, 123456.79f, 3.4028235e38f};
    const ParamField& field = *findParamField("curvatureY");
    for (const float sample : samples) {
        FilterParams params{};
        setRealField(params, field, sample);
        // The text is read into a fresh record, so the value can have come only through the text.
        FilterParams again{};
        ASSERT_TRUE(setFieldText(again, field, fieldText(params, field)).ok());
        EXPECT_EQ(again.curvatureY, sample) << fieldText(params, field);
    }
}

}  // namespace
}  // namespace sl::host
