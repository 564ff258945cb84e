// The built Stormlace plug-in, loaded and started once per fuzzing process (a host session is
// one per process), with its parameter dialog read: for the harnesses whose reader needs the
// live dialog (dialog scripts by field name, --set) and for the one that hands records to the
// plug-in itself.
#pragma once

#include <optional>

#include "session/host.h"
#include "session/live_dialog.h"
#include "session/plugin_session.h"

namespace stormlace::fuzz {

class FuzzSession {
public:
    FuzzSession();  // a session that cannot start ends the process with its reason

    sl::host::Host& host() { return session_.host(); }
    SLFilterHandle filter() const { return session_.filter(); }
    const sl::host::LiveDialog& dialog() const { return *dialog_; }

private:
    sl::host::PluginSession session_;
    std::optional<sl::host::LiveDialog> dialog_;
};

// Started on first use, kept to the end of the process.
FuzzSession& fuzzSession();

}  // namespace stormlace::fuzz
