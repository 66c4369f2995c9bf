// The consent file against .NET's own BinaryFormatter (mono): what the game writes, .NET reads,
// and what .NET writes, the game reads, for the shapes that matter (empty lists, many modules,
// long and non-ASCII texts, lists that grew past their size).
#include "Core.SDKBundleLite/Impl/UserConsent/SerializableConsentData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using ZarvoSDK::SerializableConsentData;
namespace fs = std::filesystem;

#if defined(SNACKORA_MONO) && defined(SNACKORA_CONSENT_PEER)
constexpr bool HAVE_PEER = true;
const char* MONO = SNACKORA_MONO;
const char* PEER = SNACKORA_CONSENT_PEER;
#else
constexpr bool HAVE_PEER = false;
const char* MONO = "";
const char* PEER = "";
#endif

// The name becomes both the gtest case name and a part of the folder name, so it must be unique
// and hold only letters and digits.
struct Case {
  const char* name;
  SerializableConsentData data;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The plain text exchanged with the peer program: law, status, then one line per module with a tab
// before True or False. Many(2) gives GDPR, OPTOUT, "Module0\tTrue", "Module1\tFalse". An empty
// law still takes its line. The loop runs over keys, so values must be at least as long.
std::string ConsentText(const SerializableConsentData& d) {
  std::string s = d.applicableLaw + "\n" + d.consentStatus + "\n";
  for (size_t i = 0; i < d.keys.size(); ++i) s += d.keys[i] + "\t" + (d.values[i] ? "True" : "False") + "\n";
  return s;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the peer program opens it.
void Spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class ConsentFilePeer : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // The skip leaves SetUp at once and the test body doesn't run. TearDown still does, which is
    // why it checks for an empty dir before removing anything.
    if (!HAVE_PEER) GTEST_SKIP() << "mono is not installed (scripts/setup --peers installs mono-mcs and mono-runtime); the .NET peer check is skipped";
    // The process id keeps test runs going on at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("snackora-peer-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Runs the peer and waits for it; 0 means that it ran and reported success. The single quotes
  // keep paths with spaces whole, but a path must not itself contain a single quote.
  int Peer(const std::string& verb, const fs::path& in, const fs::path& out) {
    std::string cmd = std::string("'") + MONO + "' '" + PEER + "' " + verb + " '" + in.string() + "' '" + out.string() + "'";
    return std::system(cmd.c_str());
  }
  fs::path dir;
};

TEST_P(ConsentFilePeer, DotNetReadsWhatTheGameWrites) {
  Spit(dir / "game.save", ZarvoSDK::WriteConsentRecord(GetParam().data));
  ASSERT_EQ(Peer("read", dir / "game.save", dir / "read.txt"), 0);
  EXPECT_EQ(Slurp(dir / "read.txt"), ConsentText(GetParam().data));
}

TEST_P(ConsentFilePeer, TheGameReadsWhatDotNetWrites) {
  Spit(dir / "consent.txt", ConsentText(GetParam().data));
  ASSERT_EQ(Peer("write", dir / "consent.txt", dir / "dotnet.save"), 0);
  std::string bytes = Slurp(dir / "dotnet.save");
  auto r = ZarvoSDK::ReadConsentRecord(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(r.data) << r.error;
  EXPECT_EQ(*r.data, GetParam().data);
}

// Even-numbered modules are granted and odd ones refused, so a value shifted by one place shows up
// in the comparison.
SerializableConsentData Many(int n) {
  SerializableConsentData d{"GDPR", "OPTOUT", {}, {}};
  for (int i = 0; i < n; ++i) {
    d.keys.push_back("Module" + std::to_string(i));
    d.values.push_back(i % 2 == 0);
  }
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentFilePeer,
    ::testing::Values(Case{"typical", {"NONE", "OPTIN", {"Analytics", "AdsMediationModule", "Acquisition"}, {true, true, true}}},
                      Case{"emptyLists", {"", "UNKNOWN", {}, {}}},
                      // 5 and 300 entries: .NET's lists grow past their size, padding their items.
                      Case{"fiveModules", Many(5)}, Case{"manyModules", Many(300)},
                      Case{"longTexts", {std::string(20000, 'L'), "OPTIN", {std::string(300, 'k'), "b"}, {true, false}}},
                      Case{"nonAscii", {"RGPD – Česko", "OPTIN", {"Analytique é", "広告", "🍔"}, {true, false, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
