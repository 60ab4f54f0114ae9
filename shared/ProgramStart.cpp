// What every program of the family does before and after its QApplication exists.
#include "ProgramStart.h"

#include "Icons.h"
#include "RuntimeServices.h"
#include "modAPI.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QUrl>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace programstart {

namespace {

// Plain character constants: programs prepare their environment from static initialisers
// too (test programs do), before any QString constant of this file might exist.
constexpr char kWineFontFolder[] = "/usr/share/wine/fonts";
// The bold file of the wine fonts holds the regular outlines with wider advances: text set
// in it looks spaced out, not bold. Bold Tahoma is the regular face made bold instead.
constexpr char kRegularTahoma[] = "/usr/share/wine/fonts/tahoma.ttf";
constexpr char kBoldTahoma[] = "/usr/share/wine/fonts/tahomabd.ttf";
constexpr char kFontConfigName[] = "velmora-fonts.conf";
constexpr double kUsualPointSize = 8.25;

bool isSet(const char* name) { return std::getenv(name) != nullptr; }

void requireDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return;
  const char* program = program_invocation_short_name;
  std::fprintf(stderr, "%s: no X display: set DISPLAY, or run under xvfb-run -a %s\n", program, program);
  std::exit(1);
}

QByteArray fontConfiguration() {
  return QByteArrayLiteral(
             "<?xml version=\"1.0\"?>\n"
             "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
             "<fontconfig>\n"
             "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
             "  <dir>") +
         QByteArray(kWineFontFolder) +
         QByteArrayLiteral("</dir>\n"
                           "  <selectfont><rejectfont><glob>") +
         QByteArray(kBoldTahoma) +
         QByteArrayLiteral("</glob></rejectfont></selectfont>\n"
                           "</fontconfig>\n");
}

QString privateTemporaryFolder() {
  char buffer[4096];
  const unsigned long length = modAPI::GetTempPathA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return {};
  return QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
}

// Writes the configuration unless the file already holds it (another program of the
// family may be reading it right now), by the replace rule.
void writeFontConfiguration(const QString& path) {
  const QByteArray wanted = fontConfiguration();
  QFile existing(path);
  if (runtime::fileExists(path) && existing.open(QIODevice::ReadOnly) && existing.readAll() == wanted) return;
  if (runtime::fileExists(path)) runtime::deleteFile(path);
  runtime::writeRawBytes(path, wanted);
}

// Lets the browser engine (and the widgets beside it) find the Tahoma face of the wine
// fonts, which lie outside fontconfig's own folders. True when the configuration is in force.
bool makeTahomaFindable() {
  if (isSet("FONTCONFIG_FILE") || !QFileInfo(QString::fromLatin1(kWineFontFolder)).isDir()) return false;
  const QString folder = privateTemporaryFolder();
  if (folder.isEmpty()) return false;
  const QString path = folder + QLatin1String(kFontConfigName);
  try {
    writeFontConfiguration(path);
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return true;
  } catch (const runtime::PlatformError& error) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
    return false;
  }
}

// Reading the system's font configuration takes longer than anything else before the first
// frame, and Qt does it only when the first text is laid out. Done beside the creation of
// the QApplication instead, it is ready by then. Regular Tahoma joins fontconfig's own list
// of the program's fonts, so Qt finds it with the system's faces instead of reading the
// whole file into memory as QFontDatabase::addApplicationFont does.
class FontConfigurationLoader {
public:
  FontConfigurationLoader(const FontConfigurationLoader&) = delete;
  FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;
  ~FontConfigurationLoader() { finish(); }

  static FontConfigurationLoader& instance() {
    static FontConfigurationLoader loader;
    return loader;
  }

  void start(bool addRegularTahoma) {
    if (started_) return;
    started_ = true;
    const QByteArray tahoma = addRegularTahoma ? QByteArray(kRegularTahoma) : QByteArray();
    worker_ = std::thread([tahoma] { loadConfiguration(tahoma); });
  }

  // False when start() was never called.
  bool finish() {
    if (worker_.joinable()) worker_.join();
    return started_;
  }

private:
  FontConfigurationLoader() = default;

  static void loadConfiguration(const QByteArray& fontFile) {
    FcInit();
    if (!fontFile.isEmpty() && QFile::exists(QFile::decodeName(fontFile)))
      FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(fontFile.constData()));
  }

  bool started_ = false;
  std::thread worker_;
};

// For a QApplication whose environment was not prepared (tests, benchmarks): Tahoma is
// registered with Qt itself, as its font list may already be read.
void registerRegularTahomaWithQt() {
  const QString path = QString::fromLatin1(kRegularTahoma);
  static const bool registered = QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
  (void)registered;
}

QString siteHost() { return QUrl(QStringLiteral(VELMORA_SITE)).host(); }

// The bytes of `value` in hexadecimal, lower half first, as QPixmap writes them into the
// names of the images it keeps in the pixmap cache.
template <typename Number>
QString bytesInHex(Number value) {
  constexpr char kDigits[] = "0123456789abcdef";
  QString hex;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  for (std::size_t i = 0; i < sizeof value; ++i) {
    hex += QLatin1Char(kDigits[bytes[i] & 0xF]);
    hex += QLatin1Char(kDigits[bytes[i] >> 4]);
  }
  return hex;
}

// The name under which QPixmap's loading by file name looks for an ordinary pixmap of the
// file in the pixmap cache: the path, the time of the last change, the size and the kind
// of pixmap.
QString pixmapCacheName(const QFileInfo& file) {
  constexpr unsigned kOrdinaryPixmap = 0;
  return QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
         bytesInHex(static_cast<unsigned>(file.lastModified().toSecsSinceEpoch())) +
         bytesInHex(static_cast<quint64>(file.size())) + bytesInHex(kOrdinaryPixmap);
}

// The Fusion style draws a group box's frame from an image that it loads by file name
// alone, and for that Qt loads every image format plugin to ask each about the file. Read
// here as PNG and kept where QPixmap looks first, the style finds it without any plugin.
void keepStyleImagesReady() {
  const QFileInfo frame(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
  if (!frame.exists()) return;
  QImageReader reader(frame.filePath(), "png");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (!image.isNull()) QPixmapCache::insert(pixmapCacheName(frame), QPixmap::fromImage(image));
}

QFont usualFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(kUsualPointSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

void prepareEnvironment(Pane pane) {
  requireDisplay();
  if (!isSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  bool configurationFindsTahoma = false;
  if (pane == Pane::Browser) {
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    configurationFindsTahoma = makeTahomaFindable();
  }
  FontConfigurationLoader::instance().start(!configurationFindsTahoma);
}

void setUpApplication(QApplication& application, const QString& title) {
  // Only the name is set: the display name follows it, and setting it as well would make
  // Qt append it to every window title that does not end with it.
  QApplication::setApplicationName(title);
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  QApplication::setOrganizationName(siteHost());
  const QIcon icon = widgets::familyIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
  keepStyleImagesReady();
  if (!FontConfigurationLoader::instance().finish()) registerRegularTahomaWithQt();
  application.setFont(usualFont());
}

}  // namespace programstart
