// The studio's view of the document: the page, zoomed to fit the widget, rendered by the
// host's cairo renderer. The picture is kept until the document asks for a redraw (the
// plug-in's live preview does while its dialog is open) or the widget changes size.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "sl_sdk.h"

namespace sl::host {
class Document;
}

namespace sl::studio {

class Canvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMargin = 16;  // pixels around the page

    explicit Canvas(const host::Document& document, QWidget* parent = nullptr);

    // The document changed: render it again at the next paint.
    void invalidate();
    // Renders the picture now if it is out of date (paint events do this too).
    const QImage& picture();
    // Where the page lies in the widget, and pixels per point.
    QRectF pageRect() const;
    double scale() const;
    // Widget position -> artwork point (y up), and on to pixels of document view 0 (empty
    // when the document has no view).
    SLRealPoint toArtwork(QPointF position) const;
    std::optional<SLPoint> toView(QPointF position) const;
    // How many times the picture was rendered.
    int renders() const { return renders_; }

    QSize sizeHint() const override { return {640, 800}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const host::Document& document_;
    QImage picture_;
    bool stale_ = true;
    int renders_ = 0;
};

}  // namespace sl::studio
