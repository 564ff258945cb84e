// The browser's page channel, in the worker that runs the tool. Out: postMessage, which the
// page receives while the worker waits. In: a mailbox in a SharedArrayBuffer the page gave the
// worker (self.stormlaceMailbox, set up by worker.js): word 0 is 1 while an action waits,
// word 1 its length in bytes, the UTF-8 text from byte 8. The worker sleeps in Atomics.wait on
// word 0; the page writes the text, sets the word and calls Atomics.notify, and sends the next
// action only after the model that answers this one.
#include <emscripten.h>

#include <string>
#include <vector>

#include "page_channel.h"

// clang-format off
EM_JS(void, sl_page_show, (const char* model, const float* ops, int count, const char* styles), {
    const numbers = HEAPF32.slice(ops >> 2, (ops >> 2) + count);
    self.postMessage({kind: 'dialog', model: UTF8ToString(model), styles: UTF8ToString(styles),
                      ops: numbers}, [numbers.buffer]);
});

EM_JS(int, sl_page_wait_action, (), {
    const words = new Int32Array(self.stormlaceMailbox, 0, 2);
    while (Atomics.load(words, 0) === 0) Atomics.wait(words, 0, 0);
    return Atomics.load(words, 1);
});

EM_JS(void, sl_page_take_action, (char* buffer, int length), {
    const words = new Int32Array(self.stormlaceMailbox, 0, 2);
    HEAPU8.set(new Uint8Array(self.stormlaceMailbox, 8, length), buffer);
    Atomics.store(words, 0, 0);
});
// clang-format on

namespace sl::web {

namespace {

class BrowserChannel : public PageChannel {
public:
    void show(const std::string& model, const std::vector<float>& ops,
              const std::string& styles) override {
        sl_page_show(model.c_str(), ops.data(), static_cast<int>(ops.size()), styles.c_str());
    }
    std::string nextAction() override {
        const int length = sl_page_wait_action();
        std::string text(static_cast<size_t>(length), '\0');
        sl_page_take_action(text.data(), length);
        return text;
    }
};

}  // namespace

PageChannel& browserChannel() {
    static BrowserChannel channel;
    return channel;
}

}  // namespace sl::web
