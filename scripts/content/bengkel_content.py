"""The workshop's building plots: 16 x 12 m of flat open ground on each riding
map, clear of every collider of the map. The first "kota" plot lies straight
ahead of the free-ride start (the bike sets off along +x at z = -60), the
second beside it."""

PLOTS = [
    ("kota", 62, -60, 0), ("kota", 62, -80, 0), ("kota", 0, 60, 0), ("kota", -80, 60, 0),
    ("kota", 80, 80, 90), ("kota", 150, 40, 0),
    ("bandung", -120, -200, 0), ("bandung", 120, -200, 0), ("bandung", 300, 300, 0),
    ("bandung", -300, 0, 90), ("bandung", 300, -300, 0),
    ("sirkuit", -60, -40, 0), ("sirkuit", 60, -40, 0), ("sirkuit", -60, -100, 0),
]


def write(write_json):
    write_json("ZupBengkel/Kavling.json",
               {"daftar": [{"map": m, "x": x, "y": 0, "z": z, "ry": ry} for m, x, z, ry in PLOTS]})
