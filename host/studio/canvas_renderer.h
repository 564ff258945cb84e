// Paints the canvas's frames on a worker thread, so the UI thread (where the plug-in runs its
// previews) never waits for a picture: typing and dragging go on while a frame is painted.
//
// Only the latest request counts: a request replaces one not yet started, and a frame that
// becomes stale while it is painted stops early and is never delivered. Each request is
// painted at reduced scale first (a quick picture right after a change), then at full
// quality unless a newer request has come meanwhile. Finished images reach the UI thread as
// queued signals, so `painted` is emitted there.
#pragma once

#include <QImage>
#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "canvas_frame.h"

namespace sl::studio {

class CanvasRenderer : public QObject {
    Q_OBJECT

public:
    // The reduced scale of the first picture after a change: a ninth of the pixels.
    static constexpr double kReducedScale = 1.0 / 3.0;

    explicit CanvasRenderer(QObject* parent = nullptr);
    ~CanvasRenderer() override;  // stops the worker; frames in flight are dropped

    // Paints `art` through `view`: reduced first when `reducedFirst`, then full quality.
    // Returns the request's serial number (growing by one per request).
    uint64_t request(std::shared_ptr<const ArtCopy> art, const ViewGeometry& view,
                     bool reducedFirst);
    uint64_t latest() const { return latest_.load(); }
    // Lets go of `art` on the worker thread, after the next reduced picture: freeing a large
    // copy would hold the UI thread for a millisecond or more, just when a change was made.
    void discard(std::shared_ptr<const ArtCopy> art);

signals:
    // A finished image of request `serial`, drawn for `view` at `scale`.
    void painted(QImage image, sl::studio::ViewGeometry view, double scale, quint64 serial);

private:
    struct Request {
        std::shared_ptr<const ArtCopy> art;
        ViewGeometry view;
        bool reducedFirst = false;
        uint64_t serial = 0;
    };
    void work();
    void paint(const Request& request, double scale);

    std::mutex lock_;
    std::condition_variable wake_;
    std::optional<Request> pending_;
    std::vector<std::shared_ptr<const ArtCopy>> discarded_;
    bool stopping_ = false;
    std::atomic<uint64_t> latest_{0};
    std::thread worker_;
};

}  // namespace sl::studio

Q_DECLARE_METATYPE(sl::studio::ViewGeometry)
