// A document's content as plain values: what the file formats read and write. Reading a file
// fills a DocumentData completely (and checks it) before anything touches a Document, so a
// bad file leaves the document as it was.
#pragma once

#include <vector>

#include "core/document.h"
#include "platform/result.h"

namespace sl::host {

struct ArtData {
    ArtNode node;
    std::vector<ArtData> children;  // groups and compound paths; bottom to top
};

struct DocumentData {
    PageSize page;
    std::vector<Swatch> swatches = defaultSwatches();  // every position, "[None]" first
    SLPathStyle style = defaultPathStyle();            // the current paint style
    std::vector<ArtData> art;                          // bottom to top
};

// Page, swatches, current style and the art tree of `document`.
DocumentData captureDocument(const Document& document);

// Replaces what `document` holds: its art is removed first (which also ends its undo
// history, as any change outside a filter operation does), then page, swatches, current
// style and the art are set. Fails only when the document refuses a value (a page size that
// is not positive, an object type it cannot hold).
Status loadDocument(const DocumentData& data, Document& document);

// Adds `art` on top of the document's art, bottom to top (File > Place). Inside an open
// operation the objects are journaled like the plug-in's, so one undo step takes them away.
Status addArtData(const std::vector<ArtData>& art, Document& document);

// Objects in the tree, children included.
size_t countArt(const std::vector<ArtData>& art);

}  // namespace sl::host
