/*
 * One worker thread takes requests from a single slot, pending_, which request() overwrites and
 * work() empties before handing the request to paint(). The mutex guards the slot, the discard
 * list and the stop flag; latest_ is atomic, so a paint in progress can poll it without locking.
 */
#include "canvas_renderer.h"

#include <exception>

namespace sl::studio {

CanvasRenderer::CanvasRenderer(QObject* parent) : QObject(parent) {
    // A signal queued from the worker to another thread copies its arguments, which Qt can do only
    // for registered types.
    qRegisterMetaType<ViewGeometry>();
    worker_ = std::thread([this] { work(); });
}

CanvasRenderer::~CanvasRenderer() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        latest_ = ~uint64_t{0};  // whatever is being painted is stale now
    }
    wake_.notify_all();
    worker_.join();
}

uint64_t CanvasRenderer::request(std::shared_ptr<const ArtCopy> art, const ViewGeometry& view,
                                 bool reducedFirst) {
    uint64_t serial = 0;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        serial = latest_.load() + 1;
        pending_ = Request{std::move(art), view, reducedFirst, serial};
        latest_ = serial;
    }
    wake_.notify_one();
    return serial;
}

void CanvasRenderer::discard(std::shared_ptr<const ArtCopy> art) {
    if (!art) return;
    const std::lock_guard<std::mutex> hold(lock_);
    discarded_.push_back(std::move(art));
}

void CanvasRenderer::paint(const Request& request, double scale) {
    const auto stale = [this, serial = request.serial] { return latest_.load() != serial; };
    QImage image;
    try {
        image = paintFrame(*request.art, request.view, scale, stale);
    } catch (const std::exception&) {
        return;  // out of memory for this frame: the next request tries again
    }
    // paintFrame also returns an unfinished image when it stops early, so a non-null image alone
    // does not prove a complete frame.
    if (image.isNull() || stale()) return;
    emit painted(std::move(image), request.view, scale, request.serial);
}

void CanvasRenderer::work() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || pending_.has_value(); });
            if (stopping_) return;
            request = std::move(*pending_);
            // Moving out of the optional leaves it engaged; without the reset the next wait would
            // return at once with an emptied request.
            pending_.reset();
        }
        if (request.reducedFirst) paint(request, kReducedScale);
        std::vector<std::shared_ptr<const ArtCopy>> done;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            done.swap(discarded_);
        }
        done.clear();  // here, outside the lock
        if (latest_.load() == request.serial) paint(request, 1.0);
    }
}

}  // namespace sl::studio
