// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The parts of the platform layer and the shared procedures that need no display: the
// temporary folder, files, resources and random numbers.
#include "RuntimeServices.h"
#include "TestSupport.h"
#include "modAPI.h"
#include "modFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace {

using runtime::PlatformError;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;

using testsupport::ScopedVariable;

// Uses lstat, so a symbolic link reports itself and not its target. When the call fails, the
// failure is recorded and the zeroed status comes back, so a caller's check of type or mode fails
// too instead of reading stray bytes.
struct stat statusOf(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path;
  return status;
}

// Because statusOf does not follow links, a link to a private folder fails the first check. The
// mode must be exactly 0700: stricter modes fail as well as looser ones, while the sticky and
// set-id bits are masked out.
void expectPrivateFolder(const QString& folder) {
  const struct stat status = statusOf(folder);
  EXPECT_TRUE(S_ISDIR(status.st_mode)) << folder;
  EXPECT_EQ(status.st_uid, ::geteuid());
  EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
}

// --- TrimAtNull

struct TrimCase {
  QString text;
  QString expected;
};

TEST(TrimAtNull, CutsBeforeTheFirstNulAndChangesTheCallersText) {
  // The lengths are given to fromUtf16 because without them it would stop at the first NUL. The
  // third text is 8 units, "ab", NUL, "cd", NUL, "ef", and must be cut to "ab", not at its last
  // NUL.
  const std::vector<TrimCase> cases = {
      {QStringLiteral("no nul here"), QStringLiteral("no nul here")},
      {QString(), QString()},
      {QString::fromUtf16(u"\0begins", 7), QString()},
      {QString::fromUtf16(u"ab\0cd\0ef", 8), QStringLiteral("ab")},
      {QString::fromUtf16(u"/tmp/x/\0   ", 11), QStringLiteral("/tmp/x/")},
  };
  for (const TrimCase& c : cases) {
    QString text = c.text;
    const QString& result = modFunctions::TrimAtNull(text);
    // Compares addresses: the returned reference must be the caller's own string, shortened in
    // place. A returned copy with the right text would fail here.
    EXPECT_EQ(&result, &text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(fromWindowsColour, ReadsTheLowByteAsRedAndTheThirdAsBlue) {
  // Worked through for 0x000601DC: the low byte DC is red 220, the next, 01, is green 1, and the
  // third, 06, is blue 6. Pure blue and pure red are there because a swap of the two ends would
  // still pass on white and black.
  const std::vector<std::pair<unsigned, QColor>> cases = {
      {0x00FF0000, QColor(0, 0, 255)},
      {0x000601DC, QColor(220, 1, 6)},
      {0x000000FF, QColor(255, 0, 0)},
      {0x00FFFFFF, QColor(255, 255, 255)},
      {0x00000000, QColor(0, 0, 0)},
  };
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(modFunctions::fromWindowsColour(value), expected) << std::hex << value;
}

// --- The temporary folder

TEST(TempFolder, IsThePrivateTmpdirEndingInASlashWithoutNulOrBufferBlanks) {
  for (bool withBlanks : {false, true}) {
    testsupport::PrivateTempFolder tmp(withBlanks);
    const QString folder = modFunctions::TempFolder();
    EXPECT_EQ(folder, tmp.path());
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(folder.contains(QChar(u'\0')));
    // GetTempPathA leaves the buffer behind the NUL as it was, so padding that a caller failed to
    // cut away would show as a blank after the final slash.
    EXPECT_FALSE(folder.endsWith(QStringLiteral("/ ")));
    expectPrivateFolder(folder);
  }
}

TEST(TempFolder, TrailingSlashesOfTmpdirAreNotDoubled) {
  testsupport::PrivateTempFolder tmp;
  // The path already ends in a slash, so the variable ends in three and the answer must end in
  // one. This variable is declared after the folder and therefore goes out of scope before it.
  ScopedVariable tmpdir("TMPDIR", QFile::encodeName(tmp.path() + QStringLiteral("//")));
  EXPECT_EQ(modFunctions::TempFolder(), tmp.path());
}

// A TMPDIR that another user could write to (or swap) is passed over for a private folder
// below XDG_RUNTIME_DIR.
class UnsafeTmpdir : public ::testing::Test {
protected:
  // The modes are set with chmod because the umask takes bits away from what mkdir asks for. A
  // failed ASSERT in here keeps the test's body from running on a half-made tree.
  void SetUp() override {
    ASSERT_TRUE(base_.isValid());
    runtimeDirectory_ = base_.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkdir(runtimeDirectory_));
    ASSERT_EQ(::chmod(QFile::encodeName(runtimeDirectory_).constData(), 0700), 0);
    private_ = base_.filePath(QStringLiteral("private"));
    ASSERT_TRUE(QDir().mkdir(private_));
    ASSERT_EQ(::chmod(QFile::encodeName(private_).constData(), 0700), 0);
  }

  // The fixture does not make this folder itself: the code under test has to create it below the
  // runtime directory.
  QString expectedFallback() const { return runtimeDirectory_ + QStringLiteral("/velmora/"); }

  // Makes a folder below the base with exactly this mode, past the umask: 01777 could not be had
  // from mkdir alone under a usual one. The checks are EXPECTs because an ASSERT cannot be used in
  // a function that returns a value, so the path is returned even after a failure.
  QString make(const char* name, mode_t mode) {
    const QString folder = base_.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
    return folder;
  }

  QTemporaryDir base_;
  QString runtimeDirectory_;
  QString private_;
};

TEST_F(UnsafeTmpdir, IsNotUsed) {
  // The sticky bit does not help the chosen folder itself, since others could still create entries
  // in it. It only makes a folder above the chosen one acceptable, which
  // APrivateFolderInsideAStickyOpenFolderIsUsed checks.
  const QString worldWritable = make("world-writable", 01777);
  const QString groupWritable = make("group-writable", 0770);
  const QString link = base_.filePath(QStringLiteral("link"));
  ASSERT_EQ(::symlink(QFile::encodeName(private_).constData(), QFile::encodeName(link).constData()), 0);
  const QString plainFile = base_.filePath(QStringLiteral("plain-file"));
  writeFileBytes(plainFile, "x");
  // Ours, but inside a folder where anybody may rename it and put a link in its place.
  const QString insideOpen = make("open", 0777) + QStringLiteral("/ours");
  ASSERT_TRUE(QDir().mkdir(insideOpen));
  ASSERT_EQ(::chmod(QFile::encodeName(insideOpen).constData(), 0700), 0);
  // Private, but longer than the callers' buffers hold.
  QString tooLong = private_;
  while (QFile::encodeName(tooLong).size() < 300) tooLong += QStringLiteral("/a-long-folder-name");
  // The long folder is really made, so that its length is what rules it out and not its absence.
  // Each added name is 19 bytes, and the loop ends at 300 or more, well above kLongestTempPath
  // (254).
  ASSERT_TRUE(QDir().mkpath(tooLong));
  struct Case {
    const char* what;
    QByteArray tmpdir;
  };
  const std::vector<Case> cases = {
      {"world-writable", QFile::encodeName(worldWritable)},
      {"group-writable", QFile::encodeName(groupWritable)},
      {"symbolic link to a private folder", QFile::encodeName(link)},
      {"plain file", QFile::encodeName(plainFile)},
      {"inside a folder that others may write", QFile::encodeName(insideOpen)},
      {"longer than the callers' buffers", QFile::encodeName(tooLong)},
      {"missing", QFile::encodeName(base_.filePath(QStringLiteral("missing")))},
      {"relative", QByteArrayLiteral("private")},
      {"empty", QByteArray()},
  };
  // Set once for all cases: the first finds no fallback folder and has it created, the later ones
  // must accept the one already there.
  ScopedVariable runtimeDirectory("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDirectory_));
  for (const Case& c : cases) {
    ScopedVariable tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(modFunctions::TempFolder(), expectedFallback()) << c.what;
  }
  expectPrivateFolder(expectedFallback());
}

TEST_F(UnsafeTmpdir, AnotherUsersFolderIsNotUsed) {
  // Only root may give files away. Root may also write nearly everywhere, so an attempt to write
  // would prove nothing here: the folders have to be turned down for their owner.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  const uid_t other = testsupport::unusedUserId();
  const QString others = make("others", 0700);
  ASSERT_EQ(::chown(QFile::encodeName(others).constData(), other, other), 0);
  const QString link = base_.filePath(QStringLiteral("link-to-others"));
  ASSERT_EQ(::symlink(QFile::encodeName(others).constData(), QFile::encodeName(link).constData()), 0);
  // Ours, inside another user's folder that anybody may write (not sticky).
  const QString openFolder = make("others-open", 0777);
  ASSERT_EQ(::chown(QFile::encodeName(openFolder).constData(), other, other), 0);
  const QString ours = openFolder + QStringLiteral("/t");
  ASSERT_TRUE(QDir().mkdir(ours));
  ASSERT_EQ(::chmod(QFile::encodeName(ours).constData(), 0700), 0);
  // Ours, inside a folder of another user that only they may write.
  const QString closedFolder = make("others-closed", 0755);
  // Mode 0755 lets no group or other user write, so only the owner of the parent folder can rule
  // this one out. That owner could rename the entry and put another in its place.
  ASSERT_EQ(::chown(QFile::encodeName(closedFolder).constData(), other, other), 0);
  const QString oursInClosed = closedFolder + QStringLiteral("/t");
  ASSERT_TRUE(QDir().mkdir(oursInClosed));
  ASSERT_EQ(::chmod(QFile::encodeName(oursInClosed).constData(), 0700), 0);

  ScopedVariable runtimeDirectory("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDirectory_));
  for (const QString& tmpdir : {others, link, ours, oursInClosed}) {
    ScopedVariable variable("TMPDIR", QFile::encodeName(tmpdir));
    EXPECT_EQ(modFunctions::TempFolder(), expectedFallback()) << tmpdir.toStdString();
  }
}

// A private folder inside a sticky folder open to all, as the system's temporary folder is,
// is safe: nobody may rename or remove another's entries there.
TEST_F(UnsafeTmpdir, APrivateFolderInsideAStickyOpenFolderIsUsed) {
  // The counterpart of the "open" folder in IsNotUsed: the same private folder inside, and a
  // parent that differs only in the sticky bit (01777 against 0777).
  const QString ours = make("sticky", 01777) + QStringLiteral("/ours");
  ASSERT_TRUE(QDir().mkdir(ours));
  ASSERT_EQ(::chmod(QFile::encodeName(ours).constData(), 0700), 0);
  ScopedVariable tmpdir("TMPDIR", QFile::encodeName(ours));
  EXPECT_EQ(modFunctions::TempFolder(), ours + QLatin1Char('/'));
}

// What a folder given by its bytes holds.
QList<QByteArray> entriesOf(const QByteArray& folder) {
  // Goes through std::filesystem and bytes, as QDir takes a QString and would turn a name that is
  // not text into its look-alike. A folder that cannot be opened gets an entry of its own, so that
  // it never passes for an empty one.
  QList<QByteArray> entries;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.toStdString()), error))
    entries << QByteArray::fromStdString(entry.path().filename().native());
  if (error) entries << "(cannot be read)";
  return entries;
}

// A TMPDIR that is not valid text would reach the callers as another folder, the one its
// replacement characters name: it is passed over, and that look-alike, writable by all and
// owned by another user, gets nothing. (Running as root, the program could write there
// anyway: the look-alike must stay empty because it is never chosen.)
TEST_F(UnsafeTmpdir, APathThatIsNotTextIsPassedOverAndItsLookAlikeGetsNothing) {
  const QByteArray base = QFile::encodeName(base_.path());
  // The bytes ff and fe are never valid in UTF-8. Each becomes one replacement character, ef bf bd
  // in UTF-8, hence two of them in the look-alike's name.
  const QByteArray notText = base + "/bad\xff\xfename";
  const QByteArray lookAlike = base + "/bad\xef\xbf\xbd\xef\xbf\xbdname";
  // The whole test rests on this conversion. In a locale where the bytes survive it, the
  // look-alike would not be the folder the callers reach, and the checks below would mean nothing.
  ASSERT_EQ(QFile::encodeName(QFile::decodeName(notText)), lookAlike) << "the lossy conversion";
  // Made with the system call and not with QDir, which could only reach the look-alike.
  ASSERT_EQ(::mkdir(notText.constData(), 0700), 0);
  ASSERT_EQ(::mkdir(lookAlike.constData(), 0700), 0);
  ASSERT_EQ(::chmod(lookAlike.constData(), 01777), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(lookAlike.constData(), testsupport::unusedUserId(), testsupport::unusedUserId()), 0);
  }
  const QByteArray runtimeNotText = base + "/runtime\xff";
  ASSERT_EQ(::mkdir(runtimeNotText.constData(), 0700), 0);

  struct Case {
    const char* what;
    QByteArray tmpdir;
    QByteArray runtimeDirectory;
    QString expected;
  };
  // The second case leaves both variables unusable, so the choice falls to the system temporary
  // folder: for user 1000 that is /tmp/velmora-1000/. It lies outside the test's own base, and the
  // loop removes just the file it wrote there.
  const std::vector<Case> cases = {
      {"TMPDIR", notText, QFile::encodeName(runtimeDirectory_), expectedFallback()},
      {"XDG_RUNTIME_DIR", QByteArray(), runtimeNotText,
       QStringLiteral("/tmp/velmora-%1/").arg(::geteuid())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedVariable runtimeDirectory("XDG_RUNTIME_DIR", c.runtimeDirectory);
    ScopedVariable tmpdir("TMPDIR", c.tmpdir);
    const QString folder = modFunctions::TempFolder();
    EXPECT_EQ(folder, c.expected);
    // Writes through the QString as a caller does, after the conversion to text. Had a path that
    // is not text been chosen, the file would land in a look-alike, or the write would fail.
    runtime::writeRawBytes(folder + QStringLiteral("203.EXE"), "tool");
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("203.EXE")), "tool");
    QFile::remove(folder + QStringLiteral("203.EXE"));
  }
  for (const QByteArray& untouched : {notText, lookAlike, runtimeNotText}) {
    EXPECT_TRUE(entriesOf(untouched).isEmpty()) << untouched.toHex().constData();
    ::rmdir(untouched.constData());  // names that are not text are beyond QTemporaryDir
  }
}

TEST_F(UnsafeTmpdir, APlantedLinkInPlaceOfTheFallbackFolderIsNotFollowed) {
  // The link's target is a folder of our own with mode 0700, so nothing but the link itself can be
  // the reason to turn it down.
  const QString planted = make("planted", 0700);
  const QString fallback = runtimeDirectory_ + QStringLiteral("/velmora");
  ASSERT_EQ(::symlink(QFile::encodeName(planted).constData(), QFile::encodeName(fallback).constData()), 0);
  ScopedVariable runtimeDirectory("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDirectory_));
  ScopedVariable tmpdir("TMPDIR", std::nullopt);
  char buffer[1024];
  const unsigned long length = modAPI::GetTempPathA(sizeof buffer, buffer);
  ASSERT_GT(length, 0u) << "the folder under the system temporary folder";
  // The fallback is compared without a final slash, so any path at or below the link is caught.
  // The next check makes sure that the folder chosen instead is a private one.
  EXPECT_FALSE(QString::fromLocal8Bit(buffer).startsWith(fallback));
  expectPrivateFolder(QString::fromLocal8Bit(buffer));
}

TEST(GetTempPathA, ABufferTooSmallIsLeftUntouchedAndTheNeededLengthReturned) {
  testsupport::PrivateTempFolder tmp;
  const QByteArray path = QFile::encodeName(tmp.path());
  // The needed length counts the NUL, the returned length on success does not. For a path of 20
  // bytes, a length of 20 returns 21 and writes nothing, and a length of 21 returns 20. A result
  // not below the buffer's length therefore means that nothing was written.
  const auto needed = static_cast<unsigned long>(path.size()) + 1;
  for (unsigned long length : {needed - 1, 1ul, 0ul}) {
    // Eight bytes larger than needed, so that a write past the stated length stays inside the
    // array and shows as a changed 'x'.
    QByteArray buffer(int(needed) + 8, 'x');
    EXPECT_EQ(modAPI::GetTempPathA(length, buffer.data()), needed);
    EXPECT_EQ(buffer, QByteArray(int(needed) + 8, 'x')) << length;
  }
  QByteArray exact(int(needed) + 8, 'x');
  EXPECT_EQ(modAPI::GetTempPathA(needed, exact.data()), needed - 1);
  EXPECT_EQ(exact, path + '\0' + QByteArray(8, 'x'));
}

// --- Files

class FilesTest : public ::testing::Test {
protected:
  // Relies on the temporary folder's path ending in a slash; the name is simply appended, so
  // "missing/file" works as well.
  QString path(const char* name) const { return tmp_.path() + QString::fromLatin1(name); }
  testsupport::PrivateTempFolder tmp_;
};

TEST_F(FilesTest, OnlyRegularFilesExist) {
  writeFileBytes(path("file"), "x");
  ASSERT_TRUE(QDir().mkdir(path("folder")));
  ASSERT_EQ(::symlink(QFile::encodeName(path("file")).constData(), QFile::encodeName(path("link")).constData()), 0);
  ASSERT_EQ(::symlink("nowhere", QFile::encodeName(path("dangling")).constData()), 0);
  const std::vector<std::pair<const char*, bool>> cases = {
      {"file", true}, {"folder", false}, {"link", false}, {"dangling", false}, {"missing", false}};
  // The link points to a regular file and still counts as not existing, which shows that the link
  // itself is looked at and not what it leads to.
  for (const auto& [name, exists] : cases) EXPECT_EQ(runtime::fileExists(path(name)), exists) << name;
}

TEST_F(FilesTest, RawWriteCreatesOrOverwritesTheStartWithoutShortening) {
  // An absent `before` means that no file stands there at all, which is not the same as an empty
  // file.
  struct Case {
    const char* what;
    std::optional<QByteArray> before;
    QByteArray written;
    QByteArray after;
  };
  // Only the start is overwritten: "abc" over "0123456789" leaves "abc3456789". An empty block
  // changes nothing, so it does not cut the file either.
  const std::vector<Case> cases = {
      {"missing file", std::nullopt, QByteArray("new\0bytes", 9), QByteArray("new\0bytes", 9)},
      {"longer file", QByteArray("0123456789"), "abc", "abc3456789"},
      {"shorter file", QByteArray("01"), "abcdef", "abcdef"},
      {"empty block", QByteArray("keep"), "", "keep"},
  };
  for (const Case& c : cases) {
    const QString file = path("raw");
    QFile::remove(file);
    if (c.before) writeFileBytes(file, *c.before);
    runtime::writeRawBytes(file, c.written);
    EXPECT_EQ(readFileBytes(file), c.after) << c.what;
  }
  // Mode 0600 is checked on a file that writeRawBytes itself has created; one that was already
  // there would show the mode its maker gave it.
  QFile::remove(path("fresh"));
  runtime::writeRawBytes(path("fresh"), "x");
  EXPECT_EQ(statusOf(path("fresh")).st_mode & 0777, 0600u);
}

TEST_F(FilesTest, RawWriteRefusesASymbolicLinkAndWritesNothingThroughIt) {
  writeFileBytes(path("target"), "target bytes");
  ASSERT_EQ(::symlink(QFile::encodeName(path("target")).constData(), QFile::encodeName(path("link")).constData()), 0);
  // A link to nothing is a case of its own: an open that creates files and follows links would
  // make the target. The last check shows that it was not made.
  ASSERT_EQ(::symlink(QFile::encodeName(path("absent")).constData(), QFile::encodeName(path("dangling")).constData()), 0);
  EXPECT_THROW(runtime::writeRawBytes(path("link"), "planted"), PlatformError);
  EXPECT_THROW(runtime::writeRawBytes(path("dangling"), "planted"), PlatformError);
  EXPECT_EQ(readFileBytes(path("target")), "target bytes");
  EXPECT_FALSE(QFile::exists(path("absent")));
}

TEST_F(FilesTest, RawWriteRefusesAFolderAndAnotherUsersFile) {
  ASSERT_TRUE(QDir().mkdir(path("folder")));
  EXPECT_THROW(runtime::writeRawBytes(path("folder"), "x"), PlatformError);
  // The folder's refusal has been checked for every user by now; only the rest needs root. As root
  // could write the other user's file by its rights, the refusal has to come from the look at its
  // owner.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  writeFileBytes(path("others"), "theirs");
  ASSERT_EQ(::chown(QFile::encodeName(path("others")).constData(), testsupport::unusedUserId(), testsupport::unusedUserId()), 0);
  EXPECT_THROW(runtime::writeRawBytes(path("others"), "ours"), PlatformError);
  EXPECT_EQ(readFileBytes(path("others")), "theirs");
}

// A descriptor closed at the end of its scope.
struct Descriptor {
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  // A copy would close the same number twice, and by the second time it might belong to another
  // file. The member is const for a like reason: a new value would leave the old descriptor open.
  // A negative one, from a failed open, is held but not closed.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  const int fd;
};

// A named pipe (with or without a reader), a socket or a device at the file's path is refused
// at once, as not a regular file, and nothing reaches it.
TEST_F(FilesTest, RawWriteRefusesAPipeSocketOrDeviceWithoutWaiting) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("read pipe")).constData(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer that never comes. The other pipe stays
  // without a reader, where a blocking open for writing would wait in the same way.
  const Descriptor reader{::open(QFile::encodeName(path("read pipe")).constData(), O_RDONLY | O_NONBLOCK)};
  ASSERT_GE(reader.fd, 0);
  const Descriptor listener{::socket(AF_UNIX, SOCK_STREAM, 0)};
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray socketPath = QFile::encodeName(path("socket"));
  // Strictly less, so that at least one zero byte of the address remains behind the path as its
  // NUL.
  ASSERT_LT(static_cast<std::size_t>(socketPath.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
  // Binding is enough to put the socket's file in the folder; nobody needs to listen on it.
  ASSERT_EQ(::bind(listener.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  std::vector<const char*> names = {"pipe", "read pipe", "socket"};
  if (::mknod(QFile::encodeName(path("device")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
    names.push_back("device");  // a null device: only root may make one
  for (const char* name : names) {
    SCOPED_TRACE(name);
    try {
      modFunctions::ReplaceFileWithResource(7, path(name));
      // ADD_FAILURE does not end the test, so the remaining names are still tried.
      ADD_FAILURE() << "written";
    } catch (const PlatformError& error) {
      EXPECT_TRUE(error.message().contains(path(name)) && error.message().contains(QStringLiteral("not a regular file")))
          << error.what();
    }
  }
  char got = 0;
  // An end of file gives 0 and an empty pipe that still has a writer gives -1, both fine here.
  // Only a byte that came through gives 1.
  EXPECT_LE(::read(reader.fd, &got, 1), 0) << "the reader got bytes";
}

// A replaced file holds exactly the new bytes whatever stood there (a longer file, a link,
// which is not followed); a reader of the older file keeps it; nothing else is left behind.
TEST_F(FilesTest, ReplacingPutsTheWholeNewFileInPlaceInOneStep) {
  writeFileBytes(path("elsewhere"), "not to be touched");
  ASSERT_EQ(::symlink(QFile::encodeName(path("elsewhere")).constData(), QFile::encodeName(path("link")).constData()), 0);
  writeFileBytes(path("longer"), QByteArray(5000, 'o'));
  // Opened before the replacement but read only after it. It can still see the 5000 old bytes only
  // if the new file took over the name and the old one was not rewritten in place.
  QFile reader(path("longer"));
  ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
  for (const char* name : {"new", "longer", "link"}) {
    SCOPED_TRACE(name);
    runtime::replaceFile(path(name), "new bytes");
    EXPECT_EQ(readFileBytes(path(name)), "new bytes");
    // statusOf does not follow links, so a link still standing at "link" would fail here even if
    // its target had the right bytes.
    EXPECT_EQ(statusOf(path(name)).st_mode & 07777, 0600u);
  }
  EXPECT_EQ(reader.readAll(), QByteArray(5000, 'o'));
  EXPECT_EQ(readFileBytes(path("elsewhere")), "not to be touched");
  // Hidden entries are listed as well, so a leftover working file would show up even under a name
  // that starts with a dot.
  EXPECT_EQ(QDir(tmp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("elsewhere"), QStringLiteral("link"), QStringLiteral("longer"), QStringLiteral("new")}));
}

TEST_F(FilesTest, AReplacementThatCannotBePutInPlaceChangesNothing) {
  ASSERT_TRUE(QDir().mkdir(path("folder")));
  EXPECT_THROW(runtime::replaceFile(path("folder"), "x"), PlatformError);
  EXPECT_TRUE(QFileInfo(path("folder")).isDir());
  // Here the parent folder is missing, so there is no place for a new file. In the case before it,
  // the folder at the name itself is in the way.
  EXPECT_THROW(runtime::replaceFile(path("missing/file"), "x"), PlatformError);
  EXPECT_EQ(QDir(tmp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("folder")});
}

// A file of the user's own is read whole; nothing else is read, and a pipe holds nothing up.
TEST_F(FilesTest, ReadingTakesOnlyARegularFileOfOurOwnWhole) {
  // The NUL near the start catches a reader that treats the bytes as C text: it would return 4 of
  // the 100015.
  const QByteArray bytes = QByteArray("page\0with a nul", 15) + QByteArray(100000, 'x');
  writeFileBytes(path("page"), bytes);
  EXPECT_EQ(runtime::readOwnFile(path("page"), bytes.size()), bytes);
  ASSERT_EQ(::symlink(QFile::encodeName(path("page")).constData(), QFile::encodeName(path("link")).constData()), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkdir(path("folder")));
  struct Case {
    const char* name;
    qint64 largest;
    const char* reason;
  };
  // The limit is inclusive: the page is read above with its exact size as the limit, and one byte
  // less is refused. The pipe has no writer, so a plain blocking open would hang the test here.
  std::vector<Case> cases = {
      {"page", bytes.size() - 1, "more than"},          {"link", bytes.size(), "symbolic link"},
      {"pipe", 1000, "not a regular file"},               {"folder", 1000, "not a regular file"},
      {"missing", 1000, "No such file"},
  };
  if (::geteuid() == 0) {
    writeFileBytes(path("others"), "theirs");
    ASSERT_EQ(::chown(QFile::encodeName(path("others")).constData(), testsupport::unusedUserId(), testsupport::unusedUserId()), 0);
    cases.push_back({"others", 1000, "not a regular file of this user's own"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      runtime::readOwnFile(path(c.name), c.largest);
      ADD_FAILURE() << "read";
    } catch (const PlatformError& error) {
      EXPECT_TRUE(error.message().contains(path(c.name)) && error.message().contains(QString::fromLatin1(c.reason)))
          << error.what();
    }
  }
}

// A write that stops part-way, as on a disk that fills up, removes the file: no cut file is
// left to be opened or started. The file may grow to 4 KiB here.
TEST_F(FilesTest, AWriteThatFailsPartWayLeavesNoCutFile) {
  const QByteArray bytes(64 * 1024, 'x');
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "an existing file" : "a new file");
    const QString file = path("203.EXE");
    if (existed) writeFileBytes(file, "old");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Passing the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the code can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one stays, so an ordinary user may raise the soft
    // limit again afterwards.
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
      runtime::writeRawBytes(file, bytes);
    } catch (const PlatformError& error) {
      message = error.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The limit and the handler are put back before the checks, whose output might itself go to a
    // file.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(message.contains(file)) << message;
    // This holds for the file that existed before too: its old bytes are not brought back, as the
    // write went straight over them.
    EXPECT_FALSE(QFile::exists(file));
  }
}

TEST_F(FilesTest, FailuresNameTheFile) {
  const QString missing = path("missing.htm");
  try {
    runtime::deleteFile(missing);
    // FAIL returns from the test and throws nothing, so the handler below does not take it for the
    // expected error.
    FAIL() << "deleting a missing file succeeded";
  } catch (const PlatformError& error) {
    EXPECT_TRUE(error.message().contains(missing)) << error.what();
  }
}

// The folder is left as it was: no file of the test stays behind in it.
TEST_F(FilesTest, AFolderTakesNewFilesOnlyWhenItIsAWritableFolder) {
  writeFileBytes(path("file"), "x");
  ASSERT_TRUE(QDir().mkdir(path("folder")));
  const std::vector<std::pair<const char*, bool>> cases = {{"folder", true}, {"file", false}, {"missing", false}};
  for (const auto& [name, takes] : cases) EXPECT_EQ(runtime::folderTakesNewFiles(path(name)), takes) << name;
  EXPECT_TRUE(QDir(path("folder")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  // Mode 0500 does not stop root, so the answer would be another one there. The folder is empty
  // and can still be removed through its parent.
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(QFile::encodeName(path("folder")).constData(), 0500), 0);
    EXPECT_FALSE(runtime::folderTakesNewFiles(path("folder"))) << "a folder the user may not write";
  }
}

// --- Resources and the replace rule

TEST(Resources, AllBytesOfTheResourceNulsIncluded) {
  // The length is stated because the text alone would end at its first NUL: 14 bytes, two NULs, 10
  // bytes and a last NUL make 27.
  EXPECT_EQ(runtime::loadResourceBytes("CUSTOM", 7), QByteArray("resource seven\0\0 with NULs\0", 27));
  try {
    runtime::loadResourceBytes("CUSTOM", 4242);
    FAIL() << "a missing resource was loaded";
  } catch (const PlatformError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("4242"))) << error.what();
  }
}

TEST_F(FilesTest, SaveResourceAndTheReplaceRule) {
  const QByteArray resource = runtime::loadResourceBytes("CUSTOM", 8);
  const QByteArray longer = resource + QByteArray(100, 'T');
  const QString page = path("tmp5625.htm");

  modFunctions::SaveResource(8, page);
  EXPECT_EQ(readFileBytes(page), resource) << "a new file has the resource's exact size";

  writeFileBytes(page, longer);
  modFunctions::SaveResource(8, page);
  // SaveResource writes over the start only, so the 100 bytes beyond the resource's size survive.
  // ReplaceFileWithResource, below, must leave the resource's exact size whether the file was
  // longer, shorter or empty.
  EXPECT_EQ(readFileBytes(page), resource + QByteArray(100, 'T')) << "the old tail stays";

  for (const QByteArray& before : {longer, QByteArray("short"), QByteArray()}) {
    writeFileBytes(page, before);
    modFunctions::ReplaceFileWithResource(8, page);
    EXPECT_EQ(readFileBytes(page), resource) << before.size();
  }
  QFile::remove(page);
  modFunctions::ReplaceFileWithResource(7, page);
  EXPECT_EQ(readFileBytes(page), runtime::loadResourceBytes("CUSTOM", 7));
}

// --- Random numbers

TEST(RandomNumber, UniformOnTheHalfOpenUnitInterval) {
  constexpr int kDraws = 200000;
  double sum = 0;
  double sumOfSquares = 0;
  for (int i = 0; i < kDraws; ++i) {
    const double r = runtime::randomNumber();
    // ASSERT and not EXPECT, so a broken generator stops at its first bad draw and does not report
    // up to 200000 of them.
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    sum += r;
    sumOfSquares += r * r;
  }
  const double mean = sum / kDraws;
  const double variance = sumOfSquares / kDraws - mean * mean;
  // A uniform draw has mean 1/2 and variance 1/12. Over 200000 draws the mean strays by about
  // 0.00065, so 0.005 is more than seven times that, and a sound generator practically never fails
  // by chance.
  EXPECT_NEAR(mean, 0.5, 0.005);
  EXPECT_NEAR(variance, 1.0 / 12, 0.002);
}

TEST(RandomNumber, ReseedsWithinOneClockTickStillGiveDifferentDraws) {
  constexpr int kPairs = 1000;
  std::vector<double> draws;
  for (int i = 0; i < kPairs; ++i) {
    runtime::reseedFromTimeOfDay();
    draws.push_back(runtime::randomNumber());
  }
  // std::unique drops only neighbours that are equal, so the draws must be sorted first for the
  // count to be right.
  std::sort(draws.begin(), draws.end());
  const auto distinct = std::unique(draws.begin(), draws.end()) - draws.begin();
  EXPECT_EQ(distinct, kPairs) << "reseeds in quick succession repeated a draw";
  double mean = 0;
  for (double r : draws) mean += r / kPairs;
  // Draws that differ could still crowd together if the seeds lay close to each other. With 1000
  // draws the mean strays by about 0.009, hence the wider margin than in the test above.
  EXPECT_NEAR(mean, 0.5, 0.05);
}

}  // namespace
