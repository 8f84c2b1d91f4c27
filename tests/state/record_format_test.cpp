/*
 * Checks the text format of the record by encoding entries, parsing the result and comparing, then
 * by damaging the text and expecting a refusal. Cuts and flipped bytes are tried at every position
 * of one sample. Faults that a checksum would hide are built with a matching checksum, so that the
 * parser's own checks have to name them.
 */
#include "state/record_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hl {
namespace {

using record_format::encode;
using record_format::parse;

RecordEntries sample() {
    RecordEntries e;
    e["ArcadeLocalCurrentWorld"] = 3;
    e["ArcadeLocalTotalTime"] = 1234.567f;
    e["name"] = std::string("tab\there\nnew line\\ and \r\x01\x7f caf\xc3\xa9");
    // The length of 18 keeps the zero byte and "nul" in the key. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int, so negating it would give a wider type.
    e[std::string("key\twith\ntabs\\\0nul", 18)] = -2147483647 - 1;
    e[""] = std::string();
    e["tiny"] = std::numeric_limits<float>::denorm_min();
    return e;
}

TEST(RecordFormat, AnyBytesAndEveryValueRoundTrip) {
    RecordEntries in = sample();
    auto out = parse(encode(in));
    ASSERT_FALSE(out.error) << out.error->describe();
    EXPECT_EQ(out.entries, in);
}

// Compares value by value, because equality of whole maps would not do: -0.0f equals 0.0f, so the
// sign is checked separately, and NaN is unequal even to itself.
TEST(RecordFormat, FloatsKeepTheirExactBitsIncludingSpecialValues) {
    RecordEntries in;
    in["a"] = 0.1f;
    in["b"] = -0.0f;
    in["c"] = std::numeric_limits<float>::infinity();
    in["d"] = std::numeric_limits<float>::quiet_NaN();
    in["e"] = std::numeric_limits<float>::max();
    auto out = parse(encode(in));
    ASSERT_FALSE(out.error) << out.error->describe();
    EXPECT_EQ(std::get<float>(out.entries["a"]), 0.1f);
    EXPECT_TRUE(std::signbit(std::get<float>(out.entries["b"])));
    EXPECT_EQ(std::get<float>(out.entries["c"]), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(std::get<float>(out.entries["d"])));
    EXPECT_EQ(std::get<float>(out.entries["e"]), std::numeric_limits<float>::max());
}

TEST(RecordFormat, EveryCutShortFileIsRejected) {
    std::string full = encode(sample());
    // Runs from the empty file to one that lacks only its last byte. A refused file must also give
    // no entries, so a caller cannot pick up half a record.
    for (size_t len = 0; len < full.size(); ++len) {
        auto r = parse(std::string_view(full).substr(0, len));
        EXPECT_TRUE(r.error) << "a file cut to " << len << " of " << full.size() << " bytes was accepted";
        EXPECT_TRUE(r.entries.empty());
    }
}

TEST(RecordFormat, EverySingleByteChangeIsRejected) {
    std::string full = encode(sample());
    for (size_t i = 0; i < full.size(); ++i) {
        // Three kinds of damage: 0x01 turns a '3' into a '2', 0x20 swaps the case of a letter,
        // which a lenient reading of hex digits would miss, and 0x80 leaves plain ASCII.
        for (unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string damaged = full;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            EXPECT_TRUE(parse(damaged).error) << "byte " << i << " xor " << int(flip) << " went unnoticed";
        }
    }
}

// A record with valid checksums but the named fault, and the words its reason must contain.
struct BadCase {
    std::string body;  // entry lines, between the header and a correct end line
    int line;
    std::string reason;
};

// The checksum covers header and body but not the end line. The count is taken as given, so a
// caller can pass a wrong one on purpose.
std::string withValidEnd(const std::string& header, const std::string& body, int count) {
    std::string text = header + body;
    // Eight hex digits, padded with zeros, and the terminating zero.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", record_format::crc32(text));
    return text + "end\t" + std::to_string(count) + "\t" + crc + "\n";
}

TEST(RecordFormat, FaultsAreNamedWithTheirLine) {
    const std::string header = "heartleap-record 1\n";
    const std::vector<BadCase> cases = {
        {"int\ta\t1\nflaot\tb\t2\n", 3, "unknown entry type \"flaot\""},
        {"int\ta\tone\n", 2, "bad int value \"one\""},
        {"int\ta\t99999999999\n", 2, "bad int value"},
        {"float\ta\t1.5x\n", 2, "bad float value"},
        {"int\ta\t1\nint\ta\t2\n", 3, "appears twice"},
        {"string\ta\tbad\\q\n", 2, "bad escape in string value"},
        {"string\tk\\x4\tv\n", 2, "bad escape in key"},
        {"int\ta\n", 2, "expected 3 tab-separated fields, found 2"},
        {"int\ta\t1\t2\n", 2, "found 4"},
    };
    for (const auto& c : cases) {
        // The count is 1 even for bodies with two entries. Their expected reasons name the faulty
        // entry, so entry faults must be reported before a wrong count.
        auto r = parse(withValidEnd(header, c.body, 1));
        ASSERT_TRUE(r.error) << c.body;
        EXPECT_EQ(r.error->line, c.line) << c.body;
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << r.error->describe();
    }
}

TEST(RecordFormat, HeaderEndLineAndChecksumFaults) {
    EXPECT_EQ(parse("").error->reason, "the file is empty");
    EXPECT_NE(parse("hello\n").error->describe().find("line 1: not a Heartleap record"), std::string::npos);
    EXPECT_NE(parse(withValidEnd("heartleap-record 2\n", "", 0)).error->reason.find("format version 2"),
              std::string::npos);
    EXPECT_NE(parse(withValidEnd("heartleap-record 1\n", "int\ta\t1\n", 2)).error->reason.find("counts 2"),
              std::string::npos);
    EXPECT_NE(parse(encode({}) + "int\ta\t1\n").error->describe().find("line 3: text after the end line"),
              std::string::npos);

    std::string good = encode(sample());
    std::string edited = good;
    edited.replace(edited.find("\t3\n"), 3, "\t4\n");  // a hand edit that keeps the file well formed
    auto r = parse(edited);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->reason, "checksum mismatch");
    // No line is named, because the sum covers the text as a whole and cannot tell where the
    // change is.
    EXPECT_EQ(r.error->describe(), "checksum mismatch");
}

}  // namespace
}  // namespace hl
