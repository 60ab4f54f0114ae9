// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "AccessibilityChecks.h"
#include "TestSupport.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace accessibility {

namespace {

// The checks here read a window as assistive technology does, as a tree of accessible interfaces.
// treeUnder gathers that tree depth first, and the searches by role and by reachability filter its
// list, so they keep its order and its stop at a browser pane. The lookups by name and by object
// fail the test with EXPECT and still return null, so the code that uses their result tests it
// first.
bool isPageOfBrowserPane(QAccessibleInterface* node) {
  const QObject* object = node->object();
  return object != nullptr && object->inherits("QWebEngineView");
}

// A child is added before its own children, and `node` itself is not added: a browser pane is
// listed by its parent's loop, then the call for it returns at once and nothing below it appears.
void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& found) {
  if (isPageOfBrowserPane(node)) return;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    found.push_back(child);
    collect(child, found);
  }
}

bool canBePressed(QAccessibleInterface* node) {
  const QAccessibleActionInterface* actions = node->actionInterface();
  return actions != nullptr && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// Being invisible rules a control out whatever else it offers; otherwise one of the two ways is
// enough, so a link label without keyboard focus counts through its press action.
bool isReachable(QAccessibleInterface* node) {
  const QAccessible::State state = node->state();
  return !state.invisible && (state.focusable || canBePressed(node));
}

// An accessible interface need not have a QObject behind it, so the failure messages need a text
// for that case.
QString describe(QAccessibleInterface* node) {
  const QObject* object = node->object();
  return object ? object->objectName() + QLatin1String(" (") + QLatin1String(object->metaObject()->className()) +
                      QLatin1Char(')')
                : QStringLiteral("(no object)");
}

}  // namespace

QWidget* childNamed(QWidget* window, const char* objectName) {
  auto* found = window->findChild<QWidget*>(QLatin1String(objectName));
  EXPECT_NE(found, nullptr) << objectName;
  return found;
}

QAccessibleInterface* interfaceOf(QObject* object) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(found, nullptr) << (object ? object->objectName() : QStringLiteral("null object"));
  return found;
}

std::vector<QAccessibleInterface*> treeUnder(QWidget* window) {
  std::vector<QAccessibleInterface*> found;
  if (QAccessibleInterface* root = interfaceOf(window)) collect(root, found);
  return found;
}

// The focus proxy that takes the keyboard focus in place of the widget of `node`, such as
// the inner widget of a browser pane; it need not be a child in the tree.
static QAccessibleInterface* focusProxyOf(QAccessibleInterface* node) {
  // The cast gives null both for an interface without an object and for an object that is not a
  // widget, and either ends in a null result.
  auto* widget = qobject_cast<QWidget*>(node->object());
  QWidget* proxy = widget ? widget->focusProxy() : nullptr;
  return proxy ? QAccessible::queryAccessibleInterface(proxy) : nullptr;
}

std::vector<QAccessibleInterface*> reachableControls(QWidget* window) {
  std::vector<QAccessibleInterface*> reachable;
  // A focus proxy can also be in the tree itself and so arrive twice. Listed twice, it would be
  // reported as sharing its name with itself.
  const auto add = [&reachable](QAccessibleInterface* node) {
    if (node != nullptr && isReachable(node) && std::find(reachable.begin(), reachable.end(), node) == reachable.end())
      reachable.push_back(node);
  };
  for (QAccessibleInterface* node : treeUnder(window)) {
    add(node);
    add(focusProxyOf(node));
  }
  return reachable;
}

void expectReachableControlsNamedDistinctly(QWidget* window) {
  const std::vector<QAccessibleInterface*> controls = reachableControls(window);
  // Without this, a window in which nothing is reachable would pass, as the loop would have
  // nothing to check.
  EXPECT_FALSE(controls.empty());
  QSet<QString> seen;
  for (QAccessibleInterface* control : controls) {
    const QString name = control->text(QAccessible::Name).trimmed();
    EXPECT_FALSE(name.isEmpty()) << describe(control) << " has no name";
    // An empty name is not put in the set, or a second nameless control would also be reported for
    // sharing it.
    if (name.isEmpty()) continue;
    // The key decides what counts as the same name: " Save" and "save" both give "save", so the
    // second is reported.
    const QString key = name.toCaseFolded();
    EXPECT_FALSE(seen.contains(key)) << describe(control) << " shares the name \""
                                     << name << "\" with another control";
    seen.insert(key);
  }
}

std::vector<QAccessibleInterface*> withRole(QWidget* window, QAccessible::Role role) {
  std::vector<QAccessibleInterface*> found;
  for (QAccessibleInterface* node : treeUnder(window)) {
    if (node->role() == role) found.push_back(node);
  }
  return found;
}

void expectControls(QWidget* window, const std::vector<ExpectedControl>& expected) {
  for (const ExpectedControl& control : expected) {
    SCOPED_TRACE(control.objectName);
    QWidget* object = childNamed(window, control.objectName);
    // A missing control ends the whole check, leaving the later ones unread, while a wrong role or
    // name is reported and the loop goes on.
    ASSERT_NE(object, nullptr);
    QAccessibleInterface* accessible = interfaceOf(object);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), control.role);
    EXPECT_EQ(accessible->text(QAccessible::Name), control.name);
  }
}

QStringList namesOf(const std::vector<QAccessibleInterface*>& interfaces) {
  QStringList names;
  for (QAccessibleInterface* node : interfaces) names.append(node->text(QAccessible::Name));
  return names;
}

void pressThroughAccessibility(QAccessibleInterface* link) {
  // The assertions here leave only this function, so a caller runs on after a failure unless it
  // looks for one.
  ASSERT_NE(link, nullptr);
  QAccessibleActionInterface* actions = link->actionInterface();
  ASSERT_NE(actions, nullptr) << describe(link) << " has no actions";
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
      << describe(link) << " cannot be pressed";
  actions->doAction(QAccessibleActionInterface::pressAction());
}

void expectLinksOpenTheirAddresses(QWidget* window, const testsupport::RecordingStandIn& browser,
                                   const std::vector<ExpectedLink>& expected) {
  QStringList names;
  for (const ExpectedLink& link : expected) names.append(link.name);
  const std::vector<QAccessibleInterface*> links = withRole(window, QAccessible::Link);
  // Comparing the whole lists checks count, order and names at once, and keeps the index into
  // `links` below within range.
  ASSERT_EQ(namesOf(links), names);
  int pressed = 0;
  for (const ExpectedLink& link : expected) {
    SCOPED_TRACE(link.name);
    pressThroughAccessibility(links.at(std::size_t(pressed)));
    ++pressed;
    // The call count must start at zero for the numbers to match: the second link is at index 1,
    // then `pressed` becomes 2, two calls are awaited and the call at index 1 is read.
    ASSERT_TRUE(browser.waitForCalls(pressed));
    EXPECT_EQ(browser.calls().at(pressed - 1).arguments, QStringList{link.address});
  }
}

void expectPaneAndItsFocusNamed(QWidget* pane, const QString& name) {
  ASSERT_NE(pane, nullptr);
  QAccessibleInterface* paneInterface = interfaceOf(pane);
  ASSERT_NE(paneInterface, nullptr);
  EXPECT_EQ(paneInterface->text(QAccessible::Name), name);
  // The keyboard focus lands on the proxy, so a name on the pane alone would not be read out when
  // the user moves there.
  ASSERT_NE(pane->focusProxy(), nullptr);
  QAccessibleInterface* focused = interfaceOf(pane->focusProxy());
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(focused->state().focusable);
  EXPECT_EQ(focused->text(QAccessible::Name), name) << "the widget that takes the pane's focus";
}

}  // namespace accessibility
