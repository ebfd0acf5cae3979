#!/usr/bin/env python3
"""Writes the toolbar icons into data/icons/. One style for all: 24x24, dark outline strokes,
one accent colour per toolbar, tag buttons as their tag letters on a soft tile."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "icons")
INK = "#2b2f36"
HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'


def svg(body):
    return HEAD + body + "</svg>\n"


def stroke(d, color=INK, width=1.6, fill="none"):
    return (f'<path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def tile(accent):
    return f'<rect x="1.5" y="3.5" width="21" height="17" rx="3.5" fill="{accent}" fill-opacity="0.16" stroke="{accent}" stroke-width="1.2"/>'


def label(text, accent, size=None, weight="700", style="normal", deco=""):
    if size is None:
        size = {1: 13, 2: 10.5, 3: 8.2, 4: 6.6}.get(len(text), 6)
    return svg(tile(accent) + f'<text x="12" y="12" dy="0.36em" text-anchor="middle" '
               f'font-family="DejaVu Sans, Arial, sans-serif" font-size="{size}" font-weight="{weight}" '
               f'font-style="{style}" text-decoration="{deco}" fill="{INK}">{text}</text>')


BLUE, GREEN, ORANGE, PURPLE, TEAL, RED, GREY = "#2f6fdf", "#2e9d55", "#e08a1e", "#8a4fd1", "#1e9aa0", "#d64541", "#6b7280"

page = "M6 2.5h8l4 4v15H6z M14 2.5v4h4"
icons = {
    # File toolbar
    "new": svg(stroke(page, fill="#ffffff") + stroke("M12 11v6M9 14h6", BLUE, 1.8)),
    "open": svg(stroke("M2.5 6.5h6l2 2h10v11h-18z", fill="#fde7b0") + stroke("M2.5 19.5l3-8h17l-3 8", fill="#f6c350")),
    "save": svg(stroke("M4 3.5h13l3 3v14H4z", fill="#dbe7fb") + stroke("M7.5 3.5v5h8v-5", fill="#ffffff") + stroke("M7 20.5v-6h10v6", fill="#ffffff")),
    "print": svg(stroke("M7 9V3.5h10V9", fill="#ffffff") + stroke("M4 9h16v7h-3M7 16H4z", fill="#d9dde3") + stroke("M7 13.5h10v7H7z", fill="#ffffff")),
    "cut": svg('<circle cx="7" cy="17.5" r="3" fill="none" stroke="%s" stroke-width="1.6"/><circle cx="17" cy="17.5" r="3" fill="none" stroke="%s" stroke-width="1.6"/>' % (INK, INK) + stroke("M9 15.5L17 3.5M15 15.5L7 3.5", RED)),
    "copy": svg(stroke("M8.5 7.5h9v13h-9z", fill="#ffffff") + stroke("M5.5 16.5v-13h9", GREY)),
    "paste": svg(stroke("M5 5h3M16 5h3v15.5H5V5", fill="#f3d9a4") + stroke("M8.5 3.5h7v3h-7z", fill="#ffffff") + stroke("M10 10.5h8.5v10H10z", fill="#ffffff")),
    "find": svg('<circle cx="10" cy="10" r="6" fill="#e8f0fd" stroke="%s" stroke-width="1.8"/>' % INK + stroke("M14.5 14.5l6 6", INK, 2.4)),
    "spellcheck": svg(f'<text x="2" y="11" font-family="DejaVu Sans, sans-serif" font-size="8.5" font-weight="700" fill="{INK}">ABC</text>' + stroke("M5 16l4 4 10-9", GREEN, 2.2)),
    "colorpicker": svg(stroke("M14.5 4.5l5 5-9.5 9.5-4 1 1-4z", fill="#ffffff") + stroke("M13 6l5 5", INK) + '<circle cx="5.5" cy="19" r="2.5" fill="%s"/>' % RED),
    "ftp": svg(stroke("M7 20V6M3.5 9.5L7 6l3.5 3.5", BLUE, 1.9) + stroke("M17 4v14M13.5 14.5L17 18l3.5-3.5", GREEN, 1.9)),
    # Format toolbar
    "bold": label("B", ORANGE, 14),
    "italic": label("I", ORANGE, 14, "700", "italic"),
    "underline": label("U", ORANGE, 13, "700", "normal", "underline"),
    "format": label("Aa", ORANGE),
    "alignleft": svg(stroke("M4 6h16M4 10h10M4 14h16M4 18h10", INK, 1.8)),
    "aligncenter": svg(stroke("M4 6h16M7 10h10M4 14h16M7 18h10", INK, 1.8)),
    "alignright": svg(stroke("M4 6h16M10 10h10M4 14h16M10 18h10", INK, 1.8)),
    "justify": svg(stroke("M4 6h16M4 10h16M4 14h16M4 18h16", INK, 1.8)),
    "indent": svg(stroke("M4 6h16M10 10h10M10 14h10M4 18h16", INK, 1.8) + stroke("M4 9.5l3 2.5-3 2.5", BLUE, 1.8)),
    "heading": label("H", ORANGE, 14),
    "br": label("BR", ORANGE),
    "hr": svg(stroke("M3 12h18", INK, 2.6) + stroke("M6 6.5h12M6 17.5h12", GREY, 1.4)),
    "comment": label("&lt;!&gt;", ORANGE, 8.5),
    # Link toolbar
    "pageprops": svg(stroke(page, fill="#ffffff") + '<rect x="8.5" y="9.5" width="7" height="4" fill="%s"/><rect x="8.5" y="15" width="7" height="3" fill="%s"/>' % (PURPLE, TEAL)),
    "hyperlink": svg(stroke("M10 14a4 4 0 0 0 5.6 0l3-3a4 4 0 0 0-5.6-5.6l-1.2 1.2", BLUE, 2) + stroke("M14 10a4 4 0 0 0-5.6 0l-3 3a4 4 0 0 0 5.6 5.6l1.2-1.2", BLUE, 2)),
    "image": svg(stroke("M3 4.5h18v15H3z", fill="#eaf4ff") + stroke("M3 17l5-5 4 4 3-3 6 6", GREEN, 1.6) + '<circle cx="16" cy="8.5" r="1.8" fill="%s"/>' % ORANGE),
    "anchor": svg('<circle cx="12" cy="5" r="2" fill="none" stroke="%s" stroke-width="1.6"/>' % INK + stroke("M12 7v14M8 11h8M4.5 14a7.5 7 0 0 0 15 0", INK, 1.7)),
    "characters": label("&#169;", PURPLE, 14),
    "tablewizard": svg(stroke("M3 4.5h18v15H3zM3 9.5h18M3 14.5h18M9 4.5v15M15 4.5v15", TEAL, 1.4, "#e6f6f6") + stroke("M17 2.5l1 2 2 1-2 1-1 2-1-2-2-1 2-1z", ORANGE, 1, ORANGE)),
    "frames": svg(stroke("M3 4.5h18v15H3zM9 4.5v15M9 11h12", PURPLE, 1.6, "#f1eafb")),
    "formwizard": svg(stroke("M3 5.5h18v13H3z", fill="#ffffff") + stroke("M6 9.5h12M6 14.5h7", GREY, 1.4) + '<rect x="14.5" y="13" width="4.5" height="3" rx="1" fill="%s"/>' % BLUE),
    "bulletedlist": svg('<circle cx="5" cy="7" r="1.6" fill="%s"/><circle cx="5" cy="12" r="1.6" fill="%s"/><circle cx="5" cy="17" r="1.6" fill="%s"/>' % (INK, INK, INK) + stroke("M9 7h11M9 12h11M9 17h11", INK, 1.7)),
    "numberedlist": svg(f'<text x="2.5" y="9" font-family="DejaVu Sans, sans-serif" font-size="6" font-weight="700" fill="{INK}">1</text><text x="2.5" y="14.5" font-family="DejaVu Sans, sans-serif" font-size="6" font-weight="700" fill="{INK}">2</text><text x="2.5" y="20" font-family="DejaVu Sans, sans-serif" font-size="6" font-weight="700" fill="{INK}">3</text>' + stroke("M9 7h11M9 12.5h11M9 18h11", INK, 1.7)),
    "descriptivelist": svg(stroke("M4 6h10M7 10h13M4 14h10M7 18h13", INK, 1.7)),
    "browser1": svg('<circle cx="12" cy="12" r="8.5" fill="#e8f0fd" stroke="%s" stroke-width="1.5"/>' % BLUE + stroke("M3.5 12h17M12 3.5c-3 3-3 14 0 17M12 3.5c3 3 3 14 0 17", BLUE, 1.2) + f'<text x="19" y="22" font-family="DejaVu Sans, sans-serif" font-size="7" font-weight="700" fill="{INK}">1</text>'),
    "browser2": svg('<circle cx="12" cy="12" r="8.5" fill="#e9f7ee" stroke="%s" stroke-width="1.5"/>' % GREEN + stroke("M3.5 12h17M12 3.5c-3 3-3 14 0 17M12 3.5c3 3 3 14 0 17", GREEN, 1.2) + f'<text x="18.5" y="22" font-family="DejaVu Sans, sans-serif" font-size="7" font-weight="700" fill="{INK}">2</text>'),
    "colortags": svg(f'<text x="12" y="15.5" text-anchor="middle" font-family="DejaVu Sans Mono, monospace" font-size="11" font-weight="700" fill="{RED}">&lt;/&gt;</text>' + stroke("M4 19.5h16", BLUE, 2)),
    # List toolbar
    "ul": label("UL", GREEN), "ol": label("OL", GREEN), "dl": label("DL", GREEN),
    "li": label("LI", GREEN), "dt": label("DT", GREEN), "dd": label("DD", GREEN),
    # Table toolbar
    "table": label("TBL", TEAL), "tablerow": label("TR", TEAL), "tableheader": label("TH", TEAL), "tabledata": label("TD", TEAL),
    # Form toolbar
    "formtextbox": svg(stroke("M2.5 8h19v8h-19z", fill="#ffffff") + stroke("M6 10.5v3", INK, 1.4)),
    "formtextarea": svg(stroke("M3 4h18v16H3z", fill="#ffffff") + stroke("M6 8h12M6 12h12M6 16h7", GREY, 1.3)),
    "formcheckbox": svg(stroke("M4.5 4.5h15v15h-15z", fill="#ffffff") + stroke("M7.5 12l3 3 6-7", GREEN, 2.2)),
    "formradio": svg('<circle cx="12" cy="12" r="7.5" fill="#ffffff" stroke="%s" stroke-width="1.6"/><circle cx="12" cy="12" r="3.5" fill="%s"/>' % (INK, BLUE)),
    "formpulldown": svg(stroke("M2.5 8h19v8h-19zM16 8v8", fill="#ffffff") + stroke("M17.5 11l1.5 2 1.5-2", INK, 1.4)),
    "formimage": svg(stroke("M3 5.5h18v13H3z", fill="#eaf4ff") + stroke("M3 16l5-4 4 3 3-2 6 4", GREEN, 1.5)),
    "formsubmit": svg('<rect x="2.5" y="7" width="19" height="10" rx="3" fill="%s"/>' % BLUE + '<text x="12" y="12" dy="0.36em" text-anchor="middle" font-family="DejaVu Sans, sans-serif" font-size="6" font-weight="700" fill="#ffffff">OK</text>'),
    "formpassword": svg(stroke("M2.5 8h19v8h-19z", fill="#ffffff") + ''.join('<circle cx="%s" cy="12" r="1.4" fill="%s"/>' % (x, INK) for x in (7, 11, 15))),
}
for k in range(1, 6):
    icons[f"custom{k}"] = label(str(k), GREY, 12)

os.makedirs(OUT, exist_ok=True)
for name, body in icons.items():
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(body)
print(len(icons), "icons")
