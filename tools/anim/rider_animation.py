#!/usr/bin/env python3
"""Writes data/Animation/Rider.json, the rider's animation controller.

The rider is a set of rigid parts (game/rider/visual/RiderModel): it stands sideways on the
board, chest to +X, the board along +Z (nose at +Z, the way it rides), the front arm (ArmL)
and front leg on the nose side. Clips key offsets from that rest pose on the channels the
poser reads (game/rider/visual/RiderPoser.h). Rotations are Euler degrees [x, y, z] applied
Z, then X, then Y:
  Body / Torso     Z < 0 leans toward the chest (toe side), Z > 0 back (heel side);
                   X > 0 toward the nose; Y < 0 turns the chest toward the nose.
  Head             Y < 0 looks toward the nose, Z < 0 down.
  ArmL / ArmR      the arm hangs from the shoulder; X < 0 swings it toward the nose, X > 0
                   toward the tail (ArmL rests at -35 toward the nose, ArmR at +45 toward
                   the tail); Z > 0 brings it in front of the chest, Z < 0 behind the back.
  Board            the board about its middle; Root: the whole rider about the board base.
  Body.crouch      0 standing tall .. 1 deep crouch; Board.lift pulls the board up (metres);
  Body.offset      moves the hips (in hip heights).

The goofy layers are the regular ones mirrored front to back (the rider riding tail first
looks and reaches the other way); their sound events carry the "Goofy" forms (the gestures'
sound events, "BoardSlap" and "CheerHop", come from the regular layer alone, which always
plays, and are voiced by the rider's AnimatorEventPlaySounds). The chair
clips are not mirrored: on the lift the seat, not the way of riding, says where the rider
faces. Run it from
the repository root after changing a pose: python3 tools/anim/rider_animation.py
"""

import json
import math
import os

# ---------------------------------------------------------------- channels

CROUCH, LIFT, BODY_OFFSET = "Body.crouch", "Board.lift", "Body.offset"
ROOT, ROOT_OFFSET = "Root.rotation", "Root.offset"
BODY, TORSO, HEAD = "Body.rotation", "Torso.rotation", "Head.rotation"
ARM_L, ARM_R, BOARD = "ArmL.rotation", "ArmR.rotation", "Board.rotation"

NUMBERS = [CROUCH, LIFT]
VECTORS = [BODY_OFFSET, ROOT_OFFSET]
ROTATIONS = [ROOT, BODY, TORSO, HEAD, ARM_L, ARM_R, BOARD]
ALL = NUMBERS + VECTORS + ROTATIONS

SHORT = {"crouch": CROUCH, "lift": LIFT, "hips": BODY_OFFSET, "root": ROOT, "offset": ROOT_OFFSET, "body": BODY,
         "torso": TORSO, "head": HEAD, "armL": ARM_L, "armR": ARM_R, "board": BOARD}

# Rest rotations of the arms about X (RiderModel), needed to mirror one arm onto the other.
ARM_REST_X = {ARM_L: -35.0, ARM_R: 45.0}


def pose(base=None, **parts):
    """A full pose: every channel, rest unless given (or taken from `base`)."""
    out = {c: (0.0 if c in NUMBERS else [0.0, 0.0, 0.0]) for c in ALL}
    if base:
        out.update(base)
    for key, value in parts.items():
        out[SHORT[key]] = value
    return out


# ---------------------------------------------------------------- quaternion helpers (x, y, z, w)

def q_axis(axis, degrees):
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def q_euler(e):
    # Z first, then X, then Y: q = Ry * Rx * Rz.
    return q_mul(q_axis((0, 1, 0), e[1]), q_mul(q_axis((1, 0, 0), e[0]), q_axis((0, 0, 1), e[2])))


def mirror_euler(e):
    # Reflecting front to back (z -> -z) negates the turns about X and Y.
    return [-e[0], -e[1], e[2]]


def mirror_pose(p):
    out = dict(p)
    for c in (ROOT, BODY, TORSO, HEAD, BOARD):
        out[c] = mirror_euler(p[c])
    for c in VECTORS:
        out[c] = [p[c][0], p[c][1], -p[c][2]]
    # The front arm takes the mirrored back arm's place and the other way round, offset by
    # the difference of their rest angles.
    for arm, other in ((ARM_L, ARM_R), (ARM_R, ARM_L)):
        correction = q_axis((1, 0, 0), -ARM_REST_X[arm] - ARM_REST_X[other])
        q = q_mul(correction, q_euler(mirror_euler(p[other])))
        out[arm] = [round(v, 5) for v in q]
    return out


# ---------------------------------------------------------------- poses

RIDE = pose(crouch=0.35, head=[0, -55, -8], torso=[0, -12, -6], armL=[0, 0, 12], armR=[0, 0, 10])
IDLE = pose(crouch=0.08, head=[0, -25, 0], torso=[0, -5, 0], armL=[30, 0, 8], armR=[-40, 0, 8])
CARVE_TOE = pose(RIDE, crouch=0.5, body=[0, 0, -16], torso=[0, -15, -14], armL=[-10, 0, 30],
                 armR=[10, 0, 25], head=[0, -60, -5])
CARVE_HEEL = pose(RIDE, crouch=0.6, body=[0, 0, 16], torso=[0, -10, 10], armL=[-15, 0, -20],
                  armR=[15, 0, -15], head=[0, -50, 5])
JUMP_LOAD = pose(RIDE, crouch=0.8, torso=[0, -10, -18], armL=[30, 0, -30], armR=[-30, 0, -30])
JUMP_POP = pose(RIDE, crouch=-0.15, torso=[0, -10, 4], armL=[-90, 0, 20], armR=[80, 0, 20],
                head=[0, -50, 8])
AIR = pose(crouch=0.5, lift=0.1, head=[0, -45, -15], torso=[0, -10, -8], armL=[-40, 0, 15],
           armR=[35, 0, 15])
AIR_WAVE = pose(AIR, armL=[-55, 0, 5], armR=[45, 0, 25])
LAND_HIT = pose(RIDE, crouch=0.95, torso=[0, -12, -25], head=[0, -50, -15], armL=[-20, 0, 35],
                armR=[20, 0, 35])

# Grabs: board pulled up into a tuck, a hand on an edge, the free arm thrown out.
INDY = pose(crouch=1.0, lift=0.3, torso=[0, -5, -38], head=[0, -35, -25],
            armR=[-45, 0, 30], armL=[-110, 0, 20], board=[0, 0, 0])
MELON = pose(crouch=1.0, lift=0.3, torso=[0, 15, -20], head=[0, -50, -10],
             armL=[35, 0, -40], armR=[110, 0, -10], board=[0, 0, 12])
STALEFISH = pose(crouch=1.0, lift=0.3, torso=[0, 20, -15], head=[0, -40, -15],
                 armR=[-45, 0, -40], armL=[-110, 0, 0], board=[0, 0, 15])
METHOD = pose(crouch=0.9, lift=0.35, body=[0, 0, 18], torso=[0, -25, 20], head=[0, -70, 10],
              armL=[35, 0, -45], armR=[140, 0, 0], board=[0, 0, 45])

# Tricks by their motion (the model's spins carry the trick; the body reads its kind).
TRICK_FLIP = pose(crouch=1.0, lift=0.35, torso=[0, 0, -40], head=[0, -20, -30],
                  armL=[35, 0, 40], armR=[-45, 0, 40])
TRICK_ROLL = pose(crouch=0.15, lift=0.05, torso=[0, 0, 8], head=[0, -30, 15],
                  armL=[-95, 0, 0], armR=[85, 0, 0])
TRICK_CORK = pose(crouch=0.85, lift=0.25, torso=[0, 30, -25], head=[0, -60, -20],
                  armL=[35, 0, 40], armR=[140, 0, 10])
TRICK_SHIFTY = pose(crouch=0.55, lift=0.15, torso=[0, -55, -5], head=[0, -45, -5],
                    armL=[-20, 0, 45], armR=[20, 0, 45])
TRICK_PRESS = pose(crouch=0.3, body=[25, 0, 0], torso=[15, -20, -5], head=[0, -60, -20],
                   armL=[-60, 0, 15], armR=[110, 0, 10], board=[-8, 0, 0])
TRICK_ANY = pose(crouch=0.7, lift=0.2, torso=[0, 0, -15], head=[0, -40, -10],
                 armL=[-120, 0, 10], armR=[110, 0, 10])
AIR_SHRUG = pose(AIR, armL=[-45, 0, 55], armR=[45, 0, 55], head=[20, -30, 0], torso=[0, -10, 5])

# Falls: the whole rider tips over and slides (face down / on the back), then stands up.
FALL_FACE = pose(crouch=0.6, root=[0, 0, -82], offset=[0.1, 0.12, 0], torso=[0, 0, -15],
                 head=[0, 0, 25], armL=[-100, 0, 60], armR=[100, 0, 60], board=[0, 0, 10])
FALL_FACE_SQUIRM = pose(FALL_FACE, armL=[-120, 0, 40], armR=[80, 0, 70], head=[0, -20, 30])
FALL_BACK = pose(crouch=0.8, root=[0, 0, 80], offset=[-0.1, 0.12, 0], torso=[0, 0, 20],
                 head=[0, 0, -30], armL=[-130, 0, -30], armR=[130, 0, -30], board=[0, 0, -15])
FALL_BACK_SQUIRM = pose(FALL_BACK, armL=[-100, 0, -50], armR=[140, 0, -10], head=[0, 20, -25])
GET_UP_PUSH = pose(crouch=1.0, root=[0, 0, 30], torso=[0, 0, -30], head=[0, -30, -20],
                   armL=[10, 0, 50], armR=[-20, 0, 50])

# Staging: the chair, gestures.
# Seated the rider turns to face the chair's way (+Z), the board hanging across.
SIT = pose(crouch=0.6, hips=[-0.42, -0.22, 0], root=[0, -90, 0], body=[0, 0, 8], torso=[0, 0, -4],
           head=[0, 0, -8], armL=[30, 0, 55], armR=[-40, 0, 55], board=[0, 0, 10])
SIT_SETTLE = pose(SIT, hips=[-0.42, -0.27, 0], torso=[0, 0, 8], armL=[20, 0, 25], armR=[-30, 0, 25])
STAND_HOP = pose(IDLE, crouch=-0.1, lift=0.25, armL=[-70, 0, 20], armR=[70, 0, 20])
CHEER_UP = pose(IDLE, crouch=-0.15, lift=0.3, head=[0, -10, 15], armL=[-145, 0, 0],
                armR=[135, 0, 0])
CHEER_LOAD = pose(IDLE, crouch=0.5, armL=[-20, 0, 30], armR=[10, 0, 30])
SHRUG_OUT = pose(IDLE, armL=[-45, 0, 50], armR=[45, 0, 50], head=[25, -10, 0], torso=[0, 0, 6])
NOD_DOWN = pose(IDLE, head=[0, -20, -28], torso=[0, -5, -6])
SLAP_UP = pose(IDLE, crouch=0.3, torso=[0, -20, -10], armL=[-150, 0, 20], head=[0, -40, -10])
SLAP_HIT = pose(IDLE, crouch=0.85, torso=[0, -25, -40], armL=[35, 0, 40], head=[0, -30, -30])
TUCK = {CROUCH: 0.9, TORSO: [0, -12, -30], HEAD: [0, -55, 10], ARM_L: [30, 0, 45],
        ARM_R: [-40, 0, 45]}
TUCK_SHAKE = dict(TUCK, **{CROUCH: 0.95, TORSO: [0, -12, -33]})

# ---------------------------------------------------------------- clips


def clip(duration, keys, loop=False, events=(), mirror=True):
    return {"duration": duration, "loop": loop, "keys": keys, "events": list(events), "mirror": mirror}


CLIPS = {
    # The states a rider spends most time in hold still: a still pose costs no mesh work (the
    # poser merges the body only when the pose moved), and speed, carves and the snow move enough.
    "Idle": clip(1.0, [(0, IDLE)], loop=True),
    "Ride": clip(1.0, [(0, RIDE)], loop=True),
    "CarveToe": clip(1.0, [(0, CARVE_TOE)], loop=True),
    "CarveHeel": clip(1.0, [(0, CARVE_HEEL)], loop=True),
    "Jump": clip(0.35, [(0, JUMP_LOAD), (0.12, JUMP_POP), (0.35, AIR)]),
    "Air": clip(1.6, [(0, AIR), (0.8, AIR_WAVE), (1.6, AIR)], loop=True),
    "Land": clip(0.4, [(0, LAND_HIT), (0.12, LAND_HIT), (0.4, RIDE)]),
    "Shrug": clip(0.6, [(0, AIR), (0.15, AIR_SHRUG), (0.45, AIR_SHRUG), (0.6, AIR)]),
    "Indy": clip(0.25, [(0, INDY), (0.25, INDY)], loop=True),
    "Melon": clip(0.25, [(0, MELON), (0.25, MELON)], loop=True),
    "Stalefish": clip(0.25, [(0, STALEFISH), (0.25, STALEFISH)], loop=True),
    "Method": clip(0.25, [(0, METHOD), (0.25, METHOD)], loop=True),
    "TrickAny": clip(0.25, [(0, TRICK_ANY), (0.25, TRICK_ANY)], loop=True),
    "TrickFlip": clip(0.25, [(0, TRICK_FLIP), (0.25, TRICK_FLIP)], loop=True),
    "TrickRoll": clip(0.25, [(0, TRICK_ROLL), (0.25, TRICK_ROLL)], loop=True),
    "TrickCork": clip(0.25, [(0, TRICK_CORK), (0.25, TRICK_CORK)], loop=True),
    "TrickShifty": clip(0.25, [(0, TRICK_SHIFTY), (0.25, TRICK_SHIFTY)], loop=True),
    "TrickPress": clip(0.25, [(0, TRICK_PRESS), (0.25, TRICK_PRESS)], loop=True),
    "Grind": clip(1.2, [(0, pose(RIDE, crouch=0.45, armL=[-60, 0, 10], armR=[55, 0, 10])),
                        (0.6, pose(RIDE, crouch=0.5, armL=[-70, 0, 0], armR=[65, 0, 0])),
                        (1.2, pose(RIDE, crouch=0.45, armL=[-60, 0, 10], armR=[55, 0, 10]))],
                  loop=True),
    "GrindToe": clip(0.5, [(0, pose(RIDE, crouch=0.5, body=[0, 0, -14], armL=[-40, 0, -40],
                                    armR=[40, 0, -40])),
                           (0.25, pose(RIDE, crouch=0.5, body=[0, 0, -14], armL=[-60, 0, -60],
                                       armR=[60, 0, -55])),
                           (0.5, pose(RIDE, crouch=0.5, body=[0, 0, -14], armL=[-40, 0, -40],
                                      armR=[40, 0, -40]))], loop=True),
    "GrindHeel": clip(0.5, [(0, pose(RIDE, crouch=0.5, body=[0, 0, 14], armL=[-40, 0, 50],
                                     armR=[40, 0, 50])),
                            (0.25, pose(RIDE, crouch=0.5, body=[0, 0, 14], armL=[-60, 0, 70],
                                        armR=[60, 0, 65])),
                            (0.5, pose(RIDE, crouch=0.5, body=[0, 0, 14], armL=[-40, 0, 50],
                                       armR=[40, 0, 50]))], loop=True),
    "FallFace": clip(0.5, [(0, LAND_HIT), (0.2, pose(FALL_FACE, root=[0, 0, -45], offset=[0, 0.05, 0])),
                           (0.5, FALL_FACE)]),
    "LieFace": clip(1.4, [(0, FALL_FACE), (0.7, FALL_FACE_SQUIRM), (1.4, FALL_FACE)], loop=True),
    "FallBack": clip(0.5, [(0, LAND_HIT), (0.2, pose(FALL_BACK, root=[0, 0, 40], offset=[0, 0.05, 0])),
                           (0.5, FALL_BACK)]),
    "LieBack": clip(1.4, [(0, FALL_BACK), (0.7, FALL_BACK_SQUIRM), (1.4, FALL_BACK)], loop=True),
    "GetUp": clip(0.8, [(0, GET_UP_PUSH), (0.45, pose(RIDE, crouch=0.8)), (0.8, RIDE)],
                  events=[(0.45, "BoardSlap"), (0.75, "ResetAction")]),
    "Sit": clip(1.0, [(0, SIT)], loop=True, mirror=False),
    "SitDown": clip(0.6, [(0, SIT), (0.25, SIT_SETTLE), (0.6, SIT)], events=[(0.55, "ResetAction")],
                    mirror=False),
    # Hops off the chair onto the snow: the board leaves and meets the ground.
    # The sequence ends after the lift has let go of the rider (a second after the unseat).
    "StandUp": clip(1.3, [(0, SIT), (0.25, pose(IDLE, crouch=0.7)), (0.42, STAND_HOP),
                          (0.6, pose(IDLE, crouch=0.55)), (1.0, IDLE), (1.3, IDLE)],
                    events=[(0.3, "JumpSound"), (0.6, "HitGroundSound"), (1.25, "SitSequenceOver")],
                    mirror=False),
    "Cheer": clip(1.4, [(0, IDLE), (0.2, CHEER_LOAD), (0.45, CHEER_UP), (0.7, pose(CHEER_UP, lift=0.0,
                                                                                   crouch=0.3)),
                        (1.1, pose(CHEER_UP, lift=0.0, crouch=0.1, armL=[-160, 0, 0])), (1.4, IDLE)],
                  events=[(0.4, "CheerHop"), (0.7, "BoardSlap"), (1.35, "ResetAction")]),
    "GestureShrug": clip(1.0, [(0, IDLE), (0.25, SHRUG_OUT), (0.7, SHRUG_OUT), (1.0, IDLE)],
                         events=[(0.95, "ResetAction")]),
    "Nod": clip(1.0, [(0, IDLE), (0.2, NOD_DOWN), (0.4, IDLE), (0.6, NOD_DOWN), (0.8, IDLE), (1.0, IDLE)],
                events=[(0.95, "ResetAction")]),
    "Slap": clip(1.0, [(0, IDLE), (0.35, SLAP_UP), (0.5, SLAP_HIT), (0.75, SLAP_HIT), (1.0, IDLE)],
                 events=[(0.5, "BoardSlap"), (0.95, "ResetAction")]),
    "Tuck": {"duration": 0.5, "loop": True, "partial": True,
             "keys": [(0, TUCK), (0.25, TUCK_SHAKE), (0.5, TUCK)], "events": []},
}

# ---------------------------------------------------------------- the state machine


def cond(parameter, mode, value=None):
    c = {"parameter": parameter, "mode": mode}
    if value is not None:
        c["value"] = value
    return c


# Keep fades short: a layer takes no transition while it fades, so a long fade between two ground
# states would hold back the take-off.
def go(to, *conditions, duration=0.15, exit_time=None):
    t = {"to": to, "conditions": list(conditions), "duration": duration}
    if exit_time is not None:
        t["exitTime"] = exit_time
    return t


GROUND = ["Idle", "Ride", "CarveToe", "CarveHeel", "Land", "GetUp"]
AIR_POSES = {"Air": [cond("AirPose", "equals", 0)],
             "Shrug": [cond("AirPose", "equals", -1)],
             "Indy": [cond("AirPose", "equals", 1)],
             "Melon": [cond("AirPose", "equals", 2)],
             "Stalefish": [cond("AirPose", "equals", 3)],
             "Method": [cond("AirPose", "equals", 4)]}
TRICK_STYLES = ["TrickAny", "TrickFlip", "TrickRoll", "TrickCork", "TrickShifty", "TrickPress"]
for style, name in enumerate(TRICK_STYLES):
    AIR_POSES[name] = [cond("AirPose", "equals", -2), cond("TrickStyle", "equals", style)]
AIR_STATES = ["Jump"] + list(AIR_POSES)
GRIND = ["Grind", "GrindToe", "GrindHeel"]
FALLS = ["FallFace", "LieFace", "FallBack", "LieBack"]
GESTURES = ["Cheer", "GestureShrug", "Nod", "Slap"]
SEAT = ["Sit", "SitDown"]


def leave_ground():
    return [go("Jump", cond("IsGrounded", "ifNot"), cond("VerticalSpeed", "greater", 0.2), duration=0.05),
            go("Air", cond("IsGrounded", "ifNot"), duration=0.2)]


def standing_outs():
    return [go("Idle", cond("ForcedIdle", "if"), duration=0.3),
            go("Idle", cond("MovementDisabled", "if"), cond("HorizontalSpeed", "less", 0.05), duration=0.4)]


def state_transitions(name):
    outs = []
    # Interruptions, most important first.
    if name not in SEAT:
        outs.append(go("Sit", cond("Seated", "if"), duration=0.35))
    if name in GROUND + AIR_STATES + GRIND:
        for fail_id, fall in enumerate(("FallFace", "FallBack")):
            outs.append(go(fall, cond("Fail", "if"), cond("FailId", "equals", fail_id),
                           cond("MovementDisabled", "ifNot"), duration=0.08))
    if name in GROUND or (name in GESTURES):
        for gesture_id, gesture in enumerate(GESTURES):
            if gesture != name:
                outs.append(go(gesture, cond("Action", "if"), cond("MovementDisabled", "if"),
                               cond("Seated", "ifNot"), cond("GestureId", "equals", gesture_id),
                               duration=0.2))
    if name in GROUND + AIR_STATES:
        outs.append(go("Grind", cond("IsRailing", "if"), duration=0.12))

    if name == "Idle":
        outs += [go("Ride", cond("ForcedIdle", "ifNot"), cond("MovementDisabled", "ifNot"), duration=0.2),
                 go("Ride", cond("ForcedIdle", "ifNot"), cond("HorizontalSpeed", "greater", 0.1),
                    duration=0.2)]
        outs += leave_ground()
    elif name == "Ride":
        outs += standing_outs()
        outs += [go("CarveToe", cond("Turn", "greater", 1.5), duration=0.2),
                 go("CarveHeel", cond("Turn", "less", -1.5), duration=0.2)]
        outs += leave_ground()
    elif name == "CarveToe":
        outs += standing_outs()
        outs += [go("CarveHeel", cond("Turn", "less", -1.5), duration=0.2),
                 go("Ride", cond("Turn", "less", 0.8), duration=0.2)]
        outs += leave_ground()
    elif name == "CarveHeel":
        outs += standing_outs()
        outs += [go("CarveToe", cond("Turn", "greater", 1.5), duration=0.2),
                 go("Ride", cond("Turn", "greater", -0.8), duration=0.2)]
        outs += leave_ground()
    elif name in ("Land", "GetUp"):
        outs += leave_ground()
        outs.append(go("Ride", exit_time=1.0, duration=0.1))
    elif name in AIR_STATES:
        outs.append(go("Land", cond("IsGrounded", "if"), duration=0.05))
        for target, conditions in AIR_POSES.items():
            if target != name and not (name == "Jump" and target == "Air"):
                # A shrug once started plays out, then the rider goes on to what is asked.
                outs.append(go(target, *conditions, duration=0.12 if target != "Air" else 0.25))
        if name == "Jump":
            outs.append(go("Air", exit_time=1.0, duration=0.1))
    elif name in GRIND:
        outs += [go("Ride", cond("IsRailing", "ifNot"), cond("IsGrounded", "if"), duration=0.15),
                 go("Air", cond("IsRailing", "ifNot"), cond("IsGrounded", "ifNot"), duration=0.2)]
        if name == "Grind":
            outs += [go("GrindToe", cond("Ballance", "greater", 0.35), duration=0.2),
                     go("GrindHeel", cond("Ballance", "less", -0.35), duration=0.2)]
        elif name == "GrindToe":
            outs.append(go("Grind", cond("Ballance", "less", 0.15), duration=0.25))
        else:
            outs.append(go("Grind", cond("Ballance", "greater", -0.15), duration=0.25))
    elif name in ("FallFace", "FallBack"):
        lie = "LieFace" if name == "FallFace" else "LieBack"
        outs.append(go(lie, exit_time=1.0, duration=0.05))
    elif name in ("LieFace", "LieBack"):
        outs.append(go("GetUp", cond("Fail", "ifNot"), duration=0.15))
    elif name == "Sit":
        outs += [go("StandUp", cond("Seated", "ifNot"), duration=0.05),
                 go("SitDown", cond("Action", "if"), duration=0.1)]
    elif name == "SitDown":
        outs += [go("StandUp", cond("Seated", "ifNot"), duration=0.05),
                 go("Sit", exit_time=1.0, duration=0.1)]
    elif name == "StandUp":
        outs.append(go("Ride", exit_time=1.0, duration=0.2))
    elif name in GESTURES:
        outs.append(go("Idle", exit_time=1.0, duration=0.2))
    return outs


STATES = (GROUND + AIR_STATES + GRIND + FALLS + ["GetUp"] + SEAT + ["StandUp"] + GESTURES)
STATES = list(dict.fromkeys(STATES))
CLIP_OF = {name: name for name in STATES}


def base_layer(name, prefix):
    return {"name": name, "weight": 1, "defaultState": "Idle",
            "states": [{"name": s, "clip": prefix + CLIP_OF[s], "speed": 1,
                        "transitions": state_transitions(s)} for s in STATES]}


def boost_layer(name, prefix):
    riding = [cond("IsGrounded", "if"), cond("IsRailing", "ifNot"), cond("Fail", "ifNot"),
              cond("Seated", "ifNot"), cond("MovementDisabled", "ifNot")]
    leave = [("IsGrounded", "ifNot"), ("IsRailing", "if"), ("Fail", "if"), ("Seated", "if"),
             ("MovementDisabled", "if")]
    return {"name": name, "weight": 0, "defaultState": "Off",
            "states": [{"name": "Off", "speed": 1, "transitions": [go("Tuck", *riding, duration=0.15)]},
                       {"name": "Tuck", "clip": prefix + "Tuck", "speed": 1,
                        "transitions": [go("Off", cond(p, m), duration=0.12) for p, m in leave]}]}


PARAMETERS = [
    ("IsGrounded", "flag", True), ("IsRailing", "flag", False), ("Fail", "flag", False),
    ("MovementDisabled", "flag", False), ("ForcedIdle", "flag", False), ("Seated", "flag", False),
    ("Action", "flag", False), ("AirPose", "integer", 0), ("TrickStyle", "integer", 0),
    ("FailId", "integer", 0), ("GestureId", "integer", 0), ("Turn", "number", 0),
    ("Ballance", "number", 0), ("VerticalSpeed", "number", 0), ("HorizontalSpeed", "number", 0),
    ("GroundHeight", "number", 0)]

GOOFY_EVENTS = {"JumpSound": "JumpSoundGoofy", "HitGroundSound": "HitGroundSoundGoofy"}


def value_of(channel, v):
    if channel in NUMBERS:
        return round(v, 4)
    return [round(x, 5) for x in v]


def kind_of(channel):
    return "number" if channel in NUMBERS else ("vector" if channel in VECTORS else "rotation")


def write_clip(c, goofy):
    mirrored = goofy and c.get("mirror", True)
    keys = [(t, mirror_pose(p) if mirrored and not c.get("partial") else p) for t, p in c["keys"]]
    if goofy and c.get("partial"):
        keys = [(t, {ch: (mirror_pose(pose(None, **{}) | p)[ch]) for ch in p}) for t, p in c["keys"]]
    channels = [ch for ch in ALL if ch in keys[0][1]]
    tracks = []
    for ch in channels:
        track_keys = [{"time": t, "value": value_of(ch, p[ch])} for t, p in keys]
        if all(k["value"] == track_keys[0]["value"] for k in track_keys):
            track_keys = track_keys[:1]  # a held value needs one key
        tracks.append({"channel": ch, "kind": kind_of(ch), "keys": track_keys})
    events = []
    for t, name in c["events"]:
        if goofy:
            if name not in GOOFY_EVENTS:
                continue  # the regular layer already raises it
            name = GOOFY_EVENTS[name]
        events.append({"time": t, "name": name})
    out = {"duration": c["duration"], "loop": c["loop"], "tracks": tracks}
    if events:
        out["events"] = events
    return out


def dump(data):
    """One line per parameter, clip and state: readable in a diff, small on disk."""
    line = lambda v: json.dumps(v, separators=(",", ":"))
    out = ['{\n "parameters": [\n  ' + ",\n  ".join(line(p) for p in data["parameters"]) + "],\n"]
    out.append(' "clips": {\n  ' + ",\n  ".join(line(k) + ": " + line(v) for k, v in data["clips"].items())
               + "},\n")
    layers = []
    for layer in data["layers"]:
        head = {k: v for k, v in layer.items() if k != "states"}
        text = line(head)[:-1] + ',"states": [\n   ' + ",\n   ".join(line(s) for s in layer["states"]) + "]}"
        layers.append(text)
    out.append(' "layers": [\n  ' + ",\n  ".join(layers) + "]\n}\n")
    return "".join(out)


def main():
    clips = {}
    for name, c in CLIPS.items():
        clips[name] = write_clip(c, False)
        clips["Goofy" + name] = write_clip(c, True)
    data = {
        "parameters": [{"name": n, "kind": k, "default": d} if d else {"name": n, "kind": k}
                       for n, k, d in PARAMETERS],
        "clips": clips,
        # Layer order is the rider's: 0 regular, 1 charge tuck (regular), 2 goofy, 3 charge tuck (goofy).
        "layers": [base_layer("Base", ""), boost_layer("Boost", ""), base_layer("Goofy", "Goofy"),
                   boost_layer("BoostGoofy", "Goofy")],
    }
    data["layers"][2]["weight"] = 0
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "data", "Animation", "Rider.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(data))
    print("wrote", path, len(clips), "clips")


if __name__ == "__main__":
    main()
