// Field values as files show them: floats in their shortest text, numbers checked against the
// member's range; fields taken over from base types land in the right members.
#include "engine/core/Debug.h"
#include "engine/data/TypeFields.h"

#include <gtest/gtest.h>

namespace {

struct Sample {
  ENGINE_CLASS_NAME("Tests.Data.Sample")
  float length = 0.0f;
  int32_t level = 0;
  engine::Vector3 where;
};

// Each call repeats the registration, and two tests call it in one process, so the registry has to
// accept a struct it already describes.
const engine::TypeInfo& SampleType() {
  engine::TypeRegistry::Struct<Sample>()
      .Field("length", &Sample::length)
      .Field("level", &Sample::level)
      .Field("where", &Sample::where);
  return *engine::TypeRegistry::Get().Find(typeid(Sample));
}

TEST(FieldValues, FloatsAreWrittenInTheirShortestTextAndReadBackTheSame) {
  const auto& info = SampleType();
  // None of 12.3, 0.1 and -7.7 has an exact float. Widened to double, 0.1f would print as
  // 0.10000000149011612, so the writer has to pick digits for a float, not for a double.
  Sample s{12.3f, 4, {0.1f, 2.5f, -7.7f}};
  engine::WriteContext w;
  engine::Json j = engine::Json::object();
  info.WriteFields(&s, j, w);
  EXPECT_EQ(j.dump(), R"({"length":12.3,"level":4,"where":[0.1,2.5,-7.7]})");

  Sample back;
  engine::ReadContext r;
  r.file = "test";
  info.ReadFields(&back, j, r);
  EXPECT_EQ(r.errors, 0);
  // Compared exactly, not with a tolerance: the short text has to parse back to the very same
  // float.
  EXPECT_EQ(back.length, s.length);
  EXPECT_EQ(back.where.x, s.where.x);
}

TEST(FieldValues, NumbersOutsideTheMembersRangeAreErrorsAndLeaveTheMember) {
  const auto& info = SampleType();
  engine::ScopedLogCapture log;
  // Each number would turn into a plausible or infinite value if simply cast: 4294967299 is 2^32 +
  // 3 and would wrap to 3, -2147483649 is one below the int32_t minimum, and 1e300 is far above
  // the largest float, about 3.4e38.
  for (const char* text : {R"({"level":4294967299})", R"({"level":-2147483649})", R"({"length":1e300})"}) {
    // The members start at 1, not at their default 0, so a failed read that resets a member shows
    // up as well as one that stores a wrong number.
    Sample s{1.0f, 1, {}};
    engine::ReadContext r;
    r.file = "test";
    info.ReadFields(&s, engine::Json::parse(text), r);
    EXPECT_EQ(r.errors, 1) << text;
    EXPECT_EQ(s.level, 1) << text;
    EXPECT_EQ(s.length, 1.0f) << text;
  }
}

// Named sits after Padding in Listed, so a pointer to Listed moves on its way to Named.
struct Padding {
  // The virtual destructor and the three doubles give this base a size of its own, so the Named
  // part of a Listed cannot start at the same address as the Listed.
  virtual ~Padding() = default;
  double pad[3] = {1, 2, 3};
};
struct Named {
  ENGINE_CLASS_NAME("Tests.Data.Named")
  std::string name;
  int32_t rank = 0;
};
struct Listed : Padding, Named {
  ENGINE_CLASS_NAME("Tests.Data.Listed")
  float weight = 0;
};
struct Shelved : Listed {
  ENGINE_CLASS_NAME("Tests.Data.Shelved")
  int32_t shelf = 0;
};

TEST(FieldValues, FieldsOfBasesAtAnyDepthAndOffsetReadAndWriteTheirOwnMembers) {
  engine::TypeRegistry::Struct<Named>().Field("name", &Named::name).Field("rank", &Named::rank);
  engine::TypeRegistry::Struct<Listed>().Base<Named>().Field("weight", &Listed::weight);
  // "label" names a base's member directly, without taking the base over.
  engine::TypeRegistry::Struct<Shelved>().Base<Listed>().Field("shelf", &Shelved::shelf).Field("label", &Named::name);
  const auto& info = *engine::TypeRegistry::Get().Find(typeid(Shelved));

  std::vector<std::string> order;
  for (const auto& f : info.fields) order.push_back(f.name);
  // Listed takes over Named's two fields before adding "weight", and Shelved takes over those
  // three before adding its own two.
  EXPECT_EQ(order, (std::vector<std::string>{"name", "rank", "weight", "shelf", "label"})) << "a base's fields come first";

  Shelved s;
  s.name = "soup";
  s.rank = 3;
  s.weight = 0.5f;
  s.shelf = 2;
  engine::WriteContext w;
  engine::Json j = engine::Json::object();
  info.WriteFields(&s, j, w);
  EXPECT_EQ(j, engine::Json::parse(R"({"name":"soup","rank":3,"weight":0.5,"shelf":2,"label":"soup"})"));

  Shelved back;
  engine::ReadContext r;
  r.file = "test";
  // "label" is left out on purpose. It shares its member with "name", so a missing key that
  // cleared its field would wipe out "tea".
  info.ReadFields(&back, engine::Json::parse(R"({"name":"tea","rank":7,"weight":1.5,"shelf":4})"), r);
  EXPECT_EQ(r.errors, 0);
  EXPECT_EQ(back.name, "tea");
  EXPECT_EQ(back.rank, 7);
  EXPECT_EQ(back.weight, 1.5f);
  EXPECT_EQ(back.shelf, 4);
  EXPECT_EQ(back.pad[0], 1);
  EXPECT_EQ(back.pad[2], 3) << "a read through the moved base pointer must not touch the other base";
}

enum class Mood { Happy = 0, Angry = 1 };

// The default mood is the non-zero one, so damage that wrote a zero would show as Happy.
struct Kinds {
  ENGINE_CLASS_NAME("Tests.Data.Kinds")
  Mood mood = Mood::Angry;
  std::shared_ptr<engine::Asset> icon;
  engine::Ref<engine::GameObject> target;
};

TEST(FieldValues, EnumAssetAndReferenceFieldsReadWhatTheyCanAndKeepTheMemberOnDamage) {
  engine::TypeRegistry::Enum<Mood>({{"Happy", 0}, {"Angry", 1}});
  engine::TypeRegistry::Struct<Kinds>().Field("mood", &Kinds::mood).Field("icon", &Kinds::icon).Field("target", &Kinds::target);
  const auto& info = *engine::TypeRegistry::Get().Find(typeid(Kinds));
  const auto kept = std::make_shared<engine::Asset>();
  struct Case {
    const char* json;
    int errors;
    Mood mood;
    bool iconKept;
  };
  // A null icon is a valid value and clears the pointer without an error, while 5 is an error and
  // keeps it. Cases that do not mention a member expect its starting value.
  const Case cases[] = {
      {R"({"mood":"Happy"})", 0, Mood::Happy, true},
      {R"({"mood":0})", 0, Mood::Happy, true},
      {R"({"mood":"Sleepy"})", 1, Mood::Angry, true},
      {R"({"mood":true})", 1, Mood::Angry, true},
      {R"({"icon":null})", 0, Mood::Angry, false},
      {R"({"icon":5})", 1, Mood::Angry, true},
      {R"({"target":null})", 0, Mood::Angry, true},
      {R"({"target":true})", 1, Mood::Angry, true},
  };
  engine::ScopedLogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Kinds k;
    k.icon = kept;
    engine::ReadContext r;
    r.file = "test";
    info.ReadFields(&k, engine::Json::parse(c.json), r);
    // Run before the count is checked, so errors raised by the fixups are counted too.
    r.RunFixups();
    EXPECT_EQ(r.errors, c.errors) << log->Dump();
    EXPECT_EQ(k.mood, c.mood);
    EXPECT_EQ(k.icon == kept, c.iconKept);
    EXPECT_FALSE(k.target);
  }
  // The capture spans the whole loop, so the messages of all cases are looked up together here.
  for (const char* line : {"test: field 'mood': unknown enum value 'Sleepy'",
                           "test: field 'mood': expected an enum number or name, got a boolean",
                           "test: field 'icon': expected an asset path or an inline asset, got an integer",
                           "test: field 'target': expected an id number or a template path, got a boolean"})
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, line)) << line << "\n" << log->Dump();
}

}  // namespace
