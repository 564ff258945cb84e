// The resources inside the built module, as the host reads them from the file.
#include <cstdint>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "shell_session.h"

namespace stormlace::test {
namespace {

// Little-endian writer for the expected property list.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& u16(uint16_t v) {
        data.push_back(static_cast<uint8_t>(v & 0xFF));
        data.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    Bytes& u32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<uint8_t>(v >> shift));
        return *this;
    }
    // The array of five takes exactly four characters and the terminator, so a literal of another
    // length does not compile. The code is written as a 32-bit number through u32.
    Bytes& code(const char (&c)[5]) {
        return u32(static_cast<uint32_t>(SL_FOURCC(c[0], c[1], c[2], c[3])));
    }
    // Fills up with zeros to the padded size: "PluginMain" has 10 characters and gets two zeros
    // for 12. A longer text would be cut.
    Bytes& text(const std::string& s, size_t padded) {
        for (size_t i = 0; i < padded; ++i)
            data.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        return *this;
    }
};

TEST_F(ShellTest, ThePropertyListIsTheSeventyNineBytesTheHostExpects) {
    Bytes expected;
    // The sizes add up as 10 bytes here, then three properties with 16 bytes ahead of their data
    // (20, 20 and 28 bytes in all), and one closing zero: 79.
    expected.u16(1).u32(0).u32(3);
    expected.code("ADBE").code("kind").u32(0).u32(4).code("SPEA");
    expected.code("ADBE").code("ivrs").u32(0).u32(4).u32(2);
    // The length field counts the padding too, so it says 12 and not 10.
    expected.code("ADBE").code("wx86").u32(0).u32(12).text("PluginMain", 12);
    expected.data.push_back(0);
    // Checks the hand-built expectation itself before it is used to judge the module.
    ASSERT_EQ(expected.data.size(), 79u);
    EXPECT_EQ(host().resources()->propertyList(), expected.data);
}

struct StringCase {
    int32_t list;
    int32_t index;
    const char* text;
};

// In the error list entry 0 is a filler, odd entries are code texts and the even entry after each
// is its message. Entry n has the string id 16050 + n, so the message for "!sel", entry 10, is
// string 16060. Moving an entry breaks this pairing.
TEST_F(ShellTest, EveryStringOfBothListsReadsBackThroughTheHost) {
    const char* ram =
        "The filter cannot complete because there isn't enough memory (RAM) available.";
    const StringCase cases[] = {
        {16000, 0, "<First Mac index is 1>"},
        {16000, 1, "Nimbo <Create>"},
        {16000, 2, "Stormlace..."},
        {16050, 0, "<Mac strings begin at index 1>"},
        {16050, 1, "-108"},
        {16050, 2, ram},
        {16050, 3, "271"},
        {16050, 4, ram},
        {16050, 5, "SEGM"},
        {16050, 6, "The filter cannot complete because a layer is locked or invisible."},
        {16050, 7, "NESS"},
        {16050, 8, "The filter cannot complete because a path has too many anchor points."},
        {16050, 9, "!sel"},
        {16050, 10, "The selection is not valid for this filter."},
        {16050, 11, "<Others>"},
        {16050, 12, "The filter cannot complete because of an unknown error."},
    };
    const sl::host::PluginResources* resources = host().resources();
    ASSERT_NE(resources, nullptr);
    for (const StringCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " entry " + std::to_string(c.index));
        // Each string is read twice, once straight from the resources and once by the call below,
        // so a fault in either way of reading shows separately.
        EXPECT_EQ(resources->string(c.list, c.index), std::optional<std::string>(c.text));
        // As the plug-in reads it through the dialog manager's basic suite.
        char buffer[256] = {};
        // The limit of 255 leaves the last byte of the zeroed buffer untouched, so the text is
        // terminated in any case.
        EXPECT_EQ(host().dialogs().indexString(host().plugin(), c.list, c.index, buffer, 255), 0);
        EXPECT_EQ(std::string(buffer), c.text);
    }
    // Both lists end where they should: the error list's first empty code text ends it.
    EXPECT_FALSE(resources->string(16000, 3).has_value());
    EXPECT_FALSE(resources->string(16050, 13).has_value());
}

struct ItemCase {
    int32_t id;
    const char* kind;
    const char* text;
    SLRect bounds;  // dialog units: left, top, right, bottom
};

void expectItems(const sl::host::DialogTemplate& dialog, const std::vector<ItemCase>& items) {
    // The loop indexes both lists by the same i, so the sizes must agree first. Items are compared
    // in template order, not looked up by id.
    ASSERT_EQ(dialog.items.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(items[i].id));
        const sl::host::DialogItemTemplate& item = dialog.items[i];
        EXPECT_EQ(item.id, items[i].id);
        EXPECT_EQ(item.kind, items[i].kind);
        EXPECT_EQ(item.text, items[i].text);
        EXPECT_EQ(item.bounds.left, items[i].bounds.left);
        EXPECT_EQ(item.bounds.top, items[i].bounds.top);
        EXPECT_EQ(item.bounds.right, items[i].bounds.right);
        EXPECT_EQ(item.bounds.bottom, items[i].bounds.bottom);
    }
}

TEST_F(ShellTest, TheDialogTemplatesHaveTheirTitlesSizesAndItems) {
    const sl::host::PluginResources* resources = host().resources();
    ASSERT_NE(resources, nullptr);

    const sl::host::DialogTemplate* about = resources->dialog(16050);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->title, "Stormlace Plug-in About");
    EXPECT_EQ(about->width, 299);
    EXPECT_EQ(about->height, 167);
    EXPECT_EQ(about->font, "MS Sans Serif");
    EXPECT_EQ(about->fontSize, 8);
    // Asserted, not expected, because the lines below index into the items.
    ASSERT_EQ(about->items.size(), 9u);
    EXPECT_EQ(about->items[0].id, 1);
    EXPECT_EQ(about->items[0].text, "&OK");
    EXPECT_EQ(about->items[0].bounds.left, 125);
    EXPECT_EQ(about->items[0].bounds.top, 148);
    EXPECT_EQ(about->items[0].bounds.right, 165);
    EXPECT_EQ(about->items[0].bounds.bottom, 162);
    // The other eight items are checked only for being filled static texts that end within the
    // dialog's width of 299 units.
    for (size_t i = 1; i < about->items.size(); ++i) {
        EXPECT_EQ(about->items[i].kind, "static");
        EXPECT_FALSE(about->items[i].text.empty());
        EXPECT_LE(about->items[i].bounds.right, 299);
    }

    const sl::host::DialogTemplate* error = resources->dialog(16051);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title, "Plug-in Error");
    EXPECT_EQ(error->width, 185);
    EXPECT_EQ(error->height, 92);
    EXPECT_EQ(error->font, "MS Sans Serif");
    EXPECT_EQ(error->fontSize, 8);
    // The error box writes into items 2 and 3, the message and the code text; the words here are
    // the template's placeholders. Changing these ids would break the tests that read the box by
    // item number.
    expectItems(*error, {{1, "defbutton", "OK", {127, 65, 177, 79}},
                         {2, "static", "Message", {43, 12, 169, 40}},
                         {3, "static", "Code", {13, 66, 43, 74}},
                         {4, "frame", "", {10, 10, 28, 30}}});

    const sl::host::DialogTemplate* parameters = resources->dialog(16100);
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->title, "Stormlace (Nimbo Vol 25) Plug-in");
    EXPECT_EQ(parameters->width, 228);
    EXPECT_EQ(parameters->height, 166);
    // The parameter dialog's template brings a title and a size but no items, so the item 5 set in
    // the filter tests does not come from here.
    EXPECT_TRUE(parameters->items.empty());

    EXPECT_TRUE(resources->hasIconGroup(16051));
    EXPECT_TRUE(resources->hasCursorGroup(16000));
    // An id without a template must give null, not a neighbouring dialog.
    EXPECT_EQ(resources->dialog(16052), nullptr);
}

}  // namespace
}  // namespace stormlace::test
