// Which popup entry a person means: the one rule the headless front end, the tool's checks of
// a script and the fields a user types (`--set shapeKind=squares`) all follow, so that an
// entry a check lets through is the entry the running dialog chooses.
//
// A typed name matches an entry's text exactly, else with the blanks around both dropped and
// letters lower-cased. Blanks are spaces, tabs and line ends: a script or parameter file
// written on Windows ends its lines in "\r\n", and a value read from one may keep the "\r".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "adm/dialog_model.h"
#include "adm/dialog_script.h"

namespace sl::host {

// Blanks removed at both ends and ASCII letters lowered, for matching names people type.
std::string foldForMatch(std::string_view text);

// The position of the entry `text` names, or -1.
int32_t entryNamed(const std::vector<EntrySnapshot>& entries, std::string_view text);

// The position of the entry a choose action names (by position, id or text), or -1.
int32_t chosenEntry(const std::vector<EntrySnapshot>& entries, const ScriptAction& action);

// "0 ' Reset', 1 ' Lines', ..." (ids and texts) for messages.
std::string entryList(const std::vector<EntrySnapshot>& entries);

// The refusal of a choose action whose popup has no entry it names, in one wording wherever
// the action is refused: "cannot choose entry "X" of item 46: the popup has no such entry;
// its entries are: ...".
std::string noSuchEntry(const ScriptAction& action, const std::vector<EntrySnapshot>& entries);

}  // namespace sl::host
