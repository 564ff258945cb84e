#include "render/pdf_writer.h"

#include <podofo/base/PdfArray.h>
#include <podofo/base/PdfDictionary.h>
#include <podofo/base/PdfError.h>
#include <podofo/base/PdfInputStream.h>
#include <podofo/base/PdfName.h>
#include <podofo/base/PdfObject.h>
#include <podofo/base/PdfOutputDevice.h>
#include <podofo/base/PdfRect.h>
#include <podofo/base/PdfRefCountedBuffer.h>
#include <podofo/base/PdfStream.h>
#include <podofo/base/PdfString.h>
#include <podofo/base/PdfVariant.h>
#include <podofo/base/PdfVecObjects.h>
#include <podofo/doc/PdfInfo.h>
#include <podofo/doc/PdfMemDocument.h>
#include <podofo/doc/PdfPage.h>
#include <zlib.h>

#include <new>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/parallel.h"
#include "render/pdf_content.h"
#include "formats/pdf_metadata.h"

namespace sl::host {

namespace {

using namespace PoDoFo;

// zlib's fastest level: on the heavy page it compresses about four times faster than the
// default level for files about 10 % larger.
constexpr int kDeflateLevel = Z_BEST_SPEED;

std::string deflated(std::string_view text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    const int status = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                                 reinterpret_cast<const Bytef*>(text.data()),
                                 static_cast<uLong>(text.size()), kDeflateLevel);
    if (status != Z_OK) throw std::bad_alloc();  // the only way compress2 fails with room enough
    out.resize(size);
    return out;
}

// A new indirect stream object holding `bytes` as they are, with `dictionary`'s entries.
PdfObject* addStream(PdfMemDocument& pdf, const PdfDictionary& dictionary, std::string_view bytes) {
    PdfObject* object = pdf.GetObjects().CreateObject(PdfVariant(dictionary));
    PdfMemoryInputStream input(bytes.data(), static_cast<pdf_long>(bytes.size()));
    object->GetStream()->SetRawData(&input, static_cast<pdf_long>(bytes.size()));
    return object;
}

PdfDictionary compressedStreamDictionary() {
    PdfDictionary dictionary;
    dictionary.AddKey(PdfName::KeyFilter, PdfName("FlateDecode"));
    return dictionary;
}

class PdfAssembler {
public:
    PdfAssembler(const Document& document, const RunRecord* run, bool clipToPage)
        : page_(0.0, 0.0, static_cast<double>(document.page().width),
                static_cast<double>(document.page().height)) {
        pdf_.SetPdfVersion(ePdfVersion_1_4);  // the first with transparency and XMP metadata
        PdfContent content = buildPdfContent(document);
        if (clipToPage) {
            if (content.pieces.empty()) content.pieces.emplace_back();
            content.pieces.front() = pageClip(document.page()) + content.pieces.front();
        }
        compress(content);
        addPage(content);
        addMetadata(run);
    }

    std::string bytes() {
        PdfRefCountedBuffer buffer;
        PdfOutputDevice device(&buffer);
        pdf_.Write(&device);
        return std::string(buffer.GetBuffer(), device.GetLength());
    }

private:
    // The page rectangle as the clipping path of everything after it (no q/Q: it holds for
    // the whole page).
    static std::string pageClip(const PageSize& page) {
        std::string clip = "0 0 ";
        appendPdfNumber(clip, page.width, 3);
        clip += ' ';
        appendPdfNumber(clip, page.height, 3);
        clip += " re W n\n";
        return clip;
    }

    // Every piece of the page and every group on its own, several at a time.
    void compress(const PdfContent& content) {
        const size_t pieces = content.pieces.size();
        compressed_.resize(pieces + content.groups.size());
        runInParallel(static_cast<int>(compressed_.size()), [&](int task) {
            const auto i = static_cast<size_t>(task);
            compressed_[i] = deflated(i < pieces ? content.pieces[i] : content.groups[i - pieces]);
        });
    }

    void addPage(const PdfContent& content) {
        PdfPage* page = pdf_.CreatePage(page_);
        PdfDictionary& entries = page->GetObject()->GetDictionary();
        PdfVariant box;
        page_.ToVariant(box);
        entries.AddKey("CropBox", box);
        entries.AddKey("TrimBox", box);

        // The graphics states and groups are shared by the page and every group, so each is
        // one indirect dictionary that all their resources name.
        PdfObject* states = nullptr;
        if (!content.opacities.empty()) {
            states = pdf_.GetObjects().CreateObject(PdfVariant(PdfDictionary()));
            for (size_t i = 0; i < content.opacities.size(); ++i) {
                PdfDictionary state;
                state.AddKey(PdfName::KeyType, PdfName("ExtGState"));
                const PdfVariant opacity(content.opacities[i] / static_cast<double>(kPdfOpaque));
                state.AddKey("ca", opacity);
                state.AddKey("CA", opacity);
                states->GetDictionary().AddKey(PdfName("GS" + std::to_string(i)), state);
            }
            page->GetResources()->GetDictionary().AddKey("ExtGState", states->Reference());
        }
        const size_t pieces = content.pieces.size();
        if (!content.groups.empty()) {
            PdfObject* groups = pdf_.GetObjects().CreateObject(PdfVariant(PdfDictionary()));
            PdfDictionary resources;
            if (states != nullptr) resources.AddKey("ExtGState", states->Reference());
            resources.AddKey("XObject", groups->Reference());
            PdfDictionary transparency;
            transparency.AddKey("S", PdfName("Transparency"));
            PdfDictionary form = compressedStreamDictionary();
            form.AddKey(PdfName::KeyType, PdfName("XObject"));
            form.AddKey(PdfName::KeySubtype, PdfName("Form"));
            form.AddKey("BBox", box);
            form.AddKey("Group", transparency);
            form.AddKey("Resources", resources);
            for (size_t i = 0; i < content.groups.size(); ++i) {
                const PdfObject* group = addStream(pdf_, form, compressed_[pieces + i]);
                groups->GetDictionary().AddKey(PdfName("Fm" + std::to_string(i)),
                                               group->Reference());
            }
            page->GetResources()->GetDictionary().AddKey("XObject", groups->Reference());
        }
        PdfArray contents;
        for (size_t i = 0; i < pieces; ++i) {
            contents.push_back(
                addStream(pdf_, compressedStreamDictionary(), compressed_[i])->Reference());
        }
        entries.AddKey(PdfName::KeyContents, contents);
    }

    // Dates would make every export differ; the tool's name is all the Info dictionary holds.
    void addMetadata(const RunRecord* run) {
        PdfInfo* info = pdf_.GetInfo();
        info->SetCreator(PdfString("Stormlace"));
        info->SetProducer(PdfString("Stormlace"));
        info->GetObject()->GetDictionary().RemoveKey("CreationDate");

        // Uncompressed, as XMP is meant to be, so tools that do not parse PDF still find it.
        PdfDictionary metadata;
        metadata.AddKey(PdfName::KeyType, PdfName("Metadata"));
        metadata.AddKey(PdfName::KeySubtype, PdfName("XML"));
        const PdfObject* packet = addStream(pdf_, metadata, formatXmpPacket(run));
        pdf_.GetCatalog()->GetDictionary().AddKey("Metadata", packet->Reference());
    }

    PdfMemDocument pdf_;
    const PdfRect page_;
    std::vector<std::string> compressed_;  // the page's pieces, then the groups
};

}  // namespace

Result<std::string> formatPdf(const Document& document, const RunRecord* run, bool clipToPage) {
    // PoDoFo reports through exceptions; it would also print its own messages to stderr.
    PdfError::EnableLogging(false);
    PdfError::EnableDebug(false);
    try {
        return PdfAssembler(document, run, clipToPage).bytes();
    } catch (const PdfError& error) {
        return fail(std::string("cannot make the PDF: ") + error.what());
    } catch (const std::bad_alloc&) {
        return fail("cannot make the PDF: out of memory");
    }
}

Status writePdfFile(const std::string& path, const Document& document, const RunRecord* run) {
    auto bytes = formatPdf(document, run);
    if (!bytes) return fail(path + ": " + bytes.error());
    return writeFileAtomically(path, bytes.value());
}

}  // namespace sl::host
