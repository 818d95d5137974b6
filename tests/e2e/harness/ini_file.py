"""The program's settings file: one section, GBK, CR LF line ends."""

SECTION = "Orrinvale"
SETTINGS_FILE = "配置文件.ini"


def gbk_ini(lines):
    """A settings file holding `lines` ("key=value") in the program's section."""
    text = "[%s]\r\n" % SECTION + "".join(line + "\r\n" for line in lines)
    return text.encode("gbk")


def parse_ini(data, section=SECTION):
    """Keys and values of one section, in file order; GBK; CR LF or LF line ends."""
    values, current = {}, None
    for raw in data.split(b"\n"):
        line = raw.rstrip(b"\r")
        stripped = line.strip()
        if stripped.startswith(b"[") and stripped.endswith(b"]"):
            current = stripped[1:-1].decode("gbk", errors="replace")
            continue
        if current != section or b"=" not in line:
            continue
        key, _, value = line.partition(b"=")
        values[key.decode("gbk", errors="replace").strip()] = value.decode("gbk", errors="replace")
    return values
