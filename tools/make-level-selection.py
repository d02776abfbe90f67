#!/usr/bin/env python3
"""Writes the level selection scene (content/scenes/LevelSelection.json): an airfield
at dusk behind a dimmed screen, the three band tabs, eight level cards per band with
their number, name, stars or padlock and what opens them, the briefing card with the
start button, the advert offer of one more level and the loading overlays. Layout is in
the canvas's 1280 x 720 reference units, anchored to the screen's edges.

The briefings (content/scenes/selection/Briefings.json) are the level content's own
names and tasks from tools/make-levels.py, one per level: the name on the first line,
which the cards show too.
Run again after changing it; the scene file is not edited by hand."""
import json
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "content", "scenes")

TEXT = "#e8eefc"
MUTED = "#9aa8c2"
AMBER = "#f59e0b"
ORANGE = "#e88a0c"
NAVY = "#1f2a44"
# Cards are solid: the airfield behind must not show through a card's text.
CARD = [0.05, 0.08, 0.13, 1]
PICS = "textures/selection/"
COIN = "textures/economy/coin.png"

CTRL = "/LevelSelection"
BRIEF = "/Briefings"
CLICK = "/Click"
REWARDS = "/Rewards"
SCREEN = "/Canvas/Screen"

BANDS = [("GREEN VALLEY", "meadow", [0.16, 0.26, 0.17, 1]),
         ("RED DUNES", "desert", [0.3, 0.2, 0.12, 1]),
         ("FROZEN COAST", "arctic", [0.14, 0.22, 0.3, 1])]

# Grid of each band: 4 x 2 cards left of the briefing card.
# The menu's top banner keeps its place over every screen: nothing is laid above TOP.
TOP = -80
CARD_W, CARD_H, GAP = 182, 182, 20
GRID_X, GRID_TOP = 40, -212


def rect(anchor, pos=(0, 0), size=(0, 0), pivot=None, anchor_max=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
              "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def top_left(x, y, w, h):
    """A rectangle by its top-left corner, measured from the parent's top-left."""
    return rect((0, 1), (x, y), (w, h), pivot=(0, 1))


def fill(margin=0):
    return rect((0, 0), (0, 0), (-2 * margin, -2 * margin), anchor_max=(1, 1))


def obj(name, *components, children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = [c for c in components if c]
    if children:
        o["children"] = list(children)
    return o


def image(color, sprite="textures/ui/rounded.png", ppu=1.5, raycast=True, **more):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
        if sprite.startswith("textures/ui/rounded"):
            f["border"] = [16] * 4
            f["pixelsPerUnit"] = ppu
    if not raycast:
        f["raycastTarget"] = False
    f.update(more)
    return {"type": "Image", "fields": f}


# The menus' type scale: every size drawn keeps a glyph atlas in memory.
TYPE_SCALE = [18, 20, 22, 26, 36, 76]


def text(t, size=20, color=TEXT, align="MiddleCenter", bold=False, wrap=False):
    size = min(TYPE_SCALE, key=lambda s: (abs(s - size), s))
    f = {"text": t, "fontSize": size, "color": color, "alignment": align, "wrap": wrap, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "Text", "fields": f}


def label(name, t, r, size=20, color=TEXT, align="MiddleCenter", bold=False, wrap=False, active=True):
    return obj(name, r, text(t, size, color, align, bold, wrap), active=active)


def calls(*pairs):
    """Button bindings from (target, call) pairs; every button clicks."""
    pairs = list(pairs) + [(CLICK, "AudioSource.Play")]
    return {"type": "Button", "fields": {"onClickTargets": [t for t, _ in pairs],
                                         "onClickCalls": [c for _, c in pairs],
                                         "pressedColor": [0.8, 0.8, 0.8, 1],
                                         "disabledColor": [0.55, 0.55, 0.6, 1]}}  # a locked card dims, still solid


def button(name, caption, r, color, *pairs, size=24, children=(), active=True):
    return obj(name, r, image(color), calls(*pairs),
               children=[label("Label", caption, fill(), size, bold=True)] + list(children), active=active)


def level_card(level, band_colour, band_pic, col, row):
    x = col * (CARD_W + GAP)
    y = -row * (CARD_H + GAP)
    star_row = obj("Stars", rect((0.5, 0), (0, 20), (132, 36), pivot=(0.5, 0)), children=[
        obj("Star%d" % (i + 1), rect((0.5, 0.5), ((i - 1) * 44, 0), (36, 36)),
            image("#fbbf24", PICS + "star-empty.png", raycast=False)) for i in range(3)])
    return obj("Level%d" % level, top_left(x, y, CARD_W, CARD_H), image(band_colour),
               calls((CTRL, "LevelSelection.btnSelectLevel(%d)" % level), (BRIEF, "MissionUI.ShowStoredLevel")),
               children=[
                   label("Number", str(level), top_left(16, -10, 100, 56), 46, align="MiddleLeft", bold=True),
                   label("Name", "", rect((0.5, 0.5), (0, 2), (CARD_W - 24, 54)), 18, TEXT, wrap=True),
                   star_row,
                   label("Hint", "", rect((0.5, 0), (0, 18), (CARD_W - 16, 40), pivot=(0.5, 0)), 16, "#fcd9a0"),
                   obj("lock", rect((1, 1), (-14, -14), (44, 44), pivot=(1, 1)),
                       image("#ffffff", PICS + "lock-%s.png" % band_pic, raycast=False)),
                   obj("Select", rect((0, 0), (0, 0), (14, 14), anchor_max=(1, 1)),
                       image(AMBER, "textures/ui/rounded-outline.png", ppu=0.8, raycast=False), active=False),
               ])


def band_panel(index, name, pic, colour):
    first = index * 8 + 1
    cards = [level_card(first + i, colour, pic, i % 4, i // 4) for i in range(8)]
    return obj("Missions%d" % (index + 1), top_left(GRID_X, GRID_TOP, 4 * CARD_W + 3 * GAP, 2 * CARD_H + GAP),
               children=cards, active=(index == 0))


def tab(index, name):
    x = GRID_X + index * (264 + 4)
    lo, hi = index * 8 + 1, index * 8 + 8
    return obj("Tab%d" % (index + 1), top_left(x - GRID_X, 0, 264, 56), image(NAVY),
               calls((CTRL, "MissionsSelect.Miss%d" % (index + 1))),
               children=[
                   obj("On", fill(), image(ORANGE, raycast=False), active=(index == 0)),
                   label("Name", name, top_left(0, -4, 264, 30), 22, bold=True),
                   label("Range", "LEVELS %d-%d" % (lo, hi), top_left(0, -32, 264, 20), 15, "#dbe3f3"),
               ])


def briefing_card():
    return obj("Briefing", rect((1, 1), (-40, GRID_TOP + 66), (372, 450), pivot=(1, 1)), image(CARD), children=[
        label("Header", "MISSION BRIEFING", top_left(28, -22, 320, 26), 18, AMBER, "MiddleLeft", bold=True),
        label("Level", "", top_left(28, -52, 320, 54), 40, TEXT, "MiddleLeft", bold=True),
        label("Text", "", top_left(28, -118, 316, 250), 20, "#cbd5e6", "UpperLeft", wrap=True),
        label("Choose", "Choose a level to fly", rect((0.5, 0), (0, 44), (316, 64), pivot=(0.5, 0)), 20, MUTED),
        button("Start", "START MISSION", rect((0.5, 0), (0, 28), (316, 92), pivot=(0.5, 0)), ORANGE,
               (CTRL, "LevelSelection.playbutton"), size=30, active=False),
    ])


def top_bar():
    return [
        button("Back", "BACK", top_left(40, TOP, 150, 56), NAVY, (CTRL, "LevelSelection.btn_back"), size=22),
        label("Title", "SELECT MISSION", rect((0.5, 1), (0, TOP), (600, 56), pivot=(0.5, 1)), 36, bold=True),
        obj("Coins", rect((1, 1), (-40, TOP), (230, 56), pivot=(1, 1)), image(CARD), children=[
            obj("Icon", rect((0, 0.5), (16, 0), (40, 40), pivot=(0, 0.5)), image("#ffffff", COIN, raycast=False)),
            obj("Value", rect((0, 0), (66, 0), (-80, 0), pivot=(0, 0.5), anchor_max=(1, 1)),
                text("0", 28, "#fde68a", "MiddleRight", bold=True), {"type": "mytext"}),
        ]),
    ]


def reward_calls(reward_id, button):
    """A watch-an-advert button: the second network's reward by id, the primary's by the button's list."""
    return [(REWARDS, "IdSetter.GetId(%d)" % reward_id), (button, "RewaredAdsEvents.ShowRewaredAd")]


def rewarded(*pairs):
    return {"type": "RewaredAdsEvents", "fields": {"onRewardedAdsDisplayedTargets": [t for t, _ in pairs],
                                                   "onRewardedAdsDisplayedCalls": [c for _, c in pairs]}}


def reward_offer():
    # The level selection moves its reward button to the slot's origin when it starts.
    grid_w = 4 * CARD_W + 3 * GAP
    slot = obj("RewardSlot", rect((0, 0), (GRID_X + grid_w / 2, 54), (0, 0)), children=[
        obj("Reward", rect((0.5, 0.5), (0, 0), (grid_w, 60)), image([0.1, 0.36, 0.26, 0.95]),
            calls(*reward_calls(1, SCREEN + "/RewardSlot/Reward")),
            rewarded((CTRL, "LevelSelection.unlockWithAd")), children=[
                label("Label", "WATCH AN ADVERT TO OPEN THE NEXT LEVEL", fill(), 22, bold=True)]),
    ])
    return slot


def spinner(size, pos=(0, 0), anchor=(0.5, 0.5)):
    return obj("Spinner", rect(anchor, pos, (size, size)), image(AMBER, PICS + "spinner.png", raycast=False),
               {"type": "myfill", "fields": {"degreesPerSecond": -300}})


def band_loading():
    # Shown for a few seconds as the band changes; it lets taps through.
    return obj("BandLoading", rect((0.5, 0), (0, 112), (260, 44), pivot=(0.5, 0)),
               image([0.02, 0.03, 0.06, 0.8], raycast=False), children=[
                   spinner(28, (20, 0), (0, 0.5)),
                   label("Label", "Loading theatre", rect((0, 0), (44, 0), (-52, 0), pivot=(0, 0.5), anchor_max=(1, 1)),
                         18, "#dbe3f3", "MiddleLeft")], active=False)


def combat_loading():
    return obj("Loading", fill(), image([0.02, 0.03, 0.06, 0.96], None), children=[
        label("Title", "PREPARING YOUR SORTIE", rect((0.5, 0.5), (0, 70), (900, 60)), 40, bold=True),
        spinner(72, (0, -20)),
        label("Tip", "Hold a target in the ring until it locks, then fire a missile: it will follow.",
              rect((0.5, 0.5), (0, -110), (900, 40)), 20, MUTED),
    ], active=False)


def controller():
    levels = ["%s/Missions%d/Level%d" % (SCREEN, (l - 1) // 8 + 1, l) for l in range(1, 25)]
    lock_pics = [PICS + "lock-%s.png" % BANDS[(l - 1) // 8][1] for l in range(1, 25)]
    selection = {
        "BtnClickClip": "sounds/button_click.ogg",
        "levels": levels,
        "lockSprite": PICS + "lock.png",
        "multipleLocks": True,
        "multipleLockSprite": lock_pics,
        "myRewardBtn": SCREEN + "/RewardSlot/Reward",
        "music": "/Music",
        "startmission": SCREEN + "/Briefing/Start",
        "loading": "/Canvas/Loading",
    }
    for l in range(1, 25):
        selection["Select%d" % l] = levels[l - 1] + "/Select"
    badges = {
        "selection": CTRL,
        "stars": [p + "/Stars" for p in levels],
        "hints": [p + "/Hint" for p in levels],
        "names": [p + "/Name" for p in levels],
        "briefings": BRIEF,
        "starOn": PICS + "star.png",
        "starOff": PICS + "star-empty.png",
    }
    missions = {"Missions%d" % (i + 1): SCREEN + "/Missions%d" % (i + 1) for i in range(3)}
    missions["loading"] = SCREEN + "/BandLoading"
    missions["tabMarks"] = [SCREEN + "/Tabs/Tab%d/On" % (i + 1) for i in range(3)]
    nav = {
        "panels": [SCREEN, "/Canvas/Loading"],
        "backButtons": [SCREEN + "/Back"],
        "defaultWidgets": [SCREEN + "/Tabs/Tab1"],
        "highlight": "/Canvas/Highlight",
    }
    return obj("LevelSelection", {"type": "LevelSelection", "fields": selection},
               {"type": "LevelBadges", "fields": badges},
               {"type": "MissionsSelect", "fields": missions},
               {"type": "MenuNavigator", "fields": nav})


def backdrop():
    return [
        obj("Camera", {"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 3000}}),
        obj("Render Settings", {"type": "RenderSettings", "fields": {
            "Skybox": "skies/Dusk.json", "AmbientIntensity": 0.9, "FogDensity": 0.0006}}),
        obj("Sun", {"type": "Light", "fields": {"Color": [1.0, 0.9, 0.78, 1.0], "Intensity": 1.4}}),
        obj("Runway", {"type": "MeshRenderer", "fields": {"Mesh": "meshes/Runway.obj"}}),
        obj("Hangar", {"type": "MeshRenderer", "fields": {"Mesh": "meshes/Hangar.obj"}}),
        obj("Music", {"type": "AudioSource", "fields": {"clip": "sounds/menu_music_loop.ogg", "loop": True,
                                                          "group": "music"}}),
        obj("Click", {"type": "AudioSource", "fields": {"clip": "sounds/button_click.ogg", "playOnAwake": False}}),
    ]


def place(o, position, rotation):
    o["position"] = position
    o["rotation"] = rotation
    return o


def scene():
    cam, rs, sun, runway, hangar, music, click = backdrop()
    place(cam, [6, 9, -40], [10, -12, 0])
    place(sun, [0, 300, 0], [40, 40, 0])
    place(runway, [0, 0, 60], [0, 0, 0])
    place(hangar, [-62, 0, 115], [0, 160, 0])
    screen = obj("Screen", fill(), {"type": "SafeAreaPanel"}, children=top_bar() + [
        obj("Tabs", top_left(GRID_X, GRID_TOP + 66, 800, 56), children=[tab(i, b[0]) for i, b in enumerate(BANDS)]),
    ] + [band_panel(i, *b) for i, b in enumerate([(b[0], b[1], b[2]) for b in BANDS])] + [
        reward_offer(), briefing_card(), band_loading()])
    canvas = obj("Canvas", {"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}, children=[
        obj("Shade", fill(), image([0.02, 0.04, 0.08, 0.55], None, raycast=False)),
        screen, combat_loading(),
        obj("Highlight", rect((0.5, 0.5), (0, 0), (100, 100)),
            image("#ffffff", "textures/ui/rounded-outline.png", ppu=0.8, raycast=False), active=False),
    ])
    # The second advert network's rewards are paid here by id (1: one more level).
    rewards = obj("Rewards", {"type": "RewardManager"}, {"type": "IdSetter"})
    return {"objects": [cam, rs, sun, runway, hangar, music, click, rewards, controller(),
                        {"include": "selection/Briefings.json"}, canvas]}


def briefings():
    levels = runpy.run_path(os.path.join(HERE, "make-levels.py"))["LEVELS"]
    missions = [level["title"] + "\n" + level["text"] for level in levels]
    return {"objects": [obj("Briefings", {"type": "MissionUI", "fields": {
        "txtMission": SCREEN + "/Briefing/Text", "txtLevel": SCREEN + "/Briefing/Level",
        "panelMission": SCREEN + "/Briefing", "missions": missions}})]}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write(os.path.join(SCENES, "LevelSelection.json"), scene())
    os.makedirs(os.path.join(SCENES, "selection"), exist_ok=True)
    write(os.path.join(SCENES, "selection", "Briefings.json"), briefings())


if __name__ == "__main__":
    main()
