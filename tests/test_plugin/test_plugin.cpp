// A small plug-in for the loader's tests. It follows the message protocol like a real
// plug-in (globals block from Startup to Shutdown, a filter with a parameter handle, a
// selection handle kept from Get Parameters to Go) and, for caller "Test", makes one call to
// the host's suites per selector, often a wrong one, and answers what the host answered.
// Selectors whose call the host should refuse answer the host's error code; a refused call
// the host accepted answers kAccepted instead.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "sl_sdk.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

// These codes are the plug-in's own answers, kept apart from the host's errors so that a test can
// tell from the returned value alone which side objected.
constexpr SLErr kAccepted = SL_FOURCC('A', 'C', 'C', '!');  // the host took a wrong call
constexpr SLErr kNoSuite = SL_FOURCC('N', 'S', 'U', '!');   // a suite the test needs is absent
constexpr SLErr kWrong = SL_FOURCC('W', 'R', 'N', 'G');     // a correct call gave a wrong answer
constexpr int32_t kGlobalsMagic = SL_FOURCC('T', 'G', 'L', 'B');
constexpr int32_t kParamsMagic = SL_FOURCC('T', 'P', 'R', 'M');

// Lives in a block that the host allocates, not in the plug-in's static memory, so that its
// contents outlast an unload. The fault tests write at offsets counted from sizeof(Globals), so
// they follow along when a field is added.
struct Globals {
    int32_t magic;
    int32_t messages;  // messages handled since Startup
    SLFilterHandle filter;
    SLMemHandle selection;  // held from Get Parameters to Go
};

// Null before Startup and after Shutdown. Unload hands the pointer to the host and Reload takes it
// back, because a freshly loaded module starts with null here.
Globals* gGlobals = nullptr;

// One suite held for the scope of a call.
template <typename T>
class Held {
public:
    // A null suite pointer marks failure, whatever the error code says; `p` starts as null so that
    // a host which leaves it untouched counts as having given nothing.
    Held(SLBasicSuite* basic, const char* name, int32_t version)
        : basic_(basic), name_(name), version_(version) {
        const void* p = nullptr;
        error_ = basic_->AcquireSuite(name, version, &p);
        suite_ = static_cast<const T*>(p);
    }
    ~Held() {
        // Releases just what was acquired. The name and version must be the same pair as at the
        // acquire, which is why both are kept.
        if (suite_ != nullptr) basic_->ReleaseSuite(name_, version_);
    }
    // A copy would release the suite a second time and upset the host's count.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    const T* operator->() const { return suite_; }
    explicit operator bool() const { return suite_ != nullptr; }
    SLErr error() const { return error_; }

private:
    SLBasicSuite* basic_;
    const char* name_;
    int32_t version_;
    const T* suite_ = nullptr;
    SLErr error_ = 0;
};

// Declares the holder and leaves the enclosing function when the suite is missing, so it needs a
// variable called `basic` in scope and an SLErr return type. It expands to two statements and
// therefore cannot be the body of an if without braces. The suite goes back at the end of the
// scope, on early returns as well.
#define HOLD(var, T, NAME, VERSION)    \
    Held<T> var(basic, NAME, VERSION); \
    if (!var) return var.error() != 0 ? var.error() : kNoSuite

// Answers `expectedFailure`-style: a call that should be refused.
SLErr refused(SLErr answer) { return answer != 0 ? answer : kAccepted; }

// The art suite is held just for this call. The path made here stays in the document until the
// caller disposes of it.
SLErr newPath(SLBasicSuite* basic, SLArtHandle* art) {
    HOLD(arts, SLArtSuiteV9, SL_ART_SUITE, SL_ART_SUITE_VERSION);
    return arts->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, art);
}

SLErr disposeArt(SLBasicSuite* basic, SLArtHandle art) {
    HOLD(arts, SLArtSuiteV9, SL_ART_SUITE, SL_ART_SUITE_VERSION);
    return arts->DisposeArt(art);
}

// The checking host's test faults: writes a few dozen bytes past and before the globals, into
// a freed block, through a pointer that a resize made stale; a crash; a run that never ends.
SLErr commitFault(SLBasicSuite* basic, const char* fault, unsigned char* globals) {
    // The names are compared one after the other; an unknown one falls through to the final return
    // and answers 0, like a fault that the host let pass. Both suites are acquired first,
    // whichever fault is asked for.
    const std::string_view kind(fault);
    HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
    HOLD(memory, SLMdMemorySuiteV1, SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
    if (kind == "overrun-40") {
        std::memset(globals + sizeof(Globals) + 36, 0x55, 4);  // bytes 37 to 40 past the end
    } else if (kind == "underrun-17") {
        // The 17th byte before the block: one further than a guard of 16 bytes would reach.
        globals[-17] = 0x55;
    } else if (kind == "write-after-free") {
        void* scratch = nullptr;
        SLErr err = blocks->AllocateBlock(32, "scratch", &scratch);
        if (err != 0) return err;
        blocks->FreeBlock(scratch);
        // The pointer is kept past FreeBlock on purpose, since this write into the freed block is
        // the fault under test.
        std::memset(scratch, 0x55, 4);
    } else if (kind == "stale-handle") {
        SLMemHandle handle = nullptr;
        SLErr err = memory->NewHandle(16, &handle);
        if (err != 0) return err;
        // The raw address is read from the master pointer before the resize. The handle stays
        // valid afterwards, but this copy of the address does not follow a block that moves.
        auto* stale = static_cast<unsigned char*>(*handle);
        err = memory->SetHandleSize(handle, 16);  // a resize that changes nothing but the place
        if (err == 0) std::memset(stale, 0x55, 4);
        memory->DisposeHandle(handle);
        return err;
    } else if (kind == "crash") {
        // A page that may not be touched (address 0 is not reliably unmapped everywhere).
#if defined(_WIN32)
        void* page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
#else
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
#endif
        *static_cast<volatile int*>(page) = 1;
    } else if (kind == "hang") {
        // Reading a volatile on each pass is a side effect, so the compiler may not assume that
        // the loop ends and drop it.
        for (volatile bool forever = true; forever;) {
        }
    }
    return 0;
}

// ---- the protocol --------------------------------------------------------------------------

SLErr startup(SLMessageData* d) {
    SLBasicSuite* basic = d->basic;
    HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
    void* block = nullptr;
    // The globals must exist before the filter is added, because AddFilter writes its handle
    // straight into them.
    SLErr err = blocks->AllocateBlock(sizeof(Globals), "test globals", &block);
    if (err != 0) return err;
    if (block == nullptr) return kWrong;
    gGlobals = static_cast<Globals*>(block);
    gGlobals->magic = kGlobalsMagic;
    // For the tool's test of its checking host: four bytes past the globals, which only a
    // checking host can take (its guard bytes) and report.
    if (std::getenv("STORMLACE_TEST_OVERRUN") != nullptr)
        std::memset(static_cast<unsigned char*>(block) + sizeof(Globals), 0x55, 4);
    // The faults the checking host must catch, one per run: STORMLACE_TEST_FAULT names it.
    if (const char* fault = std::getenv("STORMLACE_TEST_FAULT")) {
        // Runs after the globals are in place, as several faults are measured from their address.
        err = commitFault(basic, fault, static_cast<unsigned char*>(block));
        if (err != 0) return err;
    }

    HOLD(filters, SLFilterSuiteV2, SL_FILTER_SUITE, SL_FILTER_SUITE_VERSION);
    // Pascal strings: the first byte is the length, in octal. \017 is 15, the characters of "Test
    // <Category>", and \016 is 14, those of "Test Filter...". A changed text needs a new length
    // byte.
    static const unsigned char category[] = "\017Test <Category>";
    static const unsigned char title[] = "\016Test Filter...";
    SLFilterMenuData menu{category, title};
    return filters->AddFilter(d->self, "Test Filter", &menu, 0, &gGlobals->filter);
}

SLErr shutdown(SLMessageData* d) {
    SLBasicSuite* basic = d->basic;
    HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
    // Both pointers to the block are cleared after the free, the plug-in's and the one in the
    // message, so that neither side can reach the freed globals through them.
    SLErr err = blocks->FreeBlock(gGlobals);
    gGlobals = nullptr;
    d->globals = nullptr;
    return err;
}

SLErr getParameters(SLFilterMessage* m) {
    SLBasicSuite* basic = m->d.basic;
    HOLD(memory, SLMdMemorySuiteV1, SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
    // The record is made on the first call and reused on later ones. It holds two words, eight
    // bytes: the magic and a count of calls. The handle is left in the message for the host to
    // keep.
    if (m->parameters == nullptr) {
        SLErr err = memory->NewHandle(2 * sizeof(int32_t), &m->parameters);
        if (err != 0) return err;
        static_cast<int32_t*>(*m->parameters)[0] = kParamsMagic;
    }
    auto* words = static_cast<int32_t*>(*m->parameters);
    // A record passed in by the host must be one made here; the first word tells whether its bytes
    // came back unchanged.
    if (words[0] != kParamsMagic) return kWrong;
    ++words[1];  // Get Parameters seen with this record
    // A selection handle still held from an earlier call is kept. Allocating again would lose the
    // old one when Get Parameters comes twice before a Go.
    if (gGlobals != nullptr && gGlobals->selection == nullptr) {
        SLErr err = memory->NewHandle(sizeof(SLArtHandle), &gGlobals->selection);
        if (err != 0) return err;
    }
    return 0;
}

SLErr go(SLFilterMessage* m) {
    SLBasicSuite* basic = m->d.basic;
    HOLD(memory, SLMdMemorySuiteV1, SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
    if (gGlobals != nullptr && gGlobals->selection != nullptr) {
        // The handle crosses from one message to another, so it is given back here and set to
        // null; the next Get Parameters then makes a new one.
        memory->DisposeHandle(gGlobals->selection);
        gGlobals->selection = nullptr;
    }
    // Draw one two-point path: the operation's change to the document.
    HOLD(paths, SLPathSuiteV4, SL_PATH_SUITE, SL_PATH_SUITE_VERSION);
    SLArtHandle art = nullptr;
    SLErr err = newPath(basic, &art);
    if (err != 0) return err;
    // In each segment the anchor and both control points coincide, so the path is a straight line
    // from (10,10) to (90,50).
    SLPathSegment segments[2] = {{{10, 10}, {10, 10}, {10, 10}, 1},
                                 {{90, 50}, {90, 50}, {90, 50}, 1}};
    return paths->SetPathSegments(art, 0, 2, segments);
}

// ---- wrong calls, one per selector ---------------------------------------------------------

SLErr misuse(SLMessageData* d, const char* selector) {
    SLBasicSuite* basic = d->basic;
    auto is = [&](const char* s) { return basic->IsEqual(selector, s) != 0; };

    if (is("stale art")) {
        SLArtHandle art = nullptr;
        SLErr err = newPath(basic, &art);
        if (err != 0) return err;
        if ((err = disposeArt(basic, art)) != 0) return err;
        HOLD(arts, SLArtSuiteV9, SL_ART_SUITE, SL_ART_SUITE_VERSION);
        int32_t type = 0;
        // The handle was valid a moment ago, so the host must notice that its art is gone and not
        // just that the value looks odd.
        return refused(arts->GetArtType(art, &type));
    }
    if (is("dispose twice")) {
        SLArtHandle art = nullptr;
        SLErr err = newPath(basic, &art);
        if (err != 0) return err;
        if ((err = disposeArt(basic, art)) != 0) return err;
        return refused(disposeArt(basic, art));
    }
    if (is("null art")) {
        HOLD(arts, SLArtSuiteV9, SL_ART_SUITE, SL_ART_SUITE_VERSION);
        SLRealRect bounds{};
        return refused(arts->GetArtBounds(nullptr, &bounds));
    }
    if (is("foreign art")) {
        HOLD(arts, SLArtSuiteV9, SL_ART_SUITE, SL_ART_SUITE_VERSION);
        int32_t local = 0;
        int32_t type = 0;
        // The address of a local variable stands in for a handle: it is readable memory, but the
        // host did not hand it out.
        return refused(arts->GetArtType(reinterpret_cast<SLArtHandle>(&local), &type));
    }
    if (is("null result pointer")) {
        SLArtHandle art = nullptr;
        SLErr err = newPath(basic, &art);
        if (err != 0) return err;
        // The answer is stored before the cleanup, so that disposing of the path cannot replace
        // it.
        SLErr answer;
        {
            HOLD(arts, SLArtSuiteV9, SL_ART_SUITE, SL_ART_SUITE_VERSION);
            answer = arts->GetArtType(art, nullptr);
        }
        disposeArt(basic, art);
        return refused(answer);
    }
    if (is("wrong suite version") || is("unknown suite") || is("null suite name")) {
        const char* name = is("unknown suite")     ? "AI Weather Suite"
                           : is("null suite name") ? nullptr
                                                   : SL_ART_SUITE;
        // For the version case the name is right and the version one too low. The other two cases
        // ask for version 1, so that it is the name that decides.
        int32_t version = is("wrong suite version") ? SL_ART_SUITE_VERSION - 1 : 1;
        const void* suite = &kAccepted;  // must come back null
        SLErr err = basic->AcquireSuite(name, version, &suite);
        // The pointer was set to a non-null address beforehand; a host that reports an error but
        // leaves the result untouched is caught here.
        if (suite != nullptr) return kAccepted;
        return refused(err);
    }
    if (is("release unacquired")) {
        // Nothing in this case has acquired the path suite, so the host has to compare releases
        // with its own count of acquires.
        return refused(basic->ReleaseSuite(SL_PATH_SUITE, SL_PATH_SUITE_VERSION));
    }
    if (is("compare null")) {
        // null equals nothing, not even null; equal texts at different addresses are equal
        char copy[] = "AI Go";
        // `copy` has its own address, so a host that compares pointers fails here. The last pair
        // differs by one trailing space, which must count as a difference.
        if (basic->IsEqual(nullptr, nullptr) || basic->IsEqual("AI Go", nullptr) ||
            !basic->IsEqual(copy, "AI Go") || basic->IsEqual("AI Go", "AI Go "))
            return kWrong;
        return 0;
    }
    if (is("segment out of range") || is("negative segment count") || is("nan segment")) {
        SLArtHandle art = nullptr;
        SLErr err = newPath(basic, &art);
        if (err != 0) return err;
        SLErr answer;
        {
            HOLD(paths, SLPathSuiteV4, SL_PATH_SUITE, SL_PATH_SUITE_VERSION);
            // Two segments make 0 and 1 the valid indices, so the read at 5 below lies clearly
            // outside.
            if ((err = paths->SetPathSegmentCount(art, 2)) != 0) return err;
            SLPathSegment seg[1]{};
            if (is("segment out of range")) {
                answer = paths->GetPathSegments(art, 5, 1, seg);
            } else if (is("negative segment count")) {
                answer = paths->SetPathSegmentCount(art, -1);
            } else {
                float nan = std::numeric_limits<float>::quiet_NaN();
                seg[0].p = {nan, 0};
                // The control points get the same NaN, so that the whole segment is bad and not
                // just its anchor.
                seg[0].in = seg[0].out = seg[0].p;
                answer = paths->SetPathSegments(art, 0, 1, seg);
            }
        }
        disposeArt(basic, art);
        return refused(answer);
    }
    if (is("nan transform")) {
        SLArtHandle art = nullptr;
        SLErr err = newPath(basic, &art);
        if (err != 0) return err;
        SLErr answer;
        {
            HOLD(transform, SLTransformArtSuiteV1, SL_TRANSFORM_ART_SUITE,
                 SL_TRANSFORM_ART_SUITE_VERSION);
            float nan = std::numeric_limits<float>::quiet_NaN();
            // An identity matrix apart from the fifth member, so the NaN is the one thing the host
            // can object to.
            SLMatrix m{1, 0, 0, 1, nan, 0};
            answer = transform->TransformArt(art, &m, 1.0f, SL_TRANSFORM_OBJECTS);
        }
        disposeArt(basic, art);
        return refused(answer);
    }
    if (is("polygon of two sides")) {
        HOLD(shapes, SLShapeConstructionSuiteV4, SL_SHAPE_CONSTRUCTION_SUITE,
             SL_SHAPE_CONSTRUCTION_SUITE_VERSION);
        SLArtHandle art = reinterpret_cast<SLArtHandle>(&gGlobals);  // must come back null
        SLErr err = shapes->NewRegularPolygon(2, 100, 100, 50, 0, &art);
        if (art != nullptr) return kAccepted;
        return refused(err);
    }
    if (is("swatch out of range")) {
        HOLD(swatches, SLSwatchListSuiteV4, SL_SWATCH_LIST_SUITE, SL_SWATCH_LIST_SUITE_VERSION);
        // Valid indices run from 0 to count - 1, so count and -1 are the nearest wrong ones on
        // either side. This holds for an empty list too, where count is 0.
        int32_t count = swatches->CountSwatches(nullptr);
        if (swatches->GetNthSwatch(nullptr, count) != nullptr) return kAccepted;
        if (swatches->GetNthSwatch(nullptr, -1) != nullptr) return kAccepted;
        // GetNthSwatch has no error code to pass on, so the plug-in supplies one itself and the
        // test can expect a refusal as in the other cases.
        return SL_ERR_OUT_OF_RANGE;  // both answered "no swatch"
    }
    if (is("foreign view")) {
        HOLD(views, SLDocumentViewSuiteV7, SL_DOCUMENT_VIEW_SUITE, SL_DOCUMENT_VIEW_SUITE_VERSION);
        SLRealPoint centre{};
        return refused(
            views->GetDocumentViewCenter(reinterpret_cast<SLDocumentView>(&centre), &centre));
    }
    // Writes outside what the host gave: the checking host's guard bytes take them and the
    // ledger reports them (when the block goes back, or at the end of the message).
    if (is("write past a block") || is("write before a block")) {
        HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
        void* block = nullptr;
        SLErr err = blocks->AllocateBlock(16, "overrun", &block);
        if (err != 0) return err;
        auto* bytes = static_cast<unsigned char*>(block);
        if (is("write past a block"))
            std::memset(bytes + 16, 0x55, 3);
        else
            bytes[-1] = 0x55;
        // The answer of FreeBlock is passed on as it is, without refused(), because the free is a
        // correct call; the write before it was the wrong one.
        return blocks->FreeBlock(block);
    }
    if (is("write past a handle's master pointer")) {
        HOLD(memory, SLMdMemorySuiteV1, SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
        SLMemHandle handle = nullptr;
        SLErr err = memory->NewHandle(8, &handle);
        if (err != 0) return err;
        // Four bytes after the master pointer, whatever the size of a pointer.
        std::memset(reinterpret_cast<unsigned char*>(handle) + sizeof(void*), 0x55, 4);
        return memory->DisposeHandle(handle);
    }
    if (is("write past the parameter record")) {
        HOLD(filters, SLFilterSuiteV2, SL_FILTER_SUITE, SL_FILTER_SUITE_VERSION);
        HOLD(memory, SLMdMemorySuiteV1, SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
        SLMemHandle record = nullptr;
        // Needs Startup to have run, since the filter handle comes from the globals.
        SLErr err = filters->GetFilterParameters(gGlobals->filter, &record);
        if (err == 0 && record == nullptr) {
            // No Get Parameters yet: the record is made as Get Parameters would make it.
            if ((err = memory->NewHandle(2 * sizeof(int32_t), &record)) != 0) return err;
            static_cast<int32_t*>(*record)[0] = kParamsMagic;
            err = filters->SetFilterParameters(gGlobals->filter, record);
        }
        if (err != 0) return err;
        size_t size = 0;
        // The size is asked from the host instead of assumed. A record made above has 8 bytes, so
        // the write then hits offsets 8 and 9.
        if ((err = memory->GetHandleSize(record, &size)) != 0) return err;
        std::memset(static_cast<unsigned char*>(*record) + size, 0x55, 2);
        return 0;  // the record stays with the host
    }
    if (is("free block twice")) {
        HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
        void* block = nullptr;
        SLErr err = blocks->AllocateBlock(32, "twice", &block);
        if (err != 0) return err;
        if ((err = blocks->FreeBlock(block)) != 0) return err;
        // The first free must succeed, or its error is returned above; just the second one is
        // judged as a refusal.
        return refused(blocks->FreeBlock(block));
    }
    if (is("free foreign block")) {
        HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
        int32_t local[4] = {};
        // An array on the stack has a plausible address but was not allocated by the host.
        return refused(blocks->FreeBlock(local));
    }
    if (is("dispose handle twice")) {
        HOLD(memory, SLMdMemorySuiteV1, SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
        SLMemHandle h = nullptr;
        SLErr err = memory->NewHandle(16, &h);
        if (err != 0) return err;
        if ((err = memory->DisposeHandle(h)) != 0) return err;
        return refused(memory->DisposeHandle(h));
    }
    if (is("foreign plug-in")) {
        HOLD(access, SLAccessSuiteV3, SL_ACCESS_SUITE, SL_ACCESS_SUITE_VERSION);
        const char* name = "not touched";
        // The file name is preset to a text so that a host which refuses the reference but leaves
        // the result alone answers kAccepted.
        SLErr err = access->GetPluginFileName(reinterpret_cast<SLPluginRef>(&name), &name);
        if (name != nullptr) return kAccepted;
        return refused(err);
    }
    if (is("filter of a forged plug-in") || is("filter of no plug-in")) {
        HOLD(filters, SLFilterSuiteV2, SL_FILTER_SUITE, SL_FILTER_SUITE_VERSION);
        // The length bytes are octal 6 and 11, that is 6 and 9 characters. An octal escape ends
        // after three digits, while a hexadecimal one would swallow the F of "Forged".
        static const unsigned char category[] = "\006Forged";
        static const unsigned char title[] = "\011Forged...";
        const SLFilterMenuData menu{category, title};
        int32_t local = 0;
        // Both cases share the call and differ in the reference: null, or the address of a local
        // variable.
        const SLPluginRef plugin =
            is("filter of no plug-in") ? nullptr : reinterpret_cast<SLPluginRef>(&local);
        SLFilterHandle filter = reinterpret_cast<SLFilterHandle>(&local);  // must come back null
        const SLErr err = filters->AddFilter(plugin, "Forged Filter", &menu, 0, &filter);
        if (filter != nullptr) return kAccepted;
        return refused(err);
    }
    if (is("foreign dialog")) {
        HOLD(dialogs, SLADMDialogSuiteV3, SL_ADM_DIALOG_SUITE, SL_ADM_DIALOG_SUITE_VERSION);
        int32_t local = 0;
        return refused(dialogs->SetUserData(reinterpret_cast<SLDialogRef>(&local), nullptr));
    }
    if (is("foreign item")) {
        HOLD(items, SLADMItemSuiteV4, SL_ADM_ITEM_SUITE, SL_ADM_ITEM_SUITE_VERSION);
        int32_t local = 0;
        return refused(items->SetText(reinterpret_cast<SLItemRef>(&local), "text"));
    }
    if (is("strings of a foreign plug-in")) {
        HOLD(adm, SLADMBasicSuiteV2, SL_ADM_BASIC_SUITE, SL_ADM_BASIC_SUITE_VERSION);
        char buffer[16] = "untouched";
        int32_t local = 0;
        SLErr err = adm->GetIndexString(reinterpret_cast<SLPluginRef>(&local), 16000, 1, buffer, 8);
        return refused(err);
    }
    if (is("short string buffer")) {
        // 4 characters and the zero fit; the bytes after them must stay as they were.
        HOLD(adm, SLADMBasicSuiteV2, SL_ADM_BASIC_SUITE, SL_ADM_BASIC_SUITE_VERSION);
        char buffer[8];
        std::memset(buffer, 0x7F, sizeof buffer);
        // The length passed is 4 and does not count the closing zero, so the host may write bytes
        // 0 to 4. The check compares those five and then finds the 0x7F filling still in bytes 5
        // and 7.
        SLErr err = adm->GetIndexString(d->self, 16050, 0, buffer, 4);
        if (std::memcmp(buffer, "  le", 5) != 0 || buffer[5] != 0x7F || buffer[7] != 0x7F)
            return kWrong;
        return err;
    }
    // ---- correct calls whose answers the tests compare ----
    if (is("check record")) {
        return d->checkWord == SL_CHECK_WORD && d->self != nullptr && d->basic != nullptr ? 0
                                                                                          : kWrong;
    }
    if (is("own file name")) {
        HOLD(access, SLAccessSuiteV3, SL_ACCESS_SUITE, SL_ACCESS_SUITE_VERSION);
        const char* name = nullptr;
        SLBool loaded = 0;
        SLErr err = access->GetPluginFileName(d->self, &name);
        if (err == 0) err = access->IsPluginLoaded(d->self, &loaded);
        if (err != 0) return err;
        // TEST_PLUGIN_FILE_NAME comes from the build and must match the name the host reports
        // exactly, case included.
        if (name == nullptr || std::strcmp(name, TEST_PLUGIN_FILE_NAME) != 0 || !loaded)
            return kWrong;
        return 0;
    }
    // ---- deliberate imbalances the ledger must catch ----
    if (is("leak suite")) {
        const void* suite = nullptr;
        // Calls AcquireSuite directly because a Held would release the suite again and leave
        // nothing for the ledger to find.
        return basic->AcquireSuite(SL_ART_SUITE, SL_ART_SUITE_VERSION, &suite);
    }
    if (is("leak block")) {
        HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
        void* block = nullptr;
        // The block's address is dropped on purpose. The blocks suite itself is released by its
        // holder, so the block is the one thing left over.
        return blocks->AllocateBlock(8, "leaked", &block);
    }
    if (is("leak handle")) {
        HOLD(memory, SLMdMemorySuiteV1, SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
        SLMemHandle h = nullptr;
        return memory->NewHandle(8, &h);
    }
    if (is("allocate")) {  // one block, freed again: fails only when the host fails it
        HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
        // Starts as a non-null address: when the host fails the allocation it must also set the
        // result to null, otherwise the answer is kWrong instead of the host's error.
        void* block = reinterpret_cast<void*>(&gGlobals);
        SLErr err = blocks->AllocateBlock(8, "probe", &block);
        if (err != 0) return block == nullptr ? err : kWrong;
        return blocks->FreeBlock(block);
    }
    if (is("balanced")) {  // the usual traffic of a message, all of it undone again
        HOLD(blocks, SLBlocksSuiteV2, SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
        HOLD(memory, SLMdMemorySuiteV1, SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
        void* block = nullptr;
        SLMemHandle h = nullptr;
        SLErr err = blocks->AllocateBlock(64, "scratch", &block);
        if (err == 0) err = blocks->FreeBlock(block);
        if (err == 0) err = memory->NewHandle(64, &h);
        // The resize goes through the handle, which stays the same, so the dispose below needs no
        // new value.
        if (err == 0) err = memory->SetHandleSize(h, 128);
        if (err == 0) err = memory->DisposeHandle(h);
        return err;
    }
    return 0;
}

SLErr dispatch(const char* caller, const char* selector, void* message) {
    // SLFilterMessage begins with the common message data, so the same pointer can be read as
    // SLMessageData here and as the filter message further down.
    auto* d = static_cast<SLMessageData*>(message);
    SLBasicSuite* basic = d->basic;
    // Counted before the message is handled. Startup is not included, as there are no globals yet,
    // while the "messages" query counts itself.
    if (gGlobals != nullptr) ++gGlobals->messages;
    if (basic->IsEqual(caller, SL_CALLER_ACCESS)) {
        if (basic->IsEqual(selector, SL_SELECTOR_UNLOAD)) {
            // The static pointer is lost with the module, so the host carries it in the message
            // until Reload.
            d->globals = gGlobals;
        } else if (basic->IsEqual(selector, SL_SELECTOR_RELOAD)) {
            gGlobals = static_cast<Globals*>(d->globals);
            // Null is accepted, for a reload without globals. Otherwise the magic shows whether
            // the host gave back the block it was handed at Unload.
            if (gGlobals != nullptr && gGlobals->magic != kGlobalsMagic) return kWrong;
        }
        return 0;
    }
    if (basic->IsEqual(caller, SL_CALLER_INTERFACE)) {
        if (basic->IsEqual(selector, SL_SELECTOR_STARTUP)) return startup(d);
        if (basic->IsEqual(selector, SL_SELECTOR_SHUTDOWN)) return shutdown(d);
        return 0;
    }
    if (basic->IsEqual(caller, SL_CALLER_MENU)) {
        // A menu Go answers an error on purpose, so that a test can see the plug-in's own code
        // come back through the host.
        return basic->IsEqual(selector, SL_SELECTOR_GO) ? SL_ERR_BAD_SELECTION : 0;
    }
    if (basic->IsEqual(caller, SL_CALLER_FILTER)) {
        auto* m = static_cast<SLFilterMessage*>(message);
        if (basic->IsEqual(selector, SL_SELECTOR_GET_PARAMETERS)) return getParameters(m);
        if (basic->IsEqual(selector, SL_SELECTOR_GO)) return go(m);
        return 0;
    }
    if (basic->IsEqual(caller, "Test")) {
        if (basic->IsEqual(selector, "messages"))
            return gGlobals != nullptr ? gGlobals->messages : -1;
        return misuse(d, selector);
    }
    return 0;
}

}  // namespace

#if defined(TEST_PLUGIN_HIDE_ENTRY)
#define TEST_PLUGIN_EXPORT
#elif defined(_WIN32)
#define TEST_PLUGIN_EXPORT __declspec(dllexport)
#else
#define TEST_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

SL_EXTERN_C TEST_PLUGIN_EXPORT SLErr SLAPI PluginMain(const char* caller, const char* selector,
                                                      void* message) {
    // An exception must not cross the C interface into the host, so whatever is thrown becomes an
    // error code here. The null check comes first because dispatch reads the message at once.
    try {
        if (message == nullptr) return SL_ERR_BAD_PARAMETER;
        return dispatch(caller, selector, message);
    } catch (...) {
        return SL_ERR_NO_MEMORY;
    }
}
