// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// xdg-activation over Qt's own connection to the compositor: the compositor validates an
// input's serial against the connection it was sent on, so the token is asked for there.
// The layer's objects on that connection live on a queue of their own, dispatched only here
// while an answer is awaited, except for the seat and its pointer and keyboard: they are on
// Qt's queue, so that their events come as Qt dispatches its own, in the GUI thread.
#include "WaylandActivation.h"

#include "xdg-activation-v1-client-protocol.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLatin1String>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace waylandactivation {

namespace {

// A compositor answers within milliseconds, a busy one within a second or so; one that does
// not answer in this time is not waited for any longer (the program goes on without a token).
constexpr int kPatienceMilliseconds = 2000;

QPlatformNativeInterface* nativeInterface() { return QGuiApplication::platformNativeInterface(); }

wl_display* displayOfQt() {
  QPlatformNativeInterface* native = nativeInterface();
  if (native == nullptr) return nullptr;
  return static_cast<wl_display*>(native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")));
}

wl_surface* surfaceOf(QWindow* window) {
  QPlatformNativeInterface* native = nativeInterface();
  if (window == nullptr || window->handle() == nullptr || native == nullptr) return nullptr;
  return static_cast<wl_surface*>(native->nativeResourceForWindow(QByteArrayLiteral("surface"), window));
}

// `surface` when it is still the surface of one of the program's windows, else null: a
// window's surface may have gone since the input went to it.
wl_surface* stillShown(wl_surface* surface) {
  if (surface == nullptr) return nullptr;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (surfaceOf(window) == surface) return surface;
  return nullptr;
}

// The user's latest click or key press, and where the pointer and the keyboard are now.
struct Input {
  bool seen = false;
  std::uint32_t serial = 0;
  wl_surface* surface = nullptr;
  wl_surface* pointerSurface = nullptr;
  wl_surface* keyboardSurface = nullptr;
};

void noted(Input& input, std::uint32_t serial, wl_surface* surface) {
  input.seen = true;
  input.serial = serial;
  input.surface = surface;
}

// Listeners: every event of the version bound gets a function, most of them ignore it.
void pointerEnter(void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t, wl_fixed_t) {
  static_cast<Input*>(data)->pointerSurface = surface;
}
void pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
  static_cast<Input*>(data)->pointerSurface = nullptr;
}
void pointerMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void pointerButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t, std::uint32_t state) {
  auto* input = static_cast<Input*>(data);
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) noted(*input, serial, input->pointerSurface);
}
void pointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void pointerFrame(void*, wl_pointer*) {}
void pointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
void pointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void pointerAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

// Built field by field from nothing, so that events a newer protocol adds stay null: a seat
// of version 1 never sends them.
wl_pointer_listener pointerListener() {
  wl_pointer_listener listener{};
  listener.enter = pointerEnter;
  listener.leave = pointerLeave;
  listener.motion = pointerMotion;
  listener.button = pointerButton;
  listener.axis = pointerAxis;
  listener.frame = pointerFrame;
  listener.axis_source = pointerAxisSource;
  listener.axis_stop = pointerAxisStop;
  listener.axis_discrete = pointerAxisDiscrete;
  return listener;
}

const wl_pointer_listener kPointerListener = pointerListener();

void keyboardKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { ::close(fd); }
void keyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
  static_cast<Input*>(data)->keyboardSurface = surface;
}
void keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
  static_cast<Input*>(data)->keyboardSurface = nullptr;
}
void keyboardKey(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t, std::uint32_t state) {
  auto* input = static_cast<Input*>(data);
  if (state == WL_KEYBOARD_KEY_STATE_PRESSED) noted(*input, serial, input->keyboardSurface);
}
void keyboardModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void keyboardRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

wl_keyboard_listener keyboardListener() {
  wl_keyboard_listener listener{};
  listener.keymap = keyboardKeymap;
  listener.enter = keyboardEnter;
  listener.leave = keyboardLeave;
  listener.key = keyboardKey;
  listener.modifiers = keyboardModifiers;
  listener.repeat_info = keyboardRepeatInfo;
  return listener;
}

const wl_keyboard_listener kKeyboardListener = keyboardListener();

// The seat is bound at version 1: its pointer and keyboard then send only the events every
// compositor has, all of which the listeners above take.
constexpr std::uint32_t kSeatVersion = 1;

struct Seat {
  wl_seat* seat = nullptr;
  wl_pointer* pointer = nullptr;
  wl_keyboard* keyboard = nullptr;
  Input input;
};

void seatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  auto* state = static_cast<Seat*>(data);
  if ((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0 && state->pointer == nullptr) {
    state->pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(state->pointer, &kPointerListener, &state->input);
  }
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && state->keyboard == nullptr) {
    state->keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(state->keyboard, &kKeyboardListener, &state->input);
  }
}
void seatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {.capabilities = seatCapabilities, .name = seatName};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) { *static_cast<QByteArray*>(data) = token; }

const xdg_activation_token_v1_listener kTokenListener = {tokenDone};

void callbackDone(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }

const wl_callback_listener kCallbackListener = {callbackDone};

// The layer's objects on Qt's connection, made once the program first asks.
class Session {
public:
  explicit Session(wl_display* display) : display_(display), queue_(wl_display_create_queue(display)) {
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
    registry_ = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    roundTrip();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  QByteArray token() {
    if (activation_ == nullptr) return {};
    xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation_);
    QByteArray answer;
    xdg_activation_token_v1_add_listener(request, &kTokenListener, &answer);
    const Input& input = seat_.input;
    if (input.seen && seat_.seat != nullptr) xdg_activation_token_v1_set_serial(request, input.serial, seat_.seat);
    if (wl_surface* surface = stillShown(input.surface)) xdg_activation_token_v1_set_surface(request, surface);
    xdg_activation_token_v1_commit(request);
    awaitUntil(answer);
    xdg_activation_token_v1_destroy(request);
    return answer;
  }

  bool activate(wl_surface* surface, const QByteArray& token) {
    if (activation_ == nullptr || surface == nullptr || token.isEmpty()) return false;
    xdg_activation_v1_activate(activation_, token.constData(), surface);
    wl_display_flush(display_);
    return true;
  }

private:
  static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto* self = static_cast<Session*>(data);
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 && self->activation_ == nullptr) {
      self->activation_ = static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_.seat == nullptr) {
      auto* seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, kSeatVersion));
      // Moved to Qt's queue before the request leaves: no event of the seat's is on ours.
      wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(seat), nullptr);
      wl_seat_add_listener(seat, &kSeatListener, &self->seat_);
      self->seat_.seat = seat;
    }
  }
  static void globalRemoved(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kRegistryListener = {global, globalRemoved};

  void roundTrip() {
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
    wl_callback* callback = wl_display_sync(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    bool done = false;
    wl_callback_add_listener(callback, &kCallbackListener, &done);
    awaitUntil(done);
    wl_callback_destroy(callback);
  }

  // Dispatches the layer's queue until `answer` is set (true, or not empty) or patience runs
  // out. Reads as libwayland asks of a thread beside another reader (Qt's): prepared, then
  // polled, then read, so that neither misses what the other reads for it.
  template <typename Answer>
  void awaitUntil(const Answer& answer) {
    const QDeadlineTimer deadline(kPatienceMilliseconds);
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) return;
    for (;;) {
      if (wl_display_dispatch_queue_pending(display_, queue_) < 0 || given(answer)) return;
      if (wl_display_prepare_read_queue(display_, queue_) != 0) continue;
      pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
      const auto remaining = static_cast<int>(deadline.remainingTime());
      const int ready = remaining > 0 ? ::poll(&connection, 1, remaining) : 0;
      if (ready <= 0) {
        wl_display_cancel_read(display_);
        if (ready < 0 && errno == EINTR) continue;
        return;
      }
      if (wl_display_read_events(display_) < 0) return;
    }
  }
  static bool given(bool done) { return done; }
  static bool given(const QByteArray& token) { return !token.isEmpty(); }

  wl_display* display_;
  wl_event_queue* queue_;
  wl_registry* registry_ = nullptr;
  xdg_activation_v1* activation_ = nullptr;
  Seat seat_;
};

// Made at the first use on Wayland and kept to the end of the program, with Qt's
// connection; null off Wayland.
Session* session() {
  static Session* const made = [] () -> Session* {
    if (!runsOnWayland()) return nullptr;
    wl_display* display = displayOfQt();
    return display != nullptr ? new Session(display) : nullptr;
  }();
  return made;
}

}  // namespace

void watchInput() { session(); }

QByteArray tokenForTheLatestInput() {
  Session* current = session();
  return current != nullptr ? current->token() : QByteArray();
}

bool activate(QWidget* window, const QByteArray& token) {
  Session* current = session();
  return current != nullptr && window != nullptr && current->activate(surfaceOf(window->windowHandle()), token);
}

}  // namespace waylandactivation
