// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Batches of requests about other programs' windows, over the xcb connection under Xlib's:
// xcb lets a request's answer wait until it is wanted, so that all of a batch's requests go
// out before the first answer is awaited.
#include "X11.h"

#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace x11 {

namespace {

// In 32-bit units, as the property requests count: 16 KiB.
constexpr std::uint32_t kPropertyLength = 4096;

struct Freeing {
  void operator()(void* data) const { std::free(data); }
};

template <typename Reply>
using Answer = std::unique_ptr<Reply, Freeing>;

// Takes the answer to a request and, should the request have failed (the window gone), its
// error, which is dropped.
template <typename Reply, typename Cookie, typename Read>
Answer<Reply> answer(xcb_connection_t* connection, unsigned int sequence, Read read) {
  xcb_generic_error_t* error = nullptr;
  Answer<Reply> reply(read(connection, Cookie{sequence}, &error));
  std::free(error);
  return reply;
}

}  // namespace

Requests::Requests(Display* display) : connection_(XGetXCBConnection(display)) {}

Requests::~Requests() {
  for (const Asked& one : asked_)
    if (!one.taken) xcb_discard_reply(connection_, one.sequence);
}

Requests::Ticket Requests::ask(unsigned int sequence, Atom type) {
  asked_.push_back({sequence, type, false});
  return asked_.size() - 1;
}

unsigned int Requests::take(Ticket ticket) {
  asked_[ticket].taken = true;
  return asked_[ticket].sequence;
}

Requests::Ticket Requests::askProperty(Window window, Atom property, Atom type) {
  return ask(xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window), static_cast<xcb_atom_t>(property),
                              static_cast<xcb_atom_t>(type), 0, kPropertyLength)
                 .sequence,
             type);
}

Requests::Ticket Requests::askChildren(Window window) {
  return ask(xcb_query_tree(connection_, static_cast<xcb_window_t>(window)).sequence);
}

Requests::Ticket Requests::askViewable(Window window) {
  return ask(xcb_get_window_attributes(connection_, static_cast<xcb_window_t>(window)).sequence);
}

std::optional<PropertyValue> Requests::property(Ticket ticket) {
  const Atom asked = asked_[ticket].type;
  const auto reply = answer<xcb_get_property_reply_t, xcb_get_property_cookie_t>(connection_, take(ticket),
                                                                                  xcb_get_property_reply);
  if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
  // A property of another type comes back without its value.
  if (asked != AnyPropertyType && reply->type != asked) return std::nullopt;
  const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
  const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
  return PropertyValue{reply->type, reply->format, std::string(value, length)};
}

std::vector<Window> Requests::children(Ticket ticket) {
  const auto reply =
      answer<xcb_query_tree_reply_t, xcb_query_tree_cookie_t>(connection_, take(ticket), xcb_query_tree_reply);
  if (!reply) return {};
  const xcb_window_t* children = xcb_query_tree_children(reply.get());
  return std::vector<Window>(children, children + xcb_query_tree_children_length(reply.get()));
}

bool Requests::viewable(Ticket ticket) {
  const auto reply = answer<xcb_get_window_attributes_reply_t, xcb_get_window_attributes_cookie_t>(
      connection_, take(ticket), xcb_get_window_attributes_reply);
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<long> longItems(const PropertyValue& value) {
  if (value.format != 32) return {};
  std::vector<long> items(value.bytes.size() / sizeof(std::uint32_t));
  for (std::size_t index = 0; index < items.size(); ++index) {
    std::uint32_t item = 0;
    std::memcpy(&item, value.bytes.data() + index * sizeof item, sizeof item);
    items[index] = static_cast<long>(item);
  }
  return items;
}

}  // namespace x11
