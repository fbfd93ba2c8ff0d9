// Remote paths and the reading of server replies: what keeps commands on the intended path.
#include <gtest/gtest.h>

#include "publish/ftp_reply.h"
#include "publish/remote_path.h"

namespace qc {
namespace {

// The cases cover a relative target joined to the directory, an absolute target replacing it, ".."
// that stops at the root (so "/" plus "../../etc" gives "/etc"), "." and repeated or trailing
// slashes dropped, an empty pair giving "/", and blanks kept inside a name.
TEST(RemotePathTest, ResolvesAgainstTheCurrentDirectory) {
  struct Case {
    const char* cwd;
    const char* target;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/alice", "www", "/home/alice/www"},
      {"/home/alice", "/www/cal", "/www/cal"},
      {"/home/alice", "/", "/"},
      {"/home/alice", "..", "/home"},
      {"/", "../../etc", "/etc"},
      {"/a", "./b//c/", "/a/b/c"},
      {"", "", "/"},
      {"/a", "my dir", "/a/my dir"},
  };
  for (const Case& c : cases) {
    // Streaming both inputs names the failing case, since the loop alone would not say which row
    // failed.
    EXPECT_EQ(ResolveRemotePath(c.cwd, c.target), c.expected) << c.cwd << " + " << c.target;
  }
}

TEST(RemotePathTest, UrlPathsAreAbsoluteAndEscaped) {
  // The second argument marks a folder, which gains a trailing slash; the root is written as an
  // escaped "/%2F" segment, so "/www/cal" as a folder becomes "/%2Fwww/cal/".
  EXPECT_EQ(RemoteUrlPath("/", true), "/%2F/");
  EXPECT_EQ(RemoteUrlPath("/www/cal", true), "/%2Fwww/cal/");
  // Blanks, '#', '%', ';', '=' and non-ASCII bytes are percent-encoded in uppercase hex, so none
  // of them can be read as a URL delimiter or a type suffix.
  EXPECT_EQ(RemoteUrlPath("/www/my page#1%.htm", false), "/%2Fwww/my%20page%231%25.htm");
  EXPECT_EQ(RemoteUrlPath("/caf\xc3\xa9;type=a", false), "/%2Fcaf%C3%A9%3Btype%3Da");
}

// A bare name is a single path component: empty names, "." and "..", either kind of slash, line
// breaks and an embedded NUL are refused, while "a..b" passes because only the whole name ".."
// climbs.
TEST(RemotePathTest, BareNames) {
  for (const char* name : {"index.htm", "my page.htm", "a..b"}) EXPECT_TRUE(IsBareRemoteName(name));
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "a\r\nDELE b"}) {
    EXPECT_FALSE(IsBareRemoteName(name)) << name;
  }
  // Built with an explicit length of 3 so the NUL stays inside the string instead of ending a C
  // string early.
  EXPECT_FALSE(IsBareRemoteName(std::string("a\0b", 3)));
}

// The log receives both directions in arbitrary pieces and pairs each completed command with the
// final reply that follows it: a multi-line "230-" reply ends only at its "230 " line, and a
// preliminary 150 is passed over so STOR pairs with 553.
TEST(FtpReplyTest, PairsRepliesWithTheirCommands) {
  FtpReplyLog log;
  log.Received("220 ready\r\n");
  log.Sent("USER alice\r\n");
  log.Received("331 send password\r\n");
  // A command counts as sent only once its line end arrives, so this first piece completes nothing
  // and the next returns just the verb, without the password.
  const auto sent = log.Sent("PASS sec");  // the line end arrives in a later piece
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(log.Sent("ret\r\n"), std::vector<std::string>{"PASS"});
  log.Received("230-Welcome\r\n230-more\r\n230 ");
  log.Received("Login successful.\r\n");
  log.Sent("STOR /a.htm\r\n");
  log.Received("150 go ahead\r\n553 Bad name.\r\n");
  log.Sent("CWD /x\r\n");
  log.Received("550 No such directory.\r\n");

  ASSERT_NE(log.ReplyTo("CWD /x"), nullptr);
  EXPECT_EQ(log.ReplyTo("CWD /x")->code, 550);
  EXPECT_EQ(log.ReplyTo("PASS")->code, 230);
  // The recorded text is the closing line of the multi-line reply, joined across the two received
  // pieces, not its "230-" lines.
  EXPECT_EQ(log.ReplyTo("PASS")->text, "230 Login successful.");
  EXPECT_EQ(log.ReplyTo("STOR /a.htm")->code, 553);
  EXPECT_EQ(log.ReplyTo("MKD /x"), nullptr);
  // The password was split across two pieces, so this checks that the joined argument appears in
  // no logged command.
  for (const FtpExchange& exchange : log.exchanges()) {
    EXPECT_EQ(exchange.command.find("secret"), std::string::npos);
  }
}

// The directory is the text inside the double quotes, with a doubled quote standing for one; an
// unquoted, unterminated or empty name gives nullopt.
TEST(FtpReplyTest, DirectoryOfAPwdReply) {
  EXPECT_EQ(ParsePwdReply("257 \"/home/alice\" is the current directory."), "/home/alice");
  EXPECT_EQ(ParsePwdReply("257 \"/say \"\"hi\"\"\" is current"), "/say \"hi\"");
  EXPECT_EQ(ParsePwdReply("257 /home/alice"), std::nullopt);
  EXPECT_EQ(ParsePwdReply("257 \"unterminated"), std::nullopt);
  EXPECT_EQ(ParsePwdReply("257 \"\" empty"), std::nullopt);
}

}  // namespace
}  // namespace qc
