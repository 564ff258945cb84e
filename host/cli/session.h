// One host session of the tool: the Stormlace plug-in loaded and started (session/
// plugin_session.h), with the tool's way of failing and of showing what the plug-in showed.
// A command runs one session; the host allows one per process.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "adm/headless_front_end.h"
#include "core/document.h"
#include "core/colour_model.h"
#include "core/colour_spec.h"
#include "core/document_data.h"
#include "formats/gimp_palette.h"
#include "session/host.h"
#include "session/live_dialog.h"
#include "session/plugin_session.h"

namespace sl::cli {

// The plug-in file to load: `option` (--plugin) when given, else $STORMLACE_PLUGIN, else
// the Stormlace module beside the tool (loader/program_location.h).
std::string resolvePluginPath(const std::string& option);

using host::codeText;

// What the document starts from, in the order it is applied: the input document, then the
// page size, the swatch list, the colour model (both colours of the current style converted)
// and the current paint style the options give.
struct DocumentSetup {
    std::optional<host::DocumentData> input;
    std::optional<host::PageSize> page;
    std::optional<host::GimpPalette> palette;
    std::optional<host::ColourModel> colourModel;
    std::optional<host::PaintSpec> fill;
    std::optional<host::PaintSpec> stroke;
    std::optional<float> strokeWidth;

    // Throws BadInput when the document refuses a value.
    void applyTo(host::Document& document) const;
};

class Session {
public:
    // Creates the host, loads the plug-in and sends Startup; throws HostFailure (with what the
    // plug-in showed) when any of it fails.
    explicit Session(const std::string& pluginPath);
    ~Session();  // sends Shutdown if it has not been sent
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    host::Host& host() { return plugin_.host(); }
    host::Document& document();
    host::HeadlessFrontEnd& headless();
    SLFilterHandle filter() const;  // the plug-in's filter; never null once constructed

    // Sends Shutdown; throws HostFailure when it fails, and in a checking host (stormlace
    // --check) when the ledger holds any problem, after printing them.
    void shutdown();

    // The plug-in's parameter dialog read in this session, on the document as it is now
    // (session/live_dialog.h). The dialog it opens to read is not printed; throws HostFailure
    // when it cannot be read.
    host::LiveDialog readDialog();

    // Writes every dialog and alert the front end showed since the last call, except scripted
    // dialogs (the parameter dialog the tool drives), as the headless front end describes them,
    // and clears the front end's transcript.
    void printShown(std::ostream& out);
    // The text of the last error box or alert shown since the session started (empty if none).
    const std::string& lastShownText() const { return lastShown_; }

private:
    host::PluginSession plugin_;
    std::string lastShown_;
};

}  // namespace sl::cli
