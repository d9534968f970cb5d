#!/usr/bin/env python3
"""The gacha's content (standard library only): the banner of ours under
content/Gacha/Banners/ and its art, the coin wheel's face, arrow and
no-connection picture under content/Gacha/Seni/.

The wheel face has eight segments; segment k is centred k x 45 degrees
counter-clockwise from the top, where the arrow points at rest, so an arrow
turned by k x 45 degrees stops on the middle of segment k. The prizes are
upright labels the game lays over the face.
"""
import json
import math
import os

from garage_sprites import write_png
from misi_ikon import badge

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Gacha")
ART = os.path.join(ROOT, "Seni")

# Segment colours, segment 0 first (500 coins) up to 7 (100,000 coins).
SEGMENTS = [(60, 120, 200), (70, 170, 110), (230, 150, 40), (200, 70, 70),
            (140, 90, 200), (40, 170, 180), (220, 100, 160), (176, 124, 10)]


def wheel(size=512):
    c = size / 2

    def px(x, y):
        hits = 0
        col = [0, 0, 0]
        for ox in (0.25, 0.75):
            for oy in (0.25, 0.75):
                dx, dy = x + ox - c, c - (y + oy)  # y up
                r = math.hypot(dx, dy) / c
                if r > 0.98:
                    continue
                hits += 1
                if r > 0.93 or r < 0.1:
                    rgb = (250, 215, 90) if r > 0.93 else (40, 40, 50)
                else:
                    # Counter-clockwise angle from the top.
                    a = math.degrees(math.atan2(-dx, dy)) % 360
                    k = int(((a + 22.5) % 360) // 45)
                    edge = min((a + 22.5) % 45, 45 - (a + 22.5) % 45) * math.pi / 180 * r * c
                    rgb = (245, 245, 245) if edge < 1.5 else SEGMENTS[k]
                for i in range(3):
                    col[i] += rgb[i]
        if not hits:
            return (0, 0, 0, 0)
        return (col[0] // hits, col[1] // hits, col[2] // hits, int(round(255 * hits / 4)))

    return px


def arrow(size=512):
    c = size / 2

    def px(x, y):
        dx, dy = x + 0.5 - c, c - (y + 0.5)
        r = dy / c
        # A needle from the hub to just inside the rim, widest near the hub.
        if 0 <= r < 0.82 and abs(dx) / c < 0.06 * (1 - r / 0.82) + 0.008:
            return (250, 250, 250, 255) if abs(dx) / c > 0.02 else (220, 40, 40, 255)
        if math.hypot(dx, dy) / c < 0.09:
            return (220, 40, 40, 255)
        return (0, 0, 0, 0)

    return px


def no_connection(size=128):
    c = size / 2

    def px(x, y):
        dx, dy = x + 0.5 - c, c - (y + 0.5)
        r = math.hypot(dx, dy) / c
        # Three arcs of a signal and a slash through them.
        slash = abs(dx - dy) / c < 0.09 and r < 0.9
        arc = dy > -0.55 * c and abs(dx) < dy + 0.55 * c and any(abs(r - q) < 0.06 for q in (0.25, 0.5, 0.75))
        if slash:
            return (230, 60, 60, 255)
        if arc:
            return (200, 200, 210, 255)
        return (0, 0, 0, 0)

    return px


# Reward icons: name -> (badge colour, mark of the mission icons).
ICONS = {
    "Koin": ((235, 190, 40), "koin"),
    "Part": ((130, 130, 150), "kunci"),
    "Helm": ((210, 90, 150), "orang"),
    "Motor": ((220, 90, 40), "jarum"),
    "Mobil": ((60, 140, 220), "jalan"),
    "TanpaIklan": ((150, 80, 200), "putar"),
    "Premium": ((230, 170, 30), "bintang"),
}


def banner():
    def coin(eid, name, amount, rarity, rate):
        return {"entryID": eid, "displayName": name, "icon": "Gacha/Seni/Koin", "type": "Coin", "rarity": rarity,
                "coinAmount": amount, "rate": rate}

    return {
        "bannerID": "banner_zup_1",
        "bannerName": "Banner ZUP",
        "description": "Motor, mobil dan part premium. Mythic dijamin tiap 50 putaran.",
        "bannerCover": "Gacha/Seni/BannerZup1",
        "enablePity": True,
        "pityThreshold": 50,
        "guaranteedRarity": "Mythic",
        "enableFreeDailyPull": True,
        "freeDailyCooldownHours": 24,
        "featuredItemName": "Jip Limited",
        "featuredItemIcon": "Gacha/Seni/Mobil",
        "rewardPool": [
            coin("koin_kecil", "Koin 10 RB", 500_000, "Common", 40),
            coin("koin_sedang", "Koin 40 RB", 2_000_000, "Rare", 22),
            coin("koin_besar", "Koin 300 RB", 20_000_000, "Epic", 6),
            {"entryID": "part_knalpot", "displayName": "Knalpot Custom", "icon": "Gacha/Seni/Part",
             "type": "PremiumPart", "rarity": "Epic", "targetID": "EXHAUSTPIPE_CUSTOM", "motorID": "BEAT", "rate": 8},
            {"entryID": "part_cakram", "displayName": "Cakram Custom", "icon": "Gacha/Seni/Part",
             "type": "PremiumPart", "rarity": "Rare", "targetID": "BRAKEDISC_CUSTOM", "motorID": "BEAT", "rate": 10},
            {"entryID": "helm_custom", "displayName": "Helm Custom", "icon": "Gacha/Seni/Helm",
             "type": "PremiumAvatar", "rarity": "Rare", "targetID": "HELM_CUSTOM", "rate": 8},
            {"entryID": "motor_cbr", "displayName": "CBR250RR", "icon": "Gacha/Seni/Motor",
             "type": "MotorUnlock", "rarity": "Legendary", "targetID": "CBR250RR", "rate": 3},
            {"entryID": "mobil_jip", "displayName": "Jip Limited", "icon": "Gacha/Seni/Mobil",
             "type": "CarUnlock", "rarity": "Mythic", "targetID": "JipLimited", "rate": 0.5},
            {"entryID": "tanpa_iklan", "displayName": "Bebas Iklan", "icon": "Gacha/Seni/TanpaIklan",
             "type": "RemoveAds", "rarity": "Legendary", "rate": 1.5},
            {"entryID": "premium2_30", "displayName": "Fitur Mobil 30 Hari", "icon": "Gacha/Seni/Premium",
             "type": "Premium2", "rarity": "Mythic", "rate": 1},
        ],
    }


def cover(w=512, h=256):
    def px(x, y):
        t = x / w
        stripe = (x + y) % 48 < 6
        r, g, b = int(30 + 60 * t), int(20 + 30 * t), int(70 + 90 * (1 - t))
        if stripe:
            r, g, b = min(255, r + 40), min(255, g + 40), min(255, b + 40)
        return (r, g, b, 255)

    return px


def main():
    os.makedirs(ART, exist_ok=True)
    os.makedirs(os.path.join(ROOT, "Banners"), exist_ok=True)
    write_png(os.path.join(ART, "RodaKoin.png"), 512, 512, wheel())
    write_png(os.path.join(ART, "PanahKoin.png"), 512, 512, arrow())
    write_png(os.path.join(ART, "TanpaKoneksi.png"), 128, 128, no_connection())
    write_png(os.path.join(ART, "BannerZup1.png"), 512, 256, cover())
    for name, (colour, mark) in ICONS.items():
        write_png(os.path.join(ART, name + ".png"), 64, 64, badge(colour, mark))
    with open(os.path.join(ROOT, "Banners", "banner_zup_1.json"), "w") as f:
        json.dump(banner(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
