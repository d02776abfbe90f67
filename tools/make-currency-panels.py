#!/usr/bin/env python3
"""Writes the menu's economy content: the wallet at the top of the menu (coins,
diamonds, bullets, missiles, each opening its panel) and the four currency panels,
with their exchange tiers, their watch-a-video reward and the balances they change.
Layout is in the 1280 x 720 reference units of the menu canvas. Run again after
changing it; the files it writes are not edited by hand."""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "content", "scenes", "menu")

_spec = importlib.util.spec_from_file_location("panels", os.path.join(HERE, "make-gameplay-panels.py"))
p = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(p)
rect, fill, obj, image, text, label, anim = p.rect, p.fill, p.obj, p.image, p.text, p.label, p.anim
TEXT, MUTED, GREEN, AMBER, SLATE = p.TEXT, p.MUTED, p.GREEN, p.AMBER, p.SLATE

MENU = "/Menu"
REWARDS = "/Rewards"
CARD = [0.045, 0.07, 0.115, 1.0]
TILE = [0.085, 0.12, 0.19, 1.0]
PILL = [0.03, 0.05, 0.09, 0.9]
ORANGE = "#e88a0c"
ICON = "textures/economy/{}.png"

# Exchange tiers: coins spent, then what the panel's currency gives for them.
TIERS = [1000, 2000, 4000]
# name, file, settings key, icon, flag, unit, tier goods, video reward call, reward text, marker call, marker key
CURRENCIES = [
    dict(name="CoinsPanel", title="COINS", sub="Free coins for the hangar", key="score", icon="coin", flag=None,
         unit="Coins", goods=None, reward="DeductionMoney.GiveCoin", reward_text="+1,000 coins",
         mark="DeductionMoney.WatchAddforCoin", mark_key="WatchaddCoin", chip="Coins"),
    dict(name="DiamondsPanel", title="DIAMONDS", sub="Trade coins for diamonds", key="diamond", icon="diamond",
         flag="isDiamond", unit="Diamonds", goods=[1, 2, 5], reward="DeductionMoney.GiveDiamond(2)",
         reward_text="+2 diamonds", mark="DeductionMoney.WatchAddforDiamond", mark_key="GiveDiamond",
         chip="Diamonds"),
    dict(name="BulletsPanel", title="GUN ROUNDS", sub="Trade coins for cannon rounds", key="Bullets",
         icon="bullets", flag="isBullets", unit="Rounds", goods=[500, 1000, 1500],
         reward="DeductionMoney.GiveBullets(300)", reward_text="+300 rounds",
         mark="DeductionMoney.WatchAddforBullets", mark_key="GiveBullets", chip="Bullets"),
    dict(name="MissilesPanel", title="MISSILES", sub="Trade coins for lock-on missiles", key="Missiles",
         icon="missile", flag="isMissiles", unit="Missiles", goods=[1, 2, 3],
         reward="DeductionMoney.TransferMissiles(2)", reward_text="+2 missiles",
         mark="DeductionMoney.WatchAddforMissiles", mark_key="TransferMissiles", chip="Missiles"),
]
CLOSERS = {"CoinsPanel": "Coin_Pane", "DiamondsPanel": "Diamond_Pane", "BulletsPanel": "Bullets_Pane",
           "MissilesPanel": "Missiles_Pane"}


def path(c, *rest):
    return "/".join(["/Canvas/" + c["name"]] + list(rest))


def button(*pairs):
    """pairs: (target path, "Component.Operation(arg)")."""
    return {"type": "Button", "fields": {"onClickTargets": [t for t, _ in pairs],
                                         "onClickCalls": [c for _, c in pairs],
                                         "pressedColor": [0.8, 0.8, 0.8, 1]}}


def icon(name, r):
    return obj("Icon", r, {"type": "Image", "fields": {"sprite": ICON.format(name), "preserveAspect": True,
                                                        "raycastTarget": False}})


def wallet_label(name, key, r, size, color=TEXT, align="MiddleLeft", prefix=""):
    t = text("0", size, color, align, bold=True)
    fields = {"key": key}
    if prefix:
        fields["prefix"] = prefix
    return obj(name, r, t, {"type": "WalletLabel", "fields": fields})


def affordable(price):
    return {"type": "PriceTag", "fields": {"price": price}}


# ---- the wallet: four chips at the top of the menu, each opening its panel

# The hangar goes too: one reward button enabled at a time, and closing a panel leads to the menu.
def open_calls(c):
    others = [(path(o), "GameObject.SetActive(false)") for o in CURRENCIES if o is not c]
    return button((MENU, "MainMenuUI.PlaySound"), *others, ("/Canvas/JetPanel", "GameObject.SetActive(false)"),
                  (path(c), "GameObject.SetActive(true)"))


def chip(c, x, y):
    return obj(c["chip"], rect((0.5, 1), (x, y), (204, 46), pivot=(0.5, 1)), image(PILL, ppu=1.2), open_calls(c),
               children=[icon(c["icon"], rect((0, 0.5), (26, 0), (34, 34))),
                         wallet_label("Amount", c["key"], rect((0, 0.5), (108, 0), (112, 40)), 22),
                         obj("Plus", rect((1, 0.5), (-22, 0), (30, 30)), image(GREEN, ppu=2.2),
                             children=[label("Mark", "+", fill(), 26, bold=True)])])


def wallet():
    chips = [chip(CURRENCIES[0], -106, 0), chip(CURRENCIES[1], 106, 0),
             chip(CURRENCIES[2], -106, -54), chip(CURRENCIES[3], 106, -54)]
    # Below the top banner the menu shows.
    bar = obj("Bar", rect((0.5, 1), (0, -118), (420, 100), pivot=(0.5, 1)), children=chips)
    w = obj("Wallet", fill(), {"type": "SafeAreaPanel"}, children=[bar])
    write("Wallet.json", [w])


# ---- one currency panel

def header(c):
    close = obj("Close", rect((1, 1), (-48, -50), (56, 56)), image(SLATE, ppu=1.6),
                button((MENU, "MainMenuUI.PlaySound"), (MENU, "MainMenuUI." + CLOSERS[c["name"]]),
                       ("/Canvas/TrackPad", "GameObject.SetActive(true)"), (path(c), "GameObject.SetActive(false)")),
                children=[label("Mark", "\u00d7", fill(), 36, bold=True)])
    balances = [obj("Coins", rect((0, 1), (150, -48), (220, 44)), image(PILL, ppu=1.2),
                    children=[icon("coin", rect((0, 0.5), (26, 0), (30, 30))),
                              wallet_label("Amount", "score", rect((0, 0.5), (120, 0), (150, 36)), 22)])]
    if c["goods"]:
        balances.append(obj("Held", rect((0, 1), (150, -98), (220, 44)), image(PILL, ppu=1.2),
                            children=[icon(c["icon"], rect((0, 0.5), (26, 0), (30, 30))),
                                      wallet_label("Amount", c["key"], rect((0, 0.5), (120, 0), (150, 36)), 22)]))
    return [obj("Accent", rect((0.5, 1), (0, -14), (836, 4)), image(AMBER, sprite=None)),
            label("Title", c["title"], rect((0.5, 1), (0, -52), (420, 44)), 36, bold=True),
            label("Subtitle", c["sub"], rect((0.5, 1), (0, -90), (420, 28)), 20, MUTED),
            close] + balances


def tier(c, i, coins):
    amount = c["goods"][i]
    size = [64, 76, 88][i]
    kids = []
    if i == 2:
        kids.append(obj("Ribbon", rect((0.5, 1), (0, 0), (160, 30)), image(GREEN, ppu=2.2),
                        children=[label("Caption", "BEST VALUE", fill(), 18, bold=True)]))
    price = obj("Buy", rect((0.5, 0), (0, 44), (200, 56)), image(ORANGE, ppu=1.5), affordable(coins),
                button((MENU, "MainMenuUI.PlaySound"), (path(c), "DeductionMoney.DeductCoin({})".format(coins))),
                children=[icon("coin", rect((0.5, 0.5), (-56, 0), (30, 30))),
                          label("Price", "{:,}".format(coins), rect((0.5, 0.5), (16, 0), (120, 40)), 26, bold=True)])
    kids += [icon(c["icon"], rect((0.5, 1), (0, -22 - size / 2), (size, size))),
             label("Amount", "+{:,}".format(amount), rect((0.5, 0), (0, 124), (220, 40)), 36, bold=True),
             label("Unit", c["unit"] if amount != 1 else c["unit"][:-1], rect((0.5, 0), (0, 84), (220, 24)), 20,
                   MUTED), price]
    x = (i - 1) * 270
    return obj("Tier{}".format(coins), rect((0.5, 0.5), (x, 25), (250, 250)), image(TILE, ppu=1.2), children=kids)


def video(c, y, big=False):
    """The watch-a-video row: the button pays its list once the advert is watched, and is
    retired for good once its reward has been paid."""
    panel = path(c)
    watch_path = path(c, "Card", "Video", "Watch")
    watch = obj("Watch", rect((1, 0.5), (-120, 0), (200, 60)), image(GREEN, ppu=1.5),
                button((MENU, "MainMenuUI.PlaySound"), (REWARDS, "IdSetter.GetId(0)"),
                       (watch_path, "RewaredAdsEvents.ShowRewaredAd")),
                {"type": "RewaredAdsEvents", "fields": {"onRewardedAdsDisplayedTargets": [panel, panel],
                                                        "onRewardedAdsDisplayedCalls": [c["reward"], c["mark"]]}},
                {"type": "RemoveRewardBtn", "fields": {"stringName": c["mark_key"]}},
                children=[icon("play", rect((0.5, 0.5), (-54, 0), (26, 26))),
                          label("Caption", "WATCH", rect((0.5, 0.5), (18, 0), (120, 40)), 26, bold=True)])
    claimed = label("Claimed", "\u2713 Claimed", rect((1, 0.5), (-120, 0), (200, 60)), 22, GREEN, bold=True)
    return obj("Video", rect((0.5, 0), (0, y), (820, 96)), image(TILE, ppu=1.2),
               children=[obj("Badge", rect((0, 0.5), (52, 0), (60, 60)), image(GREEN, "textures/ui/round.png"),
                             children=[icon("play", rect((0.5, 0.5), (4, 0), (30, 30)))]),
                         label("Heading", "FREE " + c["unit"].upper(), rect((0, 0.5), (300, 16), (380, 32)), 26,
                               align="MiddleLeft", bold=True),
                         label("Offer", "Watch a short video: " + c["reward_text"], rect((0, 0.5), (300, -18),
                                                                                        (380, 26)), 20, MUTED,
                               align="MiddleLeft"),
                         claimed, watch])


def coin_story():
    return [icon("coin", rect((0.5, 0.5), (0, 60), (130, 130))),
            label("Amount", "+1,000", rect((0.5, 0.5), (0, -30), (400, 50)), 36, AMBER, bold=True),
            label("Where", "Coins are also paid for every enemy downed and every level cleared.",
                  rect((0.5, 0.5), (0, -74), (760, 30)), 20, MUTED)]


def currency_panel(c):
    money = {"type": "DeductionMoney", "fields": {
        "DiamondsPanel": "/Canvas/DiamondsPanel", "BulletssPanel": "/Canvas/BulletsPanel",
        "MissilesPanel": "/Canvas/MissilesPanel"}}
    if c["flag"]:
        money["fields"] = {c["flag"]: True, **money["fields"]}
    body = [tier(c, i, coins) for i, coins in enumerate(TIERS)] if c["goods"] else coin_story()
    card = obj("Card", rect((0.5, 0.5), (0, -40), (900, 540)), image(CARD), anim("ScaleIn", 0.2),
               children=header(c) + body + [video(c, 64)])
    dim = obj("Dim", fill(), image([0.01, 0.02, 0.05, 0.78], sprite=None))
    write(c["name"] + ".json", [obj(c["name"], fill(), money, children=[dim, card], active=False)])


# ---- the combat scene: a bonus offer beside the level-complete and game-over cards,
# and the second network's reward dispatcher

FLOW = "/GameManager"
GAMEPLAY = os.path.join(HERE, "..", "content", "scenes", "gameplay")


def bonus(panel, icon_name, amount, unit, calls, mark_key):
    """A tile right of the end card; it goes for good once its reward is paid."""
    tile = "/Panels/{}/Reward".format(panel)
    watch = obj("Watch", rect((0.5, 0), (0, 38), (196, 56)), image(GREEN, ppu=1.5),
                button((REWARDS, "IdSetter.GetId(0)"), (tile, "RewaredAdsEvents.ShowRewaredAd")),
                children=[icon("play", rect((0.5, 0.5), (-52, 0), (24, 24))),
                          label("Caption", "WATCH", rect((0.5, 0.5), (16, 0), (120, 40)), 24, bold=True)])
    return obj("Reward", rect((1, 0.5), (-152, -130), (232, 268)), image(CARD, ppu=1.2), anim("ScaleIn", 0.3),
               {"type": "RewaredAdsEvents", "fields": {"onRewardedAdsDisplayedTargets": [FLOW] * len(calls),
                                                       "onRewardedAdsDisplayedCalls": calls}},
               {"type": "RemoveRewardBtn", "fields": {"stringName": mark_key}},
               children=[label("Heading", "BONUS", rect((0.5, 1), (0, -26), (200, 26)), 20, AMBER, bold=True),
                         icon(icon_name, rect((0.5, 1), (0, -86), (72, 72))),
                         label("Amount", amount, rect((0.5, 1), (0, -148), (200, 40)), 36, bold=True),
                         label("Unit", unit, rect((0.5, 1), (0, -178), (200, 24)), 20, MUTED),
                         watch])


def combat():
    write_to(GAMEPLAY, "panels/LevelCompleteReward.json",
             [bonus("LevelComplete", "coin", "+1,000", "coins", ["GameManager.GiveCoin", "GameManager.WatchAddforCoin"],
                    "WatchaddCoin")])
    write_to(GAMEPLAY, "panels/GameOverReward.json",
             [bonus("GameOver", "bullets", "+500", "gun rounds",
                    ["GameManager.GiveBullets(500)", "GameManager.WatchAddforBullets(0)"], "GiveBullets")])
    write_to(GAMEPLAY, "Rewards.json", [obj("Rewards", {"type": "RewardManager"}, {"type": "IdSetter"})])


def write(name, objects):
    write_to(ROOT, name, objects)


def write_to(root, name, objects):
    with open(os.path.join(root, name), "w") as f:
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    wallet()
    for c in CURRENCIES:
        currency_panel(c)
    combat()


if __name__ == "__main__":
    main()
