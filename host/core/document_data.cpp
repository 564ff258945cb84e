/*
 * Copies a document's page, swatches, current style and art tree into plain values, and builds a
 * document from such values. Capture and load both recurse through the art, siblings in order, so
 * stacking order survives a round trip. Loading stops at the first refusal and does not roll back
 * what it has already changed.
 */
#include "core/document_data.h"

#include <string>

namespace sl::host {

namespace {

// Appends `first` and its later siblings to `out`, each with its subtree filled in before it is
// moved there; a null `first` adds nothing, which ends the recursion.
void captureChildren(const Document& document, SLArtHandle first, std::vector<ArtData>& out) {
    for (SLArtHandle art = first; art != nullptr; art = document.sibling(art)) {
        const ArtNode* node = document.find(art);
        if (node == nullptr) continue;
        ArtData data;
        data.node = *node;
        captureChildren(document, document.firstChild(art), data.children);
        out.push_back(std::move(data));
    }
}

Status addAll(Document& document, const std::vector<ArtData>& art, SLArtHandle parent,
              const std::string& path) {
    for (size_t i = 0; i < art.size(); ++i) {
        // Names the object in error messages: the first child of the third top-level object is
        // "art[2].children[0]".
        const std::string here = path + "[" + std::to_string(i) + "]";
        // The parent goes in before its children because they need its handle.
        const SLArtHandle handle = document.addArt(art[i].node, parent);
        if (handle == nullptr) return fail(here + ": the document cannot hold this object");
        if (!art[i].children.empty())
            SL_PROPAGATE(addAll(document, art[i].children, handle, here + ".children"));
    }
    return {};
}

}  // namespace

DocumentData captureDocument(const Document& document) {
    DocumentData data;
    data.page = document.page();
    data.swatches = document.swatches();
    data.style = document.currentStyle();
    const std::vector<SLArtHandle> top = document.topLevel();
    // The first handle is enough, since the sibling walk reaches the rest.
    if (!top.empty()) captureChildren(document, top.front(), data.art);
    return data;
}

Status loadDocument(const DocumentData& data, Document& document) {
    for (SLArtHandle art : document.topLevel()) (void)document.disposeArt(art);
    if (document.setPage(data.page.width, data.page.height) != SL_ERR_NONE) {
        return fail("page: width and height must be finite and greater than 0");
    }
    document.setSwatches(data.swatches);
    document.setCurrentStyle(data.style);
    return addArtData(data.art, document);
}

Status addArtData(const std::vector<ArtData>& art, Document& document) {
    return addAll(document, art, nullptr, "art");
}

size_t countArt(const std::vector<ArtData>& art) {
    // A group of two paths counts 1 + 2 = 3.
    size_t count = art.size();
    for (const ArtData& item : art) count += countArt(item.children);
    return count;
}

}  // namespace sl::host
