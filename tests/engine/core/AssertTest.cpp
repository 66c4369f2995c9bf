// Programmer-error checks stay on in the builds the scripts make, and say how to fix the call.
#include "engine/core/Assert.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineAssertDeathTest, AMisuseStopsTheGameWithTheFixInTheMessage) {
#if defined(SNACKORA_NO_ASSERTS)
  GTEST_SKIP() << "this build compiles the checks out";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    void (*misuse)();
    const char* message;
  };
  const Case cases[] = {
      {"no runtime", [] { engine::Runtime::Get(); }, "create an engine::Runtime before using scenes"},
      {"touch beyond the count", [] { engine::Input::GetTouch(3); }, "check touchCount first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(c.misuse(), std::string("Assertion failed: .*\n.*\n.*") + c.message);
  }
}

}  // namespace
