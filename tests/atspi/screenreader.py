"""The screen reader's side of the accessibility tests: reads an application's windows over the
AT-SPI bus, as a screen reader does, and answers the test's requests.

One request a line on standard input, one JSON answer a line on standard output:
  app NAME        wait (up to 10 s) until the application NAME is on the bus
  listen          from now on, record every object that gains the keyboard focus
  events          the objects recorded since "listen" (and forget them)
  focused         the object that has the focus now
  links           every link of the application's windows, in tree order
  press NAME      performs the press action of the link named NAME
  texts           every static text and label, with what its Text interface gives
An object is answered as {"role", "name", "states", "actions"}; "error" says what went wrong.
"""

import json
import sys
import time

import pyatspi
from gi.repository import GLib

app = None
recording = None


def describe(obj):
    states = obj.getState()
    names = sorted(pyatspi.stateToString(s) for s in states.getStates())
    actions = []
    try:
        action = obj.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    return {"role": obj.getRoleName(), "name": obj.name, "states": names, "actions": actions}


def walk(obj):
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_app(name):
    deadline = time.time() + 10
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(i)
            if candidate is not None and candidate.name == name:
                return candidate
        time.sleep(0.1)
    return None


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return None
    count = text.characterCount
    word = text.getTextAtOffset(min(count - 1, 9), pyatspi.TEXT_BOUNDARY_WORD_START) if count else ("", 0, 0)
    return {"all": text.getText(0, -1), "count": count, "wordAt9": list(word)}


def on_focus(event):
    if recording is not None and event.detail1 == 1:
        recording.append(describe(event.source))


def answer(line):
    global app, recording
    request, _, argument = line.strip().partition(" ")
    if request == "app":
        app = find_app(argument)
        return {"ok": app is not None} if app else {"error": "no application " + argument}
    if app is None:
        return {"error": "no application yet"}
    if request == "listen":
        recording = []
        return {"ok": True}
    if request == "events":
        events, recording = recording or [], []
        return {"events": events}
    if request == "focused":
        for obj in walk(app):
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                return describe(obj)
        return {"error": "nothing has the focus"}
    if request == "links":
        return {"links": [describe(o) for o in walk(app) if o.getRole() == pyatspi.ROLE_LINK]}
    if request == "press":
        for obj in walk(app):
            if obj.getRole() == pyatspi.ROLE_LINK and obj.name == argument:
                action = obj.queryAction()
                names = [action.getName(i).lower() for i in range(action.nActions)]
                if "press" not in names:
                    return {"error": "no press action: %s" % names}
                return {"ok": bool(action.doAction(names.index("press")))}
        return {"error": "no link " + argument}
    if request == "texts":
        roles = (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)
        return {"texts": [dict(describe(o), text=text_of(o)) for o in walk(app) if o.getRole() in roles]}
    return {"error": "unknown request " + request}


def on_input(source, condition):
    line = sys.stdin.readline()
    if not line:
        pyatspi.Registry.stop()
        return False
    try:
        reply = answer(line)
    except Exception as error:  # the test reads it as a failure
        reply = {"error": "%s: %s" % (type(error).__name__, error)}
    sys.stdout.write(json.dumps(reply) + "\n")
    sys.stdout.flush()
    return True


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
# As a screen reader, also follow name changes: the bus then keeps what it knows of names fresh.
pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
sys.stdout.write(json.dumps({"ready": True}) + "\n")
sys.stdout.flush()
pyatspi.Registry.start()
