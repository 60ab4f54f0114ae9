// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Input devices for a compositor that runs without any (a headless sway): a virtual pointer
// and a virtual keyboard on the default seat, so that the seat offers both to its clients.
// sway's own commands move and click the pointer; a line "key <code>" on standard input
// presses and releases the key of that evdev code, answered by "pressed <code>". Says
// "ready" once both devices exist, then holds them until the compositor goes, standard input
// ends or the program is ended.
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The interfaces of the two virtual device protocols as far as they are used here. The
// managers' first request makes a device for a seat; the keyboard takes a keymap, then keys.
const wl_interface* const kCreateTypes[] = {&wl_seat_interface, nullptr};
const wl_interface* const kNoTypes[] = {nullptr, nullptr, nullptr};
const wl_message kPointerManagerRequests[] = {{"create_virtual_pointer", "?on", const_cast<const wl_interface**>(kCreateTypes)}};
const wl_message kKeyboardManagerRequests[] = {{"create_virtual_keyboard", "on", const_cast<const wl_interface**>(kCreateTypes)}};
const wl_message kKeyboardRequests[] = {{"keymap", "uhu", const_cast<const wl_interface**>(kNoTypes)},
                                        {"key", "uuu", const_cast<const wl_interface**>(kNoTypes)}};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface kVirtualPointerManager = {"zwlr_virtual_pointer_manager_v1", 1, 1, kPointerManagerRequests, 0, nullptr};
const wl_interface kVirtualKeyboard = {"zwp_virtual_keyboard_v1", 1, 2, kKeyboardRequests, 0, nullptr};
const wl_interface kVirtualKeyboardManager = {"zwp_virtual_keyboard_manager_v1", 1, 1, kKeyboardManagerRequests, 0, nullptr};

constexpr std::uint32_t kKeymap = 0;
constexpr std::uint32_t kKey = 1;

struct Globals {
  wl_seat* seat = nullptr;
  wl_proxy* pointers = nullptr;
  wl_proxy* keyboards = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr)
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (std::strcmp(interface, kVirtualPointerManager.name) == 0)
    globals->pointers = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kVirtualPointerManager, 1));
  else if (std::strcmp(interface, kVirtualKeyboardManager.name) == 0)
    globals->keyboards = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kVirtualKeyboardManager, 1));
}

void globalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {global, globalRemoved};

int fail(const char* what) {
  std::fprintf(stderr, "virtual-input: %s\n", what);
  return 1;
}

// The default keymap (the system's default rules, a US layout), in a file for the compositor.
int keymapFile(std::uint32_t& size) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = context != nullptr ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  char* text = keymap != nullptr ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  int fd = -1;
  if (text != nullptr) {
    size = static_cast<std::uint32_t>(std::strlen(text) + 1);
    fd = ::memfd_create("keymap", MFD_CLOEXEC);
    if (fd >= 0 && ::write(fd, text, size) != static_cast<ssize_t>(size)) {
      ::close(fd);
      fd = -1;
    }
  }
  std::free(text);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return fd;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return fail("cannot connect to the Wayland display");
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.seat == nullptr || globals.pointers == nullptr || globals.keyboards == nullptr)
    return fail("the compositor offers no seat, or no virtual pointers or keyboards");
  wl_proxy_marshal_constructor(globals.pointers, 0, &kVirtualPointer, globals.seat, nullptr);
  auto* keyboard = wl_proxy_marshal_constructor(globals.keyboards, 0, &kVirtualKeyboard, globals.seat, nullptr);
  std::uint32_t size = 0;
  const int keymap = keymapFile(size);
  if (keymap < 0) return fail("no keymap");
  wl_proxy_marshal(keyboard, kKeymap, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymap, size);
  ::close(keymap);
  wl_display_roundtrip(display);
  std::printf("ready\n");
  std::fflush(stdout);
  std::string line;
  for (;;) {
    wl_display_flush(display);
    pollfd watched[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) continue;
    if ((watched[0].revents & POLLIN) != 0 && wl_display_dispatch(display) < 0) return 0;
    if ((watched[0].revents & (POLLHUP | POLLERR)) != 0) return 0;
    if ((watched[1].revents & (POLLIN | POLLHUP)) == 0) continue;
    char chunk[256];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) return 0;
    line.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end = line.find('\n'); end != std::string::npos; end = line.find('\n')) {
      unsigned code = 0;
      if (std::sscanf(line.substr(0, end).c_str(), "key %u", &code) == 1) {
        wl_proxy_marshal(keyboard, kKey, 0U, code, static_cast<std::uint32_t>(WL_KEYBOARD_KEY_STATE_PRESSED));
        wl_proxy_marshal(keyboard, kKey, 0U, code, static_cast<std::uint32_t>(WL_KEYBOARD_KEY_STATE_RELEASED));
        wl_display_roundtrip(display);
        std::printf("pressed %u\n", code);
        std::fflush(stdout);
      }
      line.erase(0, end + 1);
    }
  }
}
