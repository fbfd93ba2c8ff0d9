/*
 * Checks the settings-file reader and writer against the profile-function rules. Sections and keys
 * match without case, only the first section and the first key of a name count, and values are
 * trimmed and cut to 255 characters. Writes are checked byte for byte: they change only the lines
 * they must, keep each line's end and the byte-order mark, and replace the file by renaming a new
 * one over it. Each test writes its input with test::WriteFile in a temporary home and reads
 * results back with ReadIniValue or test::ReadFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "core/ini_file.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Returns the inode number, or 0 when stat fails, so that a rename over the old file shows up as a
// changed number.
ino_t Inode(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Every reading rule in one file: a byte-order mark, garbage, a key outside any section,
// blanks around '=' and inside the value, a duplicate key, a repeated section, a broken
// section line and no line end after the last line.
std::string Fixture(const std::string& nl) {
  // The text is built by concatenation so that the same lines can be joined with CR LF or with LF.
  return "\xEF\xBB\xBF; settings" + nl +         //
         "garbage line without equals" + nl +  //
         "Outside=before any section" + nl +   //
         "[General Info]" + nl +               //
         "  Location  =  Main  Hall,  Room 2  " + nl +
         "location=second line of the key is ignored" + nl +  //
         "Empty=" + nl +                                      //
         "Formula=a=b" + nl +                                 //
         "[Broken" + nl +                                     //
         "\tAfterBroken\t=\tstill General Info" + nl +        //
         nl +                                                 //
         "[ Other ]" + nl +                                   //
         "Location=other" + nl +                              //
         "[general info]" + nl +                              //
         "Late=in a repeated section" + nl +                  //
         "[Last]" + nl +                                      //
         "Tail=no line end";
}

TEST(IniRead, ProfileRulesWithEitherLineEnd) {
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"General Info", "Location", "Main  Hall,  Room 2"},
      {"GENERAL INFO", "LOCATION", "Main  Hall,  Room 2"},
      {"General Info", "Empty", ""},
      {"General Info", "Formula", "a=b"},
      {"General Info", "AfterBroken", "still General Info"},
      {"Other", "location", "other"},
      {"Last", "Tail", "no line end"},
      {"General Info", "Late", "(default)"},
      {"General Info", "Outside", "(default)"},
      {"Missing", "Location", "(default)"},
      {"", "Outside", "(default)"},
  };
  test::TempHome home;
  // Every case is checked with both line ends, so neither CR LF nor LF may change what is found.
  for (const std::string nl : {"\r\n", "\n"}) {
    const std::string file = home / "settings.ini";
    test::WriteFile(file, Fixture(nl));
    // Outer blanks and tabs around key and value are trimmed while inner blanks stay, and the
    // first duplicate key wins. A value runs from the first '=' on, and '[Broken' opens no
    // section, so AfterBroken stays in General Info. '[ Other ]' is trimmed to Other, the repeated
    // '[general info]' is never searched so Late falls back, and a key before any section is found
    // under no name, not even the empty one.
    for (const auto& c : cases) {
      EXPECT_EQ(ReadIniValue(file, c.section, c.key, "(default)"), c.expected)
          << c.section << "/" << c.key << (nl == "\n" ? " (LF)" : " (CR LF)");
    }
  }
  // A file that does not exist gives the default.
  EXPECT_EQ(ReadIniValue(home / "missing.ini", "General Info", "Location", "none"), "none");
}

TEST(IniRead, ValuesAreCutTo255Characters) {
  test::TempHome home;
  const std::string file = home / "long.ini";
  std::string accented;
  for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";
  test::WriteFile(file, "[S]\r\nExact=" + std::string(255, 'a') + "\r\nLonger=" +
                            std::string(256, 'b') + "\r\nAccented=" + accented + "\r\n");
  EXPECT_EQ(ReadIniValue(file, "S", "Exact", ""), std::string(255, 'a'));
  EXPECT_EQ(ReadIniValue(file, "S", "Longer", ""), std::string(255, 'b'));
  // The cut counts characters, not bytes: 300 two-byte characters are cut to 255 of them, which is
  // 510 bytes.
  EXPECT_EQ(ReadIniValue(file, "S", "Accented", ""), accented.substr(0, 510));
  // The default goes through the same cut, so 300 characters come back as 255.
  EXPECT_EQ(ReadIniValue(file, "S", "Missing", std::string(300, 'd')), std::string(255, 'd'));
}

TEST(IniRead, ACarriageReturnEndingTheFileEndsTheLastLine) {
  // A file cut off between CR and LF: the CR is the line's end, not part of its value, so
  // writing another key leaves this one as it was.
  test::TempHome home;
  const std::string file = home / "cut.ini";
  test::WriteFile(file, "[S]\nA=1\nB=2\r");
  EXPECT_EQ(ReadIniValue(file, "S", "B", ""), "2");
  ASSERT_TRUE(WriteIniValue(file, "S", "C", "3"));
  EXPECT_EQ(ReadIniValue(file, "S", "B", ""), "2");
  // The expected bytes show an LF added after B's CR, and the new line C taking the LF end of the
  // first line.
  EXPECT_EQ(test::ReadFile(file), "[S]\nA=1\nB=2\r\nC=3\n");
}

TEST(IniRead, DamagedFilesReadWithoutCrashing) {
  test::TempHome home;
  const std::string file = home / "damaged.ini";
  // NUL bytes, empty names, stray brackets and a 100000-character run of '[' must neither crash
  // the reader nor shift what follows. The final part joins '[S]' and 'Key=value' by a lone CR
  // into one line.
  const std::string damaged = "[\0]\r\n=\r\n[\r\n]]]\r\n\0\0\0=\0\r\n"s +
                              std::string(100000, '[') + "\n\r\r\n[S]\rKey=value\r\n";
  test::WriteFile(file, damaged);
  EXPECT_EQ(ReadIniValue(file, "S", "Key", "default"), "default");  // a lone CR is no line end
  test::WriteFile(file, damaged + "[T]\r\nKey=found\r\n");
  // Once a proper section follows the damage, its key is found.
  EXPECT_EQ(ReadIniValue(file, "T", "Key", "default"), "found");
  fs::create_directory(home / "folder.ini");
  // A folder in the file's place reads like a missing file.
  EXPECT_EQ(ReadIniValue(home / "folder.ini", "S", "Key", "default"), "default");
}

TEST(IniWrite, FirstWriteCreatesTheFile) {
  test::TempHome home;
  const std::string file = home / "new.ini";
  ASSERT_TRUE(WriteIniValue(file, "General Info", "ShowCalIcon", "True"));
  ASSERT_TRUE(WriteIniValue(file, "General Info", "FormTop", "120"));
  // A new file gets its section header and CR LF line ends, and keys are appended in the order
  // written.
  EXPECT_EQ(test::ReadFile(file), "[General Info]\r\nShowCalIcon=True\r\nFormTop=120\r\n");
}

TEST(IniWrite, RewriteChangesOnlyTheLinesItMust) {
  test::TempHome home;
  const std::string file = home / "kept.ini";
  test::WriteFile(file,
                  "; hand-written notes\r\n"
                  "[general info]\r\n"
                  "showcalicon = False\r\n"
                  "garbage\r\n"
                  "ShowCalIcon=duplicate\r\n"
                  "\r\n"
                  "[Other]\r\n"
                  "Key=kept\r\n");
  // The existing key, found without case and despite the blanks around '=', is rewritten as
  // 'ShowCalIcon=True' in the caller's spelling, while the header keeps its own. Only the first of
  // the duplicate keys changes, and the garbage line stays.
  ASSERT_TRUE(WriteIniValue(file, "General Info", "ShowCalIcon", "True"));
  // A new key in an existing section goes after the section's last non-blank line, before the
  // blank line that separates it from the next section.
  ASSERT_TRUE(WriteIniValue(file, "GENERAL INFO", "FormTop", "0"));
  // A new section is appended at the end of the file after a blank line.
  ASSERT_TRUE(WriteIniValue(file, "New Section", "Key", "v"));
  EXPECT_EQ(test::ReadFile(file),
            "; hand-written notes\r\n"
            "[general info]\r\n"
            "ShowCalIcon=True\r\n"
            "garbage\r\n"
            "ShowCalIcon=duplicate\r\n"
            "FormTop=0\r\n"
            "\r\n"
            "[Other]\r\n"
            "Key=kept\r\n"
            "\r\n"
            "[New Section]\r\n"
            "Key=v\r\n");
}

TEST(IniWrite, KeepsTheFilesLineEndsAndByteOrderMark) {
  test::TempHome home;
  const std::string file = home / "endings.ini";
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"\xEF\xBB\xBF[S]\nA=1\nB=2", "\xEF\xBB\xBF[S]\nA=one\nB=2\nC=3\n"},
      // Each line keeps its own end, even a stray CR; new lines take the first line's.
      {"[S]\r\nA=1\nB=2\r\r\n", "[S]\r\nA=one\nB=2\r\r\nC=3\r\n"},
  };
  for (const auto& c : cases) {
    test::WriteFile(file, c.before);
    // Rewriting keeps the mark and each line's end; a last line with no end gets the first line's
    // end before new lines are added.
    ASSERT_TRUE(WriteIniValue(file, "S", "A", "one"));
    ASSERT_TRUE(WriteIniValue(file, "S", "C", "3"));
    EXPECT_EQ(test::ReadFile(file), c.after);
  }
}

TEST(IniWrite, ValuesReadBackAsWritten) {
  test::TempHome home;
  const std::string file = home / "values.ini";
  const std::string cases[] = {
      "Main  Hall,  Room 2", "a=b=c", "; not a comment", "[not a section]", "", "Zo\xC3\xAB",
      std::string(255, 'x'),
  };
  for (const std::string& value : cases) {
    ASSERT_TRUE(WriteIniValue(file, "S", "Key", value));
    // Values that look like comments, sections or more '=' signs read back whole, because only the
    // text before the first '=' is the key.
    EXPECT_EQ(ReadIniValue(file, "S", "Key", "(default)"), value);
  }
  // Blanks at the ends are dropped on reading, as the profile functions do.
  ASSERT_TRUE(WriteIniValue(file, "S", "Key", "  padded  "));
  EXPECT_EQ(ReadIniValue(file, "S", "Key", ""), "padded");
}

TEST(IniWrite, LineBreaksInAValueCannotAddKeysOrSections) {
  test::TempHome home;
  const std::string file = home / "inject.ini";
  // CR and LF inside a value are each written as one blank, so CR LF becomes two blanks and the
  // value stays on a single line.
  ASSERT_TRUE(WriteIniValue(file, "S", "Location", "Hall\r\n[Evil]\nKey=injected"));
  EXPECT_EQ(ReadIniValue(file, "S", "Location", ""), "Hall  [Evil] Key=injected");
  EXPECT_EQ(ReadIniValue(file, "Evil", "Key", "(none)"), "(none)");
}

TEST(IniWrite, RewriteIsAtomicAndKeepsPermissions) {
  test::TempHome home;
  const fs::path file = home.path() / "atomic.ini";
  test::WriteFile(file, "[S]\r\nA=1\r\n");
  // Owner-only permissions are set so the test can see them carried to the new file.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  const ino_t before = Inode(file);
  ASSERT_TRUE(WriteIniValue(file.string(), "S", "A", "2"));
  EXPECT_EQ(test::ReadFile(file), "[S]\r\nA=2\r\n");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(Inode(file), before);  // a new file renamed over the old, never written in place
  // Nothing but the file itself (and the log folder) is left in the folder.
  for (const auto& entry : fs::directory_iterator(home.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "atomic.ini" || name == "log_files") << name;
  }
}

TEST(IniWrite, FailuresLeaveEverythingAsItWas) {
  test::TempHome home;
  // A missing folder makes the write fail without creating any part of the path.
  EXPECT_FALSE(WriteIniValue(home / "no/such/folder/x.ini", "S", "A", "1"));
  EXPECT_FALSE(fs::exists(home.path() / "no"));
  fs::create_directory(home.path() / "folder.ini");
  // A folder in the file's place makes the write fail, and the folder stays empty, so no temporary
  // file is left inside it.
  EXPECT_FALSE(WriteIniValue(home / "folder.ini", "S", "A", "1"));
  EXPECT_TRUE(fs::is_empty(home.path() / "folder.ini"));
}

}  // namespace
}  // namespace qc
