// The browser's page channel, in the worker that runs the tool. Out: postMessage, which the
// page receives while the worker waits. In: a mailbox in a SharedArrayBuffer the page gave the
// worker (self.stormlaceMailbox, set up by worker.js): word 0 is 1 while an action waits,
// word 1 its length in bytes, the UTF-8 text from byte 8. The worker sleeps in Atomics.wait on
// word 0; the page writes the text, sets the word and calls Atomics.notify, and sends the next
// action only after the model that answers this one.
#include <emscripten.h>

#include <string>

#include "page_channel.h"

// clang-format off
EM_JS(void, sl_page_show, (const char* model, const float* ops, int count, const char* styles,
                          double width, double height), {
    const numbers = HEAPF32.slice(ops >> 2, (ops >> 2) + count);
    self.postMessage({kind: 'dialog', model: UTF8ToString(model), styles: UTF8ToString(styles),
                      ops: numbers, page: [width, height]}, [numbers.buffer]);
});

// clang-format on

namespace sl::web {

namespace {

constexpr int kMailboxBytes = 65536;  // as page.js makes the mailbox

class BrowserChannel : public PageChannel {
public:
    void show(const std::string& model, const DrawWire& art) override {
        sl_page_show(model.c_str(), art.ops.data(), static_cast<int>(art.ops.size()),
                     art.styles.c_str(), art.pageWidth, art.pageHeight);
    }
    std::string nextAction() override {
        std::string text(kMailboxBytes, '\0');
        // Sleeps until an action waits, copies at most the buffer's size of its bytes and
        // returns their count.
        // EM_ASM names its arguments $0, $1: not C++ identifiers, but JavaScript the macro
        // only carries. (A second EM_JS function here is left out of the link by Debian's
        // emscripten 3.1.6 under MAIN_MODULE=2, so the wait is inline.)
        // clang-format off
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
        const int length = EM_ASM_INT({
            const words = new Int32Array(self.stormlaceMailbox, 0, 2);
            while (Atomics.load(words, 0) === 0) Atomics.wait(words, 0, 0);
            const count = Math.min(Atomics.load(words, 1), $1);
            HEAPU8.set(new Uint8Array(self.stormlaceMailbox, 8, count), $0);
            Atomics.store(words, 0, 0);
            return count;
        }, text.data(), kMailboxBytes);
#pragma clang diagnostic pop
        // clang-format on
        text.resize(static_cast<size_t>(length));
        return text;
    }
};

}  // namespace

PageChannel& browserChannel() {
    static BrowserChannel channel;
    return channel;
}

}  // namespace sl::web
