#!/usr/bin/env python3
"""Draws the daily missions' icons into content/MisiIkon/ (standard library only).

One 64 x 64 picture per older mission kind, named after the kind
("TopSpeed_Reach.png"): a round badge in the kind's colour with a white mark.
The newer kinds borrow one of these in the game. The reward chips' icons
("icon_coin", "icon_diamond", "icon_part") go to content/HudZup/.
"""
import math
import os

from garage_sprites import write_png

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "MisiIkon")

# kind: (badge colour, mark)
KINDS = {
    "Race_Win": ((230, 170, 30), "bintang"),
    "Race_Complete": ((60, 140, 220), "bendera"),
    "Wheelie_Count": ((220, 90, 40), "panah_atas"),
    "Burnout_Count": ((200, 50, 50), "api"),
    "TopSpeed_Reach": ((240, 120, 20), "jarum"),
    "Modif_Part": ((120, 120, 140), "kunci"),
    "Modif_Motor": ((90, 110, 160), "kunci"),
    "Distance_Travel": ((50, 160, 90), "jalan"),
    "Collect_Coin": ((235, 190, 40), "koin"),
    "Watch_Ad": ((150, 80, 200), "putar"),
    "Login_Streak": ((70, 170, 170), "bintang"),
    "Visit_Garage": ((80, 120, 200), "rumah"),
    "Customize_Avatar": ((210, 90, 150), "orang"),
}


def in_mark(mark, x, y):
    """Whether (x, y), centred on the badge and scaled to -1..1, falls in the mark."""
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    if mark == "bintang":
        k = (math.cos(5 * (a + math.pi / 2)) + 1) / 2
        return r < 0.28 + 0.32 * k
    if mark == "bendera":
        return (-0.45 < x < -0.35 and -0.6 < y < 0.6) or (-0.35 < x < 0.45 and -0.6 < y < -0.05 and
                                                          (int((x + 1) * 5) + int((y + 1) * 5)) % 2 == 0)
    if mark == "panah_atas":
        return (abs(x) < 0.15 and -0.1 < y < 0.6) or (-0.6 < y < -0.1 and abs(x) < (y + 0.6) * 1.1)
    if mark == "api":
        return r < 0.5 - 0.25 * max(0.0, -y) * (1 + math.cos(3 * a)) / 2 and y > -0.6
    if mark == "jarum":
        ring = 0.45 < r < 0.6 and y < 0.2
        jarum = abs(x * 0.7 + y * 0.7) < 0.09 and r < 0.5 and x > -0.05
        return ring or jarum
    if mark == "kunci":
        kepala = 0.18 < math.hypot(x + 0.25, y + 0.25) < 0.4
        tangkai = abs((x - y) * 0.707) < 0.12 and -0.1 < (x + y) * 0.707 < 0.7
        return kepala or tangkai
    if mark == "jalan":
        tepi = abs(abs(x) - (0.15 + (y + 0.6) * 0.3)) < 0.07 and -0.6 < y < 0.6
        garis = abs(x) < 0.05 and -0.6 < y < 0.6 and int((y + 1) * 6) % 2 == 0
        return tepi or garis
    if mark == "koin":
        return r < 0.5 and not (0.32 < r < 0.4)
    if mark == "putar":
        return x > -0.3 and abs(y) < (0.5 - (x + 0.3) * 0.55)
    if mark == "rumah":
        atap = -0.6 < y < -0.1 and abs(x) < (y + 0.6) * 1.2
        badan = -0.1 <= y < 0.55 and abs(x) < 0.42 and not (abs(x) < 0.13 and y > 0.15)
        return atap or badan
    if mark == "orang":
        return math.hypot(x, y + 0.3) < 0.22 or (0.05 < y < 0.6 and abs(x) < 0.45 - (0.6 - y) * 0.3)
    return False


def badge(colour, mark):
    def px(x, y):
        hits = white = 0
        for ox in (0.25, 0.75):
            for oy in (0.25, 0.75):
                sx, sy = (x + ox - 32) / 28, (y + oy - 32) / 28
                if math.hypot(sx, sy) <= 1:
                    hits += 1
                    white += in_mark(mark, sx, sy)
        if not hits:
            return (0, 0, 0, 0)
        k = white / hits
        r, g, b = (int(c * (1 - k) + 255 * k) for c in colour)
        return (r, g, b, int(round(255 * hits / 4)))
    return px


# The mission panel's reward chips, in content/HudZup/.
CHIPS = {"icon_coin": ((235, 190, 40), "koin"), "icon_diamond": ((70, 170, 240), "bintang"),
         "icon_part": ((130, 130, 150), "kunci")}


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind, (colour, mark) in KINDS.items():
        write_png(os.path.join(OUT, kind + ".png"), 64, 64, badge(colour, mark))
    hud = os.path.join(os.path.dirname(OUT), "HudZup")
    for name, (colour, mark) in CHIPS.items():
        write_png(os.path.join(hud, name + ".png"), 64, 64, badge(colour, mark))


if __name__ == "__main__":
    main()
