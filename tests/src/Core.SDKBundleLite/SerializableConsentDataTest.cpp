// The consent record in the .NET binary format: what the writer produces reads back, and the
// reader refuses damaged or hostile bytes with a reason, never crashing, hanging or allocating
// more than the bytes could hold.
#include "Core.SDKBundleLite/Impl/UserConsent/SerializableConsentData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using ZarvoSDK::ConsentReadResult;
using ZarvoSDK::ReadConsentRecord;
using ZarvoSDK::SerializableConsentData;
using ZarvoSDK::WriteConsentRecord;

ConsentReadResult Read(const std::string& bytes) {
  return ReadConsentRecord(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

SerializableConsentData Typical() {
  return {"NONE", "OPTIN", {"Analytics", "AdsMediationModule", "Acquisition"}, {true, true, false}};
}

struct RoundTrip {
  const char* name;
  SerializableConsentData data;
};

class ConsentRecordRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ConsentRecordRoundTrip, ReadsBackWhatWasWritten) {
  const SerializableConsentData& in = GetParam().data;
  ConsentReadResult out = Read(WriteConsentRecord(in));
  ASSERT_TRUE(out.data) << out.error;
  EXPECT_EQ(*out.data, in);
}

SerializableConsentData Many() {
  SerializableConsentData d{"GDPR", "OPTOUT", {}, {}};
  for (int i = 0; i < 300; ++i) {
    d.keys.push_back("Module" + std::to_string(i));
    d.values.push_back(i % 3 == 0);
  }
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentRecordRoundTrip,
    ::testing::Values(RoundTrip{"typical", Typical()}, RoundTrip{"emptyLists", {"", "UNKNOWN", {}, {}}},
                      RoundTrip{"manyModules", Many()},
                      // A length prefix of more than one byte (over 127, over 16383).
                      RoundTrip{"longTexts", {std::string(20000, 'L'), "OPTIN", {std::string(200, 'k')}, {true}}},
                      RoundTrip{"nonAscii", {"RGPD – Česko", "OPTIN", {"Analytique é", "広告", "🍔"}, {true, false, true}}},
                      // The lists' lengths differ: stored as they are, judged by the loader.
                      RoundTrip{"unevenLists", {"GDPR", "OPTIN", {"a", "b", "c"}, {true, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentRecord, StartsWithTheStreamHeaderAndNamesTheClassAndItsLibrary) {
  std::string bytes = WriteConsentRecord(Typical());
  ASSERT_GE(bytes.size(), 17u);
  EXPECT_EQ(bytes.substr(0, 17), std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17));
  EXPECT_NE(bytes.find("Core.SDKBundleLite, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"), std::string::npos);
  EXPECT_NE(bytes.find("ZarvoSDK.SerializableConsentData"), std::string::npos);
  for (const char* member : {"applicableLaw", "consentStatus", "keys", "values", "_items", "_size", "_version"})
    EXPECT_NE(bytes.find(member), std::string::npos) << member;
  EXPECT_EQ(static_cast<uint8_t>(bytes.back()), 11) << "ends with MessageEnd";
}

TEST(ConsentRecord, EveryCutShortFileIsRefused) {
  std::string bytes = WriteConsentRecord(Typical());
  for (size_t n = 0; n < bytes.size(); ++n) {
    ConsentReadResult r = Read(bytes.substr(0, n));
    EXPECT_FALSE(r.data) << "cut at " << n;
    EXPECT_FALSE(r.error.empty()) << "cut at " << n;
  }
}

/// Patches the little-endian int32 that follows the first occurrence of `marker`.
std::string PatchInt(std::string bytes, const std::string& marker, size_t offset, int32_t value) {
  size_t at = bytes.find(marker);
  EXPECT_NE(at, std::string::npos) << marker;
  at += marker.size() + offset;
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

struct Hostile {
  const char* name;
  std::string bytes;
  const char* reason;  ///< a part of the refusal's text
};

std::string Base() { return WriteConsentRecord(Typical()); }

// The string array record: 0x11, id 7, then its length.
std::string StringArrayHeader() { return std::string("\x11\x07\x00\x00\x00", 5); }
std::string BoolArrayHeader() { return std::string("\x0f\x08\x00\x00\x00", 5); }

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }
void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

class ConsentRecordRefuses : public ::testing::TestWithParam<Hostile> {};

TEST_P(ConsentRecordRefuses, WithAReason) {
  ConsentReadResult r = Read(GetParam().bytes);
  EXPECT_FALSE(r.data);
  EXPECT_NE(r.error.find(GetParam().reason), std::string::npos) << "error: " << r.error;
}

std::string Oversized() {
  std::string b = Base();
  b.resize(ZarvoSDK::MAX_CONSENT_FILE_BYTES + 1, '\0');
  return b;
}

std::string ReplaceFirst(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return s.replace(at, from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentRecordRefuses,
    ::testing::Values(
        Hostile{"empty", "", "empty"}, Hostile{"oversized", Oversized(), "larger than"},
        Hostile{"notAStream", "hello, world", "no stream header"},
        // An array that claims two billion strings in a file of a few hundred bytes.
        Hostile{"hugeArray", PatchInt(Base(), StringArrayHeader(), 0, 0x7fffffff), "longer than the file"},
        Hostile{"negativeArray", PatchInt(Base(), StringArrayHeader(), 0, -1), "negative"},
        Hostile{"hugeBoolArray", PatchInt(Base(), BoolArrayHeader(), 0, 0x7fffffff), "longer than the file"},
        // _size of the key list beyond its items.
        Hostile{"sizePastItems", PatchInt(Base(), std::string("\x09\x07\x00\x00\x00", 5), 0, 50), "_size outside"},
        // The key list's _items points back at the key list itself: a loop, refused by type.
        Hostile{"loopingReference", ReplaceFirst(Base(), std::string("\x09\x07\x00\x00\x00", 5), std::string("\x09\x05\x00\x00\x00", 5)),
                "another type"},
        // keys points at the bool list, values at the string list.
        Hostile{"swappedLists",
                ReplaceFirst(Base(), std::string("\x09\x05\x00\x00\x00\x09\x06", 7), std::string("\x09\x06\x00\x00\x00\x09\x05", 7)),
                "keys is a"},
        Hostile{"danglingReference", ReplaceFirst(Base(), std::string("\x09\x06\x00\x00\x00", 5), std::string("\x09\x63\x00\x00\x00", 5)), "missing object"},
        Hostile{"duplicateId", ReplaceFirst(Base(), std::string("\x06\x04\x00\x00\x00", 5), std::string("\x06\x03\x00\x00\x00", 5)), "used twice"},
        Hostile{"otherClass", ReplaceFirst(Base(), "ZarvoSDK.SerializableConsentData", "ZarvoSDK.SerializableConsentDatX"), "the root is a"},
        Hostile{"unknownRecord", Base().substr(0, Base().size() - 1) + std::string("\x2a", 1), "unsupported record type"},
        Hostile{"booleanOutOfRange", ReplaceFirst(Base(), std::string("\x01\x01\x00\x0b", 4), std::string("\x01\x01\x07\x0b", 4)), "boolean"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentRecord, RandomDamageIsReadOrRefusedNeverMore) {
  // Fuzz-style: flip, insert and cut bytes of valid records with a fixed seed. Each result is a
  // record or a refusal with a reason; sanitizer builds catch any stray read.
  std::mt19937 rng(20261225);
  const std::string seeds[] = {Base(), WriteConsentRecord(Many()), WriteConsentRecord({"", "UNKNOWN", {}, {}})};
  int refused = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string b = seeds[round % 3];
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !b.empty(); ++e) {
      size_t at = rng() % b.size();
      switch (rng() % 4) {
        case 0: b[at] = static_cast<char>(rng()); break;
        case 1: b.insert(b.begin() + at, static_cast<char>(rng())); break;
        case 2: b.erase(at, 1 + rng() % 8); break;
        case 3: b[at] = static_cast<char>(0x80 | rng()); break;  // long length prefixes and big counts
      }
    }
    ConsentReadResult r = Read(b);
    if (!r.data) {
      ++refused;
      ASSERT_FALSE(r.error.empty());
    } else {
      ASSERT_EQ(r.data->keys.size() <= b.size(), true);
    }
  }
  EXPECT_GT(refused, 10000) << "most damage must be noticed";
}

TEST(ConsentRecord, CorpusFilesReadOrRefuseAsNamed) {
  // tests/fixtures/SDKBundle/consent-corpus: "ok-*" files hold a consent record, "bad-*" files
  // must be refused (made by tools/make_consent_corpus.py; a fuzzer may start from them too).
  const std::filesystem::path dir = std::filesystem::path(SNACKORA_TEST_FIXTURES) / "SDKBundle" / "consent-corpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string name = entry.path().filename().string();
    ConsentReadResult r = Read(bytes);
    if (name.rfind("ok-", 0) == 0) EXPECT_TRUE(r.data) << name << ": " << r.error;
    else EXPECT_FALSE(r.data) << name;
    ++files;
  }
  EXPECT_GT(files, 5);
}

}  // namespace
