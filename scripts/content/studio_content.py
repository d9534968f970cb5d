"""The lobby photo studio's set materials and the glowing glass.

The wall and floor are lit; the floor also takes "_SpecularHighlights" (the
studio switches them off with its keyword). The glass is unlit, so its
"_BaseColor" shows as light, colours above 1 included, and carries "_Cull" so
the photo screen can draw both faces."""


def write_all(write_json):
    write_json("ZupStudio/StudioLatar.mat", {
        "shader": "Lit",
        "floats": {"_Smoothness": 0.05, "_Metallic": 0},
        "colors": {"_BaseColor": [0.92, 0.92, 0.91, 1]},
    })
    write_json("ZupStudio/StudioLantai.mat", {
        "shader": "Lit",
        "floats": {"_Smoothness": 0.3, "_Metallic": 0, "_SpecularHighlights": 1},
        "colors": {"_BaseColor": [0.88, 0.88, 0.87, 1]},
    })
    write_json("QalLampu/LampuKaca.mat", {
        "shader": "Unlit",
        "floats": {"_Cull": 2},
        "colors": {"_BaseColor": [1, 1, 1, 1]},
    })
