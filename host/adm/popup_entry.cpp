/*
 * Turns the way a script or a person names a popup entry into a zero-based position in the entry
 * list, with -1 when nothing fits. chosenEntry picks the rule from the action and hands texts to
 * entryNamed, which compares through foldForMatch; noSuchEntry words the refusal around the text
 * from entryList.
 */
#include "adm/popup_entry.h"

#include "platform/text_number.h"

namespace sl::host {

std::string foldForMatch(std::string_view text) {
    std::string out(trimBlanks(text));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

int32_t entryNamed(const std::vector<EntrySnapshot>& entries, std::string_view text) {
    // The exact pass covers the whole list before the folded one starts: with entries "lines" and
    // "Lines", the text "Lines" gives 1, not 0. Among folded matches the first wins.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == text) return static_cast<int32_t>(i);
    const std::string wanted = foldForMatch(text);
    for (size_t i = 0; i < entries.size(); ++i)
        if (foldForMatch(entries[i].text) == wanted) return static_cast<int32_t>(i);
    return -1;
}

int32_t chosenEntry(const std::vector<EntrySnapshot>& entries, const ScriptAction& action) {
    switch (action.chooseBy) {
        case ScriptAction::ChooseBy::Position:
            return action.entry >= 0 && static_cast<size_t>(action.entry) < entries.size()
                       ? action.entry
                       : -1;
        // The id is looked up but the position is returned: with ids 5 and 9, id 9 gives 1.
        case ScriptAction::ChooseBy::Id:
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].id == action.entry) return static_cast<int32_t>(i);
            return -1;
        case ScriptAction::ChooseBy::Text: return entryNamed(entries, action.entryText);
    }
    return -1;
}

std::string entryList(const std::vector<EntrySnapshot>& entries) {
    std::string out;
    for (const EntrySnapshot& entry : entries) {
        if (!out.empty()) out += ", ";
        out += std::to_string(entry.id) + " '" + entry.text + "'";
    }
    return out;
}

std::string noSuchEntry(const ScriptAction& action, const std::vector<EntrySnapshot>& entries) {
    return "cannot " + describe(action) + ": the popup has no such entry; its entries are: " +
           entryList(entries);
}

}  // namespace sl::host
