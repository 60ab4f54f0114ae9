// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What every window of the family is checked for, as a screen reader reads it and at the
// device pixel ratio of the test's display: one typed test over a description of each window.
// A program's test describes its window and instantiates the suite for it:
//
//   struct BrimseyWindow : accessibility::WindowDescription {
//     using Window = frmMain;
//     static QString program() { ... }                               // the application's name
//     static std::vector<accessibility::ExpectedControl> controls(); // what a reader reads
//     static std::vector<accessibility::ExpectedLink> links();       // every link, in order
//     static QSize size();                                           // the window's size
//     static std::vector<highdpi::Place> layout();                   // and its controls' places
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Brimsey, WindowAccessibility, BrimseyWindow);
//
// A description may also give the window's constructor arguments (windowArguments) and what
// to wait for once the window shows (afterOpening). The program's own checks are tests on
// WindowAccessibility<its description>. Include this header in one file of a test program.
#pragma once

#include "AccessibilityChecks.h"
#include "HighDpiChecks.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace accessibility {

// The defaults of a window's description.
struct WindowDescription {
  static std::tuple<> windowArguments() { return {}; }
  template <typename Window>
  static void afterOpening(const Window&) {}
};

template <typename Description>
class WindowAccessibility : public WindowTest<typename Description::Window> {
protected:
  static void SetUpTestSuite() { WindowTest<typename Description::Window>::setUpApplicationAs(Description::program()); }

  void SetUp() override {
    std::apply([this](auto&&... arguments) { this->openWindow(arguments...); }, Description::windowArguments());
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Description::afterOpening(*this->window));
  }

  // The window's files go to a private temporary folder, and its links to a recording
  // browser, from before the window opens.
  testsupport::PrivateTempFolder temp;
  testsupport::RecordingStandIn browser{QStringLiteral("xdg-open")};
};

TYPED_TEST_SUITE_P(WindowAccessibility);

TYPED_TEST_P(WindowAccessibility, EveryReachableControlHasANameOfItsOwn) {
  expectReachableControlsNamedDistinctly(this->window.get());
}

TYPED_TEST_P(WindowAccessibility, EachControlIsReadWithItsRoleAndName) {
  expectControls(this->window.get(), TypeParam::controls());
}

TYPED_TEST_P(WindowAccessibility, EachLinksPressActionOpensItsAddress) {
  expectLinksOpenTheirAddresses(this->window.get(), this->browser, TypeParam::links());
}

TYPED_TEST_P(WindowAccessibility, TheLayoutKeepsItsTwipsAtTheDisplaysRatio) {
  highdpi::expectLayout(this->window.get(), TypeParam::size(), TypeParam::layout());
}

TYPED_TEST_P(WindowAccessibility, TheWindowIconIsSharpAtBothRatios) {
  highdpi::expectWindowIconSharpAtBothRatios(this->window.get());
}

REGISTER_TYPED_TEST_SUITE_P(WindowAccessibility, EveryReachableControlHasANameOfItsOwn,
                            EachControlIsReadWithItsRoleAndName, EachLinksPressActionOpensItsAddress,
                            TheLayoutKeepsItsTwipsAtTheDisplaysRatio, TheWindowIconIsSharpAtBothRatios);

}  // namespace accessibility
