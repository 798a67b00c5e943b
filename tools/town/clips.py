"""The people's clips: AnimationClip components that pose the joints of models.rig.

A key is "TIME JOINT X Y Z": the joint's local Euler angles in degrees at that time (the rest pose
is 0 0 0). About X a limb swings forward (negative) and back (positive), a knee bends with a
positive angle, an elbow with a negative one, the spine leans forward and the head nods with a
positive one. About Z an arm lifts sideways: the left one with a negative angle, the right one
with a positive one. The Animator eases between keys and blends the gait clips by speed.
"""
from models import (ARM_L, ARM_R, ELBOW_L, ELBOW_R, HIPS, KNEE_L, KNEE_R, LEG_L, LEG_R, NECK,
                    SPINE)

# The walking character's speeds (m/s) at which the walk and the run are played as written.
WALK_SPEED = 1.8
RUN_SPEED = 5.0


def keys(length, table):
    """Joint keys from {joint: [(fraction of the length, (x, y, z)), ...]}."""
    out = []
    for joint, poses in table.items():
        for fraction, (x, y, z) in poses:
            out.append("%g %s %g %g %g" % (round(fraction * length, 3), joint, x, y, z))
    return out


def clip(length, table, parameter="", loop=False, fade=None, events=None, **more):
    c = {"type": "AnimationClip", "parameter": parameter, "length": length,
         "joints": keys(length, table)}
    if loop:
        c["loop"] = True
    if fade is not None:
        c["fade"] = fade
    if events:
        c["events"] = events
    c.update(more)
    return c


def swing(a, b):
    """A joint going from a to b and back over the cycle."""
    return [(0, a), (0.5, b)]


def idle():
    """Standing: breathing, the arms hanging a little out, a slow look round."""
    return clip(3.2, {
        SPINE: swing((0, 0, 0), (-2.5, 0, 0)),
        NECK: [(0, (2, -6, 0)), (0.5, (0, 6, 0))],
        ARM_L: swing((2, 0, -5), (-2, 0, -8)),
        ARM_R: swing((-2, 0, 5), (2, 0, 8)),
        ELBOW_L: swing((-8, 0, 0), (-12, 0, 0)),
        ELBOW_R: swing((-12, 0, 0), (-8, 0, 0)),
    }, loop=True, gaitSpeed=0)


def walk():
    """One cycle of two steps: the left leg forward at the start, the right one half way; the
    arms swing against the legs and the knee bends as its leg comes through."""
    return clip(0.84, {
        LEG_L: swing((-26, 0, 0), (24, 0, 0)),
        LEG_R: swing((24, 0, 0), (-26, 0, 0)),
        KNEE_L: [(0, (6, 0, 0)), (0.5, (12, 0, 0)), (0.75, (48, 0, 0))],
        KNEE_R: [(0, (12, 0, 0)), (0.25, (48, 0, 0)), (0.5, (6, 0, 0))],
        ARM_L: swing((20, 0, -6), (-22, 0, -6)),
        ARM_R: swing((-22, 0, 6), (20, 0, 6)),
        ELBOW_L: swing((-12, 0, 0), (-30, 0, 0)),
        ELBOW_R: swing((-30, 0, 0), (-12, 0, 0)),
        HIPS: swing((0, 6, 0), (0, -6, 0)),
        SPINE: swing((4, -8, 0), (4, 8, 0)),
    }, loop=True, gaitSpeed=WALK_SPEED)


def run():
    """The walk with longer strides, high knees, bent arms pumping and a lean forward."""
    return clip(0.62, {
        LEG_L: swing((-50, 0, 0), (38, 0, 0)),
        LEG_R: swing((38, 0, 0), (-50, 0, 0)),
        KNEE_L: [(0, (20, 0, 0)), (0.5, (40, 0, 0)), (0.75, (100, 0, 0))],
        KNEE_R: [(0, (40, 0, 0)), (0.25, (100, 0, 0)), (0.5, (20, 0, 0))],
        ARM_L: swing((40, 0, -8), (-45, 0, -8)),
        ARM_R: swing((-45, 0, 8), (40, 0, 8)),
        ELBOW_L: swing((-80, 0, 0), (-95, 0, 0)),
        ELBOW_R: swing((-95, 0, 0), (-80, 0, 0)),
        HIPS: swing((0, 9, 0), (0, -9, 0)),
        SPINE: swing((14, -12, 0), (14, 12, 0)),
        NECK: swing((-8, 0, 0), (-8, 0, 0)),
    }, loop=True, gaitSpeed=RUN_SPEED)


def gait():
    """Every person's clips: standing, walking and running, blended by speed."""
    return [idle(), walk(), run()]


def sit(parameter=""):
    """Seated on a chair 0.45 m high (the person placed 0.45 lower), hands on the table."""
    return clip(0.5, {
        LEG_L: [(0, (-88, 0, -3))],
        LEG_R: [(0, (-88, 0, 3))],
        KNEE_L: [(0, (86, 0, 0))],
        KNEE_R: [(0, (86, 0, 0))],
        SPINE: [(0, (4, 0, 0))],
        ARM_L: [(0, (-38, 8, -4))],
        ARM_R: [(0, (-38, -8, 4))],
        ELBOW_L: [(0, (-48, 0, 0))],
        ELBOW_R: [(0, (-48, 0, 0))],
        NECK: [(0, (6, 0, 0)), (0.5, (2, 0, 0))],
    }, parameter, fade=0)


def sleep():
    """Asleep on his back (the person laid down by his placement): one arm over his chest, the
    head to one side, breathing slowly."""
    return clip(4.0, {
        SPINE: swing((0, 0, 0), (-3, 0, 0)),
        NECK: swing((14, 0, 22), (12, 0, 24)),
        ARM_L: [(0, (-25, 80, -4))],
        ELBOW_L: [(0, (-100, 0, 0)), (0.5, (-94, 0, 0))],
        ARM_R: [(0, (0, 0, 12))],
        ELBOW_R: [(0, (-10, 0, 0))],
        LEG_L: [(0, (-8, 0, -4))],
        KNEE_L: [(0, (14, 0, 0))],
        LEG_R: [(0, (-2, 0, 6))],
    }, loop=True, fade=0)


def clap():
    """Clapping in front of the chest, the head bobbing with the beat."""
    return clip(0.44, {
        ARM_L: swing((-50, 18, -6), (-52, 34, -6)),
        ARM_R: swing((-50, -18, 6), (-52, -34, 6)),
        ELBOW_L: swing((-72, 0, 0), (-78, 0, 0)),
        ELBOW_R: swing((-72, 0, 0), (-78, 0, 0)),
        NECK: swing((-6, 0, 0), (0, 0, 0)),
    }, "Clap", loop=True)


def happy():
    """Jumping for joy: the arms flung up, the legs tucked under at the top of every hop."""
    return clip(0.7, {
        ARM_L: [(0, (0, 0, -150)), (0.3, (0, 0, -168))],
        ARM_R: [(0, (0, 0, 150)), (0.3, (0, 0, 168))],
        ELBOW_L: [(0, (-20, 0, 0)), (0.3, (-5, 0, 0))],
        ELBOW_R: [(0, (-20, 0, 0)), (0.3, (-5, 0, 0))],
        LEG_L: [(0, (0, 0, 0)), (0.3, (-40, 0, -4)), (0.6, (0, 0, 0))],
        LEG_R: [(0, (0, 0, 0)), (0.3, (-40, 0, 4)), (0.6, (0, 0, 0))],
        KNEE_L: [(0, (4, 0, 0)), (0.3, (80, 0, 0)), (0.6, (4, 0, 0))],
        KNEE_R: [(0, (4, 0, 0)), (0.3, (80, 0, 0)), (0.6, (4, 0, 0))],
        NECK: swing((-14, 0, 0), (-4, 0, 0)),
    }, "Happy", loop=True)


def kneel():
    """Down on his right knee, the left foot forward (the person placed 0.45 lower)."""
    return clip(0, {
        LEG_L: [(0, (-92, 0, -4))],
        KNEE_L: [(0, (90, 0, 0))],
        LEG_R: [(0, (2, 0, 3))],
        KNEE_R: [(0, (90, 0, 0))],
        SPINE: [(0, (-4, 0, 0))],
        NECK: [(0, (-12, 0, 0))],
        ARM_L: [(0, (-10, 0, -6))],
        ELBOW_L: [(0, (-60, 0, 0))],
        ARM_R: [(0, (-8, 0, 6))],
        ELBOW_R: [(0, (-20, 0, 0))],
    }, fade=0)


def propose(parameter, events):
    """On his knee, he brings the ring box out before him and looks up at her; the hand is then
    raised by the proposal itself (its events)."""
    return clip(4, {
        ARM_R: [(0, (-8, 0, 6)), (0.35, (-45, -10, 6))],
        ELBOW_R: [(0, (-20, 0, 0)), (0.35, (-45, 0, 0))],
        NECK: [(0, (-12, 0, 0)), (0.5, (-20, 0, 0))],
        ARM_L: [(0, (-10, 0, -6)), (0.4, (-20, 0, -10))],
    }, parameter, fade=0.3, events=events)


def animator(parameters=(), enabled=True):
    """Overrides of a placed person's own Animator: its parameters, on or off."""
    a = {"parameters": list(parameters)}
    if not enabled:
        a["enabled"] = False
    return {".": {"Animator": a}}
