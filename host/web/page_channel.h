// The two directions between the page and the dialog running in its worker: the worker shows
// the page the dialog and the art after every step, and waits (blocking the whole host, as a
// modal dialog does) for the next user action the page sends. The browser's channel is
// page_channel_wasm.cpp (postMessage out, a SharedArrayBuffer mailbox in); tests give their
// own.
#pragma once

#include <string>

#include "draw_wire.h"

namespace sl::web {

class PageChannel {
public:
    virtual ~PageChannel() = default;
    // `model`: the dialog as JSON text (dialog_wire.h); `art`: the document's art as the page
    // paints it (draw_wire.h). Returns at once; the page paints when it can.
    virtual void show(const std::string& model, const DrawWire& art) = 0;
    // Blocks until the page has sent an action; returns its JSON text.
    virtual std::string nextAction() = 0;
};

}  // namespace sl::web
