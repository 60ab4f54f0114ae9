// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A module that leaves a mark when it is loaded: the tests put copies of it where a loader
// might look before, or instead of, the file it was asked to load. Its initialiser appends
// one line, the name the module was loaded by, to the file that VELMORA_TEST_MODULE_MARKER
// names (nothing when that is unset). It offers one function, velmora_test_module_answer.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int velmora_test_module_answer() { return 42; }

namespace {

__attribute__((constructor)) void leaveAMark() {
  const char* marker = std::getenv("VELMORA_TEST_MODULE_MARKER");
  if (marker == nullptr || *marker == '\0') return;
  Dl_info info{};
  const char* name = ::dladdr(reinterpret_cast<void*>(&velmora_test_module_answer), &info) != 0 && info.dli_fname != nullptr
                         ? info.dli_fname
                         : "?";
  const int fd = ::open(marker, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, name, std::strlen(name));
  const ssize_t ended = ::write(fd, "\n", 1);
  (void)written;
  (void)ended;
  ::close(fd);
}

}  // namespace
