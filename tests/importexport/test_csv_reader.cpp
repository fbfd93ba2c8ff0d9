// The comma-delimited reader on small files, each showing one rule of real files.
#include <gtest/gtest.h>

#include "importexport/csv_reader.h"

namespace qc {
namespace {

using Values = std::vector<CsvValue>;

struct ReaderCase {
  const char* reason;
  std::string content;
  std::vector<std::string> columns;
  std::vector<Values> records;
};

TEST(CsvReader, ReadsTheFormsRealFilesTake) {
  const std::string bom = "\xEF\xBB\xBF";
  const ReaderCase cases[] = {
      {"plain LF lines", "Date,Title\n2024-03-01,Meeting\n", {"Date", "Title"}, {{"2024-03-01", "Meeting"}}},
      {"CRLF lines and no final line end", "Date,Title\r\n1/2/2024,A\r\n3/4/2024,B",
       {"Date", "Title"}, {{"1/2/2024", "A"}, {"3/4/2024", "B"}}},
      {"a quoted comma belongs to the value", "A,B\n\"Smith, John\",x\n", {"A", "B"}, {{"Smith, John", "x"}}},
      {"doubled quotes are one quote", "A\n\"say \"\"hi\"\"\"\n", {"A"}, {{"say \"hi\""}}},
      {"a line break inside quotes stays in the value", "A,B\n\"line 1\r\nline 2\",z\n",
       {"A", "B"}, {{"line 1\r\nline 2", "z"}}},
      {"the byte-order mark is not part of the first name", bom + "Date,Title\n1,2\n",
       {"Date", "Title"}, {{"1", "2"}}},
      {"empty values and short lines are no value", "A,B,C\n,x\n", {"A", "B", "C"},
       {{std::nullopt, "x", std::nullopt}}},
      {"extra values beyond the header are dropped", "A\n1,2,3\n", {"A"}, {{"1"}}},
      {"blank lines are no records", "A\n\n1\n\r\n", {"A"}, {{"1"}}},
      {"unquoted values are trimmed, quoted ones kept", "A,B\n  x  ,\"  y  \"\n", {"A", "B"},
       {{"x", "  y  "}}},
      {"a quote inside an unquoted value is kept", "A\n5\" pipe\n", {"A"}, {{"5\" pipe"}}},
      {"a quote left open runs to the end", "A,B\n\"open,1\n2\n", {"A", "B"}, {{"open,1\n2\n", std::nullopt}}},
      {"unnamed and repeated columns get names", "A,,A\n1,2,3\n", {"A", "Field2", "A3"},
       {{"1", "2", "3"}}},
      {"bytes that are not UTF-8 are Windows-1252", "Name\nCaf\xE9 \x80 5\n", {"Name"},
       {{"Caf\xC3\xA9 \xE2\x82\xAC 5"}}},
      {"valid UTF-8 is kept as it is", "Name\nCaf\xC3\xA9\n", {"Name"}, {{"Caf\xC3\xA9"}}},
  };
  for (const ReaderCase& c : cases) {
    const CsvTable table = ParseCsv(c.content);
    EXPECT_EQ(table.columns, c.columns) << c.reason;
    EXPECT_EQ(table.records, c.records) << c.reason;
  }
}

TEST(CsvReader, WrittenFieldsReadBackUnchanged) {
  const std::string values[] = {"plain", "with, comma", "with \"quotes\"", "two\r\nlines",
                                " edge blanks ", "", "\"", "lone\nLF"};
  std::string content = "V\n";
  for (const std::string& v : values) content += CsvField(v) + ",end\n";
  const CsvTable table = ParseCsv(content);
  ASSERT_EQ(table.records.size(), std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const CsvValue expected = values[i].empty() ? CsvValue() : CsvValue(values[i]);
    EXPECT_EQ(table.records[i][0], expected) << values[i];
  }
}

}  // namespace
}  // namespace qc
