// The dialog manager's model: dialogs, their items, popup lists and entries, and the transient
// notifier and tracker records. No drawing and no input handling lives here; a front end
// (headless script runner, Qt widgets) renders this model and acts on it through the
// DialogManager's user actions.
//
// Coordinates: a dialog's bounds are screen pixels (left, top, right, bottom; y down); item
// bounds are pixels of the dialog's own space, origin at its top-left corner. Resource items
// are converted from dialog units when the dialog is made (see dialog_manager.h).
//
// Every object carries the opaque reference the plug-in sees; the DialogManager's handle
// table gives it (setRef) and maps references back to objects, refusing null, stale and
// foreign ones. Objects are made by their constructors: resource dialogs by the dialog
// builder (dialog_builder.h), plug-in items and entries by the DialogManager. The changes a
// running dialog goes through (items added, the result decided) are the manager's to make;
// front ends act through the manager's user actions only.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sl_sdk.h"

namespace sl::host {

class DialogManager;
class Dialog;
class Item;
class ItemList;

enum class ItemKind {
    SpinEdit,           // "ADM Spin Edit Type": a numeric field with a range
    TextCheckBox,       // "ADM Text Check Box Type"
    PopupList,          // "ADM Popup List Type": a list of entries, one of them active
    TextStatic,         // "ADM Text Static Type"; also resource static texts
    PicturePushButton,  // "ADM Picture Push Button Type"
    TextPushButton,     // "ADM Text Push Button Type"; also resource push buttons
    Frame,              // resource frames
    PictureStatic,      // resource icons
    TextEdit,           // resource edit fields
    Other,              // any other resource control
};

// The type name of a kind ("ADM Spin Edit Type", ...). Resource-only kinds have names of
// their own ("ADM Frame Type", "ADM Picture Static Type", "ADM Text Edit Type",
// "ADM User Type") that CreateItem does not accept.
const char* itemTypeName(ItemKind kind);
// The kind CreateItem makes for `typeName`: one of the six creatable types, else empty.
std::optional<ItemKind> creatableKind(std::string_view typeName);
bool isPushButton(ItemKind kind);

// One entry of a popup list.
class Entry {
public:
    explicit Entry(ItemList& list) : list_(&list) {}
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    int32_t id() const { return id_; }
    const std::string& text() const { return text_; }
    bool selected() const { return selected_; }
    ItemList& list() const { return *list_; }
    SLEntryRef ref() const { return ref_; }

    void setId(int32_t id) { id_ = id; }
    void setText(std::string text) { text_ = std::move(text); }
    void setRef(SLEntryRef ref) { ref_ = ref; }

private:
    friend class ItemList;  // keeps one entry selected at most
    int32_t id_ = 0;
    std::string text_;
    bool selected_ = false;
    ItemList* list_;
    SLEntryRef ref_ = nullptr;
};

// The entry list of a popup item. At most one entry is selected: the active one.
class ItemList {
public:
    explicit ItemList(Item& item) : item_(&item) {}
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    size_t size() const { return entries_.size(); }
    const Entry& at(size_t index) const { return *entries_[index]; }
    Entry& at(size_t index) { return *entries_[index]; }
    int32_t indexOf(const Entry& entry) const;  // -1 when not in this list
    int32_t activeIndex() const;                // -1 when none is selected
    const Entry* active() const;
    // Makes entry `index` the only selected one; -1 deselects all.
    void select(int32_t index);
    Item& item() const { return *item_; }
    SLListRef ref() const { return ref_; }

    // Puts `entry` (made for this list) at position `index`, 0..size().
    Entry& insert(size_t index, std::unique_ptr<Entry> entry);
    void setRef(SLListRef ref) { ref_ = ref; }

private:
    std::vector<std::unique_ptr<Entry>> entries_;
    Item* item_;
    SLListRef ref_ = nullptr;
};

// Who made an item: the plug-in (CreateItem), the dialog resource, or the dialog manager (its
// own accept button).
enum class ItemOrigin { Plugin, Resource, Manager };

// One item of a dialog.
//
// Values: every item holds one number. Spin fields keep it inside [minimum, maximum] at all
// times (code's values and typed values alike); other kinds store what they are given. The
// boolean view is value != 0; the integer view rounds to the nearest integer; a popup's
// values are the position of its active entry. Text: a spin field shows its value with
// `precision` decimals; a popup shows its active entry's text; other kinds show their text.
class Item {
public:
    static constexpr double kUnbounded = std::numeric_limits<double>::max();

    // An item of `dialog`; a popup gets its (empty) entry list. `defaultButton` marks a
    // resource "defbutton".
    Item(Dialog& dialog, int32_t id, ItemKind kind, const SLRect& bounds, ItemOrigin origin,
         bool defaultButton = false);
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    int32_t id() const { return id_; }
    ItemKind kind() const { return kind_; }
    Dialog& dialog() const { return *dialog_; }
    bool managerOwned() const { return origin_ == ItemOrigin::Manager; }  // its accept button
    bool fromResource() const { return origin_ == ItemOrigin::Resource; }
    bool defaultButton() const { return defaultButton_; }  // resource "defbutton"
    SLItemRef ref() const { return ref_; }

    const SLRect& bounds() const { return bounds_; }
    std::string text() const;  // as shown (see above)
    const std::string& rawText() const { return text_; }
    int32_t font() const { return font_; }
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    int32_t units() const { return units_; }
    int32_t precision() const { return precision_; }

    double value() const;
    bool booleanValue() const { return value() != 0.0; }
    int32_t intValue() const;
    SLReal floatValue() const;
    double minimum() const { return min_; }
    double maximum() const { return max_; }

    SLItemNotifyProc notifyProc() const { return notify_; }
    SLItemTrackProc trackProc() const { return track_; }
    SLUserData userData() const { return userData_; }

    ItemList* list() { return list_.get(); }  // popups only, else null
    const ItemList* list() const { return list_.get(); }

    // ---- changes (from code: none of them notifies) ----------------------------------
    void setBounds(const SLRect& bounds) { bounds_ = bounds; }
    // A spin field parses the text as a number and keeps only the (clamped) value: false,
    // and no change, when it is not one. Other kinds keep the text.
    bool setText(std::string text);
    void setFont(int32_t font) { font_ = font; }
    void setVisible(bool visible) { visible_ = visible; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setUnits(int32_t units) { units_ = units; }
    void setPrecision(int32_t decimals) { precision_ = decimals; }
    void setNotifyProc(SLItemNotifyProc proc) { notify_ = proc; }
    void setTrackProc(SLItemTrackProc proc) { track_ = proc; }
    void setUserData(SLUserData userData) { userData_ = userData; }
    void setRef(SLItemRef ref) { ref_ = ref; }
    void setValue(double value);    // spin fields clamp
    void setMinimum(double value);  // raises the maximum to it if needed; re-clamps
    void setMaximum(double value);  // lowers the minimum to it if needed; re-clamps
    // What a user's typing leaves in a spin field: rounded to `precision` decimals, then
    // clamped into the range.
    double typedValue(double value) const;

    // The entry position a user chose in a popup, until the default notify handling takes
    // it (the dialog manager's user actions set and clear it).
    const std::optional<int32_t>& pendingChoice() const { return pendingChoice_; }
    void setPendingChoice(std::optional<int32_t> position) { pendingChoice_ = position; }

    // The integer and 32-bit real views of a value: rounded and clamped to what they hold
    // (NaN reads as 0).
    static int32_t toInt(double value);
    static SLReal toReal(double value);

private:
    int32_t id_;
    ItemKind kind_;
    Dialog* dialog_;
    ItemOrigin origin_;
    bool defaultButton_;
    SLItemRef ref_ = nullptr;
    SLRect bounds_;
    std::string text_;
    int32_t font_ = SL_FONT_DEFAULT;
    bool visible_ = true;
    bool enabled_ = true;
    int32_t units_ = SL_UNITS_NONE;
    int32_t precision_ = 0;
    double value_ = 0.0;
    double min_ = -kUnbounded;
    double max_ = kUnbounded;
    SLItemNotifyProc notify_ = nullptr;
    SLItemTrackProc track_ = nullptr;
    SLUserData userData_ = nullptr;
    std::unique_ptr<ItemList> list_;
    std::optional<int32_t> pendingChoice_;
};

// Copies of the model for transcripts, tests and the CLI's field listing.
struct EntrySnapshot {
    int32_t id = 0;
    std::string text;
    bool selected = false;
};

struct ItemSnapshot {
    int32_t id = 0;
    ItemKind kind = ItemKind::Other;
    std::string typeName;
    bool managerOwned = false;  // the dialog manager's own accept button (not a plug-in item)
    SLRect bounds{};
    std::string text;  // as shown
    int32_t font = SL_FONT_DEFAULT;
    bool visible = true;
    bool enabled = true;
    double value = 0.0;
    int32_t intValue = 0;
    SLReal floatValue = 0.0f;
    double minimum = -Item::kUnbounded;
    double maximum = Item::kUnbounded;
    int32_t precision = 0;
    int32_t units = SL_UNITS_NONE;
    SLItemNotifyProc notifyProc = nullptr;
    SLItemTrackProc trackProc = nullptr;
    std::vector<EntrySnapshot> entries;  // popups
    int32_t activeEntry = -1;            // popups: position of the active entry
};

// The entries of a popup's list, in order.
std::vector<EntrySnapshot> entriesOf(const ItemList& list);

struct DialogSnapshot {
    std::string name;  // as passed to the modal run
    int32_t resourceId = 0;
    std::string title;
    SLRect bounds{};                  // screen pixels
    std::vector<ItemSnapshot> items;  // in creation order; the accept button last, if any
    int32_t result = 0;               // 0 while open

    const ItemSnapshot* item(int32_t id) const;  // first plug-in item with that id, or null
};

// A notification in flight; its reference is valid during the notify call only.
struct Notifier {
    std::string type;
    Item* item = nullptr;
    SLNotifierRef ref = nullptr;
};

enum class MouseAction { Down, Drag, Up };

// One mouse event delivered to an item's track procedure. `point` is in pixels of document
// view 0 (y down).
struct MouseEvent {
    MouseAction action = MouseAction::Down;
    SLPoint point{};
    uint32_t modifiers = 0;  // SL_MODIFIER_* bits
};

// A tracking event in flight; its reference is valid during the track call only.
struct Tracker {
    MouseEvent event;
    bool defaultTracked = false;  // DefaultTrack ran for it
    SLTrackerRef ref = nullptr;
};

// What a dialog is made with: its resource's title and font, and the modal run's arguments.
struct DialogInfo {
    std::string name;  // as passed to the modal run
    int32_t resourceId = 0;
    std::string title;
    std::string font;  // face name, empty if none
    int32_t fontSize = 0;
    SLPluginRef plugin = nullptr;
    int32_t style = SL_DIALOG_MODAL;
    SLUserData userData = nullptr;
    SLRect bounds{};  // screen pixels
};

// One modal dialog, made from a plug-in's dialog resource; lives for one modal run.
class Dialog {
public:
    explicit Dialog(DialogInfo info);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const std::string& name() const { return name_; }
    int32_t resourceId() const { return resourceId_; }
    const std::string& title() const { return title_; }
    // The resource's font: face name (empty if none) and size in points (0 if none).
    const std::string& fontName() const { return font_; }
    int32_t fontSize() const { return fontSize_; }
    SLPluginRef plugin() const { return plugin_; }
    int32_t style() const { return style_; }
    const SLRect& bounds() const { return bounds_; }
    int32_t width() const { return bounds_.right - bounds_.left; }
    int32_t height() const { return bounds_.bottom - bounds_.top; }
    SLUserData userData() const { return userData_; }
    SLDialogDestroyProc destroyProc() const { return destroy_; }
    SLDialogRef ref() const { return ref_; }

    // Plug-in and resource items in creation order (the accept button is not among them).
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    Item* item(int32_t id) const;  // first item with that id, or null
    // The dialog manager's own "OK" button, present when the dialog has no item 1; it sits in
    // a free spot of the current layout (see placeAcceptItem).
    const Item* acceptItem() const { return acceptItem_.get(); }
    // The first free spot for the accept button, scanning rows from the top and each row from
    // the right; the button moves there when the dialog is shown and snapshots show it there.
    SLRect acceptSpot() const;
    // The accept button's size when the dialog has no item 2 to take the size from.
    static constexpr int32_t kAcceptWidth = 80;
    static constexpr int32_t kAcceptHeight = 20;
    void placeAcceptItem();

    bool ended() const { return result_ != 0; }
    int32_t result() const { return result_; }  // 0 while open
    bool closing() const { return closing_; }   // the result is decided and it is closing

    void setUserData(SLUserData userData) { userData_ = userData; }
    void setBounds(const SLRect& bounds) { bounds_ = bounds; }
    // Whether the plug-in chose the dialog's place (set its bounds rectangle); if not, a
    // front end may place it where it suits the screen.
    bool placedByPlugin() const { return placedByPlugin_; }
    void markPlacedByPlugin() { placedByPlugin_ = true; }
    void setDestroyProc(SLDialogDestroyProc proc) { destroy_ = proc; }

    DialogSnapshot snapshot() const;

    // ---- the run's changes (the dialog manager's) ----------------------------------------
    void setRef(SLDialogRef ref) { ref_ = ref; }
    // Adds an item made for this dialog, last in creation order.
    Item& addItem(std::unique_ptr<Item> item);
    void removeLastItem();
    // The manager's own accept button, or none (null).
    void setAcceptItem(std::unique_ptr<Item> item) { acceptItem_ = std::move(item); }
    // Decides the result unless one is decided already: the first result wins.
    void end(int32_t result) {
        if (result_ == 0) result_ = result;
    }
    // Decides the result whatever was decided before (a failed init procedure, a dialog
    // that would not close).
    void setResult(int32_t result) { result_ = result; }
    void markClosing() { closing_ = true; }

private:
    std::string name_;
    int32_t resourceId_;
    std::string title_;
    std::string font_;
    int32_t fontSize_;
    SLPluginRef plugin_;
    int32_t style_;
    SLRect bounds_;
    SLUserData userData_;
    SLDialogDestroyProc destroy_ = nullptr;
    SLDialogRef ref_ = nullptr;
    std::vector<std::unique_ptr<Item>> items_;
    std::unique_ptr<Item> acceptItem_;
    int32_t result_ = 0;
    bool closing_ = false;
    bool placedByPlugin_ = false;
};

}  // namespace sl::host
