// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Loading a module of the program's own code: only a file that nobody but the user and root
// can have put there or changed, only when it is whole, and nothing but that file. The
// module is a copy of a small one that leaves a mark when it is loaded (MARKER_MODULE),
// laid out in a private folder; the messages are those the user is told.
#include "PlatformErrorText.h"
#include "RuntimeServices.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

namespace {

using testsupport::readFileBytes;
using testsupport::writeFileBytes;

using platformtests::messageOf;

void changeMode(const QString& path, mode_t mode) {
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

class ModuleTest : public ::testing::Test {
protected:
  // A copy of the marker module at `relativePath` below the private folder, of mode 0644
  // in folders of mode 0755.
  QString copyOfTheModule(const QString& relativePath, const QByteArray& bytes = readFileBytes(QStringLiteral(MARKER_MODULE))) {
    const QString path = temp_.path() + relativePath;
    const QString folder = QFileInfo(path).path();
    EXPECT_TRUE(QDir().mkpath(folder));
    writeFileBytes(path, bytes);
    changeMode(path, 0644);
    for (QString each = folder; each.size() + 1 > temp_.path().size(); each = QFileInfo(each).path()) changeMode(each, 0755);
    return path;
  }

  static int answerOf(const QString& path) {
    const auto answer = reinterpret_cast<int (*)()>(runtime::loadModuleFunction(path, "velmora_test_module_answer"));
    return answer != nullptr ? answer() : 0;
  }

  // The names the marker module was loaded by, one a line; empty when it never was.
  QByteArray marks() const { return QFileInfo::exists(marker_) ? readFileBytes(marker_) : QByteArray(); }

  testsupport::PrivateTempFolder temp_;
  const QString marker_ = temp_.path() + QStringLiteral("marks");
  testsupport::ScopedVariable markerVariable_{"VELMORA_TEST_MODULE_MARKER", QFile::encodeName(marker_)};
};

TEST_F(ModuleTest, ATrustedWholeModuleIsLoadedFromTheFileOpenedAndGivesItsFunction) {
  const QString path = copyOfTheModule(QStringLiteral("lib/module.so"));
  EXPECT_EQ(answerOf(path), 42);
  const QList<QByteArray> names = marks().split('\n');
  ASSERT_EQ(names.size(), 2) << marks().toStdString();
  EXPECT_TRUE(names.first().startsWith("/proc/self/fd/")) << names.first().toStdString();
  EXPECT_EQ(QFileInfo(QFile::decodeName(names.first())).symLinkTarget(), path) << "the file the loader was given";
}

// Each case lays out the module in a private folder, changes one mode and gives the refusal.
TEST_F(ModuleTest, AFileThatAnotherUserCouldHavePutThereOrChangedIsNotLoadedAndTheMessageSaysWhy) {
  struct Case {
    const char* what;
    const char* changed;  // the file or folder below the private folder whose mode changes
    mode_t mode;
    const char* told;     // "%1" stands for the path of `changed`
  };
  const Case cases[] = {
      {"writable by its group", "lib/code/module.so", 0664,
       "another user could have put it there or changed it: it has mode 0664, which lets its group change it"},
      {"writable by others", "lib/code/module.so", 0646, "it has mode 0646, which lets other users change it"},
      {"in a folder its group may write, as an install under umask 002 made it", "lib/code", 0775,
       "the folder %1 has mode 0775, which lets its group put files in it"},
      {"in a sticky folder others may write", "lib/code", 01777,
       "the folder %1 has mode 1777, which lets its group and other users put files in it"},
      {"below a folder others may write", "lib", 0777,
       "the folder %1 has mode 0777, which lets its group and other users replace what it holds"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const QString path = copyOfTheModule(QStringLiteral("lib/code/module.so"));
    const QString changed = temp_.path() + QString::fromLatin1(each.changed);
    changeMode(changed, each.mode);
    const QString message = messageOf([&] { answerOf(path); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("The module %1 is not loaded: ").arg(path))) << message.toStdString();
    QString told = QString::fromLatin1(each.told);
    if (told.contains(QStringLiteral("%1"))) told = told.arg(changed);
    EXPECT_TRUE(message.contains(told)) << message.toStdString();
    changeMode(changed, each.changed == QByteArrayView("lib/code/module.so") ? 0644 : 0755);
  }
  EXPECT_EQ(marks(), QByteArray()) << "no refused module ran";

  const QString path = copyOfTheModule(QStringLiteral("sticky/code/module.so"));
  changeMode(temp_.path() + QStringLiteral("sticky"), 01777);
  EXPECT_EQ(answerOf(path), 42) << "below a sticky folder, in a folder nobody else may write";
}

TEST_F(ModuleTest, OnlyARegularFileAtAPlainPathIsLoaded) {
  const QString file = copyOfTheModule(QStringLiteral("module.so"));
  const QString link = temp_.path() + QStringLiteral("link.so");
  ASSERT_TRUE(QFile::link(file, link));
  EXPECT_EQ(messageOf([&] { answerOf(link); }),
            QStringLiteral("The module %1 cannot be opened: it is a symbolic link.").arg(link));
  const QString folder = temp_.path() + QStringLiteral("folder.so");
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_EQ(messageOf([&] { answerOf(folder); }),
            QStringLiteral("The module %1 is not loaded: it is not a regular file.").arg(folder));
  const QString missing = temp_.path() + QStringLiteral("missing.so");
  EXPECT_TRUE(messageOf([&] { answerOf(missing); })
                  .startsWith(QStringLiteral("The module %1 cannot be opened: ").arg(missing)));
  const QString roundabout = temp_.path() + QStringLiteral("../") + QDir(temp_.path()).dirName() + QStringLiteral("/module.so");
  EXPECT_EQ(messageOf([&] { answerOf(roundabout); }),
            QStringLiteral("The module %1 is not loaded: its path is not a plain absolute path.").arg(roundabout));
  if (::geteuid() == 0) {
    const unsigned other = testsupport::unusedUserId();
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), other, other), 0);
    EXPECT_EQ(messageOf([&] { answerOf(file); }),
              QStringLiteral("The module %1 is not loaded: another user could have put it there or changed it: "
                             "it belongs to user id %2.")
                  .arg(file)
                  .arg(other));
  }
  EXPECT_EQ(marks(), QByteArray());
}

// A cut copy would end the program once the loader reads its missing part: every length
// short of the whole is refused before anything of it is loaded.
TEST_F(ModuleTest, ACutOrForeignFileIsReportedAsDamagedAndNotLoaded) {
  const QByteArray whole = readFileBytes(QStringLiteral(MARKER_MODULE));
  for (qsizetype length = 0; length < whole.size(); length += length < 128 ? 1 : 61) {
    SCOPED_TRACE(length);
    const QString path = copyOfTheModule(QStringLiteral("cut/module.so"), whole.left(length));
    const QString message = messageOf([&] { answerOf(path); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("The module %1 is damaged: ").arg(path))) << message.toStdString();
    ASSERT_EQ(marks(), QByteArray()) << "a cut module was loaded";
  }
  const QString lastByteCut = copyOfTheModule(QStringLiteral("cut/last.so"), whole.left(whole.size() - 1));
  EXPECT_TRUE(messageOf([&] { answerOf(lastByteCut); }).contains(QStringLiteral("it is cut short: it holds %1 bytes").arg(whole.size() - 1)));

  QByteArray otherProcessor = whole;
  otherProcessor[offsetof(Elf64_Ehdr, e_machine)] = static_cast<char>(otherProcessor[offsetof(Elf64_Ehdr, e_machine)] ^ 0x7f);
  const QString foreign = copyOfTheModule(QStringLiteral("foreign/module.so"), otherProcessor);
  EXPECT_EQ(messageOf([&] { answerOf(foreign); }),
            QStringLiteral("The module %1 is damaged: it is made for another kind of processor.").arg(foreign));
  const QString text = copyOfTheModule(QStringLiteral("text/module.so"), QByteArray(4096, 'x'));
  EXPECT_EQ(messageOf([&] { answerOf(text); }),
            QStringLiteral("The module %1 is damaged: it is not a shared library.").arg(text));
  EXPECT_EQ(marks(), QByteArray());
}

TEST_F(ModuleTest, AModuleWithoutTheFunctionIsSaidToBeNoneOfTheProgramsOwn) {
  const QString path = copyOfTheModule(QStringLiteral("module.so"));
  EXPECT_EQ(messageOf([&] { runtime::loadModuleFunction(path, "velmora_no_such_function"); }),
            QStringLiteral("The module %1 is not one of this program's: it has no function velmora_no_such_function.")
                .arg(path));
}

}  // namespace
