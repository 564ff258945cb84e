// Filter and menu registration, auto-update of menu items, and stored parameters.
#include "core_fixture.h"

namespace sl::host::test {
namespace {

// Gives the tests the filter and menu suites and two plug-in identities. The identities are
// made-up addresses that point at nothing, so the host may compare them but never follow them.
// Filters go in through add, and the tests then compare what the suites answer with what the
// host's own registry, filters, holds.
class Registry : public CoreHost {
protected:
    void SetUp() override {
        CoreHost::SetUp();
        filt = suite<SLFilterSuiteV2>(SL_FILTER_SUITE, SL_FILTER_SUITE_VERSION);
        menu = suite<SLMenuSuiteV7>(SL_MENU_SUITE, SL_MENU_SUITE_VERSION);
        // Fatal, so that gtest skips the test body and does not run it on null suites.
        ASSERT_TRUE(filt && menu);
    }
    // Length byte first, so the text may be at most 255 characters long.
    static std::basic_string<unsigned char> pascal(const std::string& s) {
        std::basic_string<unsigned char> v(1, static_cast<unsigned char>(s.size()));
        v.append(s.begin(), s.end());
        return v;
    }
    // The category and title buffers end with this call. The tests read the texts later, so the
    // host has to keep copies. When a refusal is wanted the handle starts as null, and a refused
    // call must not be relied on for one.
    SLFilterHandle add(SLPluginRef plugin, const char* name, const std::string& category,
                       const std::string& title, SLErr want = SL_ERR_NONE) {
        auto c = pascal(category), t = pascal(title);
        SLFilterMenuData data{c.data(), t.data()};
        SLFilterHandle f = nullptr;
        EXPECT_EQ(filt->AddFilter(plugin, name, &data, 0, &f), want);
        return f;
    }
    const SLFilterSuiteV2* filt = nullptr;
    const SLMenuSuiteV7* menu = nullptr;
    SLPluginRef pluginA = reinterpret_cast<SLPluginRef>(uintptr_t{0x100});
    SLPluginRef pluginB = reinterpret_cast<SLPluginRef>(uintptr_t{0x200});
};

TEST_F(Registry, FiltersAreListedByCategoryAndTitle) {
    SLFilterHandle f = add(pluginA, "Stormlace", "Nimbo <Create>", "Stormlace...");
    ASSERT_NE(f, nullptr);
    add(pluginA, "Stormlace", "Other", "Again", SL_ERR_BAD_PARAMETER);  // same plug-in, same name
    // A name has to be unique only within one plug-in, so another plug-in may use it again.
    SLFilterHandle g = add(pluginB, "Stormlace", "Other", "Second...");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(filters.menuListing(),
              (std::vector<std::string>{"Nimbo <Create> > Stormlace...", "Other > Second..."}));
    // The lookup takes the same joined text that the listing gives, category and title with " > "
    // between them. The category here ends in a bracket of its own, which stays part of it.
    const RegisteredFilter* rf = filters.findByMenuText("Nimbo <Create> > Stormlace...");
    ASSERT_NE(rf, nullptr);
    EXPECT_EQ(rf->handle, f);
    EXPECT_EQ(rf->plugin, pluginA);
    EXPECT_EQ(rf->name, "Stormlace");

    SLMenuItemHandle item = nullptr;
    ASSERT_EQ(filt->GetFilterMenuItem(f, &item), 0);
    ASSERT_NE(item, nullptr);
    char text[8];
    ASSERT_EQ(menu->GetMenuItemText(item, text, sizeof text), 0);
    // Eight bytes hold seven characters and the terminator.
    EXPECT_STREQ(text, "Stormla");  // cut to the buffer
    const auto category = pascal("x");
    SLFilterMenuData noTitle{category.data(), nullptr};
    SLFilterHandle none = nullptr;
    EXPECT_EQ(filt->AddFilter(pluginA, "X", &noTitle, 0, &none), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(filt->AddFilter(pluginA, nullptr, nullptr, 0, &none), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(none, nullptr);
    // None of the three refused registrations may leave an entry behind.
    EXPECT_EQ(filters.size(), 2u);
}

TEST_F(Registry, AutoUpdateEnablesTheItemWhenItsConditionsHold) {
    SLFilterHandle f = add(pluginA, "Stormlace", "Nimbo <Create>", "Stormlace...");
    SLMenuItemHandle item = nullptr;
    ASSERT_EQ(filt->GetFilterMenuItem(f, &item), 0);
    EXPECT_TRUE(filters.menuItemEnabled(item, doc));  // no auto-update: always on
    // The last two arguments are conditions: the first must hold for the item to be enabled, and
    // the second, used further down, must not.
    ASSERT_EQ(menu->UpdateMenuItemAutomatically(item, SL_MENU_AUTO_ENABLE, 0, 0, 0, 0,
                                                SL_MENU_IF_LAYER_EDITABLE, 0),
              0);
    const RegisteredFilter* rf = filters.find(f);
    EXPECT_TRUE(rf->autoUpdate.set);
    EXPECT_EQ(rf->autoUpdate.ifTrue, SL_MENU_IF_LAYER_EDITABLE);
    struct Case {
        bool locked, visible, enabled;
    };
    // Editable means both unlocked and visible, so either a lock or hiding is enough to disable
    // the item.
    for (const Case c :
         {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        doc.setLayerLocked(c.locked);
        doc.setLayerVisible(c.visible);
        EXPECT_EQ(filters.menuItemEnabled(item, doc), c.enabled);
    }
    // Back to an editable layer, since the path drawn below needs one.
    doc.setLayerLocked(false);
    doc.setLayerVisible(true);
    // Needs selected paths, and no selection counts as false.
    ASSERT_EQ(menu->UpdateMenuItemAutomatically(item, SL_MENU_AUTO_ENABLE, 0, 0, 1 << SL_ART_PATH,
                                                0, 0, 0),
              0);
    // The path exists but is not selected yet, so the item stays disabled until the attribute is
    // set.
    SLArtHandle p = line(0, 0, 1, 1);
    EXPECT_FALSE(filters.menuItemEnabled(item, doc));
    ASSERT_EQ(art->SetArtUserAttr(p, SL_ATTR_SELECTED, SL_ATTR_SELECTED), 0);
    EXPECT_TRUE(filters.menuItemEnabled(item, doc));
    // The path is still selected, and here a selection is the condition that must not hold, so the
    // item goes off.
    ASSERT_EQ(menu->UpdateMenuItemAutomatically(item, SL_MENU_AUTO_ENABLE, 0, 0, 0, 0, 0,
                                                SL_MENU_IF_SELECTION),
              0);
    EXPECT_FALSE(filters.menuItemEnabled(item, doc));

    EXPECT_EQ(menu->UpdateMenuItemAutomatically(item, 99, 0, 0, 0, 0, 0, 0), SL_ERR_BAD_PARAMETER);
    const SLMenuItemHandle foreign =
        reinterpret_cast<SLMenuItemHandle>(f);  // a filter, not an item
    // The handle belongs to a real filter, but it is not a menu item and is refused as one.
    EXPECT_EQ(menu->UpdateMenuItemAutomatically(foreign, 1, 0, 0, 0, 0, 1, 0), SL_ERR_BAD_HANDLE);
    char text[4];
    EXPECT_EQ(menu->GetMenuItemText(nullptr, text, 4), SL_ERR_BAD_HANDLE);
}

TEST_F(Registry, ParametersAreKeptWithTheFilter) {
    SLFilterHandle f = add(pluginA, "Stormlace", "C", "T");
    // Starts as a nonnull value, so the null read back shows that the call wrote it for a filter
    // without parameters.
    SLMemHandle p = reinterpret_cast<SLMemHandle>(uintptr_t{8});
    ASSERT_EQ(filt->GetFilterParameters(f, &p), 0);
    EXPECT_EQ(p, nullptr);
    SLMemHandle first = nullptr, second = nullptr;
    ASSERT_EQ(md->NewHandle(228, &first), 0);
    ASSERT_EQ(md->NewHandle(228, &second), 0);
    // From here the record belongs to the filter, and the test does not dispose of it.
    ASSERT_EQ(filt->SetFilterParameters(f, first), 0);
    ASSERT_EQ(filt->GetFilterParameters(f, &p), 0);
    EXPECT_EQ(p, first);
    // Replacing the record gives the old one back to the heap: the host owned it.
    ASSERT_EQ(filt->SetFilterParameters(f, second), 0);
    EXPECT_FALSE(memory.isHandle(first));
    EXPECT_TRUE(memory.isHandle(second));
    void* local = nullptr;
    // Only a handle from the host's own memory can be stored; the address of a local pointer is
    // refused.
    EXPECT_EQ(filt->SetFilterParameters(f, &local), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(filt->SetFilterParameters(nullptr, second), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(filt->GetFilterParameters(reinterpret_cast<SLFilterHandle>(uintptr_t{1}), &p),
              SL_ERR_BAD_HANDLE);
    // Removing the filters takes the memory as well, because the stored record has to go with its
    // filter. The test disposes of neither handle itself, so the zero count shows that the host
    // gave both back.
    filters.removeFilters(pluginA, &memory);
    EXPECT_EQ(memory.handlesOutstanding(), 0u);
    EXPECT_EQ(filters.find(f), nullptr);
    EXPECT_EQ(filters.size(), 0u);
}

}  // namespace
}  // namespace sl::host::test
