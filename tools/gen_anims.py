#!/usr/bin/env python3
"""Builds data/anim/{fighter,kid,boss_aura,ice_fx}.json from the pose tables below.

Run from the repository root:  python3 tools/gen_anims.py
Poses name bone rotations in degrees relative to the setup pose (arms and legs hang straight down
at 0; positive swings them forward/up, the fighter faces +x). Elbows (arm_*_lower) and knees
(leg_*_lower) bend relative to their upper bone; a pose that names none gets the bend its limb's
swing suggests (auto_joints): fists up in a stance, straight at the end of a punch or a kick. Pose keys x, y move the hips, sx, sy
scale them, "air" keeps the feet from being pinned to the ground. Every animation keys every bone,
so whatever played before never leaks into it.
"""
import json
import math
import os
import sys

# ---------------------------------------------------------------- rig

# Picture boxes per part kind (centre x, centre y, width, height) in the bone's space; the same
# numbers as the art's PartBox, checked by the content test.
BOX = {
    "head": (0.0, 0.235, 0.74, 0.75),
    "body": (0.0, 0.28, 0.62, 0.86),
    "arm": (0.0, -0.14, 0.26, 0.56),       # shoulder to elbow
    "forearm": (0.0, -0.15, 0.26, 0.56),   # elbow to fist
    "leg": (0.04, -0.275, 0.40, 0.72),     # hip to knee
    "shin": (0.04, -0.20, 0.40, 0.70),     # knee to sole
    "hairtail": (-0.10, -0.20, 0.38, 0.72),
    "tail": (-0.24, 0.06, 0.62, 0.54),
    "weapon": (0.30, 0.0, 1.20, 0.16),
}

LEG_LEN = 0.965  # hip pivot to sole
ELBOW = 0.30     # shoulder to elbow
KNEE = 0.48      # hip to knee


def make_rig(name, s_leg, s_body, s_head, s_arm):
    hips_y = LEG_LEN * s_leg + 0.01 * s_leg
    bones = [
        {"name": "root"},
        {"name": "hips", "parent": "root", "x": 0, "y": round(hips_y, 4), "length": 0.2},
        {"name": "torso", "parent": "hips", "x": 0, "y": round(0.02 * s_body, 4), "length": round(0.55 * s_body, 4)},
        {"name": "head", "parent": "torso", "x": round(0.01 * s_body, 4), "y": round(0.57 * s_body, 4), "length": round(0.4 * s_head, 4)},
        {"name": "hair_tail", "parent": "head", "x": round(-0.13 * s_head, 4), "y": round(0.31 * s_head, 4), "length": round(0.4 * s_head, 4)},
        {"name": "arm_back", "parent": "torso", "x": round(-0.05 * s_body, 4), "y": round(0.50 * s_body, 4), "length": round(0.62 * s_arm, 4)},
        {"name": "arm_front", "parent": "torso", "x": round(0.05 * s_body, 4), "y": round(0.50 * s_body, 4), "length": round(0.62 * s_arm, 4)},
        {"name": "arm_back_lower", "parent": "arm_back", "x": 0, "y": round(-ELBOW * s_arm, 4), "length": round(0.32 * s_arm, 4)},
        {"name": "arm_front_lower", "parent": "arm_front", "x": 0, "y": round(-ELBOW * s_arm, 4), "length": round(0.32 * s_arm, 4)},
        {"name": "weapon", "parent": "arm_front_lower", "x": 0, "y": round((ELBOW - 0.61) * s_arm, 4), "length": round(0.8 * s_arm, 4)},
        {"name": "leg_back", "parent": "hips", "x": round(-0.07 * s_leg, 4), "y": round(-0.01 * s_leg, 4), "length": round(KNEE * s_leg, 4)},
        {"name": "leg_front", "parent": "hips", "x": round(0.07 * s_leg, 4), "y": round(-0.01 * s_leg, 4), "length": round(KNEE * s_leg, 4)},
        {"name": "leg_back_lower", "parent": "leg_back", "x": 0, "y": round(-KNEE * s_leg, 4), "length": round((LEG_LEN - KNEE) * s_leg, 4)},
        {"name": "leg_front_lower", "parent": "leg_front", "x": 0, "y": round(-KNEE * s_leg, 4), "length": round((LEG_LEN - KNEE) * s_leg, 4)},
        {"name": "tail", "parent": "hips", "x": round(-0.12 * s_body, 4), "y": 0, "length": round(0.5 * s_body, 4)},
    ]
    for b in bones[1:]:
        b.setdefault("rotation", 0)
        b.setdefault("scaleX", 1)
        b.setdefault("scaleY", 1)

    def place(kind, s):
        cx, cy, w, h = BOX[kind]
        return {"x": round(cx * s, 4), "y": round(cy * s, 4), "rotation": 0, "width": round(w * s, 4), "height": round(h * s, 4)}

    shade = "DCDCE4FF"  # the far arm and leg sit a little in shadow
    slots = [
        {"name": "Torvik_30_tail", "bone": "tail", "attachment": None, "color": "FFFFFFFF", "placement": place("tail", s_body)},
        {"name": "tr", "bone": "arm_back", "attachment": "Torvik_01_tr", "color": shade, "placement": place("arm", s_arm)},
        {"name": "tr_lo", "bone": "arm_back_lower", "attachment": "Torvik_01_tr_lo", "color": shade, "placement": place("forearm", s_arm)},
        {"name": "ctr_lo", "bone": "leg_back_lower", "attachment": "Torvik_01_ctr_lo", "color": shade, "placement": place("shin", s_leg)},
        {"name": "ctr", "bone": "leg_back", "attachment": "Torvik_01_ctr", "color": shade, "placement": place("leg", s_leg)},
        {"name": "Torvik_11_duoitoc", "bone": "hair_tail", "attachment": None, "color": "FFFFFFFF", "placement": place("hairtail", s_head)},
        {"name": "than", "bone": "torso", "attachment": "Torvik_01_than", "color": "FFFFFFFF", "placement": place("body", s_body)},
        {"name": "ctr2_lo", "bone": "leg_front_lower", "attachment": "Torvik_01_ctr_lo", "color": "FFFFFFFF", "placement": place("shin", s_leg)},
        {"name": "ctr2", "bone": "leg_front", "attachment": "Torvik_01_ctr", "color": "FFFFFFFF", "placement": place("leg", s_leg)},
        {"name": "dau", "bone": "head", "attachment": "Torvik_01_dau", "color": "FFFFFFFF", "placement": place("head", s_head)},
        {"name": "weapon_01", "bone": "weapon", "attachment": None, "color": "FFFFFFFF", "placement": place("weapon", s_arm)},
        {"name": "tp", "bone": "arm_front", "attachment": "Torvik_01_tp", "color": "FFFFFFFF", "placement": place("arm", s_arm)},
        {"name": "tp_lo", "bone": "arm_front_lower", "attachment": "Torvik_01_tp_lo", "color": "FFFFFFFF", "placement": place("forearm", s_arm)},
    ]
    return {"name": name, "bones": bones, "slots": slots, "leg_scale": s_leg, "hips_y": hips_y,
            "move": (s_leg + s_body) * 0.5}


ROT_BONES = ["hips", "torso", "head", "hair_tail", "arm_back", "arm_front", "arm_back_lower", "arm_front_lower", "weapon",
             "leg_back", "leg_front", "leg_back_lower", "leg_front_lower", "tail"]

# ---------------------------------------------------------------- pose helpers


def P(base=None, **kw):
    d = dict(base or {})
    d.update(kw)
    return d


STANCE = dict(torso=-6, head=5, arm_front=52, arm_back=68, leg_front=16, leg_back=-14, weapon=0)
RELAX = dict(torso=-2, head=2, arm_front=8, arm_back=-6, leg_front=4, leg_back=-4)
STICK = P(STANCE, arm_front=62, weapon=-20)   # stick held up and forward
LYING = dict(hips=90, x=-0.45, y=-0.78, air=True, torso=4, head=-10, arm_front=150, arm_back=120,
             leg_front=8, leg_back=-4)
SIT = dict(x=0.05, y=-0.8, air=True, torso=8, head=-6, arm_front=25, arm_back=30, leg_front=86, leg_back=84)
LYING_DEAD = P(LYING, head=-20, arm_front=175, arm_back=100, leg_front=14, leg_back=-2)


def K(t, pose, curve=None):
    return (t, pose, curve)


class Anim:
    def __init__(self, keys, events=(), duration=None):
        self.keys = keys
        self.events = list(events)
        self.duration = duration


SOLE = [(-0.09, -0.965), (0.205, -0.965)]  # heel and toe of the boot, leg bone space


def rotate(x, y, deg):
    r = math.radians(deg)
    return x * math.cos(r) - y * math.sin(r), x * math.sin(r) + y * math.cos(r)


def ground_drop(pose, rig):
    """How far the hips must move down so the lowest heel or toe just touches y = 0."""
    if pose.get("air"):
        return 0.0
    h = pose.get("hips", 0)
    s = rig["leg_scale"]
    lowest = 1e9
    for leg, hx in (("leg_front", 0.07), ("leg_back", -0.07)):
        for px, py in SOLE:
            # Sole in knee space, bent at the knee, then hung from the hip.
            kx, ky = rotate(px * s, (py + KNEE) * s, pose.get(leg + "_lower", 0))
            fx, fy = rotate(kx, ky - KNEE * s, pose.get(leg, 0))
            _, wy = rotate(hx * s + fx, -0.01 * s + fy, h)
            lowest = min(lowest, wy)
    return rig["hips_y"] + lowest * pose.get("sy", 1)


def elbow_for(arm):
    """Fists come up as the arm swings forward and straighten as it reaches out: a bent guard at
    50 degrees, a locked punch past 95, a loose bend hanging down or raised overhead."""
    if arm <= 0:
        return 14.0
    if arm <= 50:
        return 14.0 + 46.0 * arm / 50.0
    if arm <= 100:
        return 60.0 - 56.0 * (arm - 50.0) / 50.0
    return 4.0 + 16.0 * min(1.0, (arm - 100.0) / 60.0)


def knee_for(leg):
    """Knees give a little in every stance and most in a chambered kick; a kick that lands, or a
    leg swung far back, is nearly straight."""
    a = abs(leg)
    if a <= 45:
        return -(6.0 + 0.5 * a)
    return -max(3.0, 28.5 - 0.5 * (a - 45.0))


def auto_joints(pose):
    p = dict(pose)
    # Lying and sitting on the floor: the legs rest straight along it.
    on_floor = p.get("air") and p.get("y", 0) < -0.3
    for side in ("front", "back"):
        p.setdefault("arm_%s_lower" % side, elbow_for(p.get("arm_" + side, 0)))
        p.setdefault("leg_%s_lower" % side, 0.0 if on_floor else knee_for(p.get("leg_" + side, 0)))
    # The stick hangs from the forearm now: its angles were set against the whole arm, so the
    # elbow's bend is taken back out and the stick points where it always did.
    p["weapon"] = p.get("weapon", 0) - p["arm_front_lower"]
    return p


def auto_secondary(pose):
    p = auto_joints(pose)
    # The hair tail and the ape tail trail behind the body's lean.
    p.setdefault("hair_tail", -0.6 * (p.get("torso", 0) + p.get("head", 0)) - 0.4 * p.get("hips", 0))
    p.setdefault("tail", 10 - 0.5 * p.get("torso", 0))
    return p


def ease(f, curve):
    if curve == "stepped":
        return 0.0
    if curve == "smooth":
        return f * f * (3 - 2 * f)
    return f


def lerp_pose(a, b, f):
    out = {}
    for k in set(a) | set(b):
        if k == "air":
            continue
        va, vb = a.get(k, 1 if k in ("sx", "sy") else 0), b.get(k, 1 if k in ("sx", "sy") else 0)
        out[k] = va + (vb - va) * f
    return out


def world_y(pose, rig):
    lift = pose.get("y", 0)
    if not pose.get("air"):
        lift = max(0.0, lift)  # no knees: a grounded crouch comes from the stance width
    return lift * rig["move"] - ground_drop(pose, rig)


def refine(keys, rig):
    """Adds keys where plain interpolation between two poses would push a foot through the floor
    (legs swinging while the hips drop): those stretches are resampled with the hips held up."""
    ks = [(t, auto_secondary(p), c, world_y(auto_secondary(p), rig)) for t, p, c in keys]
    out = []
    for i, (t0, p0, c0, y0) in enumerate(ks):
        if i + 1 == len(ks):
            out.append((t0, p0, c0, y0))
            break
        t1, p1, _, y1 = ks[i + 1]

        def sample(f):
            e = ease(f, c0)
            p = lerp_pose(p0, p1, e)
            return p, y0 + (y1 - y0) * e, -ground_drop(p, rig)

        sinks = any(s[1] < s[2] - 0.01 for s in (sample(f) for f in (0.2, 0.4, 0.6, 0.8)))
        if not sinks or c0 == "stepped":
            out.append((t0, p0, c0, y0))
            continue
        n = max(2, int(math.ceil((t1 - t0) / 0.04)))
        out.append((t0, p0, "linear", y0))
        for j in range(1, n):
            p, y, need = sample(j / n)
            out.append((t0 + (t1 - t0) * j / n, p, "linear", max(y, need)))
    return out


def build(anim, rig):
    out = {"bones": {}}
    keys = refine(anim.keys, rig)
    dur = anim.duration if anim.duration is not None else keys[-1][0]
    move = rig["move"]
    for bone in ROT_BONES:
        rot = []
        for t, pose, curve, _ in keys:
            k = {"time": round(t, 4), "value": round(pose.get(bone, 0), 2)}
            if curve:
                k["curve"] = curve
            rot.append(k)
        entry = {"rotate": rot}
        if bone == "hips":
            tr, sc = [], []
            for t, pose, curve, wy in keys:
                k = {"time": round(t, 4), "x": round(pose.get("x", 0) * move, 4), "y": round(wy, 4)}
                s = {"time": round(t, 4), "x": round(pose.get("sx", 1), 4), "y": round(pose.get("sy", 1), 4)}
                if curve:
                    k["curve"] = curve
                    s["curve"] = curve
                tr.append(k)
                sc.append(s)
            entry["translate"] = tr
            entry["scale"] = sc
        out["bones"][bone] = entry
    out["duration"] = round(dur, 4)
    if anim.events:
        out["events"] = [{"time": round(t, 4), "name": n} for t, n in sorted(anim.events)]
    return out


# ---------------------------------------------------------------- motion builders

S, L = "smooth", "linear"


def loop(poses, period):
    """Evenly spaced smooth loop closing on its first pose."""
    n = len(poses)
    keys = [K(period * i / n, p, S) for i, p in enumerate(poses)]
    keys.append(K(period, poses[0], S))
    return Anim(keys, duration=period)


def strike(base, windup, hit, hold_pose=None, t=(0.08, 0.15, 0.24, 0.38), events=None):
    """Anticipation, fast strike, hold, recover to `base`: the shape of every snappy attack."""
    ta, th, thold, tend = t
    hold_pose = hold_pose or hit
    ev = events if events is not None else [(th, "Hit")]
    return Anim([K(0, base, S), K(ta, windup, L), K(th, hit, S), K(thold, hold_pose, S), K(tend, base, None)], ev, tend)


def walk(stride, arm, lean, period, bounce, arm_base=10.0, front_arm=None):
    def at(phase):
        s = math.sin(phase)
        p = dict(torso=lean, head=-lean * 0.6, leg_front=stride * s, leg_back=-stride * s,
                 arm_back=arm_base + arm * s, arm_front=arm_base - arm * s,
                 y=bounce * abs(math.cos(phase)))
        if front_arm is not None:
            p["arm_front"] = front_arm + 4 * s
            p["weapon"] = -20
        return p
    return loop([at(2 * math.pi * i / 4) for i in range(4)], period)


def knock(base):
    return Anim([K(0, base, L), K(0.06, P(base, torso=18, head=22, arm_front=-40, arm_back=-30, x=-0.05), S),
                 K(0.2, dict(hips=35, x=-0.25, y=0.25, air=True, torso=12, head=18, arm_front=120, arm_back=100,
                             leg_front=35, leg_back=10), S),
                 K(0.36, P(LYING, x=-0.42, y=-0.7), S), K(0.5, LYING, None)], duration=0.5)


def knock_fall():
    return Anim([K(0, LYING, S), K(0.1, P(LYING, y=-0.72, head=-2, leg_front=20), S), K(0.22, LYING, S),
                 K(0.8, P(LYING, head=-6), None)], duration=0.8)


def die():
    return Anim([K(0, STANCE, L), K(0.08, P(STANCE, torso=20, head=25, arm_front=-35, arm_back=-25), S),
                 K(0.3, dict(hips=40, x=-0.3, y=0.25, air=True, torso=15, head=20, arm_front=130, arm_back=110,
                             leg_front=30, leg_back=12), S),
                 K(0.5, P(LYING, x=-0.5, y=-0.7), S), K(0.62, P(LYING_DEAD, y=-0.76), S), K(1.0, LYING_DEAD, None)],
                duration=1.0)


def stand_up(end):
    sit = P(SIT, x=-0.3, torso=-12, head=12, arm_back=-45, arm_front=40)
    crouch = dict(x=-0.12, torso=-35, head=20, arm_front=30, arm_back=40, leg_front=42, leg_back=-36)
    return Anim([K(0, LYING, S), K(0.2, sit, S), K(0.38, crouch, S), K(0.6, end, None)], duration=0.6)


def hit_react(base, torso, head, arms, dx):
    hit = P(base, torso=torso, head=head, arm_front=base.get("arm_front", 0) + arms,
            arm_back=base.get("arm_back", 0) + arms * 0.7, x=dx)
    return Anim([K(0, base, L), K(0.05, hit, S), K(0.14, P(hit, torso=torso * 0.7), S), K(0.3, base, None)], duration=0.3)


def guard(base_arm_front=70, base_arm_back=82, weapon=0, elbows=(95, 88)):
    # Forearms stood up in front of the face, elbows tucked: a wall the eye reads at once.
    g = dict(torso=-12, head=-14, arm_front=base_arm_front, arm_back=base_arm_back, leg_front=22, leg_back=-20,
             arm_front_lower=elbows[0], arm_back_lower=elbows[1], weapon=weapon, y=-0.02)
    return loop([g, P(g, torso=-13, y=-0.035), g, P(g, torso=-11, y=-0.025)], 0.6)


def dash(front_arm=-50, weapon=0):
    lean = dict(torso=-35, head=25, arm_front=front_arm, arm_back=-65, leg_front=45, leg_back=-50, weapon=weapon,
                y=0.06, air=True)
    return Anim([K(0, STANCE, L), K(0.06, P(lean, torso=-28), S), K(0.26, P(lean, torso=-38), S), K(0.36, STANCE, None)],
                duration=0.36)


def charge():
    c = dict(torso=4, head=12, arm_front=-22, arm_back=-28, leg_front=28, leg_back=-28, y=-0.04)
    return loop([c, P(c, torso=6, arm_front=-25, arm_back=-31, y=-0.05), P(c, torso=3, arm_front=-20),
                 P(c, torso=5, arm_back=-30, y=-0.05)], 0.4)


def fireball(one_hand):
    wind = P(STANCE, torso=10, head=-2, arm_front=-35 if not one_hand else 20, arm_back=-45, leg_front=24, leg_back=-22)
    push = P(STANCE, torso=-14, head=8, arm_front=92, arm_back=92 if not one_hand else 30, leg_front=26, leg_back=-26,
             x=0.05)
    return Anim([K(0, STANCE, S), K(0.14, wind, L), K(0.2, push, S), K(0.36, push, S), K(0.5, STANCE, None)], duration=0.5)


def pick_up(end):
    bend = dict(torso=-70, head=30, arm_front=30, arm_back=10, leg_front=25, leg_back=-25, y=-0.1)
    return Anim([K(0, end, S), K(0.2, bend, S), K(0.3, P(bend, arm_front=45), S), K(0.5, end, None)], duration=0.5)


def candy_in(base):
    squash = P(base, sx=1.25, sy=0.7)
    small = P(RELAX, sx=0.75, sy=0.7, arm_front=20, arm_back=20)
    return Anim([K(0, base, S), K(0.12, squash, S), K(0.3, P(small, sx=0.9, sy=0.6), S), K(0.45, small, S),
                 K(0.6, P(small, sx=0.78), None)], duration=0.6)


def candy_out(end):
    small = P(RELAX, sx=0.78, sy=0.7, arm_front=20, arm_back=20)
    return Anim([K(0, small, S), K(0.15, P(end, sx=0.7, sy=1.25, arm_front=160, arm_back=150), S),
                 K(0.3, P(end, sx=1.1, sy=0.92), S), K(0.5, end, None)], duration=0.5)


# Frozen poses: stiff, locked mid-motion, none close to the guard or the idle.
FREEZE_SHIELD = dict(torso=2, head=-20, arm_front=126, arm_back=138, leg_front=20, leg_back=-18)  # arms up over the face
FREEZE_STEP = dict(torso=-14, head=10, arm_front=-42, arm_back=58, leg_front=36, leg_back=-30)  # mid-stride
FREEZE_HUNCH = dict(torso=-46, head=18, arm_front=80, arm_back=92, leg_front=8, leg_back=-6, sy=0.93)  # curled up
FREEZE_RECOIL = dict(torso=16, head=22, arm_front=176, arm_back=-50, leg_front=38, leg_back=2)  # flung back, a foot up


def freeze(pose):
    """A shiver as the ice takes hold, then the pose locked still."""
    return Anim([K(0, STANCE, L), K(0.06, P(pose, x=0.02), L), K(0.12, P(pose, x=-0.02), L), K(0.18, pose, None),
                 K(0.4, pose, None)], duration=0.4)


def teleport():
    """Ducks, squashes flat onto the ground line and shrinks to a dot, stays gone a moment, then
    pops back out of the same dot. Both axes shrink together, so the body never turns into a tall
    sliver; the feet stay on the floor because the hips drop as the scale shrinks."""
    crouch = P(STANCE, y=-0.04, sx=1.12, sy=0.84, torso=-14, head=10, arm_front=30, arm_back=40)
    flat = P(crouch, sx=1.2, sy=0.4)
    gone = P(crouch, sx=0.05, sy=0.05)
    pop = P(STANCE, sx=1.16, sy=0.6)
    settle = P(STANCE, sx=0.94, sy=1.06)
    return Anim([K(0, STANCE, S), K(0.08, crouch, L), K(0.14, flat, L), K(0.2, gone, L), K(0.3, gone, L),
                 K(0.36, pop, S), K(0.43, settle, S), K(0.5, STANCE, None)], duration=0.5)


def walk_to_sit(start):
    sit = SIT
    return Anim([K(0, start, S), K(0.2, P(start, torso=-15, leg_front=40, leg_back=-10), S),
                 K(0.45, P(sit, y=-0.76), S), K(0.6, sit, None)], duration=0.6)


def sit_loop():
    sit = SIT
    return loop([sit, P(sit, torso=10, head=-9, arm_front=27), sit, P(sit, torso=7, head=-4)], 1.6)


def combo(base, blows, knock_time):
    """Flurry: alternating strikes, each a "Multi Hit", then a knock-out finisher."""
    keys = [K(0, base, S)]
    events = []
    t = 0.08
    for i, blow in enumerate(blows):
        keys.append(K(t, P(base, **blow[0]), L))
        keys.append(K(t + 0.07, P(base, **blow[1]), S))
        events.append((t + 0.07, "Multi Hit"))
        t += 0.14
    keys.append(K(knock_time - 0.1, P(base, torso=12, arm_front=170, arm_back=150, leg_front=25, leg_back=-20), L))
    finish = P(base, torso=-25, head=10, arm_front=80, arm_back=85, leg_front=35, leg_back=-28, x=0.12)
    keys.append(K(knock_time, finish, S))
    keys.append(K(knock_time + 0.18, finish, S))
    keys.append(K(knock_time + 0.36, base, None))
    events.append((knock_time, "Hit_Knock_Out"))
    return Anim(keys, events, knock_time + 0.36)


PUNCH_FLURRY = [
    (dict(arm_front=30, torso=-2), dict(arm_front=95, torso=-14, x=0.05)),
    (dict(arm_back=30, arm_front=50), dict(arm_back=97, arm_front=40, torso=-18, x=0.08)),
    (dict(arm_front=35), dict(arm_front=100, torso=-14, x=0.1)),
    (dict(leg_front=10), dict(leg_front=95, torso=18, arm_front=30, arm_back=50)),
]

# ---------------------------------------------------------------- the basic attack pool


def basic_attacks():
    st = STANCE
    a = {}
    a["basic_attack_01"] = strike(st, P(st, arm_front=38, torso=-3), P(st, arm_front=96, torso=-12, x=0.06))  # jab
    a["basic_attack_02"] = strike(st, P(st, arm_back=40, torso=4), P(st, arm_back=98, arm_front=35, torso=-20, x=0.09),
                                  t=(0.09, 0.16, 0.26, 0.4))  # cross
    a["basic_attack_03"] = strike(st, P(st, arm_front=-15, torso=10, head=0), P(st, arm_front=88, torso=-24, head=8, x=0.08),
                                  t=(0.1, 0.17, 0.27, 0.42))  # hook
    a["basic_attack_04"] = strike(st, P(st, arm_front=5, torso=-10, y=-0.08, leg_front=26, leg_back=-24),
                                  P(st, arm_front=168, torso=8, head=14, y=0.12, air=True, leg_front=6, leg_back=-8),
                                  t=(0.12, 0.19, 0.3, 0.46))  # uppercut
    a["basic_attack_05"] = strike(st, P(st, leg_front=40, torso=6, arm_front=40), P(st, leg_front=96, leg_back=-8, torso=18, arm_front=20, arm_back=40),
                                  t=(0.09, 0.17, 0.27, 0.4))  # front kick
    a["basic_attack_06"] = strike(st, P(st, leg_front=-20, torso=-5, arm_back=30), P(st, leg_front=122, leg_back=-4, torso=28, head=-8, arm_front=10, arm_back=20),
                                  t=(0.1, 0.19, 0.3, 0.46))  # high kick
    spin = Anim([K(0, st, S), K(0.1, P(st, sx=-1, torso=0, arm_front=30, arm_back=30), L),
                 K(0.2, P(st, sx=1, leg_back=-95, leg_front=6, torso=25, arm_front=20, arm_back=-20), S),
                 K(0.32, P(st, leg_back=-95, leg_front=6, torso=25, arm_front=20, arm_back=-20), S), K(0.48, st, None)],
                [(0.2, "Hit")], 0.48)  # spinning back kick
    a["basic_attack_07"] = spin
    a["basic_attack_08"] = strike(st, P(st, leg_front=-10, torso=-8), P(st, leg_front=70, leg_front_lower=-100, leg_back=-10, torso=-6, arm_front=-20, arm_back=100, x=0.06),
                                  t=(0.08, 0.14, 0.24, 0.36))  # knee drive
    a["basic_attack_09"] = Anim([K(0, st, S), K(0.06, P(st, arm_front=35), L), K(0.11, P(st, arm_front=96, torso=-12, x=0.05), L),
                                 K(0.18, P(st, arm_front=40, arm_back=98, torso=-16, x=0.07), L),
                                 K(0.26, P(st, arm_front=98, arm_back=40, torso=-14, x=0.09), S),
                                 K(0.34, P(st, arm_front=98, arm_back=40, torso=-14, x=0.09), S), K(0.46, st, None)],
                                [(0.11, "Multi Hit"), (0.18, "Multi Hit"), (0.26, "Hit")], 0.46)  # double punch
    a["basic_attack_10"] = strike(st, P(st, arm_front=175, torso=10, head=8), P(st, arm_front=62, torso=-22, head=-4, y=-0.05, leg_front=24, leg_back=-22),
                                  t=(0.14, 0.2, 0.3, 0.46))  # hammer fist
    a["basic_attack_11"] = strike(st, P(st, leg_front=62, leg_back=-60, torso=-25, arm_back=-40),
                                  P(st, leg_front=84, leg_back=-64, torso=-30, arm_front=-30, arm_back=60),
                                  t=(0.1, 0.18, 0.28, 0.44))  # sweep
    fly = Anim([K(0, st, S), K(0.1, P(st, y=-0.08, leg_front=24, leg_back=-26, torso=-8), L),
                K(0.2, P(st, x=0.2, y=0.32, air=True, leg_front=92, leg_back=-40, torso=14, arm_front=40, arm_back=-30), S),
                K(0.32, P(st, x=0.28, y=0.22, air=True, leg_front=92, leg_back=-40, torso=14, arm_front=40, arm_back=-30), S),
                K(0.5, st, None)], [(0.2, "Hit")], 0.5)  # flying kick
    a["basic_attack_12"] = fly
    return a


def weapon_attacks():
    st = STICK
    return {
        "weapon_basic_attack_01": strike(st, P(st, arm_front=40, weapon=-80), P(st, arm_front=92, weapon=-92, torso=-18, x=0.1)),  # thrust
        "weapon_basic_attack_02": strike(st, P(st, arm_front=170, weapon=20, torso=10), P(st, arm_front=55, weapon=-40, torso=-22, y=-0.04),
                                         t=(0.12, 0.18, 0.28, 0.42)),  # overhead
        "weapon_basic_attack_03": strike(st, P(st, arm_front=110, weapon=50, torso=8), P(st, arm_front=85, weapon=-110, torso=-18, x=0.06),
                                         t=(0.1, 0.17, 0.27, 0.4)),  # sweep
        "weapon_basic_attack_04": Anim([K(0, st, S), K(0.1, P(st, sx=-1, arm_front=120, weapon=30), L),
                                        K(0.2, P(st, sx=1, arm_front=175, weapon=30, torso=12, y=0.1, air=True), L),
                                        K(0.28, P(st, arm_front=50, weapon=-50, torso=-28, y=-0.06, leg_front=26, leg_back=-26), S),
                                        K(0.38, P(st, arm_front=50, weapon=-50, torso=-28, y=-0.06, leg_front=26, leg_back=-26), S),
                                        K(0.5, st, None)], [(0.28, "Hit")], 0.5),  # spinning smash
    }


MONKEY_STANCE = dict(torso=-18, head=14, arm_front=30, arm_back=40, leg_front=22, leg_back=-20, y=-0.03)


def monkey_attacks():
    """The ape's four blows. Each lands on a pose of its own that reads at a glance: both fists
    out in front, one arm flung wide with the other trailing, the head driven in with both arms
    swept back, fists on the floor after a leap. Arm angles below are chosen for where the arm
    points in the world (hips + torso + arm), since the ape leans far over."""
    st = MONKEY_STANCE
    wide = dict(leg_front=34, leg_back=-32)

    # Two-handed overhead smash: rear up with both fists high behind the head, then bring them
    # down together in front as the body folds over.
    smash_up = P(st, torso=12, head=-6, arm_front=188, arm_back=178, leg_front=12, leg_back=-12)
    smash = P(st, torso=-42, head=30, arm_front=112, arm_back=98, x=0.1, y=-0.06, **wide)
    smash_a = strike(st, smash_up, smash, P(smash, torso=-44, arm_front=108, arm_back=94),
                     t=(0.16, 0.23, 0.33, 0.48))

    # Wide backhand: the front arm winds across the chest, then sweeps out flat at head height
    # while the back arm is flung behind for balance and the body opens up.
    back_wind = P(st, torso=-4, head=10, arm_front=-70, arm_back=70, leg_front=18, leg_back=-20)
    backhand = P(st, torso=2, head=-4, arm_front=98, arm_back=-78, x=0.08, leg_front=30, leg_back=-30)
    backhand_a = strike(st, back_wind, backhand, P(backhand, arm_front=102, arm_back=-82),
                        t=(0.12, 0.19, 0.29, 0.44))

    # Lunging bite / headbutt: coil back, then throw the whole body forward head first with both
    # arms swept back along the flanks.
    coil = P(st, torso=2, head=4, arm_front=60, arm_back=70, leg_front=12, leg_back=-16, x=-0.04)
    lunge = P(st, torso=-62, head=34, arm_front=-40, arm_back=-52, x=0.24, leg_front=46, leg_back=-44)
    lunge_a = strike(st, coil, lunge, P(lunge, torso=-60, x=0.26), t=(0.12, 0.18, 0.28, 0.44))

    # Ground-pound: crouch, leap with both arms high, land feet wide with both fists hammering
    # the floor (squashed by the impact), then rise. The heaviest of the four.
    crouch = P(st, y=-0.1, torso=-30, head=24, arm_front=-40, arm_back=-46, leg_front=30, leg_back=-28)
    leap = P(st, x=0.12, y=0.42, air=True, torso=8, head=0, arm_front=182, arm_back=172, leg_front=36, leg_back=-14)
    pound = P(st, x=0.26, y=-0.1, torso=-58, head=42, arm_front=90, arm_back=80, leg_front=40, leg_back=-38,
              sx=1.1, sy=0.9)
    pound_hold = P(pound, sx=1.02, sy=0.98, torso=-55)
    pound_a = Anim([K(0, st, S), K(0.1, crouch, L), K(0.22, leap, S), K(0.32, pound, S), K(0.44, pound_hold, S),
                    K(0.58, st, None)], [(0.32, "Hit")], 0.58)
    return {
        "monkey_basic_attack_01": smash_a,
        "monkey_basic_attack_02": backhand_a,
        "monkey_basic_attack_03": lunge_a,
        "monkey_basic_attack_04": pound_a,
    }


def ultimates():
    st = STANCE
    cup = P(st, torso=14, head=-4, arm_front=-55, arm_back=-60, leg_front=30, leg_back=-28)
    push = P(st, torso=-16, head=6, arm_front=90, arm_back=88, leg_front=32, leg_back=-30, x=0.06)
    wave = Anim([K(0, st, S), K(0.5, cup, S), K(0.62, P(cup, torso=16), L), K(0.72, push, S),
                 K(1.4, P(push, torso=-18, x=0.04), S), K(2.0, push, S), K(2.3, st, None)], duration=2.3)
    throw = Anim([K(0, st, S), K(0.35, P(st, arm_front=-70, arm_back=60, torso=18, head=-6, leg_front=26, leg_back=-26), S),
                  K(0.45, P(st, arm_front=-80, torso=20), L), K(0.58, P(st, arm_front=120, arm_back=-20, torso=-24, head=8, x=0.08, leg_front=30, leg_back=-28), S),
                  K(1.2, P(st, arm_front=100, arm_back=-10, torso=-20, x=0.06, leg_front=30, leg_back=-28), S), K(1.5, st, None)], duration=1.5)
    storm_keys = [K(0, st, S), K(0.25, P(st, torso=8, arm_front=-20, arm_back=-20), L)]
    t = 0.25
    for i in range(10):
        t += 0.09
        front = i % 2 == 0
        storm_keys.append(K(t, P(st, torso=-12, arm_front=95 if front else 45, arm_back=45 if front else 96, x=0.03, leg_front=28, leg_back=-26), L))
    storm_keys.append(K(t + 0.3, st, None))
    storm = Anim(storm_keys, duration=t + 0.3)
    return {"ultimate_wave": wave, "skill_01_blue": wave, "ultimate_fire": throw, "ultimate_storm": storm}


def big_slam(base, roar_arms):
    """The kid's and the ape's melee ultimate: wind up, leap, slam down about 0.8 s in."""
    return Anim([K(0, base, S), K(0.25, P(base, torso=10, head=20, arm_front=roar_arms, arm_back=roar_arms - 10), S),
                 K(0.45, P(base, y=-0.12, torso=-30, arm_front=-40, arm_back=-40, leg_front=28, leg_back=-26), L),
                 K(0.62, P(base, x=0.15, y=0.5, air=True, torso=8, arm_front=178, arm_back=172, leg_front=40, leg_back=-10), S),
                 K(0.8, P(base, x=0.3, y=-0.12, torso=-40, arm_front=70, arm_back=62, leg_front=34, leg_back=-30), L),
                 K(1.1, P(base, x=0.3, y=-0.1, torso=-38, arm_front=70, arm_back=62, leg_front=34, leg_back=-30), S),
                 K(1.4, base, None)], duration=1.4)


def fighter_anims():
    st = STANCE
    a = {}
    a["idle"] = loop([st, P(st, torso=-8, arm_front=56, arm_back=72, leg_front=17, leg_back=-15, y=-0.015)], 1.0)
    a["walk_01"] = walk(30, 28, -10, 0.6, 0.05, arm_base=30)
    a["walk_02"] = walk(18, 14, -4, 0.9, 0.03, arm_base=12)
    a["walk_stick"] = walk(12, 6, -24, 0.8, 0.02, arm_base=20, front_arm=40)
    a["hit_knock"] = knock(st)
    a["hit_knock_fall"] = knock_fall()
    a["die"] = die()
    a["guard"] = guard()
    a["dash_forward"] = dash()
    a["charge"] = charge()
    a["fireball_attack_01"] = fireball(False)
    a["fireball_attack_02"] = fireball(True)
    a["combo_skill"] = combo(st, PUNCH_FLURRY, 0.8)
    a["pick_up"] = pick_up(st)
    a["stand_up"] = stand_up(st)
    a["hit_01"] = hit_react(st, 16, 20, -25, -0.04)
    a["hit_02"] = hit_react(st, 10, -18, -15, -0.03)
    a["hit_03"] = hit_react(st, -22, -25, 30, -0.05)
    a["candy_hit_transform"] = candy_in(st)
    a["candy_to_normal"] = candy_out(st)
    # Frozen solid in the middle of something, each caught differently (the game tints them).
    a["freeze"] = freeze(FREEZE_SHIELD)
    a["freeze_01"] = freeze(FREEZE_STEP)
    a["freeze_02"] = freeze(FREEZE_HUNCH)
    a["freeze_03"] = freeze(FREEZE_RECOIL)
    a["teleport"] = teleport()
    a["walk_to_sit_01"] = walk_to_sit(P(st, leg_front=25, leg_back=-25, arm_front=5, arm_back=50))
    a["walk_to_sit_02"] = walk_to_sit(P(RELAX, leg_front=15, leg_back=-15))
    a["walk_to_sit_03"] = walk_to_sit(RELAX)
    a["sit_loop"] = sit_loop()
    # The stick set: the same motions with the stick held forward.
    s = STICK
    a["weapon_idle"] = loop([s, P(s, torso=-8, arm_front=64, weapon=-22, leg_front=17, leg_back=-15, y=-0.015)], 1.0)
    a["weapon_walk"] = walk(28, 24, -10, 0.6, 0.05, arm_base=30, front_arm=62)
    a["weapon_hit_knock"] = knock(s)
    a["weapon_hit_knock_fall"] = knock_fall()
    a["weapon_die"] = die()
    a["weapon_guard"] = guard(125, 140, weapon=-70, elbows=(6, 10))
    a["weapon_dash_forward"] = dash(front_arm=40, weapon=-60)
    a["weapon_combo_skill"] = combo(s, [(dict(arm_front=150, weapon=20), dict(arm_front=60, weapon=-40, torso=-18)),
                                        (dict(arm_front=110, weapon=50), dict(arm_front=85, weapon=-110, torso=-16)),
                                        (dict(arm_front=40, weapon=-80), dict(arm_front=92, weapon=-92, torso=-18, x=0.1)),
                                        (dict(arm_front=150, weapon=20), dict(arm_front=60, weapon=-40, torso=-18))], 0.8)
    a["weapon_stand_up"] = stand_up(s)
    a["weapon_hit_01"] = hit_react(s, 16, 20, -25, -0.04)
    a["weapon_hit_02"] = hit_react(s, 10, -18, -15, -0.03)
    a["weapon_hit_03"] = hit_react(s, -22, -25, 30, -0.05)
    a.update(basic_attacks())
    a.update(weapon_attacks())
    a.update(monkey_attacks())
    a.update(ultimates())
    a["torvik_skill"] = big_slam(st, 165)
    a["monkey_skill"] = big_slam(MONKEY_STANCE, 175)
    return a


KID_ONLY = {
    "torvikkid_idle": "idle", "torvik_kid_hit_knock": "hit_knock", "torvik_kid_die": "die",
    "torvik_kid_guard": "guard", "torvik_kid_dash_forward": "dash_forward", "torvik_kid_charge": "charge",
    "torvik_kid_combo_skill": "combo_skill", "torvik_kid_stand_up": "stand_up", "torvik_kid_hit_01": "hit_01",
    "torvik_kid_hit_02": "hit_02", "torvik_kid_hit_03": "hit_03", "torvik_hitcandy_hit_transform": "candy_hit_transform",
    "torvik_kid_candy_to_normal": "candy_to_normal", "torvik_kid_freeze": "freeze",
}


def kid_anims():
    a = fighter_anims()
    # The kid bounces more: livelier idle and a skipping walk.
    st = STANCE
    a["idle"] = loop([st, P(st, torso=-9, arm_front=60, arm_back=76, leg_front=18, leg_back=-16, y=-0.03)], 0.8)
    a["walk_01"] = walk(34, 34, -8, 0.5, 0.08, arm_base=30)
    for kid, src in KID_ONLY.items():
        a[kid] = a[src]
    return a


# ---------------------------------------------------------------- effect skeletons


def fx_skeleton(name, slots, anims):
    bones = [{"name": "root"}]
    out_slots = []
    for s in slots:
        bones.append({"name": s["name"], "parent": "root", "x": s["x"], "y": s["y"], "rotation": s.get("rot", 0),
                      "scaleX": 1, "scaleY": 1, "length": 0.1})
        out_slots.append({"name": s["name"], "bone": s["name"], "attachment": s["att"], "color": s["color"],
                          "placement": {"x": 0, "y": s.get("py", 0), "rotation": 0, "width": s["w"], "height": s["h"]}})
    return {"name": name, "bones": bones, "slots": out_slots, "animations": anims}


def boss_aura():
    slots = [
        {"name": "glow", "x": 0, "y": 1.0, "att": "fx_glow", "color": "FF4A1A88", "w": 2.2, "h": 2.6},
        {"name": "flame_back", "x": -0.25, "y": 0.35, "att": "fx_flame", "color": "FF6A1ACC", "w": 0.9, "h": 1.8, "py": 0.7},
        {"name": "flame_mid", "x": 0.0, "y": 0.3, "att": "fx_flame", "color": "FFB030DD", "w": 1.1, "h": 2.2, "py": 0.9},
        {"name": "flame_front", "x": 0.25, "y": 0.35, "att": "fx_flame", "color": "FF6A1ACC", "w": 0.9, "h": 1.8, "py": 0.7},
        {"name": "ember_1", "x": -0.35, "y": 0.6, "att": "fx_spark", "color": "FFD070FF", "w": 0.18, "h": 0.18},
        {"name": "ember_2", "x": 0.3, "y": 0.9, "att": "fx_spark", "color": "FFD070FF", "w": 0.14, "h": 0.14},
    ]
    period = 0.6
    bones = {}
    for i, (b, amp) in enumerate([("glow", 0.06), ("flame_back", 0.14), ("flame_mid", 0.1), ("flame_front", 0.16)]):
        ph = i * 0.15
        keys = []
        for j in range(5):
            t = period * j / 4
            k = 1 + amp * math.sin(2 * math.pi * (j / 4 + ph))
            keys.append({"time": round(t, 4), "x": round(2 - k, 4), "y": round(k, 4), "curve": "smooth"})
        rot = [{"time": 0, "value": -3 + i, "curve": "smooth"}, {"time": period / 2, "value": 3 - i, "curve": "smooth"},
               {"time": period, "value": -3 + i}]
        bones[b] = {"scale": keys, "rotate": rot}
    for b, dx in [("ember_1", 0.08), ("ember_2", -0.06)]:
        bones[b] = {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": period, "x": dx, "y": 1.0}],
                    "scale": [{"time": 0, "x": 1, "y": 1}, {"time": period, "x": 0.3, "y": 0.3}]}
    slots_tl = {"ember_1": {"color": [{"time": 0, "color": "FFD070FF"}, {"time": period, "color": "FFD07000"}]},
                "ember_2": {"color": [{"time": 0, "color": "FFD070FF"}, {"time": period, "color": "FFD07000"}]}}
    return fx_skeleton("boss_aura", slots, {"boss_aura": {"duration": period, "bones": bones, "slots": slots_tl}})


def ice_fx():
    slots = [{"name": "mist", "x": 0, "y": 0.05, "att": "fx_dust", "color": "CFEFFF00", "w": 1.0, "h": 0.5}]
    spark_pos = [(-0.3, 0.02), (-0.1, 0.05), (0.15, 0.03), (0.32, 0.06)]
    for i, (x, y) in enumerate(spark_pos):
        slots.append({"name": f"spark_{i + 1}", "x": x, "y": y, "att": "fx_spark", "color": "BFE9FF00", "w": 0.2, "h": 0.2})  # hidden in the setup pose: the effect shows only while it plays
    period = 0.5
    bones, slot_tl = {}, {}
    for i in range(4):
        name = f"spark_{i + 1}"
        off = period * i / 4
        # Each spark pops up, twinkles and fades; offset phases keep the loop busy and seamless.
        times = sorted({0.0, round(off, 4), round((off + period / 2) % period, 4), period})
        def alpha(t):
            ph = ((t - off) % period) / period
            return 1 - ph
        slot_tl[name] = {"color": [{"time": t, "color": "BFE9FF%02X" % int(255 * alpha(t if t < period else 0))} for t in times]}
        bones[name] = {"scale": [{"time": t, "x": round(0.4 + 0.8 * alpha(t if t < period else 0), 3),
                                  "y": round(0.4 + 0.8 * alpha(t if t < period else 0), 3)} for t in times],
                       "rotate": [{"time": 0, "value": 0}, {"time": period, "value": 90}]}
    spark = {"duration": period, "bones": bones, "slots": slot_tl}
    dash_bones = {"mist": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": -0.5, "y": 0.05}],
                           "scale": [{"time": 0, "x": 0.6, "y": 0.6, "curve": "smooth"}, {"time": 0.4, "x": 1.8, "y": 1.2}]}}
    dash_slots = {"mist": {"color": [{"time": 0, "color": "CFEFFFFF"}, {"time": 0.4, "color": "CFEFFF00"}]}}
    for i in range(4):
        name = f"spark_{i + 1}"
        dash_bones[name] = {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": -0.3 - 0.1 * i, "y": 0.15 + 0.05 * i}]}
        dash_slots[name] = {"color": [{"time": 0, "color": "E0F6FFFF"}, {"time": 0.4, "color": "E0F6FF00"}]}
    dash = {"duration": 0.4, "bones": dash_bones, "slots": dash_slots}
    return fx_skeleton("ice_fx", slots, {"ice_spark": spark, "ice_dash": dash})


# ---------------------------------------------------------------- output


def skeleton_json(rig, anims):
    return {"name": rig["name"], "bones": rig["bones"], "slots": rig["slots"],
            "animations": {name: build(anim, rig) for name, anim in sorted(anims.items())}}


def write(path, doc):
    """One bone, slot or timeline per line: small files whose diffs still read well."""
    c = lambda v: json.dumps(v, separators=(",", ":"))
    lines = ["{", '"name":%s,' % c(doc["name"]), '"bones":[']
    lines.append(",\n".join(c(b) for b in doc["bones"]) + "],")
    lines.append('"slots":[')
    lines.append(",\n".join(c(sl) for sl in doc["slots"]) + "],")
    lines.append('"animations":{')
    anims = []
    for name, a in doc["animations"].items():
        parts = ['"duration":%s' % c(a["duration"])]
        for section in ("bones", "slots"):
            if section in a:
                inner = ",\n  ".join("%s:%s" % (c(k), c(v)) for k, v in a[section].items())
                parts.append('"%s":{\n  %s}' % (section, inner))
        if "events" in a:
            parts.append('"events":%s' % c(a["events"]))
        anims.append("%s:{%s}" % (c(name), ",\n ".join(parts)))
    lines.append(",\n".join(anims))
    lines.append("}}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out = os.path.join(root, "data", "anim")
    os.makedirs(out, exist_ok=True)
    fighter = make_rig("fighter", 1.0, 1.0, 1.0, 1.0)
    kid = make_rig("kid", 0.56, 0.62, 0.82, 0.58)
    write(os.path.join(out, "fighter.json"), skeleton_json(fighter, fighter_anims()))
    write(os.path.join(out, "kid.json"), skeleton_json(kid, kid_anims()))
    write(os.path.join(out, "boss_aura.json"), boss_aura())
    write(os.path.join(out, "ice_fx.json"), ice_fx())
    return 0


if __name__ == "__main__":
    sys.exit(main())
