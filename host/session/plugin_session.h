// One plug-in in one host session, the way every front end uses it: the tool, the studio, the
// benchmarks and the tests. It creates the Host, loads the plug-in file, sends Startup, runs
// the plug-in's filter and sends Shutdown (at the latest when it is destroyed), so that
// sequence and its messages live here once.
//
// One session (one Host) exists per process at a time (session/host.h).
#pragma once

#include <memory>
#include <string>

#include "platform/result.h"
#include "session/host.h"
#include "sl_sdk.h"

namespace sl::host {

// The plug-in file a front end loads: `option` when given, else $STORMLACE_PLUGIN, else the
// Stormlace module (with this platform's module suffix) in `defaultFolder`.
std::string resolvePluginPath(const std::string& option, const std::string& defaultFolder);

// "'STOP'" or "-108": an error code as people read it.
std::string codeText(SLErr code);

class PluginSession {
public:
    PluginSession();   // a host with nothing loaded
    ~PluginSession();  // sends Shutdown to a started plug-in
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    Host& host() { return *host_; }
    const Host& host() const { return *host_; }

    // Loads the plug-in file; fails with "cannot load the plug-in PATH: why".
    Status load(const std::string& path);
    // Sends Startup to the loaded plug-in; fails with "the plug-in's Startup answered CODE".
    Status start();
    // load() then start().
    Status open(const std::string& path);
    bool started() const { return started_; }

    // The plug-in's first filter; null before Startup registered one.
    SLFilterHandle filter() const;
    // One filter operation of that filter (Host::runFilter).
    FilterRunResult runFilter(bool showDialog);

    // Sends Shutdown if the plug-in is started; fails with "the plug-in's Shutdown answered
    // CODE". The plug-in counts as shut down either way.
    Status shutdown();

private:
    std::unique_ptr<Host> host_;
    bool started_ = false;
};

}  // namespace sl::host
