// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "SwaySession.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <array>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>

namespace testsupport {

namespace {

// sway and a first client start in well under a second; a machine running the whole suite
// may take much longer.
constexpr std::chrono::seconds kStart(60);

// The account sway runs as when the test runs as root.
struct Account {
  uid_t user = 0;
  gid_t group = 0;
};

// Without root it returns the process's own ids, so the later chown to them changes nothing. The
// entry's text fields point into the local buffer, so only the numeric ids are copied out. A
// missing account is a zero return with a null result, hence both checks.
std::optional<Account> unprivilegedAccount() {
  if (::geteuid() != 0) return Account{::geteuid(), ::getegid()};
  passwd entry{};
  passwd* nobody = nullptr;
  std::array<char, 4096> strings{};
  if (::getpwnam_r("nobody", &entry, strings.data(), strings.size(), &nobody) != 0 || nobody == nullptr) return std::nullopt;
  return Account{nobody->pw_uid, nobody->pw_gid};
}

// As root, a folder under the system's temporary folder, which "nobody" can reach, given to
// that account; else one in the test's own temporary folder.
QString folderTemplate() {
  return ::geteuid() == 0 ? QStringLiteral("/tmp/velmora-sway-XXXXXX") : QDir::tempPath() + QStringLiteral("/sway-XXXXXX");
}

// sway's headless backend, with no input devices of its own and drawing in software, and
// without XWayland: a session without X.
QByteArray configuration() {
  // Placing the single output at 0 0 makes layout coordinates, which click() takes, the same as
  // pixels on that output.
  return QByteArrayLiteral(
      "xwayland disable\n"
      "output HEADLESS-1 resolution 1280x1024 position 0 0\n");
}

// Parent first, then tiled children, then floating ones. views() and topmostFloating() rely on
// this order. A missing key reads as an empty array, which ends the recursion at the leaves.
void traverse(const QJsonObject& node, const std::function<void(const QJsonObject&)>& visit) {
  visit(node);
  for (const char* children : {"nodes", "floating_nodes"})
    for (const auto& child : node.value(QLatin1String(children)).toArray()) traverse(child.toObject(), visit);
}

SwayView viewOf(const QJsonObject& node) {
  const QJsonObject rect = node.value(QLatin1String("rect")).toObject();
  const QJsonObject inner = node.value(QLatin1String("window_rect")).toObject();
  SwayView view;
  view.title = node.value(QLatin1String("name")).toString();
  view.processId = node.value(QLatin1String("pid")).toInteger();
  view.focused = node.value(QLatin1String("focused")).toBool();
  view.urgent = node.value(QLatin1String("urgent")).toBool();
  // sway gives window_rect relative to rect, so the two are added: rect at 100,50 with window_rect
  // at 2,0 gives 102,50.
  view.contentTopLeft = QPoint(rect.value(QLatin1String("x")).toInt() + inner.value(QLatin1String("x")).toInt(),
                               rect.value(QLatin1String("y")).toInt() + inner.value(QLatin1String("y")).toInt());
  view.titled = node.value(QLatin1String("deco_rect")).toObject().value(QLatin1String("height")).toInt() > 0;
  return view;
}

// sway reports a pid for application windows only, not for outputs, workspaces or plain
// containers.
bool isView(const QJsonObject& node) { return node.contains(QLatin1String("pid")); }

}  // namespace

SwaySession::SwaySession() : folder_(folderTemplate()) {
  if (start()) startVirtualInput();
}

// The input client goes before its compositor. A sway that ignores SIGTERM for ten seconds is
// killed. The folder is declared before both processes, so it is destroyed after them and outlives
// the sockets and log in use.
SwaySession::~SwaySession() {
  input_.kill();
  input_.waitForFinished(10000);
  sway_.terminate();
  if (!sway_.waitForFinished(10000)) {
    sway_.kill();
    sway_.waitForFinished(10000);
  }
}

bool SwaySession::start() {
  const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
  const std::optional<Account> account = unprivilegedAccount();
  if (sway.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("swaymsg")).isEmpty()) {
    // The session test compares this exact text to tell a missing installation from other
    // failures.
    failure_ = QStringLiteral("sway is not installed");
    return false;
  }
  if (!folder_.isValid() || !account) {
    failure_ = QStringLiteral("no folder or account for sway");
    return false;
  }
  const QString folder = folder_.path();
  const QString config = folder + QStringLiteral("/config");
  writeFileBytes(config, configuration());
  const QByteArray folderName = QFile::encodeName(folder);
  const QByteArray configName = QFile::encodeName(config);
  // A run-time folder has to belong to its user with mode 0700. The config is written before
  // ownership changes, so it needs a chown of its own.
  if (::chmod(folderName.constData(), 0700) != 0 ||
      ::chown(folderName.constData(), account->user, account->group) != 0 ||
      ::chown(configName.constData(), account->user, account->group) != 0) {
    failure_ = QStringLiteral("cannot give the folder to sway's account");
    return false;
  }
  // This environment starts empty, so no display or session variable of the surrounding desktop
  // reaches sway. The folder as XDG_RUNTIME_DIR puts both sockets where the wait below looks for
  // them.
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
  environment.insert(QStringLiteral("HOME"), folder);
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
  environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
  environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
  environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
  sway_.setProcessEnvironment(environment);
  sway_.setStandardOutputFile(QProcess::nullDevice());
  sway_.setStandardErrorFile(folder + QStringLiteral("/sway.log"));
  // sway ends with the test, even one that is killed; as root, it runs as the other account.
  const Account as = *account;
  const bool dropRoot = ::geteuid() == 0;
  // This runs in the child between fork and exec, so it makes only plain system calls on values
  // captured beforehand. Groups go before the user id, because setuid gives up the right to change
  // them. The death signal comes last, since Linux clears it when credentials change.
  sway_.setChildProcessModifier([as, dropRoot] {
    if (dropRoot && (::setgroups(0, nullptr) != 0 || ::setgid(as.group) != 0 || ::setuid(as.user) != 0)) ::_exit(127);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  });
  sway_.start(sway, {QStringLiteral("-c"), config});
  const bool listening = waitUntil(
      [&] {
        const QDir dir(folder);
        // Qt lists sockets under the System filter. The display socket, such as wayland-1, has a
        // wayland-1.lock beside it, which the name test below keeps out.
        const QStringList display = dir.entryList({QStringLiteral("wayland-*")}, QDir::System);
        const QStringList ipc = dir.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        for (const QString& name : display)
          if (!name.endsWith(QLatin1String(".lock"))) socket_ = dir.filePath(name);
        if (!ipc.isEmpty()) ipcSocket_ = dir.filePath(ipc.front());
        return (!socket_.isEmpty() && !ipcSocket_.isEmpty()) || sway_.state() == QProcess::NotRunning;
      },
      kStart);
  // The wait also ends when sway exits, so its state is checked again. A socket file alone does
  // not prove that sway answers, hence the version request.
  if (!listening || sway_.state() == QProcess::NotRunning || !swaymsg({QStringLiteral("-t"), QStringLiteral("get_version")}).contains("human_readable")) {
    failure_ = QStringLiteral("sway did not start: ") + QString::fromLocal8Bit(readFileBytes(folder + QStringLiteral("/sway.log")).right(2000));
    return false;
  }
  return true;
}

bool SwaySession::startVirtualInput() {
  input_.setProcessEnvironment(clientEnvironment());
  input_.start(QStringLiteral(VIRTUAL_INPUT_PROGRAM), {});
  const bool ready = waitUntil(
      [&] {
        // Output may arrive in pieces, such as "rea" and "dy", so it is collected before
        // searching.
        inputSaid_ += input_.readAllStandardOutput();
        return inputSaid_.contains("ready\n") || input_.state() == QProcess::NotRunning;
      },
      kStart);
  // The seat offers a pointer (1) and a keyboard (2).
  const bool offered = ready && waitUntil(
                                    [&] {
                                      const QJsonArray seats = QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_seats")})).array();
                                      // Both bits must be set: 1 & 3 is 1 and fails, while 7, with
                                      // touch as well, passes.
                                      return !seats.isEmpty() && (seats[0].toObject().value(QLatin1String("capabilities")).toInt() & 3) == 3;
                                    },
                                    kStart);
  if (!offered) failure_ = QStringLiteral("no pointer or keyboard: ") + QString::fromLocal8Bit(input_.readAllStandardError());
  return offered;
}

// The helper answers only after a round trip to the compositor, so true means that sway has
// processed both key requests.
bool SwaySession::pressKey(int code) {
  const QByteArray answer = "pressed " + QByteArray::number(code) + '\n';
  input_.write("key " + QByteArray::number(code) + '\n');
  return waitUntil([&] {
    inputSaid_ += input_.readAllStandardOutput();
    if (!inputSaid_.contains(answer)) return false;
    // Dropping everything through the answer keeps it from satisfying a later press of the same
    // key. For "ready\npressed 57\n" that is 6 + 11 = 17 bytes.
    inputSaid_.remove(0, inputSaid_.indexOf(answer) + answer.size());
    return true;
  });
}

QProcessEnvironment SwaySession::clientEnvironment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
  // This is a full path, which libwayland uses as it stands, so clients can keep their own
  // XDG_RUNTIME_DIR.
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
  return environment;
}

// Each call runs a separate process and blocks for up to 20 seconds. Into a pipe, swaymsg writes
// raw JSON. A failed start or a timeout gives empty bytes, which callers parse as an empty array
// or object: version 0, a failed command, no windows.
QByteArray SwaySession::swaymsg(const QStringList& arguments) const {
  QProcess message;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("SWAYSOCK"), ipcSocket_);
  message.setProcessEnvironment(environment);
  message.start(QStringLiteral("swaymsg"), arguments);
  if (!message.waitForFinished(20000)) return {};
  return message.readAllStandardOutput();
}

// The weighting keeps releases in order: 1.7 becomes 107, below 110 for 1.10.
int SwaySession::version() const {
  const QJsonObject version = QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_version")})).object();
  return version.value(QLatin1String("major")).toInt() * 100 + version.value(QLatin1String("minor")).toInt();
}

// sway returns one result for each command in a list separated by semicolons, and a single failure
// makes the whole call false.
bool SwaySession::command(const QString& command) const {
  const QJsonArray results = QJsonDocument::fromJson(swaymsg({command})).array();
  if (results.isEmpty()) return false;
  for (const auto& result : results)
    if (!result.toObject().value(QLatin1String("success")).toBool()) return false;
  return true;
}

QJsonObject SwaySession::tree() const {
  return QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")})).object();
}

std::vector<SwayView> SwaySession::views() const {
  std::vector<SwayView> found;
  traverse(tree(), [&](const QJsonObject& node) {
    if (isView(node)) found.push_back(viewOf(node));
  });
  return found;
}

// Each call reads a fresh tree and returns a snapshot, so a caller waiting for a change must call
// again. The first match wins when titles repeat; count() tells how many there are.
std::optional<SwayView> SwaySession::view(const QString& title) const {
  for (const SwayView& candidate : views())
    if (candidate.title == title) return candidate;
  return std::nullopt;
}

int SwaySession::count(const QString& title) const {
  int found = 0;
  for (const SwayView& candidate : views()) found += candidate.title == title ? 1 : 0;
  return found;
}

QString SwaySession::topmostFloating() const {
  QString topmost;
  traverse(tree(), [&](const QJsonObject& node) {
    const QJsonArray floating = node.value(QLatin1String("floating_nodes")).toArray();
    // sway lists floating windows from bottom to top. A later node with floating windows replaces
    // the result of an earlier one.
    if (!floating.isEmpty()) topmost = floating.last().toObject().value(QLatin1String("name")).toString();
  });
  return topmost;
}

bool SwaySession::click(const QPoint& place) const {
  // The three steps travel in one message, in order, and command() requires all of them to
  // succeed.
  return command(QStringLiteral("seat seat0 cursor set %1 %2; seat seat0 cursor press button1; seat seat0 cursor release button1")
              .arg(place.x())
              .arg(place.y()));
}

}  // namespace testsupport
