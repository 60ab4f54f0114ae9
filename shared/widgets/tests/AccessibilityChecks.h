// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Checks of a window as assistive technology sees it, through Qt's accessibility
// interfaces: the tree under the window, the controls a user can reach, their names and
// roles, the browser pane, and the press action of the links.
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <vector>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace testsupport {
class RecordingStandIn;
}

namespace accessibility {

// The widget under `window` with `objectName`; fails the test (and returns null) when there
// is none.
QWidget* childNamed(QWidget* window, const char* objectName);

// The interface of `object`; fails the test (and returns null) when Qt offers none.
QAccessibleInterface* interfaceOf(QObject* object);

// Every interface under the window's own, depth first. The tree is not followed into a
// browser pane's page: that is the page's own business, not the window's.
std::vector<QAccessibleInterface*> treeUnder(QWidget* window);

// The controls that a user can reach: those that take the keyboard focus (also the focus
// proxies that take it in a control's place), and those with an action to press (a link
// label, which the pointer reaches too).
std::vector<QAccessibleInterface*> reachableControls(QWidget* window);

// Every reachable control under `window` has a name that is not blank, and no two of them
// share a name (letter case and surrounding blanks aside). Reports each fault.
void expectReachableControlsNamedDistinctly(QWidget* window);

// The interfaces under `window` whose role is `role`.
std::vector<QAccessibleInterface*> withRole(QWidget* window, QAccessible::Role role);

// A control of a window, found by its object name, as a screen reader should read it.
struct ExpectedControl {
  const char* objectName;
  QAccessible::Role role;
  QString name;
};

// Each control of `expected` exists under `window` with its role and name.
void expectControls(QWidget* window, const std::vector<ExpectedControl>& expected);

// The names of `interfaces`, in their order.
QStringList namesOf(const std::vector<QAccessibleInterface*>& interfaces);

// Presses `link` through its action interface; fails the test when it has no press action.
void pressThroughAccessibility(QAccessibleInterface* link);

// A link of a window: the name a screen reader reads, and the address that its press action
// hands to the default browser.
struct ExpectedLink {
  QString name;
  QString address;
};

// The links under `window` are `expected`, in their order, and pressing each one through
// accessibility hands its address, as one argument, to `browser` (a recording xdg-open that
// has recorded no call before).
void expectLinksOpenTheirAddresses(QWidget* window, const testsupport::RecordingStandIn& browser,
                                   const std::vector<ExpectedLink>& expected);

// The browser pane and the widget that takes its keyboard focus in its place are both read
// as `name`, and that widget can take the focus.
void expectPaneAndItsFocusNamed(QWidget* pane, const QString& name);

}  // namespace accessibility
