#!/usr/bin/env python3
"""Builds data/anim/boss_{monkey,pudra,skith,fx}.json: the big bosses' skeletons and animations.

Run from the repository root:  python3 tools/gen_boss_anims.py
Each boss is a rig of a few large bones (world units, y up, facing +x) whose slots show the
"bb_*" pictures of the boss painter at the sizes listed here; the painter's table uses the same
sizes. Poses give bone rotations in degrees relative to the setup pose (limbs hang down at 0;
positive swings them forward), "x"/"y" move the hips, "sx"/"sy" scale the torso. Every animation
keys every bone, so whatever played before never leaks into it.
"""
import json
import os

# ---------------------------------------------------------------- rigs

SHADE = "C8C8D2FF"  # the far limbs sit in shadow


def bone(name, parent, x, y, length=0.5):
    return {"name": name, "parent": parent, "x": x, "y": y, "length": length, "rotation": 0,
            "scaleX": 1, "scaleY": 1}


def slot(name, bone_name, picture, cx, cy, w, h, color="FFFFFFFF"):
    return {"name": name, "bone": bone_name, "attachment": picture, "color": color,
            "placement": {"x": cx, "y": cy, "rotation": 0, "width": w, "height": h}}


APE = {
    "name": "boss_monkey",
    "bones": [
        {"name": "root"},
        bone("hips", "root", 0, 1.5, 0.3),
        bone("torso", "hips", 0, 0.05, 2.0),
        bone("head", "torso", 0.55, 2.0, 1.0),
        bone("pupils", "head", 0.46, 0.56, 0.1),
        bone("arm_back", "torso", -0.3, 1.8, 2.6),
        bone("arm_front", "torso", 0.8, 1.7, 2.6),
        bone("leg_back", "hips", -0.45, 0, 1.5),
        bone("leg_front", "hips", 0.35, 0, 1.5),
    ],
    "slots": [
        slot("arm_back", "arm_back", "bb_ape_arm", 0.05, -1.25, 1.0, 2.9, SHADE),
        slot("leg_back", "leg_back", "bb_ape_leg", 0.1, -0.7, 1.05, 1.6, SHADE),
        slot("body", "torso", "bb_ape_body", 0.15, 1.05, 2.4, 2.5),
        slot("leg_front", "leg_front", "bb_ape_leg", 0.1, -0.7, 1.05, 1.6),
        slot("head", "head", "bb_ape_head", 0.2, 0.45, 1.5, 1.4),
        slot("pupils", "pupils", "bb_ape_pupils", 0.0, 0.0, 0.5, 0.22),
        slot("arm_front", "arm_front", "bb_ape_arm", 0.05, -1.25, 1.0, 2.9),
    ],
}

SORCERER = {
    "name": "boss_pudra",
    "bones": [
        {"name": "root"},
        bone("hips", "root", 0, 1.75, 0.3),
        bone("torso", "hips", 0, 0.1, 1.5),
        bone("head", "torso", 0.05, 1.5, 1.0),
        bone("arm_back", "torso", -0.32, 1.3, 1.3),
        bone("arm_front", "torso", 0.36, 1.3, 1.3),
        bone("staff", "arm_front", 0.0, -1.15, 2.0),
        bone("cape", "torso", -0.15, 1.4, 2.5),
        bone("skirt", "hips", 0, 0, 1.6),
    ],
    "slots": [
        slot("cape", "cape", "bb_sorc_cape", -0.3, -1.1, 2.3, 3.2, SHADE),
        slot("arm_back", "arm_back", "bb_sorc_arm", 0.0, -0.6, 0.6, 1.5, SHADE),
        slot("skirt", "skirt", "bb_sorc_skirt", 0.0, -0.75, 2.0, 1.8),
        slot("body", "torso", "bb_sorc_body", 0.0, 0.75, 1.4, 1.7),
        slot("head", "head", "bb_sorc_head", 0.0, 0.6, 1.4, 1.7),
        slot("staff", "staff", "bb_sorc_staff", 0.0, 0.75, 0.62, 3.6),
        slot("arm_front", "arm_front", "bb_sorc_arm", 0.0, -0.6, 0.6, 1.5),
    ],
}

BEAST = {
    "name": "boss_skith",
    "bones": [
        {"name": "root"},
        bone("hips", "root", -0.35, 1.55, 0.3),
        bone("torso", "hips", 0, 0.05, 2.2),
        bone("head", "torso", 1.6, 1.4, 1.0),
        bone("tail", "hips", -0.85, 0.25, 2.0),
        bone("arm_back", "torso", 0.85, 1.35, 2.2),
        bone("arm_front", "torso", 1.3, 1.2, 2.2),
        bone("leg_back", "hips", -0.35, -0.05, 1.6),
        bone("leg_front", "hips", 0.3, -0.05, 1.6),
    ],
    "slots": [
        slot("tail", "tail", "bb_beast_tail", -0.95, 0.1, 2.3, 1.0, SHADE),
        slot("arm_back", "arm_back", "bb_beast_arm", 0.1, -0.95, 1.1, 2.3, SHADE),
        slot("leg_back", "leg_back", "bb_beast_leg", 0.12, -0.68, 1.25, 1.7, SHADE),
        slot("body", "torso", "bb_beast_body", 0.45, 0.8, 3.1, 2.3),
        slot("leg_front", "leg_front", "bb_beast_leg", 0.12, -0.68, 1.25, 1.7),
        slot("head", "head", "bb_beast_head", 0.45, 0.25, 1.8, 1.6),
        slot("arm_front", "arm_front", "bb_beast_arm", 0.1, -0.95, 1.1, 2.3),
    ],
}

FX = {
    "name": "boss_fx",
    "bones": [{"name": "root"}, bone("core", "root", 0, 0, 0.2), bone("ring", "root", 0, 0, 0.2)],
    "slots": [
        slot("glow", "ring", None, 0, 0, 1.6, 1.6, "FF7A2ACC"),
        slot("flames", "core", None, 0, 0.15, 1.0, 1.3, "FFB040DD"),
        slot("boulder", "core", None, 0, 0, 0.95, 0.95),
        slot("burst", "ring", None, 0, 0.4, 2.6, 2.6, "FFD8A0FF"),
        slot("crack", "ring", None, 0, 0, 2.2, 0.8),
        slot("claw", "core", None, 0, 0.0, 1.6, 2.0),
    ],
}

# ---------------------------------------------------------------- animation writing


def K(t, pose, curve="smooth"):
    return (t, pose, curve)


def bone_names(rig):
    return [b["name"] for b in rig["bones"] if b["name"] != "root"]


def animation(rig, keys, events=(), slots=None):
    names = bone_names(rig)
    out = {"duration": round(keys[-1][0], 4), "bones": {}}
    for n in names:
        rot, tr, sc = [], [], []
        for t, pose, curve in keys:
            k = {"time": round(t, 4)}
            r = dict(k, value=round(pose.get(n, 0), 3), curve=curve)
            rot.append(r)
            if n == "hips":
                tr.append(dict(k, x=round(pose.get("x", 0), 4), y=round(pose.get("y", 0), 4), curve=curve))
            else:
                tr.append(dict(k, x=0, y=0, curve=curve))
            if n == "torso":
                sc.append(dict(k, x=round(pose.get("sx", 1), 4), y=round(pose.get("sy", 1), 4), curve=curve))
            else:
                s = pose.get("s_" + n, 1)
                sc.append(dict(k, x=round(s, 4), y=round(s, 4), curve=curve))
        out["bones"][n] = {"rotate": rot, "translate": tr, "scale": sc}
    if events:
        out["events"] = [{"time": t, "name": e} for t, e in events]
    if slots:
        out["slots"] = slots
    return out


def P(base=None, **kw):
    d = dict(base or {})
    d.update(kw)
    return d


# ---------------------------------------------------------------- the ape

APE_STANCE = dict(torso=-8, head=6, arm_front=14, arm_back=18, leg_front=8, leg_back=-8)


def ape_anims():
    s = APE_STANCE
    breathe = P(s, sy=1.03, sx=0.99, y=0.04, arm_front=10, arm_back=14, head=3)
    walk_a = P(s, leg_front=26, leg_back=-22, arm_front=-16, arm_back=34, y=-0.04, torso=-12)
    walk_b = P(s, leg_front=-18, leg_back=20, arm_front=36, arm_back=-10, y=0.06, torso=-5)
    recoil = P(s, torso=14, head=-18, arm_front=-30, arm_back=-18, x=-0.15, y=0.05)
    rear = P(s, torso=16, head=-10, arm_front=172, arm_back=160, y=0.3, leg_front=-4, leg_back=4, sy=1.06)
    hold = P(rear, arm_front=178, arm_back=168, y=0.34)
    throw = P(s, torso=-26, head=12, arm_front=70, arm_back=120, y=-0.1, leg_front=22, leg_back=-18)
    beat_l = P(s, arm_front=95, arm_back=20, torso=4, head=-8, y=0.08)
    beat_r = P(s, arm_front=25, arm_back=95, torso=4, head=-8, y=0.08)
    return {
        "idle": animation(APE, [K(0, s), K(0.7, breathe), K(1.4, s)]),
        "walk": animation(APE, [K(0, walk_a), K(0.45, walk_b), K(0.9, walk_a)]),
        "hit": animation(APE, [K(0, s, "linear"), K(0.08, recoil), K(0.4, s)]),
        # Chest beating, then the boulder lifted overhead.
        "precast": animation(APE, [K(0, s), K(0.18, beat_l), K(0.36, beat_r), K(0.54, beat_l),
                                   K(0.9, rear)]),
        "precast_delay": animation(APE, [K(0, rear), K(0.2, hold), K(0.4, rear)]),
        "skill_cast_loop": animation(APE, [K(0, rear), K(0.22, throw, "linear"), K(0.5, throw),
                                           K(0.8, rear)]),
    }


# ---------------------------------------------------------------- the sorcerer

SORC_STANCE = dict(torso=-4, head=4, arm_front=38, arm_back=12, staff=-38, cape=0, skirt=0)


def sorc_anims():
    s = SORC_STANCE
    up = P(s, y=0.14, cape=-6, skirt=-4, arm_back=18)
    down = P(s, y=-0.04, cape=4, skirt=3, arm_back=8)
    glide = P(s, torso=-10, cape=-14, skirt=-10, y=0.06)
    recoil = P(s, torso=12, head=-14, arm_front=10, staff=-10, x=-0.12, cape=10, skirt=8)
    raise_ = P(s, arm_front=150, staff=-150, arm_back=70, torso=8, head=-6, y=0.25, cape=-10)
    hold = P(raise_, arm_front=158, staff=-158, y=0.3, arm_back=80)
    cast_a = P(s, arm_front=100, staff=-100, arm_back=110, torso=-6, head=6, y=0.18, cape=-16)
    cast_b = P(cast_a, arm_front=92, staff=-92, arm_back=118, y=0.22, cape=-20)
    return {
        "idle": animation(SORCERER, [K(0, down), K(0.8, up), K(1.6, down)]),
        "walk": animation(SORCERER, [K(0, glide), K(0.5, P(glide, y=0.16)), K(1.0, glide)]),
        "hit": animation(SORCERER, [K(0, s, "linear"), K(0.08, recoil), K(0.4, s)]),
        "precast": animation(SORCERER, [K(0, s), K(0.5, raise_), K(0.9, hold)]),
        "precast_delay": animation(SORCERER, [K(0, hold), K(0.2, raise_), K(0.4, hold)]),
        "skill_cast_loop": animation(SORCERER, [K(0, cast_a), K(0.2, cast_b), K(0.4, cast_a),
                                                K(0.6, cast_b), K(0.8, cast_a)]),
    }


# ---------------------------------------------------------------- the beast

BEAST_STANCE = dict(torso=-6, head=4, tail=6, arm_front=22, arm_back=26, leg_front=10, leg_back=-12)


def beast_anims():
    s = BEAST_STANCE
    breathe = P(s, sy=1.04, y=0.05, tail=14, head=0, arm_front=18)
    walk_a = P(s, leg_front=28, leg_back=-26, arm_front=-6, arm_back=44, tail=-4, y=-0.05)
    walk_b = P(s, leg_front=-20, leg_back=18, arm_front=46, arm_back=0, tail=14, y=0.06)
    recoil = P(s, torso=12, head=-16, arm_front=-20, arm_back=-12, tail=24, x=-0.18)
    roar = P(s, torso=22, head=-20, arm_front=150, arm_back=135, tail=30, y=0.35, sy=1.05,
             leg_front=-6, leg_back=6)
    hold = P(roar, head=-26, arm_front=158, arm_back=142, y=0.4)
    slam = P(s, torso=-24, head=14, arm_front=80, arm_back=70, tail=-6, y=-0.15, leg_front=24,
             leg_back=-20)
    return {
        "idle": animation(BEAST, [K(0, s), K(0.75, breathe), K(1.5, s)]),
        "walk": animation(BEAST, [K(0, walk_a), K(0.5, walk_b), K(1.0, walk_a)]),
        "hit": animation(BEAST, [K(0, s, "linear"), K(0.08, recoil), K(0.4, s)]),
        "precast": animation(BEAST, [K(0, s), K(0.45, roar), K(1.0, hold)]),
        "precast_delay": animation(BEAST, [K(0, hold), K(0.2, roar), K(0.4, hold)]),
        "skill_cast_loop": animation(BEAST, [K(0, roar), K(0.2, slam, "linear"), K(0.5, slam),
                                             K(0.8, roar)]),
    }


# ---------------------------------------------------------------- projectiles

def show(*pairs):
    """Slot timelines that show the named slots with their pictures from the first frame and
    hide every other slot."""
    shown = dict(pairs)
    out = {}
    for sl in FX["slots"]:
        name = shown.get(sl["name"])
        out[sl["name"]] = {"attachment": [{"time": 0, "name": name}]}
    return out


def fx_anims():
    boulder = show(("glow", "fx_glow"), ("flames", "fx_flame"), ("boulder", "bb_boulder"))
    burst = show(("glow", "fx_glow"), ("burst", "hz_bigball_blast"))
    claw = show(("claw", "bb_claw"))
    crack = show(("crack", "bb_crack"))
    grow = lambda t, s, r=0: (t, {"s_core": s, "s_ring": s * 1.1, "core": r}, "smooth")
    return {
        "boulder_start": animation(FX, [grow(0, 0.2), grow(0.25, 1.15, -40), grow(0.35, 1.0, -60)],
                                   slots=boulder),
        "boulder_loop": animation(FX, [grow(0, 1.0, 0), (0.25, {"s_core": 1.0, "s_ring": 1.18, "core": -180}, "linear"),
                                       (0.5, {"s_core": 1.0, "s_ring": 1.1, "core": -360}, "linear")],
                                  slots=boulder),
        "bullet": animation(FX, [grow(0, 0.3), grow(0.15, 1.2), grow(0.5, 1.5)], slots=burst),
        "claw_open": animation(FX, [(0, {"s_core": 1.0, "core": 8}, "smooth"),
                                    (0.5, {"s_core": 1.0, "core": -4}, "smooth")], slots=claw),
        "claw_grab": animation(FX, [(0, {"s_core": 1.0, "core": -6}, "smooth"),
                                    (0.15, {"s_core": 0.94, "core": 6}, "smooth"),
                                    (0.3, {"s_core": 1.0, "core": -6}, "smooth")], slots=claw),
        "ground_crack": animation(FX, [(0, {"s_ring": 0.3}, "smooth"), (0.2, {"s_ring": 1.1}, "smooth"),
                                       (0.6, {"s_ring": 1.0}, "smooth")], slots=crack),
    }


# ---------------------------------------------------------------- output


def write(path, rig, anims):
    doc = {"name": rig["name"], "bones": rig["bones"], "slots": rig["slots"], "animations": anims}
    c = lambda v: json.dumps(v, separators=(",", ":"))
    lines = ["{", '"name":' + c(doc["name"]) + ",", '"bones":[']
    lines.append(",\n".join(c(b) for b in doc["bones"]) + "],")
    lines.append('"slots":[')
    lines.append(",\n".join(c(s) for s in doc["slots"]) + "],")
    lines.append('"animations":{')
    lines.append(",\n".join(c(k) + ":" + c(v) for k, v in doc["animations"].items()) + "}")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "anim")
    write(os.path.join(root, "boss_monkey.json"), APE, ape_anims())
    write(os.path.join(root, "boss_pudra.json"), SORCERER, sorc_anims())
    write(os.path.join(root, "boss_skith.json"), BEAST, beast_anims())
    write(os.path.join(root, "boss_fx.json"), FX, fx_anims())


if __name__ == "__main__":
    main()
