// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Build tool: turns the readable source of a detail document into the bytes that Gostrel
// carries as its resource.
//
//   gostrel_encode_document <source.txt> <document.txt> <site base address>
//
// The source is plain ASCII, one document line per source line. A character beyond ASCII,
// and a blank at the end of a line, is written as an escape \u{XXXX} (hexadecimal code
// point), so that nothing in the source is invisible. "@SITE@" stands for the base address
// of the publisher's web site. The document is UTF-16 little-endian with a byte-order mark;
// its lines end with CR LF, except the last one, which has no line end.
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

void complain(const QString& where, const QString& what) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(where), qPrintable(what));
}

std::optional<QByteArray> readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

bool isPlainAscii(QChar character) { return character >= QLatin1Char(' ') && character <= QLatin1Char('~'); }

// The document line of one source line, or nothing (with a complaint) when the line breaks
// the rules of the source.
std::optional<QString> decodeLine(const QString& line, const QString& where, const QString& site) {
  if (line.endsWith(QLatin1Char(' '))) {
    complain(where, QStringLiteral("a blank at the end of a line must be written \\u{20}"));
    return std::nullopt;
  }
  for (QChar character : line) {
    if (!isPlainAscii(character)) {
      complain(where, QStringLiteral("only printable ASCII here; write other characters as \\u{XXXX}"));
      return std::nullopt;
    }
  }
  static const QRegularExpression escape(QStringLiteral(R"(\\u\{([0-9A-Fa-f]{1,6})\})"));
  QString result;
  qsizetype position = 0;
  for (const QRegularExpressionMatch& match : escape.globalMatch(line)) {
    result += line.mid(position, match.capturedStart() - position);
    const char32_t codePoint = match.captured(1).toUInt(nullptr, 16);
    result += QString::fromUcs4(&codePoint, 1);
    position = match.capturedEnd();
  }
  result += line.mid(position);
  if (line.count(QLatin1Char('\\')) != line.count(QStringLiteral("\\u{"))) {
    complain(where, QStringLiteral("a backslash is allowed only in \\u{XXXX}"));
    return std::nullopt;
  }
  return result.replace(QStringLiteral("@SITE@"), site);
}

QByteArray utf16LittleEndianWithMark(const QString& text) {
  QByteArray bytes("\xFF\xFE", 2);
  for (QChar unit : text) {
    const char16_t code = unit.unicode();
    bytes.append(char(code & 0xFF));
    bytes.append(char(code >> 8));
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gostrel_encode_document <source> <document> <site base address>\n");
    return 2;
  }
  const QString sourcePath = QString::fromLocal8Bit(argv[1]);
  const QString documentPath = QString::fromLocal8Bit(argv[2]);
  const QString site = QString::fromLocal8Bit(argv[3]);
  const std::optional<QByteArray> source = readFile(sourcePath);
  if (!source || source->contains('\r') || !source->endsWith('\n')) {
    complain(sourcePath, QStringLiteral("cannot read it, or it is not a text of LF-ended lines"));
    return 1;
  }
  QStringList sourceLines = QString::fromLatin1(*source).split(QLatin1Char('\n'));
  sourceLines.removeLast();  // the empty rest after the final line end
  QStringList documentLines;
  for (qsizetype i = 0; i < sourceLines.size(); ++i) {
    const QString where = QStringLiteral("%1:%2").arg(sourcePath).arg(i + 1);
    const std::optional<QString> line = decodeLine(sourceLines.at(i), where, site);
    if (!line) return 1;
    documentLines << *line;
  }
  QFile document(documentPath);
  const QByteArray bytes = utf16LittleEndianWithMark(documentLines.join(QStringLiteral("\r\n")));
  if (!document.open(QIODevice::WriteOnly | QIODevice::Truncate) || document.write(bytes) != bytes.size()) {
    complain(documentPath, QStringLiteral("cannot write it"));
    return 1;
  }
  return 0;
}
