'''A logind that sets backlights in a fake sysfs tree: one session, "c1", whose SetBrightness
writes the value into <root>/class/backlight/<device>/brightness and refuses the device "locked".
Parameters: {"root": "<fake sys folder>"}.'''

import json

BUS_NAME = 'org.freedesktop.login1'
MAIN_OBJ = '/org/freedesktop/login1'
MAIN_IFACE = 'org.freedesktop.login1.Manager'
SYSTEM_BUS = True
SESSION = '/org/freedesktop/login1/session/c1'


def load(mock, parameters):
    root = parameters.get('root', '/nonexistent')
    mock.AddMethod(MAIN_IFACE, 'GetSession', 's', 'o',
                   f'ret = dbus.ObjectPath("{SESSION}") if args[0] in ("auto", "c1") else None\n'
                   'if ret is None: raise dbus.exceptions.DBusException("no such session", '
                   'name="org.freedesktop.login1.NoSuchSession")')
    set_code = (
        'if args[0] != "backlight" or args[1] == "locked":\n'
        '    raise dbus.exceptions.DBusException("not allowed", name="org.freedesktop.DBus.Error.AccessDenied")\n'
        f'open({json.dumps(root)} + "/class/backlight/" + args[1] + "/brightness", "w").write(str(args[2]))\n')
    mock.AddObject(SESSION, 'org.freedesktop.login1.Session', {}, [('SetBrightness', 'ssu', '', set_code)])
