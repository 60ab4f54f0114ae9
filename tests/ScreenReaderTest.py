#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT

"""The family's windows as a screen reader reads them.

Runs the programs themselves, with a screen reader said to be running on the desktop's
accessibility bus (tests/support/with-accessibility-bus starts one for the test), and reads
what they offer over that bus, through the AT-SPI library that screen readers use: the
windows of each program, the controls in them, the text of the pages in the browser pane,
as a screen reader's "read all" goes through it, and the text of Sarnique's style boxes.

The programs come from the environment: VELMORA_PROGRAM, DOVRANE_PROGRAM, PELLISK_PROGRAM,
SARNIQUE_PROGRAM, and PAGE_TEXTS, the folder of the pages' words (pages/text).
"""

import os
import signal
import subprocess
import tempfile
import time
import unittest
import warnings

import pyatspi
from gi.repository import Gio, GLib

# How long a program may take to show what is waited for, on a loaded machine.
PATIENCE_SECONDS = 120
# A screen reader waits for the programs' answers; on a loaded machine they may be slow.
ANSWER_MILLISECONDS = 60000


def tell_the_desktop_a_screen_reader_runs():
    """Switches the accessibility bus's status on, as a screen reader does at its start: its
    ScreenReaderEnabled and IsEnabled, those of the two that the bus has (newer buses have
    only IsEnabled)."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(method, arguments):
        return session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", method,
                                 arguments, None, Gio.DBusCallFlags.NONE, ANSWER_MILLISECONDS, None)
    status = call("GetAll", GLib.Variant("(s)", ("org.a11y.Status",))).unpack()[0]
    for switch in ("ScreenReaderEnabled", "IsEnabled"):
        if switch in status:
            call("Set", GLib.Variant("(ssv)", ("org.a11y.Status", switch, GLib.Variant("b", True))))


def wait_for(condition, what):
    """The first true result of condition(), asked again and again; fails after the patience.

    A node may go away while it is read (the page is being replaced): that answer counts as
    not yet."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    last = None
    while True:
        try:
            last = condition()
        except GLib.Error as error:
            last = error
        if last and not isinstance(last, GLib.Error):
            return last
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {PATIENCE_SECONDS} s for {what}; last seen: {last!r}")
        time.sleep(0.1)


def children(node):
    return [child for child in (node.getChildAtIndex(i) for i in range(node.childCount)) if child is not None]


def in_reading_order(node):
    """The nodes under `node`, depth first: the order in which a screen reader reads them."""
    for child in children(node):
        yield child
        yield from in_reading_order(child)


def words(text):
    """A text as it is read: blanks collapsed, as a page shows them."""
    return " ".join(text.split())


def said(node):
    """What a screen reader says for a node that holds no other: its text, else its name."""
    if "Text" in node.get_interfaces():
        text = node.queryText()
        return words(text.getText(0, -1))
    return words(node.name)


def read_all(document):
    """What a screen reader's "read all" says, in order, leaving out the list items' bullets."""
    spoken = (said(node) for node in in_reading_order(document) if node.childCount == 0)
    return [piece for piece in spoken if piece not in ("", "\u2022")]


def nicknames_of(page):
    with open(os.path.join(os.environ["PAGE_TEXTS"], page + ".txt"), encoding="utf-8") as lines:
        return [words(line) for line in lines if line.strip()]


class RunningProgram:
    """A program of the family, started for a test and read over the accessibility bus."""

    def __init__(self, variable, title):
        self.title = title
        self.folder = tempfile.TemporaryDirectory(prefix="screen-reader-")
        environment = dict(os.environ, TMPDIR=self.folder.name,
                           PATH=self._stand_in_browser_folder() + os.pathsep + os.environ["PATH"])
        self.process = subprocess.Popen([os.environ[variable]], env=environment)

    def _stand_in_browser_folder(self):
        """xdg-open that starts nothing: no browser opens, whatever the program asks for."""
        folder = os.path.join(self.folder.name, "stand-ins")
        os.mkdir(folder)
        stand_in = os.path.join(folder, "xdg-open")
        with open(stand_in, "w", encoding="utf-8") as script:
            script.write("#!/bin/sh\nexit 0\n")
        os.chmod(stand_in, 0o755)
        return folder

    def application(self):
        """The program's node on the desktop, once it has registered with its window."""
        def registered():
            desktop = pyatspi.Registry.getDesktop(0)
            for application in children(desktop):
                if application.get_process_id() == self.process.pid and self._window_in(application):
                    return application
            return None
        return wait_for(registered, f"{self.title} on the accessibility bus")

    def _window_in(self, application):
        return any(window.name == self.title for window in children(application))

    def window(self):
        return next(window for window in children(self.application()) if window.name == self.title)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=PATIENCE_SECONDS)
        self.folder.cleanup()


def document_in(window):
    """The page's document: under the pane, whose name it is found by."""
    for pane in in_reading_order(window):
        if pane.name == "Nickname list":
            for node in in_reading_order(pane):
                if node.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
                    return node
    return None


def control_named(window, role, name):
    return next((node for node in in_reading_order(window) if node.getRole() == role and node.name == name), None)


def press(control):
    """Presses a control through its action, as a screen reader's user does."""
    actions = control.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) in ("Press", "press", "click"):
            actions.doAction(index)
            return
    raise AssertionError(f"{control.name} has no press action")


class ProgramTest(unittest.TestCase):
    """One program started for the test case's class, read by its tests."""

    program_variable = None
    title = None

    @classmethod
    def setUpClass(cls):
        cls.program = RunningProgram(cls.program_variable, cls.title)

    @classmethod
    def tearDownClass(cls):
        cls.program.stop()

    def reads_page(self, expected, what):
        """Waits until "read all" in the page says `expected`; returns the document."""
        def read():
            document = document_in(self.program.window())
            return document if document is not None and read_all(document) == expected else None
        try:
            return wait_for(read, what)
        except AssertionError:
            document = document_in(self.program.window())
            self.assertEqual(read_all(document) if document is not None else None, expected, what)
            raise

    def settled(self):
        """Waits until the window has made all it makes after its first frame."""

    def test_the_program_shows_its_window_alone(self):
        self.settled()
        application = self.program.application()
        self.assertEqual([(window.getRoleName(), window.name) for window in children(application)],
                         [(self.program.window().getRoleName(), self.title)])

    def test_every_control_that_takes_the_focus_is_shown(self):
        self.settled()
        document = document_in(self.program.window())
        outside_the_page = [node for node in in_reading_order(self.program.window())
                            if document is None or not self._inside(node, document)]
        hidden = [(node.getRoleName(), node.name) for node in outside_the_page
                  if node.getState().contains(pyatspi.STATE_FOCUSABLE)
                  and not node.getState().contains(pyatspi.STATE_SHOWING)]
        self.assertEqual(hidden, [])

    @staticmethod
    def _inside(node, document):
        while node is not None:
            if node == document:
                return True
            node = node.parent
        return False


class PageProgramTest(ProgramTest):
    """A program with a browser pane whose page the test reads."""

    first_page_reading = None
    page_arrived = None

    def settled(self):
        """The browser engine comes after the first frame, with the window it composes in.
        Waited for once: when no page came, the later tests fail at once."""
        cls = type(self)
        if cls.page_arrived is None:
            def page_shown():
                document = document_in(self.program.window())
                return document is not None and document.childCount > 0
            cls.page_arrived = False
            wait_for(page_shown, f"a page in {self.title}'s pane")
            cls.page_arrived = True
        self.assertTrue(cls.page_arrived, f"no page came in {self.title}'s pane")

    def test_the_first_page_is_read_whole_and_in_order(self):
        self.settled()
        self.reads_page(self.first_page_reading, f"{self.title}'s first page in the tree")


class VelmoraReadTest(PageProgramTest):
    program_variable = "VELMORA_PROGRAM"
    title = "Velmora"
    first_page_reading = None  # the welcome page: see below

    CATEGORIES = [("Funny Names", "funny"), ("Cool Names", "cool"), ("Love Names", "love"), ("Cute Names", "cute")]

    # Velmora's first page is the welcome page; the category pages follow the clicks. One
    # test, as one user's visit: each click replaces the page the one before brought.
    def test_the_first_page_is_read_whole_and_in_order(self):
        self.settled()
        document = wait_for(lambda: document_in(self.program.window()) if self._welcome_is_read() else None,
                            "the welcome page in the tree")
        heading = next(node for node in in_reading_order(document) if node.getRole() == pyatspi.ROLE_HEADING)
        self.assertEqual(heading.name, "Velmora")
        self.assertEqual(self._links_in(document), ["submit your nicknames"])
        for caption, page in self.CATEGORIES:
            with self.subTest(category=caption):
                press(control_named(self.program.window(), pyatspi.ROLE_PUSH_BUTTON, caption))
                document = self.reads_page([caption] + nicknames_of(page) + ["Back To Top"],
                                           f"the {caption} page in the tree after its click")
                items = [node for node in children(self._list_in(document)) if node.getRole() == pyatspi.ROLE_LIST_ITEM]
                self.assertEqual(len(items), len(nicknames_of(page)))
                self.assertEqual(self._links_in(document), ["Back To Top"])

    def _welcome_is_read(self):
        document = document_in(self.program.window())
        reading = read_all(document) if document is not None else []
        return reading[:1] == ["Velmora"] and any("submit your nicknames" in piece for piece in reading)

    @staticmethod
    def _links_in(document):
        return [node.name for node in in_reading_order(document) if node.getRole() == pyatspi.ROLE_LINK]

    @staticmethod
    def _list_in(document):
        return next(node for node in in_reading_order(document) if node.getRole() == pyatspi.ROLE_LIST)

    def test_the_hidden_page_bar_is_not_in_the_tree(self):
        self.settled()
        document = document_in(self.program.window())
        names = {node.name for node in in_reading_order(self.program.window())
                 if document is None or not self._inside(node, document)}
        page_bar = {"Pages:"} | {str(number) for number in range(1, 11)}
        self.assertEqual(names & page_bar, set())


class DovraneReadTest(PageProgramTest):
    program_variable = "DOVRANE_PROGRAM"
    title = "Dovrane"
    first_page_reading = nicknames_of("valentine") if "PAGE_TEXTS" in os.environ else None


class PelliskReadTest(PageProgramTest):
    program_variable = "PELLISK_PROGRAM"
    title = "Pellisk"
    first_page_reading = nicknames_of("pellisk-funny") if "PAGE_TEXTS" in os.environ else None


class SarniqueReadTest(ProgramTest):
    program_variable = "SARNIQUE_PROGRAM"
    title = "Sarnique"

    # Long enough that each box lays out only the end of its style while it has no focus.
    NICKNAME = "Midnight Rider " * 200

    def boxes(self):
        return [node for node in in_reading_order(self.program.window()) if node.getRole() == pyatspi.ROLE_TEXT]

    def test_a_style_box_is_read_whole_with_and_without_the_focus(self):
        nickname_box, *style_boxes = self.boxes()
        self.assertEqual(len(style_boxes), 6)
        nickname_box.queryEditableText().setTextContents(self.NICKNAME)
        wait_for(lambda: all(box.queryText().characterCount > 0 for box in style_boxes), "the six styles")
        unfocused = {box.name: box.queryText().getText(0, -1) for box in style_boxes}
        for box in style_boxes:
            with self.subTest(box=box.name):
                self.assertGreaterEqual(len(unfocused[box.name]), len(self.NICKNAME.rstrip()))
                # The caret stands after the last character of the whole text.
                self.assertEqual(box.queryText().caretOffset, len(unfocused[box.name]))
                box.queryComponent().grabFocus()
                wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), f"the focus in {box.name}")
                self.assertEqual(box.queryText().getText(0, -1), unfocused[box.name])


def load_tests(loader, tests, pattern):
    """The test cases of the programs; the bases are no tests of their own."""
    suite = unittest.TestSuite()
    for case in (VelmoraReadTest, DovraneReadTest, PelliskReadTest, SarniqueReadTest):
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


if __name__ == "__main__":
    # pyatspi calls parts of the AT-SPI library that it has since renamed.
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    pyatspi.setTimeout(ANSWER_MILLISECONDS, ANSWER_MILLISECONDS)
    tell_the_desktop_a_screen_reader_runs()
    unittest.main(verbosity=2)
