// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Another program on the display, for the tests of the platform layer.
//
//   platform_test_helper window <title> [--wm-name-only]
//     Opens a top-level window with that title (as _NET_WM_NAME in UTF-8 and WM_NAME, or
//     only WM_NAME, of type STRING in Latin-1), prints "ready <window id>" once it is mapped, and then
//     obeys lines on stdin: "withdraw" withdraws the window and prints "withdrawn";
//     "iconify" asks the window manager to iconify it and prints "iconified".
//     Ends when stdin closes.
//   platform_test_helper clipboard
//     Prints the text on the clipboard, as another program would paste it.
//   platform_test_helper clipboard-manager
//     A clipboard manager as far as a closing program's hand-over goes: owns CLIPBOARD_MANAGER
//     and prints "ready"; asked to save the clipboard (SAVE_TARGETS), reads its text, prints
//     "saved <text>", takes the clipboard and serves that text until stdin closes.
//   platform_test_helper prepare none|browser
//     Prepares the environment as a program of the family does before its QApplication
//     exists, and prints the variables that it may set, one "NAME=value" a line.
//   platform_test_helper fonts none|browser
//     Starts as a program of the family does and prints "image-plugins=<how many of Qt's
//     image format plugins are loaded>", "temp=<the toolkit's temporary folder>" and
//     "runtime=<the toolkit's run-time folder>", then, for the family's Tahoma and its bold,
//     the family found, the advance and outline width of the letter A, and the ink of a
//     label's text at device pixel ratios 1 and 2.
//   platform_test_helper start <program file>
//     Prepares the environment as a program with a browser pane does and then starts a
//     program each way the family does: an address through the browser hand-over, the text
//     editor with a file, and the program file. Prints "started" when all three were.
//   platform_test_helper answering-window <caption>
//     Shows a fixed main window of the family with that caption on the platform the
//     environment gives, prints "ready", then shows a second window and, once that one is
//     active, "elsewhere"; prints "activated" each time the main window is activated after.
//     Ends when stdin closes.
//   platform_test_helper front <caption>
//     FindWindowA and SetForegroundWindow for that caption: prints "not found" (status 1),
//     or "brought" or "gone".
//   platform_test_helper (no arguments) with VELMORA_TEST_RECORD set
//     As a started tool: writes to that file how it was started, its argv[0] and the number
//     of its arguments as "<argv[0]>|<count>", then its environment, one entry a line; and
//     beside it what it inherited: its open descriptors to "<file>.descriptors", its status
//     lines SigBlk and SigIgn to "<file>.signals".
#include <QClipboard>
#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void setTitle(Display* display, Window window, const std::string& title, bool wmNameOnly) {
  if (wmNameOnly) {
    const QByteArray latin1 = QString::fromUtf8(title.c_str()).toLatin1();
    XStoreName(display, window, latin1.constData());
    return;
  }
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
  const int length = static_cast<int>(title.size());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                  bytes, length);
  XChangeProperty(display, window, XA_WM_NAME, utf8, 8, PropModeReplace, bytes, length);
}

void waitUntilMapped(Display* display) {
  XEvent event{};
  do XNextEvent(display, &event);
  while (event.type != MapNotify);
}

// Reads one command line from stdin; false when stdin is closed.
bool readCommand(std::string& command) {
  char buffer[256];
  const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
  if (got <= 0) return false;
  command.assign(buffer, static_cast<std::size_t>(got));
  return true;
}

int showWindow(const std::string& title, bool wmNameOnly) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 200, 100, 0, 0,
                                            WhitePixel(display, DefaultScreen(display)));
  setTitle(display, window, title, wmNameOnly);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  waitUntilMapped(display);
  std::printf("ready %lu\n", window);
  std::fflush(stdout);
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
  std::string command;
  while (::poll(watched, 2, -1) >= 0) {
    while (XPending(display) > 0) {
      XEvent event{};
      XNextEvent(display, &event);
    }
    if ((watched[0].revents & (POLLIN | POLLHUP)) == 0) continue;
    if (!readCommand(command)) break;
    if (command.rfind("withdraw", 0) == 0) {
      XWithdrawWindow(display, window, DefaultScreen(display));
      XSync(display, False);
      std::printf("withdrawn\n");
      std::fflush(stdout);
    } else if (command.rfind("iconify", 0) == 0) {
      XIconifyWindow(display, window, DefaultScreen(display));
      XSync(display, False);
      std::printf("iconified\n");
      std::fflush(stdout);
    }
  }
  XCloseDisplay(display);
  return 0;
}

int printClipboard(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  std::printf("%s", QGuiApplication::clipboard()->text().toUtf8().constData());
  return 0;
}

}  // namespace

// In a file of its own, away from Xlib's macros.
int printPreparedEnvironment(const char* pane);
int warnAsTheEngineDoes(const char* pane);
int printUsualFonts(const char* pane, int argc, char** argv);
int startEachWay(const char* programFile);
int showAnsweringWindow(const char* caption, int argc, char** argv);
int bringCaptionToFront(const char* caption);
int runClipboardManager();

extern char** environ;

namespace {

bool writeText(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "we");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// Writes the numbers of our open descriptors, one a line, to `path`: what we inherited.
// Each number is asked for, so that no listing of our own descriptors is among them.
bool recordDescriptors(const std::string& path) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  const int highest = static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 16));
  std::string numbers;
  for (int fd = 0; fd < highest; ++fd)
    if (::fcntl(fd, F_GETFD) != -1) numbers += std::to_string(fd) + '\n';
  return writeText(path, numbers);
}

// Writes the SigBlk and SigIgn lines of our status to `path`.
bool recordSignals(const std::string& path) {
  FILE* status = std::fopen("/proc/self/status", "re");
  if (status == nullptr) return false;
  std::string lines;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::strncmp(line, "SigBlk:", 7) == 0 || std::strncmp(line, "SigIgn:", 7) == 0) lines += line;
  std::fclose(status);
  return writeText(path, lines);
}

int recordStart(const char* recordPath, const char* programName, int argumentCount) {
  // First, before anything of ours stays open.
  if (!recordSignals(std::string(recordPath) + ".signals")) return 1;
  if (!recordDescriptors(std::string(recordPath) + ".descriptors")) return 1;
  FILE* record = std::fopen(recordPath, "w");
  if (record == nullptr) return 1;
  std::fprintf(record, "%s|%d\n", programName, argumentCount);
  for (char** entry = environ; *entry != nullptr; ++entry) std::fprintf(record, "%s\n", *entry);
  return std::fclose(record) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* record = std::getenv("VELMORA_TEST_RECORD"); record != nullptr && argc == 1)
    return recordStart(record, argv[0], argc - 1);
  if (argc >= 3 && std::strcmp(argv[1], "window") == 0)
    return showWindow(argv[2], argc >= 4 && std::strcmp(argv[3], "--wm-name-only") == 0);
  if (argc >= 2 && std::strcmp(argv[1], "clipboard") == 0) return printClipboard(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "clipboard-manager") == 0) return runClipboardManager();
  if (argc >= 3 && std::strcmp(argv[1], "prepare") == 0) return printPreparedEnvironment(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "warn") == 0) return warnAsTheEngineDoes(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "fonts") == 0) return printUsualFonts(argv[2], argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "start") == 0) return startEachWay(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "answering-window") == 0) return showAnsweringWindow(argv[2], argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "front") == 0) return bringCaptionToFront(argv[2]);
  std::fprintf(stderr,
               "usage: platform_test_helper window <title> [--wm-name-only] | clipboard | clipboard-manager | "
               "prepare <pane> | warn <pane> | fonts <pane> | start <program file> | answering-window <caption> | "
               "front <caption>\n");
  return 2;
}
