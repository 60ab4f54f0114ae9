// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The layer's scope that passes over the X errors of one connection: a window gone
// meanwhile, asked about on that connection, never ends the program, even when its error
// comes back after the last request of the scope; an error of another connection is not
// hidden from the handler that was in force before.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Workaround: Xlib's macros (None, Bool, ...) clash with names in the test framework's
// headers: it comes last.
#include "x11/X11.h"

namespace {

struct DisplayClosing {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayClosing>;

// The error codes that reached the handler in force before the layer's scopes.
std::vector<int>& handedOn() {
  static std::vector<int> codes;
  return codes;
}

int recordError(Display* /*display*/, XErrorEvent* error) {
  handedOn().push_back(error->error_code);
  return 0;
}

// A window id that names no window on the display.
constexpr Window kNoWindow = 0x1fffffff;

class PassingOverErrorsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(first_, nullptr);
    ASSERT_NE(second_, nullptr);
    handedOn().clear();
    previous_ = XSetErrorHandler(recordError);
  }
  void TearDown() override { XSetErrorHandler(previous_); }

  // A request that fails with BadWindow, sent without waiting for its answer.
  static void askAboutAWindowThatIsGone(Display* display) { XMapWindow(display, kNoWindow); }

  Connection first_{XOpenDisplay(nullptr)};
  Connection second_{XOpenDisplay(nullptr)};
  XErrorHandler previous_ = nullptr;
};

TEST_F(PassingOverErrorsTest, TheFirstErrorOfItsConnectionIsKept) {
  const x11::PassingOverErrors passingOver(first_.get());
  EXPECT_EQ(passingOver.errorCode(), Success);
  askAboutAWindowThatIsGone(first_.get());
  XChangeProperty(first_.get(), kNoWindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0);
  EXPECT_EQ(passingOver.errorCode(), BadWindow);
}

// The request is only sent when the scope ends: its error comes back later, and must not
// reach the handler that comes back.
TEST_F(PassingOverErrorsTest, AnErrorThatComesBackAfterTheScopeIsStillPassedOver) {
  {
    const x11::PassingOverErrors passingOver(first_.get());
    askAboutAWindowThatIsGone(first_.get());
  }
  XSync(first_.get(), False);
  EXPECT_TRUE(handedOn().empty());
}

TEST_F(PassingOverErrorsTest, AnErrorOfAnotherConnectionReachesTheHandlerBefore) {
  {
    const x11::PassingOverErrors passingOver(first_.get());
    askAboutAWindowThatIsGone(second_.get());
    XSync(second_.get(), False);
    EXPECT_EQ(passingOver.errorCode(), Success);
  }
  EXPECT_EQ(handedOn(), std::vector<int>{BadWindow});
}

// An inner scope of another connection passes over its own connection's errors only.
TEST_F(PassingOverErrorsTest, NestedScopesEachKeepTheirConnectionsErrors) {
  const x11::PassingOverErrors outer(first_.get());
  {
    const x11::PassingOverErrors inner(second_.get());
    askAboutAWindowThatIsGone(first_.get());
    XSync(first_.get(), False);
    EXPECT_EQ(inner.errorCode(), Success);
  }
  EXPECT_EQ(outer.errorCode(), BadWindow);
  EXPECT_TRUE(handedOn().empty());
}

}  // namespace
