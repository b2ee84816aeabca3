/*
 * Turns the program's arguments into a TCommandLine while keeping every path as the exact bytes
 * the system gave. ParseCommandLine encodes text arguments to local bytes and hands them to
 * ParseCommandLineBytes. That function maps each byte to a QChar with FromBytes and lets
 * QCommandLineParser split options from positionals. It then checks each value, turning paths back
 * into bytes with ToBytes and into display text with Shown. The first problem found fills error
 * and returns at once, so the fields after it stay at their defaults. AsksForVersion looks only at
 * the raw argv.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

namespace {

// Largest screenshot side: far beyond any screen, small enough for one picture in memory.
constexpr int MaxScreenshotSide = 16384;
// Upper bound on scenario names; a tenth one is reported before any name is checked for being
// empty.
constexpr int MaxScenarios = 9;

// Shared by CommandLineUsage and the first line of CommandLineHelp.
const char* const UsageLine = "Usage: velkor [--data DIR] [--screenshot FILE] [--size WxH] [--zoom LEVEL] [SCENARIO...]";

// Built fresh for each parse, handed to the parser, then used again to look up each option's
// values by the same names.
struct TOptions {
  QCommandLineOption data{"data", "Use DIR as the game data directory (both paths) for this run.", "DIR"};
  QCommandLineOption screenshot{"screenshot", "After start-up, write the editor window to FILE as PNG and end.",
                                "FILE"};
  QCommandLineOption size{"size", "The window size for --screenshot, e.g. 1920x1080.", "WxH"};
  QCommandLineOption zoom{"zoom", "The map's zoom level at start: 25, 50, 100, 200 or 400.", "LEVEL"};
  QCommandLineOption help{QStringList{"h", "help"}, "Show this help."};
  QCommandLineOption version{"version", "Show the version."};
};

// The single value of an option given at most once.
bool SingleValue(const QCommandLineParser& parser, const QCommandLineOption& option, QString& value,
                 QString& error) {
  // An absent option returns true with value untouched, so the caller's default survives. The
  // message uses the option's last name, e.g. "--data given more than once".
  const QStringList values = parser.values(option);
  if (values.isEmpty()) return true;
  const QString name = "--" + option.names().constLast();
  if (values.size() > 1) {
    error = name + " given more than once";
    return false;
  }
  // Catches --data= or an explicitly empty argument, which the parser accepts as a value.
  if (values.front().isEmpty()) {
    error = name + ": empty value";
    return false;
  }
  value = values.front();
  return true;
}

bool ParseSize(const QString& text, QSize& size) {
  // Five digits per side keeps toInt far from overflow, and the range check does the real
  // limiting: 1920X1080 passes, 0x10 fails on w < 1, and 20000x100 fails on the side limit.
  static const QRegularExpression pattern("^([0-9]{1,5})[xX]([0-9]{1,5})$");
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return false;
  const int w = m.captured(1).toInt();
  const int h = m.captured(2).toInt();
  if (w < 1 || h < 1 || w > MaxScreenshotSide || h > MaxScreenshotSide) return false;
  size = QSize(w, h);
  return true;
}

// Arguments are the system's bytes, and a path may hold bytes that are no UTF-8 (a Latin-1 name),
// which no conversion to text gives back. The parser therefore sees every byte above 127 as a
// character of its own from a private-use block, and the values it returns turn back into the very
// same bytes.
constexpr char16_t ByteBase = 0xF700;

QString FromBytes(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // Byte 0x41 stays 'A' and byte 0xE9 becomes U+F7E9, so a Latin-1 or broken UTF-8 name passes
  // through the parser unchanged.
  for (const unsigned char c : bytes) text += c < 0x80 ? QChar(c) : QChar(static_cast<char16_t>(ByteBase + c));
  return text;
}

std::string ToBytes(const QString& text) {
  std::string bytes;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Inverse of FromBytes: U+F7E9 gives back byte 0xE9; any other non-ASCII character is written
    // as its UTF-8.
    if (u < 0x80) bytes += static_cast<char>(u);
    else if (u >= ByteBase + 0x80 && u <= ByteBase + 0xFF) bytes += static_cast<char>(u - ByteBase);
    else bytes += QString(c).toUtf8().toStdString();
  }
  return bytes;
}

// Bytes shown as text (a byte that is no UTF-8 shows as a replacement character).
QString Shown(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }
// Undoes the byte mapping first, so a parsed value, or a parser error quoting an argument, shows
// the original name rather than private-use characters.
QString Shown(const QString& parsed) { return Shown(ToBytes(parsed)); }

// An absolute, lexically normal directory path without a final separator.
std::string AbsoluteDirectory(const std::string& path) {
  std::error_code ec;
  // If the current directory cannot be read, the path is kept as given. Example: data/../maps/
  // under /home/u becomes /home/u/maps/, and the loop strips the final slash lexically_normal
  // leaves, keeping a lone /.
  std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(path), ec);
  if (ec) p = std::filesystem::path(path);
  std::string out = p.lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
  std::vector<std::string> bytes;
  // Text arguments become local 8-bit bytes so both entry points share one parsing path.
  for (const QString& a : arguments) bytes.push_back(QFile::encodeName(a).toStdString());
  return ParseCommandLineBytes(bytes);
}

TCommandLine ParseCommandLineBytes(const std::vector<std::string>& argumentBytes) {
  QStringList arguments;
  for (const std::string& a : argumentBytes) arguments << FromBytes(a);
  TCommandLine result;
  TOptions o;
  QCommandLineParser parser;
  // Lets -data DIR mean --data DIR instead of a bundle of single-letter options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOptions({o.data, o.screenshot, o.size, o.zoom, o.help, o.version});
  parser.addPositionalArgument("SCENARIO", "Scenario files to open instead of showing the picker.", "[SCENARIO...]");
  // Unknown options and options missing their value end here; the parser's text may quote an
  // argument, hence Shown.
  if (!parser.parse(arguments)) {
    result.error = Shown(parser.errorText());
    return result;
  }
  // Help and version win over everything else, so --help --zoom 7 shows help without complaining
  // about the zoom.
  if (parser.isSet(o.help)) {
    result.help = true;
    return result;
  }
  if (parser.isSet(o.version)) {
    result.version = true;
    return result;
  }
  QString size, zoom;
  // The || chain stops at the first repeated or empty option, leaving its message in error.
  if (!SingleValue(parser, o.data, result.dataDir, result.error) ||
      !SingleValue(parser, o.screenshot, result.screenshotFile, result.error) ||
      !SingleValue(parser, o.size, size, result.error) || !SingleValue(parser, o.zoom, zoom, result.error)) {
    return result;
  }
  if (!zoom.isEmpty()) {
    static const QStringList levels{"25", "50", "100", "200", "400"};
    // Exact text only: 100 passes, while 0100 and 150 fail, so toInt below only ever sees a listed
    // level.
    if (!levels.contains(zoom)) {
      result.error = "--zoom: expected 25, 50, 100, 200 or 400: " + Shown(zoom);
      return result;
    }
    result.zoomPercent = zoom.toInt();
  }
  if (!result.dataDir.isEmpty()) {
    // dataDirPath keeps the bytes used to open files; dataDir is replaced by its display text.
    result.dataDirPath = AbsoluteDirectory(ToBytes(result.dataDir));
    result.dataDir = Shown(result.dataDirPath);
  }
  // From here screenshotFile holds display text, and the --size check below relies on whether it
  // is empty.
  result.screenshotFile = Shown(result.screenshotFile);
  if (!size.isEmpty()) {
    if (!ParseSize(size, result.screenshotSize)) {
      result.error = "--size: expected WxH with W and H from 1 to " + QString::number(MaxScreenshotSide) + ": " + Shown(size);
      return result;
    }
    // A malformed size is reported even without --screenshot, because the format check comes
    // first.
    if (result.screenshotFile.isEmpty()) {
      result.error = "--size is only used with --screenshot";
      return result;
    }
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > MaxScenarios) {
    result.error = "more than " + QString::number(MaxScenarios) + " scenarios: " + Shown(positional.join(' '));
    return result;
  }
  for (const QString& p : positional) {
    if (p.isEmpty()) {
      result.error = "empty scenario name";
      return result;
    }
    result.scenarioPaths.push_back(ToBytes(p));
  }
  if (!result.scenarioPaths.empty()) {
    // The first scenario also fills the single-path fields.
    result.scenarioPath = result.scenarioPaths.front();
    result.scenario = Shown(result.scenarioPath);
  }
  return result;
}

// Only the exact word --version counts, and anything after -- is a scenario name, so "velkor --
// --version" is not a version request.
bool AsksForVersion(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--") return false;
    if (a == "--version") return true;
  }
  return false;
}

QString CommandLineUsage() { return UsageLine; }

// Written by hand rather than taken from the parser's help text, so these lines have to be kept in
// step with TOptions.
QString CommandLineHelp() {
  return QString(UsageLine) +
         "\n"
         "  --data DIR         use DIR as the game data directory for this run (it is remembered)\n"
         "  --screenshot FILE  after start-up, write the editor window to FILE as PNG and end\n"
         "  --size WxH         the window size for --screenshot, e.g. 1920x1080\n"
         "  --zoom LEVEL       the map's zoom level at start: 25, 50, 100, 200 or 400\n"
         "  SCENARIO...        scenario files to open (up to nine) instead of showing the picker\n"
         "  --version          print the version and end\n";
}
