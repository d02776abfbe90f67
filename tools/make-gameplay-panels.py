#!/usr/bin/env python3
"""Writes the combat scene's level-flow content: the flying HUD's status widgets,
the panels (pause, level complete, game over, settings, exit, notices, please-wait,
loading), the level-flow object with its statistics, and the rules of each of the
24 levels. Layout is in the 1280 x 720 reference units of the canvases, anchored to
the screen's corners and centre, so it holds on wide phones and desktop windows.
Run again after changing it; the files it writes are not edited by hand."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "gameplay")

TEXT = "#e8eefc"
MUTED = "#9aa8c2"
CARD = [0.05, 0.08, 0.13, 0.94]
ROW = [0.11, 0.15, 0.22, 0.9]
CYAN = "#38bdf8"
GREEN = "#22c55e"
AMBER = "#f59e0b"
RED = "#ef4444"
SLATE = "#334155"
FLOW = "/GameManager"


def rect(anchor, pos=(0, 0), size=(0, 0), pivot=None, anchor_max=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
              "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def fill(margin=0):
    return rect((0, 0), (0, 0), (-2 * margin, -2 * margin), anchor_max=(1, 1))


def obj(name, *components, children=(), active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = [c for c in components if c]
    if children:
        o["children"] = list(children)
    return o


def image(color, sprite="textures/ui/rounded.png", border=16, ppu=1.5, **more):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
        if border and sprite.startswith("textures/ui/rounded"):
            f["border"] = [border] * 4
            f["pixelsPerUnit"] = ppu
    f.update(more)
    return {"type": "Image", "fields": f}


def text(t, size=20, color=TEXT, align="MiddleCenter", bold=False, wrap=False):
    f = {"text": t, "fontSize": size, "color": color, "alignment": align, "wrap": wrap}
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "Text", "fields": f}


def label(name, t, r, size=20, color=TEXT, align="MiddleCenter", bold=False, wrap=False, **extra):
    return obj(name, r, text(t, size, color, align, bold, wrap), **extra)


def calls(*ops, target=FLOW):
    return {"type": "Button", "fields": {"onClickTargets": [target] * len(ops),
                                         "onClickCalls": ["GameManager." + op for op in ops]}}


def button(name, caption, r, color, *ops, size=24):
    return obj(name, r, image(color), calls(*ops),
               children=[label("Caption", caption, fill(), size=size, bold=True)])


def anim(clip="ScaleIn", duration=0.25, enabled=True):
    c = {"type": "PanelAnimation", "fields": {"clip": clip, "duration": duration}}
    if not enabled:
        c["enabled"] = False
    return c


def sound(clip, volume=1.0, enabled=True, loop=False, play=True):
    c = {"type": "AudioSource", "fields": {"clip": "sounds/" + clip, "volume": volume, "loop": loop,
                                           "playOnAwake": play}}
    if not enabled:
        c["enabled"] = False
    return c


def write(name, objects):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


# ---- the flying HUD's status widgets (a child of /Hud, so they hide with it)

def hud_status():
    def cell(name, caption, value, x, color):
        return obj(name, rect((0.5, 0.5), (x, 0), (176, 56)),
                   children=[label("Caption", caption, rect((0.5, 1), (0, -12), (176, 18)), 14, MUTED, bold=True),
                             label("Value", value, rect((0.5, 0), (0, 20), (176, 32)), 28, color, bold=True)])

    mission = obj("Mission", rect((0.5, 1), (0, -52), (560, 68)), image(CARD[:3] + [0.72]),
                  children=[cell("Time", "TIME LEFT", "0:00", -186, TEXT),
                            obj("Divider1", rect((0.5, 0.5), (-96, 0), (2, 40)), image([1, 1, 1, 0.12], sprite=None)),
                            cell("Enemies", "ENEMIES LEFT", "0", 0, AMBER),
                            obj("Divider2", rect((0.5, 0.5), (96, 0), (2, 40)), image([1, 1, 1, 0.12], sprite=None)),
                            cell("Coins", "COINS", "0", 186, "#facc15")])
    health = obj("Health", rect((0.5, 1), (0, -110), (440, 32)), image(CARD[:3] + [0.72], border=10, ppu=2),
                 children=[label("Caption", "HULL", rect((0, 0.5), (36, 0), (56, 26)), 15, MUTED, bold=True),
                           obj("Back", rect((0, 0.5), (68, 0), (296, 12), pivot=(0, 0.5)),
                               image([0, 0, 0, 0.5], sprite=None),
                               children=[obj("Bar", fill(), image(GREEN, sprite=None, fillMethod="Horizontal"))]),
                           label("Percent", "100%", rect((1, 0.5), (-38, 0), (64, 26)), 16, TEXT, bold=True)])
    pause = obj("Pause", rect((0, 1), (56, -54), (68, 68)), image(CARD[:3] + [0.72]),
                calls("PauseButton_clicked"),
                children=[obj("BarL", rect((0.5, 0.5), (-9, 0), (10, 28)), image(TEXT, border=4, ppu=4)),
                          obj("BarR", rect((0.5, 0.5), (9, 0), (10, 28)), image(TEXT, border=4, ppu=4))])
    pops = [obj("Pop" + str(i), rect((0.5, 0.5), (0, 140), (520, 48)),
                text(t, 34, "#facc15", bold=True), anim("FadeOut", 1.6), active=False)
            for i, t in enumerate(["ENEMY DOWN  +COINS", "SPLASH ONE  +COINS", "TARGET DESTROYED  +COINS"])]
    brief = obj("Briefing", rect((0.5, 1), (0, -170), (620, 64)), image(CARD[:3] + [0.6]),
                {"type": "textscript", "fields": {"txtimage": "/Hud/Status/Briefing/Text", "timew8": 6.0,
                                                  "parent": "/Hud/Status/Briefing"}},
                children=[label("Text", "Shoot down every enemy before the clock runs out", fill(12), 20, TEXT, wrap=True)])
    voice = obj("Voice", {"type": "PlayVoice", "fields": {
        "Sound1": "/Hud/Status/Voice/MissionStart", "waitForSound1": 0.8,
        "Sound2": "/Hud/Status/Voice/WeaponsFree", "waitForSound2": 2.2,
        "Sound3": "/Hud/Status/Voice/EnemyAhead", "waitForSound3": 2.4}},
        children=[obj(n, sound(c, 0.9), active=False) for n, c in
                  [("MissionStart", "voice_mission_start.ogg"), ("WeaponsFree", "voice_weapons_free.ogg"),
                   ("EnemyAhead", "voice_enemy_ahead.ogg")]])
    status = obj("Status", fill(), {"type": "SafeAreaPanel"}, children=[mission, health, pause, obj("Popups", fill(), children=pops), brief, voice])
    write("HudStatus.json", [status])


# ---- the panels, each in a file of its own under panels/

def dim(alpha=0.55, tint=(0.0, 0.02, 0.05)):
    return obj("Dim", fill(), image(list(tint) + [alpha], sprite=None))


def card(size, accent, children, y=0, color=CARD):
    return obj("Card", rect((0.5, 0.5), (0, y), size), image(color), anim("ScaleIn", 0.28),
               children=[obj("Accent", rect((0.5, 1), (0, -14), (size[0] - 64, 4)), image(accent, sprite=None))]
               + children)


def title(t, y, color=TEXT, size=40, name="Title"):
    return label(name, t, rect((0.5, 1), (0, y), (640, 52)), size, color, bold=True)


def pause_panel():
    w = 420
    rows = [("Resume", "RESUME", GREEN, ["btn_resume"]),
            ("Replay", "RESTART LEVEL", SLATE, ["btn_Replay"]),
            ("Settings", "SETTINGS", SLATE, ["SettingOn"]),
            ("Home", "MAIN MENU", SLATE, ["btn_MainMenu"])]
    buttons = [button(n, c, rect((0.5, 1), (0, -150 - 88 * i), (360, 74)), col, *ops)
               for i, (n, c, col, ops) in enumerate(rows)]
    hint = label("Hint", "P or Start resumes  \u00b7  Esc asks to quit", rect((0.5, 0), (0, 28), (w, 24)), 15, MUTED)
    write("panels/Pause.json", [obj("Pause", fill(), children=[
        dim(), card((w + 60, 540), CYAN, [title("PAUSED", -70)] + buttons + [hint])], active=False)])


STATS = [("Kills", "ENEMIES DOWN", "KilledEnemies"), ("Health", "HULL", "HealthText"),
         ("Coins", "COINS", "scores"), ("Diamonds", "DIAMONDS", "DiamondScore"),
         ("Rounds", "ROUNDS FIRED", "BulletText"), ("Missiles", "MISSILES FIRED", "MissilesText")]


def value(name):
    v = label("Value", "100%" if name == "Health" else "0", rect((1, 0.5), (-16, 0), (110, 40), pivot=(1, 0.5)), 24,
              TEXT, "MiddleRight", bold=True)
    # The stored total, read each frame: a ground target pays after it is counted.
    if name == "Coins":
        v["components"].append({"type": "mytext"})
    return v


def stat_rows(panel, copy):
    rows = []
    for i, (name, caption, _) in enumerate(STATS):
        col, line = i % 2, i // 2
        x = -152 + 304 * col
        y = -184 - 72 * line
        rows.append(obj(name, rect((0.5, 1), (x, y), (288, 60)), image(ROW), anim("ScaleIn", 0.22, enabled=False),
                        sound("button_click.ogg", 0.5, enabled=False),
                        children=[label("Caption", caption, rect((0, 0.5), (16, 0), (170, 40), pivot=(0, 0.5)), 16,
                                        MUTED, "MiddleLeft", bold=True),
                                  value(name)],
                        scale=[0, 0, 1]))
    return rows


def staged(path, names):
    return {"type": "PlayAnimatins", "fields": {"UI": [path + "/" + n for n in names], "TimeToAnimate": 0.16}}


def end_panel(file, name, accent, heading, sub, extra_heads, buttons_row, voice, side=()):
    base = "/Panels/" + name + "/Card"
    heads = [obj("Heading", rect((0.5, 1), (0, 0), (0, 0)), anim("ScaleIn", 0.3, enabled=False),
                 children=[title(heading, -70, accent, 44), label("Subtitle", sub, rect((0.5, 1), (0, -118), (640, 30)),
                                                                      19, MUTED)],
                 scale=[0, 0, 1])] + extra_heads
    rows = stat_rows(name, 2)
    bar = obj("Buttons", rect((0.5, 0), (0, 82), (0, 0)), anim("ScaleIn", 0.25, enabled=False),
              children=buttons_row, scale=[0, 0, 1])
    divider = obj("Divider", rect((0.5, 0), (0, 138), (560, 2)), image([1, 1, 1, 0.12], sprite=None),
                  anim("ScaleIn", 0.3, enabled=False), scale=[0, 0, 1])
    footer = obj("Footer", rect((0.5, 0), (0, 14), (600, 24)), text("Coins and diamonds are saved", 15, MUTED),
                 anim("ScaleIn", 0.3, enabled=False), scale=[0, 0, 1])
    order = ["Heading"] + [r["name"] for r in rows] + ["Divider", "Buttons", "Footer"]
    c = card((700, 560), accent, heads + rows + [divider, bar, footer])
    c["components"].append(staged(base, order))
    panel = obj(name, fill(), children=[dim(0.5, (0.0, 0.02, 0.05) if accent != RED else (0.12, 0.0, 0.0)), c,
                                        *side, obj("Voice", sound(voice, 1.0))], active=False)
    write(file, [panel])


def level_complete():
    btn = lambda n, c, x, col, *ops: button(n, c, rect((0.5, 0.5), (x, 0), (200, 78)), col, *ops)
    row = [btn("Home", "MENU", -220, SLATE, "btn_MainMenu"), btn("Replay", "REPLAY", 0, SLATE, "btn_Replay"),
           btn("Next", "NEXT  \u25b6", 220, GREEN, "Btn_next_rc", "btn_Next")]
    last = obj("GameComp", rect((0.5, 1), (0, 0), (0, 0)), active=False,
               children=[title("ALL LEVELS COMPLETE", -70, AMBER, 40),
                         label("Subtitle", "Every mission flown. Outstanding, pilot.",
                               rect((0.5, 1), (0, -118), (640, 30)), 19, MUTED)])
    # The level's star rating fills these (LevelStars in each level group).
    stars = obj("Stars", rect((0.5, 1), (0, -392), (640, 44)),
                children=[label("Rating", "", rect((0.5, 0.5), (-170, 0), (260, 44)), 34, AMBER, bold=True),
                          label("Goals", "", rect((0.5, 0.5), (140, 0), (340, 44)), 16, MUTED)])
    end_panel("panels/LevelComplete.json", "LevelComplete", GREEN, "LEVEL COMPLETE", "Mission accomplished",
              [last, stars], row, "voice_mission_complete.ogg",
              side=[{"include": "LevelCompleteReward.json"}])  # written by make-currency-panels.py


def game_over():
    btn = lambda n, c, x, col, *ops: button(n, c, rect((0.5, 0.5), (x, 0), (190, 78)), col, *ops)
    row = [btn("Home", "MENU", -215, SLATE, "btn_MainMenu"),
           btn("Skip", "SKIP", 0, SLATE, "Btn_skip_Rc", "btn_SkipToLevels"),
           btn("Replay", "TRY AGAIN", 215, RED, "btn_Replay")]
    end_panel("panels/GameOver.json", "GameOver", RED, "MISSION FAILED", "Regroup and fly it again", [], row,
              "voice_mission_failed.ogg", side=[{"include": "GameOverReward.json"}])  # make-currency-panels.py


def dialog(file, name, accent, heading, body, buttons, size=(560, 300), dim_alpha=0.6):
    # Opaque: a dialog opens over the pause panel.
    c = card(size, accent, [title(heading, -58, TEXT, 30),
                            label("Body", body, rect((0.5, 1), (0, -112), (size[0] - 80, 56)), 19, MUTED, wrap=True)]
             + buttons, color=CARD[:3] + [1])
    write(file, [obj(name, fill(), children=[dim(dim_alpha), c], active=False)])


def small_buttons(*entries, y=54, w=200):
    n = len(entries)
    return [button(name, caption, rect((0.5, 0), ((i - (n - 1) / 2) * (w + 24), y), (w, 74)), col, *ops)
            for i, (name, caption, col, ops) in enumerate(entries)]


def settings():
    dialog("panels/Settings.json", "Settings", CYAN, "SETTINGS", "Music in the air",
           small_buttons(("SoundOn", "MUSIC ON", SLATE, ["SoundOn"]), ("SoundOff", "MUSIC OFF", SLATE, ["SoundOff"]),
                         y=132, w=190)
           + [button("Back", "BACK", rect((0.5, 0), (0, 40), (240, 70)), CYAN, "SetingBack", "btn_pause")],
           size=(520, 370))


def exit_dialog():
    dialog("panels/Exit.json", "Exit", RED, "QUIT THE GAME?", "Your progress is saved.",
           small_buttons(("Yes", "QUIT", RED, ["ExitYes"]), ("No", "KEEP PLAYING", SLATE, ["ExitNo", "btn_pause"]),
                         w=236))


def notices():
    ok = lambda: small_buttons(("Ok", "OK", SLATE, ["AdsNotAvai"]), w=220)
    dialog("panels/AdsNotAvailable.json", "AdsNotAvailable", AMBER, "NO ADVERT AVAILABLE",
           "There is no advert to watch right now. Please try again later.", ok())
    dialog("panels/InternetNotAvailable.json", "InternetNotAvailable", AMBER, "NO INTERNET CONNECTION",
           "Connect to the internet and try again.", ok())


def spinner(y=0, size=72):
    return obj("Spinner", rect((0.5, 0.5), (0, y), (size, size)),
               image(CYAN, sprite="textures/ui/ring.png"), {"type": "myfill", "fields": {"degreesPerSecond": -300}},
               children=[obj("Gap", rect((0.5, 1), (0, -6), (size * 0.4, size * 0.22)), image(CARD[:3] + [1], sprite=None))])


def please_wait():
    write("panels/PleaseWait.json", [obj("PleaseWait", fill(), children=[
        dim(0.6), obj("Box", rect((0.5, 0.5), (0, 0), (360, 180)), image(CARD),
                      children=[spinner(22, 64), label("Text", "PLEASE WAIT", rect((0.5, 0), (0, 34), (300, 34)), 24,
                                                       TEXT, bold=True)])])])


def loading():
    write("panels/Loading.json", [obj("Loading", fill(), image([0.03, 0.045, 0.07, 1], sprite=None),
                                      anim("FadeIn", 0.3), active=False, children=[
        spinner(40, 96),
        label("Text", "LOADING", rect((0.5, 0.5), (0, -48), (500, 48)), 34, TEXT, bold=True),
        label("Tip", "Tip: lock on with the missile and keep the target ahead until the tone holds",
              rect((0.5, 0), (0, 64), (900, 30)), 18, MUTED)])])


def panels_canvas():
    names = ["Pause", "LevelComplete", "GameOver", "Settings", "Exit", "AdsNotAvailable", "InternetNotAvailable",
             "PleaseWait", "Loading"]
    write("Panels.json", [obj("Panels", {"type": "Canvas", "fields": {"referenceResolution": [1280, 720],
                                                                       "sortingOrder": 10}},
                              children=[{"include": "panels/" + n + ".json"} for n in names])])


# ---- the level flow's own object: the controller, the statistics, the coins, the music

def level_flow():
    p = "/Panels"
    flow = {"type": "GameManager", "fields": {
        "pnLevelComplete": p + "/LevelComplete", "pnGamePlay": "/Hud", "pnGameOver": p + "/GameOver",
        "pnPause": p + "/Pause", "nextButton": p + "/LevelComplete/Card/Buttons/Next",
        "pnPleaseWait": p + "/PleaseWait", "levelManager": "/LevelManager", "flightView": "/FlightCamera",
        "levelComp": p + "/LevelComplete/Card/Heading", "GameComp": p + "/LevelComplete/Card/GameComp",
        "settingPanel": p + "/Settings", "Music": FLOW + "/Music", "ExitPanel": p + "/Exit",
        "AdsNotAvailable": p + "/AdsNotAvailable", "InternetNotAvailable": p + "/InternetNotAvailable",
        "Loading": p + "/Loading"}}
    stats = {}
    copies = {"1": p + "/LevelComplete/Card/", "2": p + "/GameOver/Card/"}
    for name, _, field in STATS:
        if name == "Coins":
            continue
        for suffix, base in copies.items():
            stats[field + suffix] = base + name + "/Value"
    stats["HealthText"] = "/Hud/Status/Health/Percent"
    stats["scores"] = "/Hud/Status/Mission/Coins/Value"
    stats = {"type": "Statistics", "fields": dict(sorted(stats.items(), key=lambda kv: order_of(kv[0])))}
    score = {"type": "ScoreScript", "fields": {
        "scoreobjects": ["/Hud/Status/Popups/Pop%d" % i for i in range(3)],
        "textScore": "/Hud/Status/Mission/Coins/Value"}}
    write("LevelFlow.json", [obj("GameManager", flow, stats, score,
                                 children=[obj("Music", sound("menu_music_loop.ogg", 0.3, loop=True))])])


FIELD_ORDER = ["scores", "KilledEnemies", "DiamondScore", "BulletText", "MissilesText", "TimerText", "HealthText"]


def order_of(field):
    base = field.rstrip("0123456789")
    return (FIELD_ORDER.index(base), field)


def main():
    hud_status()
    pause_panel()
    level_complete()
    game_over()
    settings()
    exit_dialog()
    notices()
    please_wait()
    loading()
    panels_canvas()
    level_flow()


if __name__ == "__main__":
    main()
