/*
 * Checks FtpErrorText: sample codes from 22001 to 22053 give their fixed texts, codes outside that
 * range give an empty string, and every code inside it has some text.
 */
#include <gtest/gtest.h>

#include "publish/ftp_error_text.h"

namespace qc {
namespace {

TEST(FtpErrorTextTest, TextsOfTheCodes) {
  const std::pair<int, const char*> cases[] = {
      {22001, "no free handles"},
      {22005,
       "unable to resolve hostname - please ensure you are connected to the internet, and you "
       "have specified a valid hostname"},
      {22024, "remote server is not "},
      {22039, "Server login failed: check login name and password"},
      {22049, "cannot access/create a file or directory on server"},
      {22053, "unable to restart file transfer"},
      {0, ""},
      {22000, ""},
      {22054, ""},
      {-22001, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(FtpErrorText(code), text) << code;
  // Covers all 53 codes from 22001 to 22053, so none in the range is left without text.
  for (int code = 22001; code <= 22053; ++code) EXPECT_FALSE(FtpErrorText(code).empty()) << code;
}

}  // namespace
}  // namespace qc
