#!/usr/bin/env python3
"""Writes the menu's hangar: the jet panel (content/scenes/menu/JetPanel.json, under the
menu's canvas), the five showroom models on the turntable (menu/HangarJets.json) and
the main panel's HANGAR button (menu/HangarButton.json). The statistics card reads the
jets' combat files, so only names, roles and prices are written here.
Run again after changing it; the files it writes are not edited by hand."""
import json
import os
import runpy
from types import SimpleNamespace

HERE = os.path.dirname(os.path.abspath(__file__))
MENU = os.path.join(HERE, "..", "content", "scenes", "menu")

ui = SimpleNamespace(**runpy.run_path(os.path.join(HERE, "make-level-selection.py")))
rect, top_left, fill, obj, image, text, label = ui.rect, ui.top_left, ui.fill, ui.obj, ui.image, ui.text, ui.label
calls, button = ui.calls, ui.button
TEXT, MUTED, AMBER, ORANGE, NAVY, CARD, PICS, COIN = ui.TEXT, ui.MUTED, ui.AMBER, ui.ORANGE, ui.NAVY, ui.CARD, ui.PICS, ui.COIN

PANEL = "/Canvas/JetPanel"
MENU_UI = "/Menu"
WALLET = "/Canvas/Wallet"
# Back and FLY THIS JET: the panel goes, the menu and its wallet come back.
LEAVE = [(PANEL, "GameObject.SetActive(false)"), (WALLET, "GameObject.SetActive(true)"),
         (MENU_UI, "MainMenuUI.Selectionback")]

# Name, role, combat file, model, price in coins.
JETS = [
    ("SWIFT", "Light interceptor", "Jet0_Swift", "Jet_Swift", 0),
    ("KESTREL", "Multirole fighter", "Jet1_Kestrel", "Jet_Kestrel", 5000),
    ("TALON", "Air superiority fighter", "Jet2_Talon", "Jet_Talon", 12000),
    ("WARDEN", "Heavy strike fighter", "Jet3_Warden", "Jet_Warden", 25000),
    ("NIGHTFANG", "Stealth interceptor", "Jet4_Nightfang", "Jet_Nightfang", 40000),
]
STATS = ["Armour", "Top speed", "Agility", "Gun", "Missiles"]


def arrow(name, side, op):
    x, anchor = (96, 0) if side == "left" else (-540, 1)
    return obj(name, rect((anchor, 0.5), (x, 0), (84, 84)), image([0.05, 0.08, 0.13, 0.8], "textures/ui/round.png"),
               calls(("/Canvas/JetPanel", "JetSelection." + op)), children=[
                   obj("Chevron", rect((0.5, 0.5), (0, 0), (44, 44)), image(TEXT, PICS + "chevron-%s.png" % side,
                                                                           raycast=False))])


def stat_row(i, name):
    y = -116 - i * 50
    return obj("Stat%d" % (i + 1), top_left(28, y, 324, 48), children=[
        label("Name", name, top_left(0, 0, 150, 24), 18, MUTED, "MiddleLeft"),
        label("Value", "", top_left(120, 0, 204, 24), 18, TEXT, "MiddleRight", bold=True),
        obj("Track", top_left(0, -30, 324, 10), image([0.16, 0.21, 0.3, 1], "textures/ui/rounded.png", ppu=4,
                                                      raycast=False), children=[
            obj("Bar", fill(), image(AMBER, "textures/ui/rounded.png", ppu=4, raycast=False,
                                     fillMethod="Horizontal", fillAmount=1))]),
    ])


def stats_card():
    rows = [stat_row(i, n) for i, n in enumerate(STATS)]
    price = obj("Price", top_left(28, -370, 324, 44), children=[
        obj("Coin", rect((0, 0.5), (0, 0), (40, 40), pivot=(0, 0.5)), image("#ffffff", COIN, raycast=False)),
        label("Value", "", rect((0, 0), (52, 0), (-52, 0), pivot=(0, 0.5), anchor_max=(1, 1)), 32, "#fde68a",
              "MiddleLeft", bold=True),
    ])
    owned = label("Owned", "IN YOUR HANGAR", top_left(28, -370, 324, 44), 20, "#86efac", "MiddleLeft", bold=True)
    return obj("Card", rect((1, 1), (-40, ui.TOP - 62), (380, 550), pivot=(1, 1)), image(CARD), children=[
        label("Name", "", top_left(28, -20, 324, 50), 40, TEXT, "MiddleLeft", bold=True),
        label("Role", "", top_left(28, -70, 324, 28), 20, AMBER, "MiddleLeft"),
    ] + rows + [owned, price,
        button("Buy", "BUY", rect((0, 0), (28, 28), (150, 80), pivot=(0, 0)), ORANGE,
               (PANEL, "JetSelection.BuyJet"), size=28),
        reward_button(),
        button("Select", "FLY THIS JET", rect((0.5, 0), (0, 28), (324, 80), pivot=(0.5, 0)), ORANGE,
               (MENU_UI, "MainMenuUI.JetSelectionNextAdWithConfig"), *LEAVE, size=28),
    ])


def reward_button():
    # The menu's reward dispatcher pays id 4 (this jet) for the second network.
    path = PANEL + "/Card/Reward"
    return obj("Reward", rect((1, 0), (-28, 28), (150, 80), pivot=(1, 0)), image([0.1, 0.36, 0.26, 0.95]),
               calls(*ui.reward_calls(4, path)), ui.rewarded((PANEL, "JetSelection.RewardJet")), children=[
                   label("Label", "FREE", fill(), 24, bold=True),
                   label("Sub", "watch an advert", rect((0.5, 0), (0, 6), (150, 20), pivot=(0.5, 0)), 13, "#d1fae5")])


def dialog(name, title, body, close):
    card = obj("Card", rect((0.5, 0.5), (0, 0), (540, 270)), image(CARD), children=[
        label("Title", title, top_left(0, -28, 540, 40), 28, bold=True),
        label("Body", body, top_left(40, -80, 460, 84), 20, "#cbd5e6", wrap=True),
        button("Ok", "OK", rect((0.5, 0), (0, 28), (200, 64), pivot=(0.5, 0)), ORANGE,
               (close, "GameObject.SetActive(false)")),
    ])
    return obj(name, fill(), image([0, 0, 0, 0.6], None), children=[card], active=False)


def panel():
    # Takes every tap and drag that misses the panel's widgets: drags turn the jet, and the
    # menu beneath (its wallet hidden meanwhile) stays out of reach.
    pad = obj("Pad", fill(), image([0, 0, 0, 0], None),
              {"type": "VirtualStick", "fields": {"horizontalAxis": "Mouse X", "verticalAxis": "Showroom Y", "radius": 160}})
    top = [
        pad,
        button("Back", "BACK", top_left(40, ui.TOP, 150, 56), NAVY, *LEAVE, size=22),
        label("Title", "HANGAR", rect((0.5, 1), (0, ui.TOP), (600, 56), pivot=(0.5, 1)), 36, bold=True),
        obj("Coins", rect((1, 1), (-40, ui.TOP), (230, 56), pivot=(1, 1)), image(CARD), children=[
            obj("Icon", rect((0, 0.5), (16, 0), (40, 40), pivot=(0, 0.5)), image("#ffffff", COIN, raycast=False)),
            obj("Value", rect((0, 0), (66, 0), (-80, 0), pivot=(0, 0.5), anchor_max=(1, 1)),
                text("0", 28, "#fde68a", "MiddleRight", bold=True), {"type": "mytext"}),
        ]),
    ]
    names = [j[0] for j in JETS]
    roles = [j[1] for j in JETS]
    selection = {
        "jets": ["/Turntable/Jets/" + j[2] for j in JETS],
        "jetsPrice": [j[4] for j in JETS],
        "buyButton": PANEL + "/Card/Buy",
        "rewardButton": PANEL + "/Card/Reward",
        "selectButton": PANEL + "/Card/Select",
        "notEnoughCoins": PANEL + "/NotEnoughCoins",
        "jetPriceText": PANEL + "/Card/Price/Value",
        "nextButton": PANEL + "/Next",
        "previousButton": PANEL + "/Previous",
    }
    statistics = {
        "selection": PANEL,
        "tuning": ["scenes/gameplay/jets/%s.json" % j[2] for j in JETS],
        "names": names,
        "roles": roles,
        "nameText": PANEL + "/Card/Name",
        "roleText": PANEL + "/Card/Role",
        "bars": [PANEL + "/Card/Stat%d/Track/Bar" % (i + 1) for i in range(len(STATS))],
        "values": [PANEL + "/Card/Stat%d/Value" % (i + 1) for i in range(len(STATS))],
        "owned": PANEL + "/Card/Owned",
        "priceIcon": PANEL + "/Card/Price/Coin",
        "position": PANEL + "/Position",
    }
    root = obj("JetPanel", fill(), {"type": "SafeAreaPanel"}, {"type": "JetSelection", "fields": selection},
               {"type": "JetStatistics", "fields": statistics},
               children=top + [arrow("Previous", "left", "BackJet"), arrow("Next", "right", "NextJet"),
                               label("Position", "", rect((0.5, 1), (0, ui.TOP - 58), (200, 28), pivot=(0.5, 1)), 20, TEXT, bold=True),
                               stats_card(),
                               dialog("NotEnoughCoins", "NOT ENOUGH COINS",
                                      "Shoot down raiders and win levels to earn coins, then come back for this jet.",
                                      PANEL + "/NotEnoughCoins")],
               active=False)
    return {"objects": [root]}


def hangar_jets():
    models = [obj(j[2], {"type": "MeshRenderer", "fields": {"Mesh": "meshes/%s.obj" % j[3]}}, active=(i == 0))
              for i, j in enumerate(JETS)]
    jets = obj("Jets", {"type": "ShowroomJets", "fields": {
        "jets": ["/Turntable/Jets/" + j[2] for j in JETS],
        "names": [j[0] for j in JETS], "roles": [j[1] for j in JETS],
        "cardName": "/Canvas/MainMenuPanel/JetCard/Name", "cardRole": "/Canvas/MainMenuPanel/JetCard/Class"}},
        children=models)
    return {"objects": [jets]}


def hangar_button():
    # Beside the jet card, under the showroom's jet.
    b = obj("Hangar", rect((0, 0), (498, 40), (250, 72), pivot=(0, 0)), image(NAVY),
            calls((PANEL, "GameObject.SetActive(true)"), (WALLET, "GameObject.SetActive(false)"),
                  (MENU_UI, "MainMenuUI.JetSelec")),
            children=[label("Label", "HANGAR", top_left(0, -8, 250, 34), 26, bold=True),
                      label("Sub", "change or buy jets", top_left(0, -42, 250, 22), 15, "#dbe3f3")])
    return {"objects": [b]}


def write(name, data):
    with open(os.path.join(MENU, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("JetPanel.json", panel())
    write("HangarJets.json", hangar_jets())
    write("HangarButton.json", hangar_button())


if __name__ == "__main__":
    main()
