// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The family's faces at start: the private font configuration and its reading beside the
// creation of the QApplication.
#include "FontConfiguration.h"

#include "Fonts.h"
#include "RuntimeServices.h"
#include "StartFailures.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <thread>

namespace programstart {

namespace {

// Plain character constants: programs prepare their environment from static initialisers
// too (test programs do), before any QString constant of this file might exist.
constexpr char kWineFontFolder[] = "/usr/share/wine/fonts";
constexpr char kRegularTahoma[] = "/usr/share/wine/fonts/tahoma.ttf";
constexpr char kFontConfigName[] = "velmora-fonts.conf";

bool isSet(const char* name) { return std::getenv(name) != nullptr; }

// The system's configuration (for the faces of every other script), and Tahoma pinned to
// the wine fonts' regular face: every other face named Tahoma, the wine fonts' bold file
// (regular outlines set wider apart) and any the system adds, is left out. Bold Tahoma is
// asked of fontconfig as the family's bold face, which the browser engine then uses.
QByteArray fontConfiguration() {
  const QByteArray regular(kRegularTahoma);
  const QByteArray bold(fonts::kBoldTahomaFamily);
  return QByteArrayLiteral("<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                           "<fontconfig>\n"
                           "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                           "  <dir>") +
         QByteArray(kWineFontFolder) +
         QByteArrayLiteral("</dir>\n"
                           "  <selectfont>\n"
                           "    <acceptfont><pattern><patelt name=\"family\"><string>Tahoma</string></patelt>"
                           "<patelt name=\"file\"><string>") +
         regular +
         QByteArrayLiteral("</string></patelt></pattern></acceptfont>\n"
                           "    <rejectfont><pattern><patelt name=\"family\"><string>Tahoma</string></patelt>"
                           "</pattern></rejectfont>\n"
                           "  </selectfont>\n"
                           "  <match target=\"pattern\">\n"
                           "    <test qual=\"first\" name=\"family\"><string>Tahoma</string></test>\n"
                           "    <test name=\"weight\" compare=\"more_eq\"><const>demibold</const></test>\n"
                           "    <edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>") +
         bold +
         QByteArrayLiteral("</string></edit>\n"
                           "  </match>\n"
                           "</fontconfig>\n");
}

// How the program finds the family's faces.
enum class FontSource {
  System,          // the system's configuration (or FONTCONFIG_FILE's), with regular Tahoma added
  PrivateFile,     // the private configuration, in the file FONTCONFIG_FILE names
  PrivateInMemory  // the private configuration, given to fontconfig from memory
};

// Writes the configuration file unless it already holds it: a new file put in place of the
// older one in one step, so that another program of the family that reads it meanwhile finds
// the one or the other whole.
void writeFontConfiguration(const QString& path) {
  const QByteArray wanted = fontConfiguration();
  try {
    if (runtime::readOwnFile(path, wanted.size()) == wanted) return;
  } catch (const runtime::PlatformError&) {
    // Missing, or not a file of ours to read: replaced like any other.
  }
  runtime::replaceFile(path, wanted);
}

// The family's faces through a private font configuration: the Tahoma face of the wine
// fonts, which lie outside fontconfig's own folders, and the same faces whatever the
// system's configuration adds. A program with a browser pane writes it to a file for the
// engine's processes, which read fontconfig's configuration themselves; the tools need no
// file, as fontconfig takes the configuration from memory.
FontSource privateFontConfiguration(Pane pane, const QString& folder) {
  if (isSet("FONTCONFIG_FILE") || !QFileInfo(QString::fromLatin1(kWineFontFolder)).isDir()) return FontSource::System;
  if (pane == Pane::None) return FontSource::PrivateInMemory;
  if (folder.isEmpty()) return FontSource::System;
  const QString path = folder + QLatin1String(kFontConfigName);
  try {
    writeFontConfiguration(path);
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return FontSource::PrivateFile;
  } catch (const runtime::PlatformError& error) {
    tellStartFailure("%s", error.what());
    return FontSource::System;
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

  void start(FontSource source) {
    if (started_) return;
    started_ = true;
    const int starter = runtime::currentProcessor();
    worker_ = std::thread([source, starter] {
      runtime::keepOffProcessor(starter);
      loadConfiguration(source);
    });
  }

  // False when start() was never called.
  bool finish() {
    if (worker_.joinable()) worker_.join();
    return started_;
  }

private:
  FontConfigurationLoader() = default;

  static void loadConfiguration(FontSource source) {
    if (source == FontSource::PrivateInMemory && useConfigurationFromMemory()) return;
    FcInit();
    if (source != FontSource::PrivateFile && QFile::exists(QString::fromLatin1(kRegularTahoma)))
      FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(kRegularTahoma));
  }

  // Makes the private configuration fontconfig's current one, before Qt first asks for it.
  static bool useConfigurationFromMemory() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return false;
    const QByteArray text = fontConfiguration();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.constData()), FcTrue) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config))
      return true;
    FcConfigDestroy(config);
    return false;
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

}  // namespace

void startReadingFontConfiguration(Pane pane, const QString& temporaryFolder) {
  FontConfigurationLoader::instance().start(privateFontConfiguration(pane, temporaryFolder));
}

void finishReadingFontConfiguration() {
  if (!FontConfigurationLoader::instance().finish()) registerRegularTahomaWithQt();
}

}  // namespace programstart
