"""Drives a running application through the desktop's accessibility bus (AT-SPI), as a screen
reader or voice control does: finds controls by the names they are announced by, runs their
actions and sets their text. Run with Debian's /usr/bin/python3 inside tests/accessibility/session.
"""
import collections
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TIMEOUT = 10.0
Atspi.set_timeout(5000, 5000)


class DriveError(Exception):
    pass


def wait_until(condition, what, timeout=TIMEOUT):
    """Polls condition until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            found = condition()
            if found:
                return found
        except Exception as error:  # the tree changes under us: try again
            last = error
        if time.monotonic() > deadline:
            raise DriveError("timed out waiting for %s%s" % (what, " (%r)" % last if last else ""))
        time.sleep(0.05)


def children(node):
    found = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            found.append(child)
    return found


def walk(root):
    todo = collections.deque([root])
    while todo:
        node = todo.popleft()
        yield node
        todo.extend(children(node))


def has_state(node, state):
    return node.get_state_set().contains(state)


def labels_of(node):
    """The names of the labels that speak for a control (its "labelled by" relation)."""
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relation.get_n_targets()):
                names.append(relation.get_target(i).get_name().replace("&", ""))
    return names


def names_of(node):
    return [node.get_name()] + labels_of(node)


class Application:
    def __init__(self, pid):
        def find():
            desktop = Atspi.get_desktop(0)
            for app in children(desktop):
                if app.get_process_id() == pid and any(
                        has_state(w, Atspi.StateType.SHOWING) for w in children(app)):
                    return app
            return None
        self.root = wait_until(find, "the application on the accessibility bus")

    def find_all(self, role, name=None, by_label=False, showing=True):
        found = []
        for node in walk(self.root):
            if node.get_role_name() != role:
                continue
            if showing and not has_state(node, Atspi.StateType.SHOWING):
                continue
            if name is not None:
                names = labels_of(node) if by_label else names_of(node)
                if name not in names:
                    continue
            found.append(node)
        return found

    def find(self, role, name, by_label=False):
        def one():
            hits = self.find_all(role, name, by_label)
            if len(hits) > 1:
                raise DriveError("%d controls %s %r" % (len(hits), role, name))
            return hits[0] if hits else None
        return wait_until(one, "%s %r" % (role, name))

    def press(self, role, name):
        """Runs the control's own action: Toggle for a box, Press for a button."""
        node = self.find(role, name)
        if not has_state(node, Atspi.StateType.ENABLED):
            raise DriveError("%s %r is disabled" % (role, name))
        action = node.get_action_iface()
        names = [action.get_action_name(i) for i in range(action.get_n_actions())]
        for wanted in ("Toggle", "Press"):
            if wanted in names:
                action.do_action(names.index(wanted))
                return node
        raise DriveError("%s %r has the actions %s" % (role, name, names))

    def set_text(self, node, text):
        """Replaces the text through the editable-text interface, and waits to read it back."""
        if not node.get_editable_text_iface().set_text_contents(text):
            raise DriveError("%r refused the text %r" % (node.get_name(), text))
        return wait_until(lambda: text_of(node) == text, "%r to read %r" % (node.get_name(), text))

    def list_box(self, label):
        """The text box of an editable list announced by this label."""
        combo = self.find("combo box", label, by_label=True)
        for child in children(combo):
            if child.get_role_name() == "text":
                return child
        raise DriveError("list %r has no text box" % label)

    def message_box(self, title):
        return wait_until(
            lambda: next((w for w in children(self.root) if w.get_role_name() == "alert"
                          and w.get_name() == title and has_state(w, Atspi.StateType.SHOWING)),
                         None), "the message box %r" % title)

    def answer(self, box, button="OK"):
        for node in walk(box):
            if node.get_role_name() == "push button" and node.get_name().replace("&", "") == button:
                node.get_action_iface().do_action(0)
                return wait_until(lambda: closed(box), "the message box to close")
        raise DriveError("no button %r" % button)


def closed(window):
    try:
        return not has_state(window, Atspi.StateType.SHOWING)
    except Exception:  # gone from the bus altogether
        return True


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text is not None else node.get_name()
