// Both readers of the run record (the XML parser where libxml2 is built, the scanner of the
// builds without it) find the same record in what an export wrote and in what an editor makes
// of it: the namespace under another prefix, attributes in single quotes, a comment naming the
// record's tag before the record.
#include "formats/run_record_xml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "formats/json_document.h"
#include "formats/run_record.h"
#include "formats/svg_text.h"
#include "platform/atomic_file.h"
#include "platform/input_limits.h"

namespace sl::host {
namespace {

struct Reader {
    const char* name;
    RunRecordFound (*find)(std::string_view, RecordXml, const std::string&);
};

std::vector<Reader> readers() {
    std::vector<Reader> all{{"scanner", scanRunRecordXml}};
#if STORMLACE_TEST_XML_PARSER
    all.push_back({"parser", parseRunRecordXml});
#endif
    return all;
}

Result<RunRecord> readWith(const Reader& reader, std::string_view xml, RecordXml kind,
                           const std::string& source) {
    auto found = reader.find(xml, kind, source);
    SL_PROPAGATE(found);
    if (!found.value()) return fail(source + ": no record");
    return recordFromElements(*found.value(), source);
}

std::string fixture(const std::string& name) {
    auto text = readWholeFile(std::string(STORMLACE_TEST_DATA_DIR) + "/run_records/" + name,
                              kMaxRunRecordSvgBytes);
    EXPECT_TRUE(text.ok()) << text.error();
    return text.ok() ? text.value() : std::string();
}

void expectSameRecord(const RunRecord& a, const RunRecord& b) {
    EXPECT_EQ(std::memcmp(&a.params, &b.params, sizeof a.params), 0);
    EXPECT_EQ(a.runSeed, b.runSeed);
    EXPECT_EQ(a.userSeed, b.userSeed);
    EXPECT_EQ(a.dialog, b.dialog);
    EXPECT_EQ(a.randomValues, b.randomValues);
    EXPECT_EQ(formatDocumentJson(a.input), formatDocumentJson(b.input));
}

TEST(RunRecordXml, EveryReaderFindsTheRecordHoweverTheSvgWritesIt) {
    const std::string written = fixture("as-written.svg");
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        const auto expected = readWith(reader, written, RecordXml::Document, "as-written.svg");
        ASSERT_TRUE(expected.ok()) << expected.error();
        EXPECT_EQ(expected.value().runSeed, 3984711379u);
        EXPECT_EQ(expected.value().userSeed, std::optional<uint32_t>(3u));
        EXPECT_EQ(expected.value().dialog, RunDialog::Accepted);
        EXPECT_EQ(expected.value().params.lineSets, 1);
        for (const char* name :
             {"renamed-prefix.svg", "single-quoted.svg", "comment-naming-the-tag.svg"}) {
            SCOPED_TRACE(name);
            const std::string svg = fixture(name);
            ASSERT_NE(svg, written);
            const auto read = readWith(reader, svg, RecordXml::Document, name);
            ASSERT_TRUE(read.ok()) << read.error();
            expectSameRecord(read.value(), expected.value());
        }
    }
    // The reader this build uses, through the file reader --from calls.
    const auto viaFile = readSvgRunRecord(std::string(STORMLACE_TEST_DATA_DIR) +
                                          "/run_records/single-quoted.svg");
    EXPECT_TRUE(viaFile.ok()) << viaFile.error();
}

// The record's elements alone, as a PNG or PDF keeps them, with values that need entities.
TEST(RunRecordXml, EveryReaderReadsTheElementsAloneAsTheExportsKeepThem) {
    RunRecord run;
    run.params.lineSets = 9;
    run.runSeed = 77;
    run.userSeed = 5;
    run.randomValues = {0.25f, 0.5f};
    run.input.swatches.push_back({"Salt & <pepper> \"grey\"", {}});
    std::string xml;
    appendRunRecordXml(xml, run);
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        const auto read = readWith(reader, xml, RecordXml::Fragment, "art.png");
        ASSERT_TRUE(read.ok()) << read.error();
        expectSameRecord(read.value(), run);
    }
    const auto viaFragment = parseRunRecordFragment(xml, "art.png");
    ASSERT_TRUE(viaFragment.ok()) << viaFragment.error();
    expectSameRecord(viaFragment.value(), run);
}

// Namespaces are followed element by element: the prefix is only a name.
TEST(RunRecordXml, TheRecordIsTheRunElementOfTheRunNamespaceWhereverItIsDeclared) {
    const std::string written = fixture("as-written.svg");
    const std::string run = written.substr(written.find("<stormlace:run"),
                                           written.find("</metadata>") - written.find("<stormlace:run"));
    auto svg = [&](const std::string& metadata) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + metadata + "</svg>";
    };
    const std::string declaredHere =
        svg("<metadata><stormlace:x xmlns:stormlace=\"urn:other\"><stormlace:run seed=\"1\"/>"
            "</stormlace:x><r xmlns:stormlace=\"urn:stormlace:run\">" + run + "</r></metadata>");
    const std::string defaultNamespace =
        svg("<metadata><r xmlns=\"urn:stormlace:run\">" +
            std::regex_replace(run, std::regex("<(/?)stormlace:"), "<$1") + "</r></metadata>");
    const std::string inCdata = svg("<![CDATA[<stormlace:run seed=\"1\"/>]]>");
    const std::string undeclared = svg("<metadata>" + run + "</metadata>");
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        for (const std::string& text : {declaredHere, defaultNamespace}) {
            const auto read = readWith(reader, text, RecordXml::Document, "edited.svg");
            ASSERT_TRUE(read.ok()) << read.error();
            EXPECT_EQ(read.value().runSeed, 3984711379u);
        }
        const auto none = reader.find(inCdata, RecordXml::Document, "cdata.svg");
        ASSERT_TRUE(none.ok()) << none.error();
        EXPECT_FALSE(none.value().has_value());
        // A prefix no element declares: the parser refuses the XML, the scanner finds no
        // record in it; neither takes it for the record.
        const auto stray = reader.find(undeclared, RecordXml::Document, "stray.svg");
        EXPECT_FALSE(stray.ok() && stray.value().has_value());
    }
}

TEST(RunRecordXml, DamagedXmlIsRefusedInOneLineNamingTheFile) {
    const std::string written = fixture("as-written.svg");
    auto cut = [&](const std::string& at) { return written.substr(0, written.find(at)); };
    const std::string cases[] = {
        cut("</stormlace:input>"), cut("params=\"") + "params=\"00",
        std::regex_replace(written, std::regex("<metadata>"), "<!-- open <metadata>"),
        std::regex_replace(written, std::regex("</stormlace:input>"), ""),
        // Entities of the file's own: the parser takes none, the scanner knows none.
        std::regex_replace(
            std::regex_replace(written, std::regex("<svg "), "<!DOCTYPE svg [<!ENTITY x \"1\">]><svg "),
            std::regex("\"art\": \\[\\]"), "\"art\": [&x;]"),
        std::regex_replace(written, std::regex("&|\"art\": \\[\\]"), "\"art\": &nope;"),
    };
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        for (const std::string& text : cases) {
            const auto read = readWith(reader, text, RecordXml::Document, "cut.svg");
            ASSERT_FALSE(read.ok());
            EXPECT_EQ(read.error().rfind("cut.svg", 0), 0u) << read.error();
            EXPECT_EQ(read.error().find('\n'), std::string::npos) << read.error();
        }
    }
}

}  // namespace
}  // namespace sl::host
