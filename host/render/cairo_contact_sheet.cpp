// The contact sheet drawn with cairo: pictures clipped to their boxes, labels in cairo's own
// text, to an image (PNG) or a PDF surface.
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

// The sheet in a context whose user space is the sheet's points, y down.
void drawSheet(cairo_t* cr, const std::vector<SheetCell>& cells, const SheetLayout& layout) {
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kSheetLabelSize);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Document& document = *cells[i].document;
        const SheetBox box = pictureBox(cells, layout, i);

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
        cairo_text_extents(cr, cells[i].label.c_str(), &extents);
        if (extents.x_advance > box.width) {
            cairo_set_font_size(cr, kSheetLabelSize * box.width / extents.x_advance);
            cairo_text_extents(cr, cells[i].label.c_str(), &extents);
        }
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_move_to(cr, box.left + (box.width - extents.x_advance) / 2.0,
                      box.top + box.height + kSheetLabelSize + 3.0);
        cairo_show_text(cr, cells[i].label.c_str());
    }
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Result<std::string> renderSheetPng(const std::vector<SheetCell>& cells, const SheetLayout& layout) {
    const PageSize page = sheetPage(cells, layout);
    const double scale = layout.dotsPerInch / 72.0;
    const int width = static_cast<int>(std::lround(static_cast<double>(page.width) * scale));
    const int height = static_cast<int>(std::lround(static_cast<double>(page.height) * scale));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return fail("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                    " image for the sheet");
    {
        Context cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), scale, scale);
        drawSheet(cr.get(), cells, layout);
    }
    cairo_surface_flush(surface.get());
    const auto* pixels =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()));
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface.get())) / 4;
    return encodePng(pixels, width, height, stride, {pngResolutionChunk(layout.dotsPerInch)});
}

Result<std::string> renderSheetPdf(const std::vector<SheetCell>& cells, const SheetLayout& layout) {
    const PageSize page = sheetPage(cells, layout);
    std::string bytes;
    Surface surface(
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes, page.width, page.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return fail("cannot make the sheet's PDF");
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Stormlace");
    {
        Context cr(cairo_create(surface.get()));
        drawSheet(cr.get(), cells, layout);
        cairo_show_page(cr.get());
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return fail("cannot make the sheet's PDF");
    return bytes;
}

}  // namespace sl::host
