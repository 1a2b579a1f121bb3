/*
 * Checks that failures in opening a library or binding a symbol come back as a null pointer or
 * false, with an error text that names what was asked for.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/SharedLibrary.h"

namespace {

TEST(SharedLibrary, AMissingLibraryIsRefusedWithItsName) {
  std::string error;
  EXPECT_EQ(eng::SharedLibrary::Open("libtorvik-no-such-library.so.9", error), nullptr);
  EXPECT_NE(error.find("libtorvik-no-such-library.so.9"), std::string::npos) << error;
}

TEST(SharedLibrary, BindsWhatTheLibraryHasAndNamesWhatItLacks) {
  std::string error;
  auto libc = eng::SharedLibrary::Open("libc.so.6", error);
  ASSERT_NE(libc, nullptr) << error;
  decltype(&std::strlen) length = nullptr;
  ASSERT_TRUE(libc->Bind(length, "strlen", error)) << error;
  EXPECT_EQ(length("torvik"), 6u);

  // Starts from a valid address, so the null check below shows that a failed Bind clears its
  // target instead of leaving the old function callable.
  decltype(&std::strlen) missing = length;
  EXPECT_FALSE(libc->Bind(missing, "torvik_no_such_function", error));
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(error.find("torvik_no_such_function"), std::string::npos) << error;
  EXPECT_NE(error.find("libc.so.6"), std::string::npos) << error;
}

}  // namespace
