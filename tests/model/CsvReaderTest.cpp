// Reading CSV as the export writes it and as spreadsheets save it again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CsvReader.h"

namespace kvr {
namespace {

using Fields = std::vector<std::string>;

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Fields> records;
    std::vector<int> lines;
};

TEST(CsvReader, ReadsQuotedAndPlainFieldsAndUndoesTheFormulaGuard) {
    const ReadCase cases[] = {
        {"plain", "a,b,c\r\n", {{"a", "b", "c"}}, {1}},
        {"comma inside quotes", "\"a,b\",c\r\n", {{"a,b", "c"}}, {1}},
        {"doubled quotes", "\"say \"\"hi\"\"\",x\r\n", {{"say \"hi\"", "x"}}, {1}},
        {"line break inside quotes", "\"a\r\nb\",c\r\nd\r\n", {{"a\r\nb", "c"}, {"d"}}, {1, 3}},
        {"LF line ends", "a\nb\n", {{"a"}, {"b"}}, {1, 2}},
        {"no line end at the end", "a,b", {{"a", "b"}}, {1}},
        {"empty line", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
        {"empty fields", ",,\r\n", {{"", "", ""}}, {1}},
        {"formula guards", "'=SUM(A1),'+1,'-x,'@y\r\n", {{"=SUM(A1)", "+1", "-x", "@y"}}, {1}},
        {"guard inside quotes", "\"'=a,b\"\r\n", {{"=a,b"}}, {1}},
        {"a quote that guards nothing stays", "'abc,'\r\n", {{"'abc", "'"}}, {1}},
        {"a guarded quote", "''abc,'',''=x\r\n", {{"'abc", "'", "'=x"}}, {1}},
        {"one guard comes off", "'''-x,'''\r\n", {{"''-x", "''"}}, {1}},
        {"quote inside a plain field is a character", "a\"b,c\r\n", {{"a\"b", "c"}}, {1}},
        {"empty quoted field", "\"\",x\r\n", {{"", "x"}}, {1}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "a,b\r\n",
         {{"a", "b"}},
         {1}},
    };
    for (const ReadCase& c : cases) {
        const CsvReadResult result = ReadCsv(c.text);
        EXPECT_EQ(result.error, "") << c.name;
        ASSERT_EQ(result.records.size(), c.records.size()) << c.name;
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(result.records[i].fields, c.records[i]) << c.name << " record " << i;
            EXPECT_EQ(result.records[i].line, c.lines[i]) << c.name << " record " << i;
        }
    }
}

TEST(CsvReader, RowsCopiedWithTabsAreReadByTheirTabs) {
    const ReadCase cases[] = {
        {"tabs", "a\tb\tc\r\n", {{"a", "b", "c"}}, {1}},
        {"commas", "a,b,c\r\n", {{"a", "b", "c"}}, {1}},
        {"each row on its own", "a\tb\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"a comma outside quotes makes a row comma-separated", "a\tb,c\n", {{"a\tb", "c"}}, {1}},
        {"a comma inside quotes", "\"a,b\"\tc\n", {{"a,b", "c"}}, {1}},
        {"a tab inside quotes", "\"a\tb\",c\n", {{"a\tb", "c"}}, {1}},
        {"only a tab inside quotes", "\"a\tb\"\n", {{"a\tb"}}, {1}},
        {"doubled quotes and a line break inside quotes",
         "\"x\"\"\ny\"\tz\nw\tv\n",
         {{"x\"\ny", "z"}, {"w", "v"}},
         {1, 3}},
        {"a quote inside a tab-separated field", "a\"b\tc\n", {{"a\"b", "c"}}, {1}},
        {"empty cells", "\t\t\n", {{"", "", ""}}, {1}},
        {"formula guard", "'-x\t'=y\n", {{"-x", "=y"}}, {1}},
        {"a row without separators", "abc\n", {{"abc"}}, {1}},
    };
    for (const ReadCase& c : cases) {
        const CsvReadResult result = ReadCsv(c.text, CsvSeparator::CommaOrTab);
        EXPECT_EQ(result.error, "") << c.name;
        ASSERT_EQ(result.records.size(), c.records.size()) << c.name;
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(result.records[i].fields, c.records[i]) << c.name << " record " << i;
            EXPECT_EQ(result.records[i].line, c.lines[i]) << c.name << " record " << i;
        }
    }
    // A listing file keeps its tabs as characters.
    EXPECT_EQ(ReadCsv("a\tb\n").records.at(0).fields, Fields{"a\tb"});
}

TEST(CsvReader, StopsAtAFaultWithItsLine) {
    const struct {
        std::string text;
        int line;
        const char* words;
    } cases[] = {
        {"a\r\n\"never closed,b\r\nc\r\n", 2, "not closed"},
        {"a\r\n\"x\"y,b\r\n", 2, "follows the closing quote"},
    };
    for (const auto& c : cases) {
        const CsvReadResult result = ReadCsv(c.text);
        EXPECT_EQ(result.errorLine, c.line) << c.text;
        EXPECT_NE(result.error.find(c.words), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace kvr
