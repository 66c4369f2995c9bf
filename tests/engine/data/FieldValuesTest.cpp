// Field values as files show them: floats in their shortest text, numbers checked against the
// member's range.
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

// Both tests call this, so the fields are registered again on the second call. The reference
// returned points into the registry's own entry.
const engine::TypeInfo& SampleType() {
  engine::TypeRegistry::Struct<Sample>()
      .Field("length", &Sample::length)
      .Field("level", &Sample::level)
      .Field("where", &Sample::where);
  return *engine::TypeRegistry::Get().Find(typeid(Sample));
}

TEST(FieldValues, FloatsAreWrittenInTheirShortestTextAndReadBackTheSame) {
  const auto& info = SampleType();
  Sample s{12.3f, 4, {0.1f, 2.5f, -7.7f}};
  engine::WriteContext w;
  engine::Json j = engine::Json::object();
  info.WriteFields(&s, j, w);
  // Widened to double, 12.3f would print as 12.300000190734863; the writer has to choose the
  // shortest text that still gives the same float.
  EXPECT_EQ(j.dump(), R"({"length":12.3,"level":4,"where":[0.1,2.5,-7.7]})");

  Sample back;
  engine::ReadContext r;
  r.file = "test";
  info.ReadFields(&back, j, r);
  EXPECT_EQ(r.errors, 0);
  // Exact equality is meant: a tolerance would hide a digit lost in the text.
  EXPECT_EQ(back.length, s.length);
  EXPECT_EQ(back.where.x, s.where.x);
}

TEST(FieldValues, NumbersOutsideTheMembersRangeAreErrorsAndLeaveTheMember) {
  const auto& info = SampleType();
  engine::ScopedLogCapture log;
  // 4294967299 is 2^32 + 3 and would turn into 3 if cut to 32 bits. -2147483649 is one below the
  // smallest int32_t, and 1e300 is far above the largest float.
  for (const char* text : {R"({"level":4294967299})", R"({"level":-2147483649})", R"({"length":1e300})"}) {
    // Starts from 1 rather than the default 0, so a member reset by a failed read would be
    // noticed.
    Sample s{1.0f, 1, {}};
    engine::ReadContext r;
    r.file = "test";
    info.ReadFields(&s, engine::Json::parse(text), r);
    EXPECT_EQ(r.errors, 1) << text;
    EXPECT_EQ(s.level, 1) << text;
    EXPECT_EQ(s.length, 1.0f) << text;
  }
}

}  // namespace
