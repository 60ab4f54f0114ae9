// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Where a viewer finds its browser engine module: beside its own folder as an installed
// program has it (bin/ and lib/<architecture>/velmora/), in a copy of the program laid out
// so in a folder of the test's own. Without a module it may run as its own code (none
// there, one that another user could have put or changed, a damaged one, one that is not
// the engine or one whose factory makes none), the window still opens and a message box tells the user why its page cannot
// be shown; the program does not end. Only the file checked is loaded: modules that a
// library loader might try first, beside it, never run.
#include "TestSupport.h"
#include "X11Probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>

namespace {

enum class Module {
  Missing,
  Trusted,
  GroupWritable,
  InAFolderOthersMayWrite,
  InAStickyFolderOthersMayWrite,
  CutShort,
  AnotherUsers,     // only root can give a file to another user
  WithoutTheEngine,
  MakingNoEngine,
  AmongLookAlikes,
};

struct ModuleCase {
  const char* name;
  Module module;
  // What the message box says after its first line (all of it, or its beginning); "%1"
  // stands for the module's path, "%2" for its folder and "%3" for the other user's id.
  // Empty when the page is shown.
  const char* told;
  qint64 cutTo = 0;  // for CutShort
};

void PrintTo(const ModuleCase& place, std::ostream* out) { *out << place.name; }

// As long as a page may take on a machine that runs the whole suite (ProbedProgram::waitFor).
constexpr std::chrono::seconds kPageTime(60);

// Where a library loader may look before, or instead of, the file it is given: folders named
// after the processor beside it, and names with the processor's extensions.
constexpr const char* kLookAlikes[] = {
    "haswell/pane-engine.so", "x86_64/pane-engine.so", "tls/pane-engine.so", "glibc-hwcaps/x86-64-v3/pane-engine.so",
    "pane-engine.so.avx2",    "pane-engine.so.avx512", "pane-engine.avx2.so",
};

void changeMode(const QString& path, mode_t mode) {
  EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

class EngineModuleTest : public ::testing::TestWithParam<ModuleCase> {
protected:
  // The copy of Dovrane in bin/, and the module (if any) where an installed Dovrane has it.
  QString layOutCopy(const ModuleCase& param) {
    const QString bin = temp_.path() + QStringLiteral("bin/");
    EXPECT_TRUE(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("dovrane");
    EXPECT_TRUE(QFile::copy(QStringLiteral(DOVRANE_EXECUTABLE), program));
    if (param.module == Module::Missing) return program;
    EXPECT_TRUE(QDir().mkpath(folder_));
    for (QString each = folder_; each.size() >= temp_.path().size(); each = QFileInfo(each).path()) changeMode(each, 0755);
    const char* copied = param.module == Module::WithoutTheEngine ? MARKER_MODULE
                         : param.module == Module::MakingNoEngine ? NO_ENGINE_MODULE
                                                                  : ENGINE_MODULE;
    EXPECT_TRUE(QFile::copy(QString::fromUtf8(copied), module_));
    changeMode(module_, 0644);
    switch (param.module) {
      case Module::GroupWritable: changeMode(module_, 0664); break;
      case Module::InAFolderOthersMayWrite: changeMode(folder_, 0777); break;
      case Module::InAStickyFolderOthersMayWrite: changeMode(folder_, 01777); break;
      case Module::CutShort: EXPECT_TRUE(QFile::resize(module_, param.cutTo)); break;
      case Module::AnotherUsers:
        EXPECT_EQ(::chown(QFile::encodeName(module_).constData(), otherUser_, otherUser_), 0);
        break;
      case Module::AmongLookAlikes: putLookAlikesBeside(); break;
      default: break;
    }
    return program;
  }

  // Modules that leave a mark when loaded, in folders that anyone may write to.
  void putLookAlikesBeside() {
    for (const char* lookAlike : kLookAlikes) {
      const QString path = folder_ + QLatin1Char('/') + QString::fromLatin1(lookAlike);
      const QString holder = QFileInfo(path).path();
      EXPECT_TRUE(QDir().mkpath(holder));
      if (holder != folder_) changeMode(holder, 0777);
      EXPECT_TRUE(QFile::copy(QStringLiteral(MARKER_MODULE), path));
    }
  }

  testsupport::PrivateTempFolder temp_;
  const QString folder_ = temp_.path() + QStringLiteral(VELMORA_ENGINE_INSTALL_DIR);
  const QString module_ = folder_ + QStringLiteral("/pane-engine.so");
  const QString marker_ = temp_.path() + QStringLiteral("marks");
  const unsigned otherUser_ = testsupport::unusedUserId();
};

TEST_P(EngineModuleTest, TheModuleIsLoadedOnlyFromATrustedPlaceWholeAndOtherwiseTheWindowSaysWhy) {
  const ModuleCase& param = GetParam();
  if (param.module == Module::AnotherUsers && ::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const QString program = layOutCopy(param);
  QProcessEnvironment marking;
  marking.insert(QStringLiteral("VELMORA_TEST_MODULE_MARKER"), marker_);

  testsupport::ProbedProgram viewer(program, marking);
  ASSERT_TRUE(viewer.started());
  const testsupport::X11Probe display;
  if (param.told[0] == '\0') {
    EXPECT_TRUE(viewer.waitFor("VELMORA_BENCH document-complete"));
    EXPECT_EQ(display.mappedTopLevelsTitled("Dovrane"), 1);
    EXPECT_FALSE(QFileInfo::exists(marker_)) << "loaded beside the module: " << testsupport::readFileBytes(marker_).toStdString();
  } else {
    // The window, and the message box over it, both captioned with the program's name; they
    // come before the page would, which may take long on a machine that runs the whole suite.
    ASSERT_TRUE(testsupport::waitUntil([&] { return display.mappedTopLevelsTitled("Dovrane") == 2; }, kPageTime));
    const unsigned long box = display.mappedDialogTitled("Dovrane");
    ASSERT_NE(box, 0u);
    const QString told = QString::fromLatin1(param.told).replace(QStringLiteral("%1"), module_).replace(QStringLiteral("%2"), folder_)
                             .replace(QStringLiteral("%3"), QString::number(otherUser_));
    const QString copied = testsupport::copiedMessageBoxText(box);
    EXPECT_TRUE(copied.startsWith(
        QStringLiteral("The pages cannot be shown: the browser engine could not be started.\n\n%1").arg(told)))
        << copied.toStdString();
    EXPECT_TRUE(copied.endsWith(QStringLiteral(".\n\nReinstalling the program may help."))) << copied.toStdString();
    EXPECT_FALSE(viewer.hasSaid("VELMORA_BENCH document-complete"));
    // Once the box is closed (as its close box does), the window stays.
    display.askToClose(box);
    EXPECT_TRUE(testsupport::waitUntil([&] { return display.mappedTopLevelsTitled("Dovrane") == 1; }));
  }
  EXPECT_EQ(viewer.process().state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(
    Places, EngineModuleTest,
    ::testing::Values(
        ModuleCase{"Missing", Module::Missing, "The browser engine's module %1 is missing."},
        ModuleCase{"Trusted", Module::Trusted, ""},
        ModuleCase{"AmongLookAlikes", Module::AmongLookAlikes, ""},
        ModuleCase{"GroupWritable", Module::GroupWritable,
                   "The module %1 is not loaded: another user could have put it there or changed it: it has mode 0664, "
                   "which lets its group change it."},
        ModuleCase{"InAFolderOthersMayWrite", Module::InAFolderOthersMayWrite,
                   "The module %1 is not loaded: another user could have put it there or changed it: the folder %2 has "
                   "mode 0777, which lets its group and other users put files in it."},
        ModuleCase{"InAStickyFolderOthersMayWrite", Module::InAStickyFolderOthersMayWrite,
                   "The module %1 is not loaded: another user could have put it there or changed it: the folder %2 has "
                   "mode 1777, which lets its group and other users put files in it."},
        ModuleCase{"CutTo1000", Module::CutShort, "The module %1 is damaged: it is cut short: it holds 1000 bytes", 1000},
        ModuleCase{"CutTo8000", Module::CutShort, "The module %1 is damaged: it is cut short: it holds 8000 bytes", 8000},
        ModuleCase{"CutTo30000", Module::CutShort, "The module %1 is damaged: it is cut short: it holds 30000 bytes", 30000},
        ModuleCase{"WithoutTheEngine", Module::WithoutTheEngine,
                   "The module %1 is not one of this program's: it has no function velmora_make_pane_engine."},
        ModuleCase{"MakingNoEngine", Module::MakingNoEngine, "The browser engine's module made no view."},
        ModuleCase{"AnotherUsers", Module::AnotherUsers,
                   "The module %1 is not loaded: another user could have put it there or changed it: it belongs to "
                   "user id %3."}),
    [](const ::testing::TestParamInfo<ModuleCase>& place) { return std::string(place.param.name); });

}  // namespace
