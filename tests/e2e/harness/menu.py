"""The tray menu: its items as the program builds them, the keys that walk it, and opening and walking it."""

from harness import tray, x_display
from harness.tools import move_pointer, xdotool
from harness.waits import DesktopError, wait_for

# The tray menu as the program builds it, in order. None is a separator; a tuple is (caption, submenu).
BAR_COUNT_ITEMS = ["1条", "2条", "3条", "4条", "5条", "6条"]
MENU = [
    ("几条事件条", BAR_COUNT_ITEMS),
    ("时间条", ["重新计时", "设置滚动步调", "设置滚动速度", "停止滚动", "停止滚动带记时", "不要时间条"]),
    ("事件条1", ["一天工作计划模式", "设置事件内容", "设置滚动步调", "设置滚动速度", "停止滚动（文本不要长否则显示不全哦）"]),
] + [("事件条%d" % n, ["设置事件内容", "设置滚动步调", "设置滚动速度", "停止滚动"]) for n in range(2, 7)] + [
    None,
    ("换一组颜色吧", None),
    None,
    ("开启音乐报警", None),
    ("停止播放", None),
    None,
    ("其它功能", ["字体加粗", "设置宽度", "每日事件记录", "隐藏分隔线吧", "退出程序"]),
]

# Between two keys, so that Qt has opened a submenu on Right before the next key comes.
KEY_DELAY = 0.05


def _caption(entry):
    return entry[0] if isinstance(entry, tuple) else entry


def menu_keys(path, disabled=()):
    """The keys that walk the tray menu to path. In a menu just opened the first Down selects the first item;
    Right opens a submenu with its first item selected; each further Down goes to the next selectable item;
    Return runs the target."""
    keys = ["Down"]
    level = MENU
    for depth, caption in enumerate(path):
        selectable = [entry for entry in level if entry is not None and _caption(entry) not in disabled]
        captions = [_caption(entry) for entry in selectable]
        if caption not in captions:
            if caption in [_caption(e) for e in level if e is not None]:
                raise DesktopError("%s is disabled" % caption)
            raise DesktopError("no item %s in the menu here" % caption)
        index = captions.index(caption)
        keys += ["Down"] * index
        entry = selectable[index]
        submenu = entry[1] if isinstance(entry, tuple) else None
        if depth < len(path) - 1:
            if not submenu:
                raise DesktopError("%s has no submenu" % caption)
            keys.append("Right")
            level = submenu
        else:
            if submenu:
                raise DesktopError("%s opens a submenu; name an item of it" % caption)
            keys.append("Return")
    return keys


def tray_icon(program):
    """The program's icon window in tint2's tray (XEmbed puts it inside tint2's panel)."""
    def find():
        ours = set(x_display.windows_of(program.pid, visible=False))
        for window in tray.tray_icons():
            if window in ours and x_display.is_viewable(window):
                return window
        return None

    return wait_for("the tray icon", find, timeout=10)


def click_tray_icon(program, button=1, repeat=1):
    x, y, width, height = x_display.window_geometry(tray_icon(program))
    move_pointer(x + width // 2, y + height // 2)
    xdotool("click", "--repeat", repeat, "--delay", 80, button)


def open_menu_window(program):
    """The tray menu's window: a mapped override-redirect window of the program that is neither its strip
    nor its tray icon (Qt gives popups no dependable window type here); None while it is closed."""
    for window in x_display.windows_of(program.pid):
        if window == program.window or tray.in_tray(window):
            continue
        if x_display.is_override_redirect(window):
            return window
    return None


def open_tray_menu(program):
    # A panel still laying out its tray (icons of programs that just ended leave it) can move the icon
    # from under a click; a person whose click did nothing clicks again.
    attempts = 3
    for attempt in range(attempts):
        click_tray_icon(program, 3)
        try:
            menu = wait_for("the tray menu", lambda: open_menu_window(program), timeout=2.5)
            break
        except DesktopError:
            if attempt == attempts - 1:
                raise
    # Out of the way, so the pointer does not pick an item while the keyboard walks the menu.
    move_pointer(0, 0)
    return menu


def pick(program, path, disabled=()):
    """Opens the tray menu and walks it with the keyboard to path (captions, top level first), then
    activates the item. Separators and the captions in `disabled` are skipped, as Qt's keyboard does."""
    if program.dialog_open():
        raise DesktopError("an input box is open; the tray menu does not open then")
    keys = menu_keys(path, disabled)
    open_tray_menu(program)
    # One xdotool call with a pause between keys: Qt opens a submenu on Right before the next key comes.
    xdotool("key", "--delay", int(KEY_DELAY * 1000), *keys)
    wait_for("the menu to close", lambda: open_menu_window(program) is None, timeout=5)
