// The comma-delimited reader on small files, each showing one rule of real files.
#include <gtest/gtest.h>

#include "importexport/csv_reader.h"

#include <sstream>

namespace qc {
namespace {

using Values = std::vector<CsvValue>;

struct ReaderCase {
  const char* reason;
  std::string content;
  std::vector<std::string> columns;
  std::vector<Values> records;
};

// Each row is parsed whole by ParseCsv, and both the column names and the records must match.
TEST(CsvReader, ReadsTheFormsRealFilesTake) {
  const std::string bom = "\xEF\xBB\xBF";
  // Two rows are worth noting. Under three columns, the line ",x" gives no value for both the
  // empty first field and the missing third, so each record is as wide as its header. The header
  // "A,,A" gives Field2 for the unnamed column and A3 for the repeated name, each taken from its
  // 1-based position.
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
      {"unnamed and repeated columns get names", "A,,A\n1,2,3\n", {"A", "Field2", "A3"},
       {{"1", "2", "3"}}},
      {"bytes that are not UTF-8 are Windows-1252", "Name\nCaf\xE9 \x80 5\n", {"Name"},
       {{"Caf\xC3\xA9 \xE2\x82\xAC 5"}}},
      {"valid UTF-8 is kept as it is", "Name\nCaf\xC3\xA9\n", {"Name"}, {{"Caf\xC3\xA9"}}},
  };
  // EXPECT rather than ASSERT, so every row is still checked after one fails; the reason labels
  // the failing row.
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
  // Each field is followed by ",end", so even the empty value leaves a line that is not blank. A
  // blank line would be skipped as no record and throw off the count.
  for (const std::string& v : values) content += CsvField(v) + ",end\n";
  const CsvTable table = ParseCsv(content);
  // ASSERT stops the test here on a wrong count, which keeps the indexing below within records.
  ASSERT_EQ(table.records.size(), std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // An empty value reads back as no value, as an empty unquoted field does. Every other value, "
    // edge blanks " included, must come back exactly, so CsvField has to quote anything that
    // trimming, quotes or line ends would change.
    const CsvValue expected = values[i].empty() ? CsvValue() : CsvValue(values[i]);
    EXPECT_EQ(table.records[i][0], expected) << values[i];
  }
}

// Every record of content read through a reader taking chunkBytes at a time.
std::vector<CsvRecord> ReadAll(const std::string& content, std::size_t chunkBytes,
                               std::optional<TextEncoding> encoding = TextEncoding::Utf8) {
  std::istringstream in(content);
  // chunkBytes sets how many bytes each read takes from the stream. The tests vary it to move the
  // read boundaries.
  CsvReader reader(in, encoding, nullptr, chunkBytes);
  std::vector<CsvRecord> records;
  // Next fills record and returns false once no record is left. Each record is copied into the
  // result.
  for (CsvRecord record; reader.Next(record);) records.push_back(record);
  return records;
}

TEST(CsvReader, AQuoteLeftOpenIsReportedWithTheLineItOpensOn) {
  struct Case {
    const char* reason;
    std::string content;
    long line;
  };
  const Case cases[] = {
      {"quotes that close", "A,B\n\"x\",\"two\nlines\"\n3,4\n", 0},
      {"after a value over two lines", "A,B\n\"two\r\nlines\",1\n\"Open quote,2\n3,4\n", 4},
      {"in the header", "\"A,B\n1,2\n", 1},
      {"a doubled quote does not close", "A\n\"say \"\"\n", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCsv(c.content).openQuoteLine, c.line) << c.reason;
}

TEST(CsvReader, RecordsKnowTheLineTheyStartOn) {
  const auto records = ReadAll("A,B\n\n1,\"x\ny\"\r\n2,z\r3,w", 1 << 16);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].line, 3);
  EXPECT_EQ(records[1].line, 5);
  EXPECT_EQ(records[2].line, 6);
}

TEST(CsvReader, ChunkBoundariesChangeNothing) {
  // The content mixes everything a boundary can split: the byte-order mark, CRLF pairs, doubled
  // quotes, a quoted CRLF, multi-byte sequences and a lone CR before the last record.
  const std::string content =
      "\xEF\xBB\xBF" "Date,\"Ti\"\"tle\",Place\r\n"
      "2024-01-02,\"a, \"\"b\"\"\r\nc\",Caf\xC3\xA9\r\n"
      "  ,  \r\n"
      "x,\"\",\xE2\x82\xAC\rlast,\"q\"\"\",\n";
  const auto whole = ReadAll(content, 1 << 16);
  ASSERT_EQ(whole.size(), 4u);
  // On the "  ,  " line, the blank unquoted values trim to nothing and so read as no value.
  EXPECT_EQ(whole[1].values, (Values{std::nullopt, std::nullopt, std::nullopt}));
  // After the lone CR, the trailing comma makes an empty third value, which is again no value.
  EXPECT_EQ(whole[3].values, (Values{"last", "q\"", std::nullopt}));
  EXPECT_EQ(whole[0].values[1], CsvValue("a, \"b\"\r\nc"));
  EXPECT_EQ(whole[0].values[2], CsvValue("Caf\xC3\xA9"));
  // Chunks of 1 to 9 bytes put read boundaries inside each of those forms. The values and start
  // lines must still match the single read.
  for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
    const auto pieces = ReadAll(content, chunk);
    ASSERT_EQ(pieces.size(), whole.size()) << chunk;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(pieces[i].values, whole[i].values) << chunk;
      EXPECT_EQ(pieces[i].line, whole[i].line) << chunk;
    }
  }
}

TEST(CsvReader, ControlCharactersAreDroppedAndTheRecordSaysSo) {
  using namespace std::string_literals;
  // The s suffix builds a std::string from the full literal, so the embedded zero byte does not
  // end it.
  const std::string content = "Name,Notes\nRe\x00gatta,\"tab\there\x01\r\nnext\"\n"s +
                              "Fair\x7F,\"C1 \xC2\x85gone\"\nPlain,\ttabbed\n";
  const auto records = ReadAll(content, 1 << 16);
  ASSERT_EQ(records.size(), 3u);
  // The tab and the quoted CRLF survive, while the other control bytes are dropped. hadControls
  // marks each record that lost any.
  EXPECT_EQ(records[0].values, (Values{"Regatta", "tab\there\r\nnext"}));
  EXPECT_EQ(records[1].values, (Values{"Fair", "C1 gone"}));
  // The leading tab of an unquoted value is kept, so trimming leaves tabs alone, and a tab does
  // not set hadControls.
  EXPECT_EQ(records[2].values, (Values{"Plain", "\ttabbed"}));
  EXPECT_TRUE(records[0].hadControls);
  EXPECT_TRUE(records[1].hadControls);
  EXPECT_FALSE(records[2].hadControls);
}

TEST(CsvReader, AFewStrayBytesInUtf8AreReplacedNotTheWholeFileReadAsWindows1252) {
  // With one stray byte among valid UTF-8, only that byte is replaced. With no valid multi-byte
  // sequence, the whole file is read as Windows-1252. The overlong three-byte form counts as no
  // UTF-8, so each of its three bytes is replaced, while the valid sequences before it keep the
  // file UTF-8.
  const ReaderCase cases[] = {
      {"one stray byte beside UTF-8", "Name\nCaf\xC3\xA9\nbad \xFF byte\n", {"Name"},
       {{"Caf\xC3\xA9"}, {"bad \xEF\xBF\xBD byte"}}},
      {"a file with no UTF-8 at all", "Name\nCaf\xE9\nna\xEFve\n", {"Name"},
       {{"Caf\xC3\xA9"}, {"na\xC3\xAFve"}}},
      {"an overlong form is no UTF-8", "Name\n\xC3\xA9\xC3\xA9\xC3\xA9 \xE0\x80\xAF\n", {"Name"},
       {{"\xC3\xA9\xC3\xA9\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}}},
  };
  for (const ReaderCase& c : cases) {
    const CsvTable table = ParseCsv(c.content);
    EXPECT_EQ(table.columns, c.columns) << c.reason;
    EXPECT_EQ(table.records, c.records) << c.reason;
  }
  // replacedBytes is counted per record: the two stray bytes in the second record give 2, and the
  // clean first record gives 0.
  const auto records = ReadAll("Name\nok\nbad \xFF\xFE\n", 1 << 16);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].replacedBytes, 0u);
  EXPECT_EQ(records[1].replacedBytes, 2u);
}

TEST(CsvReader, TheEncodingTallyIsTheSameWhereverThePiecesEnd) {
  // The valid two-, three- and four-byte sequences make multiByte 3. The stray bytes are the lone
  // \xFF, the lead byte before " x", and the two bytes of the sequence cut off at the end, which
  // only Finish can count as stray: 4 in all.
  const std::string text = "a\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xFF \xC3 x \xE2\x82";
  Utf8Tally whole;
  whole.Add(text);
  whole.Finish();
  EXPECT_EQ(whole.multiByte(), 3u);
  EXPECT_EQ(whole.stray(), 4u);
  // Every pair of cut points is tried, empty pieces included, so each sequence is split after each
  // of its bytes, and also across two cuts.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    for (std::size_t cut2 = cut; cut2 <= text.size(); ++cut2) {
      Utf8Tally pieces;
      pieces.Add(std::string_view(text).substr(0, cut));
      pieces.Add(std::string_view(text).substr(cut, cut2 - cut));
      pieces.Add(std::string_view(text).substr(cut2));
      pieces.Finish();
      EXPECT_EQ(pieces.multiByte(), whole.multiByte()) << cut << " " << cut2;
      EXPECT_EQ(pieces.stray(), whole.stray()) << cut << " " << cut2;
    }
  }
}

TEST(CsvReader, ManyColumnsAreReadInOnePass) {
  // A header of 200,000 unnamed columns and a record of as many commas.
  constexpr std::size_t kColumns = 200000;
  // 199,999 commas give 200,000 empty names. The record line has as many commas, followed by
  // "last" as its final value.
  std::string content(kColumns - 1, ',');
  content += "\n" + std::string(kColumns - 1, ',') + "last\n";
  const auto records = ReadAll(content, 1 << 16);
  // A second reader on a fresh stream checks the names. columns() is read straight after
  // construction, so the constructor has already read the header.
  std::istringstream in(content);
  CsvReader reader(in, TextEncoding::Utf8);
  ASSERT_EQ(reader.columns().size(), kColumns);
  // Unnamed columns are named Field plus their 1-based position, from Field1 up to Field200000.
  EXPECT_EQ(reader.columns()[0], "Field1");
  EXPECT_EQ(reader.columns()[kColumns - 1], "Field200000");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].values.size(), kColumns);
  EXPECT_EQ(records[0].values.back(), CsvValue("last"));
}

}  // namespace
}  // namespace qc
