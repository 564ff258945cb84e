// The parameter dialog as the plug-in builds it, read from a live run: every item with its
// kind, range or list, the page it belongs to, and the record a first Get Parameters creates.
//
// Front ends keep no table of ranges or lists of their own: they are the dialog's. The
// dialog is read in the session that then runs the filter, on the document the run starts
// from (the swatch-index fields' range depends on the document's swatches): it opens once,
// its page buttons are pressed in turn to see which items each page shows, and it is
// cancelled, so the record read afterwards is the plug-in's fresh default record. Only the
// headless front end is driven, so that is the front end that must be in use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adm/dialog_model.h"
#include "adm/popup_entry.h"  // foldForMatch: the rule names people type are matched by
#include "core/param_fields.h"
#include "session/host.h"
#include "session/session_error.h"
#include "stormlace_params.h"

namespace sl::host {

struct DialogPage {
    int32_t button = 0;   // item number of its page button
    std::string caption;  // the caption shown in bold while the page is up ("" if none)
};

class LiveDialog {
public:
    static constexpr int kAllPages = 0;  // items shown whatever the page
    static constexpr int kNoPage = -1;   // items no page shows

    // Opens `filter`'s dialog once as described above. Fails (as a host failure) when Get
    // Parameters fails, the plug-in opens no dialog, a page button refuses the press or no
    // parameter record is left.
    static SessionResult<LiveDialog> read(Host& host, SLFilterHandle filter);

    const DialogSnapshot& snapshot() const { return opened_; }  // as it opened
    const FilterParams& defaults() const { return defaults_; }
    const std::vector<DialogPage>& pages() const { return pages_; }

    // The plug-in's item with that number, or null.
    const ItemSnapshot* item(int32_t id) const { return opened_.item(id); }
    // Page number (1-based), kAllPages or kNoPage.
    int pageOf(int32_t id) const;
    // The record field an item edits: the field table's item numbers matched with the dialog.
    const ParamField* fieldOf(int32_t id) const;

    // Buttons found by their captions ("Tumble", "Shuffle"); 0 when the dialog has none.
    int32_t buttonNamed(std::string_view caption) const;

    // The entry of a popup a user names: its text by the popup-entry rule (adm/popup_entry.h),
    // else its id. Null when the popup has no such entry.
    static const EntrySnapshot* findEntry(const ItemSnapshot& popup, std::string_view text);
    // "0 ' Reset', 1 ' Lines', ..." for messages.
    static std::string entryList(const ItemSnapshot& popup);
    // "-1000 .. 1000" (integers without decimals) for messages.
    static std::string rangeText(const ItemSnapshot& item, bool integer);

private:
    DialogSnapshot opened_;
    std::vector<std::pair<int32_t, int>> pageOf_;  // (item, page)
    std::vector<DialogPage> pages_;
    FilterParams defaults_{};
};

}  // namespace sl::host
