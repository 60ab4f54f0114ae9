// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The detail documents as Gostrel carries them: their bytes (UTF-16 little-endian with a
// byte-order mark, CR LF line ends, no line end after the last line) and their line layout.
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One letter per line of a document, from the top: B a box line of equals signs, T the
// title, E empty, I the instruction, C the request to copy, S the special line, H the notes
// heading, N a line of a note, P the closing publisher line.
struct DocumentLayout {
  // Both the last part of the resource path, as in :/CUSTOM/101, and the suffix of the test's
  // name.
  int id;
  // One character stands for one line, so the string's length is also the expected number of
  // lines.
  std::string lines;
  // The same length holds for the box line above the title and the one below it.
  int equalsSigns;
  QString title;
  // Held as UTF-16 units, since it may be longer than one: document 103 has two, U+BE14 and
  // U+0E51.
  std::u16string special;
  QString notesHeading;
};

// Adjacent literals join into one string; the pieces only group the lines for reading. The layouts
// come to 24 lines for document 101, 18 for 102 and 17 for 103.
const DocumentLayout kDocuments[] = {
    {101, "BTB" "E" "III" "E" "C" "E" "S" "EE" "H" "E" "NN" "E" "NNN" "EE" "P", 25,
     QStringLiteral("  REVERSE MSN NICKNAMES"), u"\u202E", QStringLiteral("Notes: ")},
    {102, "BTB" "E" "III" "E" "S" "EE" "H" "E" "NNN" "E" "P", 27,
     QStringLiteral("  Different Nickname Font"), u"\u11C5", QStringLiteral("NOTE:")},
    {103, "BTB" "E" "III" "E" "S" "E" "H" "E" "NNN" "E" "P", 25,
     QStringLiteral("   BIG MSN NICKNAMES"), u"\uBE14\u0E51", QStringLiteral("NOTE:")},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DocumentLayout. Failure messages then name the document instead of dumping the struct's bytes.
void PrintTo(const DocumentLayout& layout, std::ostream* out) { *out << "document " << layout.id; }

// A resource that cannot be opened gives an empty array, which then fails the size and line-count
// checks.
QByteArray resourceBytes(int id) {
  QFile resource(QStringLiteral(":/CUSTOM/%1").arg(id));
  return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

// Puts the low byte first whatever the byte order of the machine: 2E 20 becomes U+202E. The uchar
// casts stop bytes from 0x80 up from being sign-extended into the other half. An odd last byte is
// dropped, so callers who care must check the size themselves.
QString decodeUtf16LittleEndian(const QByteArray& bytes) {
  QString text;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    text += QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
  return text;
}

// The document's lines, after the byte-order mark.
QStringList documentLines(const QByteArray& bytes) {
  // split() keeps empty parts, so blank lines are counted, and a line end after the last line
  // would show up as one extra empty line.
  return decodeUtf16LittleEndian(bytes.mid(2)).split(QStringLiteral("\r\n"));
}

bool isPlainText(const QString& line) {
  // An empty line fails here too, which also makes front() and back() valid to call.
  if (line.isEmpty() || line.front() == QLatin1Char(' ') || line.back() == QLatin1Char(' ')) return false;
  for (QChar character : line)
    if (character < QLatin1Char(' ') || character > QLatin1Char('~')) return false;
  return true;
}

class DetailDocument : public ::testing::TestWithParam<DocumentLayout> {};

TEST_P(DetailDocument, IsLittleEndianUtf16WithMarkAndCrLfLinesAndNoFinalLineEnd) {
  const QByteArray bytes = resourceBytes(GetParam().id);
  // Four bytes are the mark and at least one character.
  ASSERT_GE(bytes.size(), 4);
  EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
  ASSERT_EQ(bytes.size() % 2, 0);
  const QString text = decodeUtf16LittleEndian(bytes.mid(2));
  // Looks both ways, so neither a lone CR nor a lone LF passes. At either end of the text mid()
  // gives an empty string, which fails the comparison instead of reading out of range.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\r')) {
      EXPECT_EQ(text.mid(i + 1, 1), QStringLiteral("\n")) << "at unit " << i;
    }
    if (text[i] == QLatin1Char('\n')) {
      EXPECT_EQ(text.mid(i - 1, 1), QStringLiteral("\r")) << "at unit " << i;
    }
  }
  EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
  EXPECT_FALSE(text.contains(QChar(0xFEFF))) << "a second byte-order mark";
}

TEST_P(DetailDocument, FollowsItsLineSequence) {
  const DocumentLayout& layout = GetParam();
  const QStringList lines = documentLines(resourceBytes(layout.id));
  // Must be fatal: the loop below uses the index of a line to look up its letter in the layout.
  ASSERT_EQ(lines.size(), qsizetype(layout.lines.size()));
  const QString box(layout.equalsSigns, QLatin1Char('='));
  const QString special = QString::fromStdU16String(layout.special);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line.toStdString());
    switch (layout.lines[size_t(i)]) {
      case 'B': EXPECT_EQ(line, box); break;
      case 'T': EXPECT_EQ(line, layout.title); break;
      case 'E': EXPECT_EQ(line, QString()); break;
      case 'C': EXPECT_EQ(line, QStringLiteral("Copy and paste the following character:")); break;
      case 'S': EXPECT_EQ(line, special); break;
      case 'H': EXPECT_EQ(line, layout.notesHeading); break;
      case 'I':
      case 'N': EXPECT_TRUE(isPlainText(line)); break;
      case 'P':
        EXPECT_TRUE(isPlainText(line));
        // The preprocessor's neighbouring literals join here, so VELMORA_SITE has to be a string
        // literal. The blank makes the address a word of its own.
        EXPECT_TRUE(line.endsWith(QStringLiteral(" " VELMORA_SITE)));
        break;
      default: FAIL() << "unknown kind of line";
    }
  }
}

TEST_P(DetailDocument, HoldsItsSpecialCharactersOnTheSpecialLineOnly) {
  const DocumentLayout& layout = GetParam();
  const QByteArray bytes = resourceBytes(layout.id);
  const QString text = decodeUtf16LittleEndian(bytes.mid(2));
  const QString special = QString::fromStdU16String(layout.special);
  EXPECT_EQ(text.count(special), 1);
  // Counting the units singly as well catches half of document 103's pair standing alone
  // elsewhere.
  for (QChar character : special) EXPECT_EQ(text.count(character), 1);
  // The position of S in the layout is the index of its line, 10 in document 101. Equal length
  // leaves no room there for blanks or other additions.
  EXPECT_EQ(documentLines(bytes).at(qsizetype(layout.lines.find('S'))).size(), special.size());
}

INSTANTIATE_TEST_SUITE_P(Gostrel, DetailDocument, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<DocumentLayout>& test) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ, which the ids ensure.
                           return "Document" + std::to_string(test.param.id);
                         });

TEST(DetailDocument101, NumbersItsTwoNotes) {
  const QStringList lines = documentLines(resourceBytes(101));
  const qsizetype heading = lines.indexOf(QStringLiteral("Notes: "));
  ASSERT_GE(heading, 0);
  EXPECT_TRUE(lines.value(heading + 2).startsWith(QStringLiteral("1- ")));
  EXPECT_TRUE(lines.value(heading + 5).startsWith(QStringLiteral("2- ")));
}

}  // namespace
