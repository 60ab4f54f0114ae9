// Where a viewer finds its browser engine module: beside its own folder as an installed
// program has it (bin/ and lib/<architecture>/velmora/), in a copy of the program laid out
// so in a folder of the test's own. Without a module it may run as its own code (none
// there, or one that another user could have put or changed), the window still opens and a
// message box says why its page cannot be shown; nothing is left unexplained, and the
// program does not end.
#include "TestSupport.h"
#include "X11Probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>
#include <string>

namespace {

enum class Module { Missing, Trusted, GroupWritable, InAFolderOthersMayWrite };

struct ModuleCase {
  const char* name;
  Module module;
  bool pageShown;
};

void PrintTo(const ModuleCase& place, std::ostream* out) { *out << place.name; }

class EngineModuleTest : public ::testing::TestWithParam<ModuleCase> {
protected:
  // The copy of Dovrane in bin/, and the module (if any) where an installed Dovrane has it.
  QString layOutCopy(Module module) {
    const QString bin = temp_.path() + QStringLiteral("bin/");
    EXPECT_TRUE(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("dovrane");
    EXPECT_TRUE(QFile::copy(QStringLiteral(DOVRANE_EXECUTABLE), program));
    if (module == Module::Missing) return program;
    const QString folder = temp_.path() + QStringLiteral(VELMORA_ENGINE_INSTALL_DIR);
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/pane-engine.so");
    EXPECT_TRUE(QFile::copy(QStringLiteral(ENGINE_MODULE), copy));
    EXPECT_EQ(::chmod(QFile::encodeName(copy).constData(), module == Module::GroupWritable ? 0664 : 0644), 0);
    if (module == Module::InAFolderOthersMayWrite) {
      EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    return program;
  }

  testsupport::PrivateTempFolder temp_;
};

TEST_P(EngineModuleTest, TheModuleIsLoadedOnlyFromATrustedPlaceAndOtherwiseTheWindowSaysSo) {
  const ModuleCase& param = GetParam();
  const QString program = layOutCopy(param.module);

  testsupport::ProbedProgram viewer(program);
  ASSERT_TRUE(viewer.started());
  const testsupport::X11Probe display;
  if (param.pageShown) {
    EXPECT_TRUE(viewer.waitFor("VELMORA_BENCH document-complete"));
    EXPECT_EQ(display.mappedTopLevelsTitled("Dovrane"), 1);
  } else {
    // The window, and the message box over it, both captioned with the program's name.
    EXPECT_TRUE(testsupport::waitUntil([&] { return display.mappedTopLevelsTitled("Dovrane") == 2; }));
    EXPECT_FALSE(viewer.hasSaid("VELMORA_BENCH document-complete"));
  }
  EXPECT_EQ(viewer.process().state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(
    Places, EngineModuleTest,
    ::testing::Values(ModuleCase{"Missing", Module::Missing, false}, ModuleCase{"Trusted", Module::Trusted, true},
                      ModuleCase{"GroupWritable", Module::GroupWritable, false},
                      ModuleCase{"InAFolderOthersMayWrite", Module::InAFolderOthersMayWrite, false}),
    [](const ::testing::TestParamInfo<ModuleCase>& place) { return std::string(place.param.name); });

}  // namespace
