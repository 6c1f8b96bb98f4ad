#!/usr/bin/python3
# thyristor — a drawing program for thyristor symbols.
# SPDX-License-Identifier: MIT
"""Reads and drives a running program through AT-SPI, as a screen reader does.

    atspi_probe.py enable             turns on accessibility for the session bus
    atspi_probe.py tree PID           prints the program's accessible tree, one
                                      JSON object a line, or nothing while the
                                      program is not on the bus yet
    atspi_probe.py act PID ROLE NAME ACTION
                                      runs the action of the control of that
                                      role so named
    atspi_probe.py type PID NAME TEXT sets the text of the box so named
    atspi_probe.py listen PID ROLE NAME
                                      prints "ready", then the description of
                                      the control of that role so named each
                                      time the program says it changed, until
                                      killed

The program is found by its process id, never by a window title.
"""

import json
import sys

import pyatspi
from gi.repository import Gio, GLib


def enable():
    # What a desktop does when the user turns on a screen reader: the
    # programs started from then on expose themselves.
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.GError:
            continue
    return None


def walk(node, path="", depth=0):
    yield path, node
    if depth > 12:
        return
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, f"{path}/{index}", depth + 1)


# Role names as pyatspi's constants spell them ("push button" for
# ROLE_PUSH_BUTTON): newer AT-SPI libraries give some roles other names of
# their own ("button"), so a role is read by its value, not by its name.
ROLE_NAMES = {}
for constant in sorted(dir(pyatspi)):
    value = getattr(pyatspi, constant)
    if constant.startswith("ROLE_") and isinstance(value, int):
        ROLE_NAMES.setdefault(int(value), constant[5:].lower().replace("_", " "))


def role_name(node):
    return ROLE_NAMES.get(int(node.getRole()), node.getRoleName())


def describe(path, node):
    labelled_by = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labelled_by += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    actions = []
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    return {"path": path, "role": role_name(node), "name": node.name,
            "description": node.description, "labelledBy": labelled_by, "actions": actions}


def find(pid, role, name):
    app = application(pid)
    if app is None:
        sys.exit(f"no program with process id {pid} on the bus")
    for _, node in walk(app):
        if node.name == name and role_name(node) == role:
            return node
    sys.exit(f"no {role} named {name!r}")


def tree(pid):
    app = application(pid)
    if app is None:
        return
    for path, node in walk(app):
        print(json.dumps(describe(path, node), ensure_ascii=False))


def act(pid, role, name, wanted):
    action = find(pid, role, name).queryAction()
    for index in range(action.nActions):
        if action.getName(index) == wanted:
            action.doAction(index)
            return
    sys.exit(f"{name!r} has no action {wanted!r}")


def type_text(pid, name, text):
    box = find(pid, "combo box", name)
    # The box's line edit holds its text.
    for _, node in walk(box):
        if role_name(node) == "text":
            node.queryEditableText().setTextContents(text)
            return
    sys.exit(f"{name!r} has no text to set")


def listen(pid, role, name):
    watched = find(pid, role, name)

    def changed(event):
        if event.source == watched:
            print(event.source.description, flush=True)

    pyatspi.Registry.registerEventListener(changed, "object:property-change:accessible-description")
    print("ready", flush=True)
    pyatspi.Registry.start()


def main(arguments):
    command = arguments[0]
    if command == "enable":
        enable()
    elif command == "tree":
        tree(int(arguments[1]))
    elif command == "act":
        act(int(arguments[1]), arguments[2], arguments[3], arguments[4])
    elif command == "type":
        type_text(int(arguments[1]), arguments[2], arguments[3])
    elif command == "listen":
        listen(int(arguments[1]), arguments[2], arguments[3])
    else:
        sys.exit(f"unknown command {command!r}")


if __name__ == "__main__":
    main(sys.argv[1:])
