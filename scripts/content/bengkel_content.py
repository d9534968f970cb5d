"""The workshop's building plots: 16 x 12 m of flat open ground on each riding
map, clear of every collider of the map and 6 m or more off its roads and start
points, so a workshop never stands where riders ride. The first two "kota" plots
lie in the loop's infield beside the free-ride start (the bike sets off along +x
at z = -60)."""

PLOTS = [
    ("kota", -5, -30, 0), ("kota", 30, -30, 0), ("kota", 0, 60, 0), ("kota", -80, 60, 0),
    ("kota", 80, 80, 90), ("kota", 150, 40, 0),
    ("bandung", -120, -200, 0), ("bandung", 120, -200, 0), ("bandung", 300, 300, 0),
    ("bandung", -300, 0, 90), ("bandung", 300, -300, 0),
    ("sirkuit", -60, -40, 0), ("sirkuit", 60, -40, 0), ("sirkuit", -60, -100, 0),
]


def write(write_json):
    write_json("ZupBengkel/Kavling.json",
               {"daftar": [{"map": m, "x": x, "y": 0, "z": z, "ry": ry} for m, x, z, ry in PLOTS]})
