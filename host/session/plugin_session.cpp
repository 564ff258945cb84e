/*
 * Wraps one Host and keeps track of whether its plug-in has been started, turning error codes into
 * messages. The calls go load(), start(), runFilter(), shutdown(); open() joins the first two.
 */
#include "session/plugin_session.h"

#include <cstdlib>

#include "loader/platform.h"
#include "loader/property_list.h"

namespace sl::host {

std::string resolvePluginPath(const std::string& option, const std::string& defaultFolder) {
    if (!option.empty()) return option;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("STORMLACE_PLUGIN"); env != nullptr && *env != '\0')
        return env;
    return defaultFolder + "/Stormlace" + std::string(platform::moduleSuffix());
}

std::string codeText(SLErr code) { return fourCharText(code); }

PluginSession::PluginSession() : host_(std::make_unique<Host>()) {}

// A failure here has nowhere to go; call shutdown() first to see its message.
PluginSession::~PluginSession() { (void)shutdown(); }

Status PluginSession::load(const std::string& path) {
    const Status loaded = host_->loadPlugin(path);
    if (!loaded) return fail("cannot load the plug-in " + path + ": " + loaded.error());
    return {};
}

Status PluginSession::start() {
    const SLErr err = host_->startup();
    if (err != 0) return fail("the plug-in's Startup answered " + codeText(err));
    // Set only on success, so a plug-in whose Startup failed is sent no Shutdown.
    started_ = true;
    return {};
}

Status PluginSession::open(const std::string& path) {
    SL_PROPAGATE(load(path));
    return start();
}

SLFilterHandle PluginSession::filter() const { return host_->filter(0); }

FilterRunResult PluginSession::runFilter(bool showDialog) {
    return host_->runFilter(filter(), showDialog);
}

Status PluginSession::shutdown() {
    if (!started_) return {};
    // Cleared before the call, so a failed Shutdown is not sent again by the destructor.
    started_ = false;
    const SLErr err = host_->shutdown();
    if (err != 0) return fail("the plug-in's Shutdown answered " + codeText(err));
    return {};
}

}  // namespace sl::host
