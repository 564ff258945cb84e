// The contact sheet drawn with cairo: pictures clipped to their boxes, labels in cairo's own
// text. PNG: the image is made in bands of whole rows, each band's pixels compressed as soon
// as its row is drawn and then given back; the bands split the sheet in the middle of the gaps
// between rows, where nothing is drawn, so the pixels are those of one image drawn at once
// (a resolution too low to leave a whole pixel row of gap makes one band of everything). PDF:
// pages of whole rows, each page recorded by cairo until it is shown.
#include "render/contact_sheet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "render/cairo_handles.h"
#include "render/cairo_painter.h"
#include "render/png_encoder.h"

namespace sl::host {

namespace {

// A fresh page or band: white, the labels' font chosen.
void startSurface(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kSheetLabelSize);
}

// One picture and its label in a context whose user space is the sheet's points, y down.
void drawCell(cairo_t* cr, const SheetCell& cell, const SheetBox& box) {
    const Document& document = *cell.document;
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    const PageSize page = document.page();
    cairo_matrix_t matrix;  // artwork points, y up, onto the picture
    cairo_matrix_init(&matrix, box.width / static_cast<double>(page.width), 0.0, 0.0,
                      -box.height / static_cast<double>(page.height), box.left,
                      box.top + box.height);
    cairo_transform(cr, &matrix);
    drawArt(cr, document);
    cairo_restore(cr);

    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 0.5);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_stroke(cr);

    // A label wider than its picture is set smaller until it fits.
    cairo_set_font_size(cr, kSheetLabelSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, cell.label.c_str(), &extents);
    if (extents.x_advance > box.width) {
        cairo_set_font_size(cr, kSheetLabelSize * box.width / extents.x_advance);
        cairo_text_extents(cr, cell.label.c_str(), &extents);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, box.left + (box.width - extents.x_advance) / 2.0,
                  box.top + box.height + kSheetLabelSize + 3.0);
    cairo_show_text(cr, cell.label.c_str());
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// What both formats count: the rows, and which pictures a row holds.
class RowCounter {
public:
    RowCounter(size_t count, PageSize picture, const SheetLayout& layout)
        : count_(count),
          picture_(picture),
          layout_(layout),
          columns_(static_cast<size_t>(std::max(layout.columns, 1))),
          rows_(std::max<size_t>(1, (count + columns_ - 1) / columns_)) {}

    // Checks that `row` is the next row and as long as it must be; its first picture's index.
    Result<size_t> take(const std::vector<SheetCell>& row) {
        const size_t first = next_ * columns_;
        const size_t length = std::min(columns_, count_ > first ? count_ - first : 0);
        if (next_ >= rows_ || row.size() != length || length == 0)
            return fail("sheet: row " + std::to_string(next_ + 1) + " of " +
                        std::to_string(rows_) + " given " + std::to_string(row.size()) +
                        " pictures");
        ++next_;
        return first;
    }

protected:
    size_t count_;
    PageSize picture_;
    SheetLayout layout_;
    size_t columns_;
    size_t rows_;
    size_t next_ = 0;  // rows drawn
};

class PngSheet final : public SheetDrawing, RowCounter {
public:
    PngSheet(size_t count, PageSize picture, const SheetLayout& layout)
        : RowCounter(count, picture, layout), scale_(layout.dotsPerInch / 72.0) {
        const PageSize page = sheetPage(count, picture, layout);
        width_ = static_cast<int>(std::lround(static_cast<double>(page.width) * scale_));
        height_ = static_cast<int>(std::lround(static_cast<double>(page.height) * scale_));
        const SheetBox first = pictureBox(0, picture, layout);
        // Half the gap between rows, in pixels: at least one pixel row each side of a band's
        // edge lies where nothing is drawn.
        banded_ = first.top / 2.0 * scale_ >= 2.0;
    }

    Status start() {
        // The band of the first row shows whether the sheet can be made at all.
        if (const Status made = openBand(0); !made) return made;
        return {};
    }

    Status addRow(const std::vector<SheetCell>& row) override {
        const auto first = take(row);
        if (!first) return fail(first.error());
        const size_t rowIndex = next_ - 1;
        if (!band_) {
            if (const Status made = openBand(rowIndex); !made) return made;
        }
        for (size_t i = 0; i < row.size(); ++i)
            drawCell(context_.get(), row[i], pictureBox(first.value() + i, picture_, layout_));
        if (banded_ || next_ == rows_) closeBand();
        return {};
    }

    Result<std::string> finish() override {
        if (next_ != rows_)
            return fail("sheet: " + std::to_string(next_) + " of " + std::to_string(rows_) +
                        " rows drawn");
        return assemblePng(width_, height_, pieces_, {pngResolutionChunk(layout_.dotsPerInch)});
    }

private:
    // The first pixel row of the band that starts with row `row` (in the middle of the gap
    // above it), or the image's end.
    int bandTop(size_t row) const {
        if (row == 0) return 0;
        if (row >= rows_) return height_;
        const double gapMiddle = pictureBox(row * columns_, picture_, layout_).top -
                                 pictureBox(0, picture_, layout_).top / 2.0;
        return std::clamp(static_cast<int>(std::lround(gapMiddle * scale_)), 0, height_);
    }

    Status openBand(size_t row) {
        top_ = banded_ ? bandTop(row) : 0;
        bottom_ = banded_ ? bandTop(row + 1) : height_;
        band_ = Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_,
                                                   std::max(bottom_ - top_, 1)));
        if (cairo_surface_status(band_.get()) != CAIRO_STATUS_SUCCESS) {
            band_ = Surface();
            return fail("cannot make a " + std::to_string(width_) + "x" +
                        std::to_string(height_) + " image for the sheet");
        }
        context_ = Context(cairo_create(band_.get()));
        cairo_translate(context_.get(), 0.0, -static_cast<double>(top_));  // whole pixels
        cairo_scale(context_.get(), scale_, scale_);
        startSurface(context_.get());
        return {};
    }

    // Compresses the band's pixels and gives the band back, keeping its last pixel row for the
    // filter of the next band's first.
    void closeBand() {
        context_ = Context();
        cairo_surface_flush(band_.get());
        const auto* pixels =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(band_.get()));
        const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(band_.get())) / 4;
        const int rows = bottom_ - top_;
        if (rows > 0) {
            pieces_.push_back(encodePngPiece(pixels, width_, rows, stride,
                                             above_.empty() ? nullptr : above_.data(),
                                             bottom_ == height_));
            above_.assign(pixels + static_cast<size_t>(rows - 1) * stride,
                          pixels + static_cast<size_t>(rows - 1) * stride + width_);
        }
        band_ = Surface();
    }

    double scale_;
    int width_ = 0, height_ = 0;
    bool banded_ = true;
    Surface band_;
    Context context_;
    int top_ = 0, bottom_ = 0;  // the band's pixel rows
    std::vector<uint32_t> above_;
    std::vector<PngPiece> pieces_;
};

class PdfSheet final : public SheetDrawing, RowCounter {
public:
    PdfSheet(size_t count, PageSize picture, const SheetLayout& layout)
        : RowCounter(count, picture, layout), rowsPerPage_(sheetRowsPerPdfPage(picture, layout)) {}

    Status start() {
        const PageSize page = pageSize(0);
        surface_ = Surface(
            cairo_pdf_surface_create_for_stream(appendBytes, &bytes_, page.width, page.height));
        if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
            return fail("cannot make the sheet's PDF");
        cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "Stormlace");
        context_ = Context(cairo_create(surface_.get()));
        startSurface(context_.get());
        return {};
    }

    Status addRow(const std::vector<SheetCell>& row) override {
        const auto first = take(row);
        if (!first) return fail(first.error());
        const size_t rowIndex = next_ - 1;
        const size_t page = rowIndex / rowsPerPage_;
        if (rowIndex > 0 && rowIndex % rowsPerPage_ == 0) {
            cairo_show_page(context_.get());  // cairo writes the page out and forgets it
            const PageSize size = pageSize(page);
            cairo_pdf_surface_set_size(surface_.get(), size.width, size.height);
            startSurface(context_.get());
        }
        const double pageTop = pictureBox(page * rowsPerPage_ * columns_, picture_, layout_).top -
                               pictureBox(0, picture_, layout_).top;
        for (size_t i = 0; i < row.size(); ++i) {
            SheetBox box = pictureBox(first.value() + i, picture_, layout_);
            box.top -= pageTop;
            drawCell(context_.get(), row[i], box);
        }
        return {};
    }

    Result<std::string> finish() override {
        if (next_ != rows_)
            return fail("sheet: " + std::to_string(next_) + " of " + std::to_string(rows_) +
                        " rows drawn");
        cairo_show_page(context_.get());
        context_ = Context();
        cairo_surface_finish(surface_.get());
        if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
            return fail("cannot make the sheet's PDF");
        surface_ = Surface();
        return std::move(bytes_);
    }

private:
    // Page `page`'s size: the sheet's width, and the height of its rows.
    PageSize pageSize(size_t page) const {
        const size_t firstRow = page * rowsPerPage_;
        const size_t rows = std::min(rowsPerPage_, rows_ - std::min(rows_, firstRow));
        const size_t pictures = std::min(count_, (firstRow + rows) * columns_) -
                                std::min(count_, firstRow * columns_);
        PageSize size = sheetPage(std::max<size_t>(pictures, 1), picture_, layout_);
        size.width = sheetPage(count_, picture_, layout_).width;
        return size;
    }

    size_t rowsPerPage_;
    std::string bytes_;
    Surface surface_;
    Context context_;
};

template <class Sheet>
Result<std::unique_ptr<SheetDrawing>> startSheet(size_t count, PageSize picture,
                                                 const SheetLayout& layout) {
    auto sheet = std::make_unique<Sheet>(count, picture, layout);
    if (const Status started = sheet->start(); !started) return fail(started.error());
    return std::unique_ptr<SheetDrawing>(std::move(sheet));
}

}  // namespace

Result<std::unique_ptr<SheetDrawing>> startSheetPng(size_t count, PageSize picture,
                                                    const SheetLayout& layout) {
    return startSheet<PngSheet>(count, picture, layout);
}

Result<std::unique_ptr<SheetDrawing>> startSheetPdf(size_t count, PageSize picture,
                                                    const SheetLayout& layout) {
    return startSheet<PdfSheet>(count, picture, layout);
}

}  // namespace sl::host
