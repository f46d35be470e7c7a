#pragma once

#include "platform/assets/asset_loaders.h"

// A ".skeleton" file is a whole character in JSON. Lengths are pixels with y up, angles are degrees anticlockwise,
// times are seconds, and every key that has an obvious default may be left out.
//
//     {"pages": [{"texture": "Assets/Game/Farm/Fox.png",
//                 "regions": {"body": {"rect": [0, 0, 64, 96]},
//                             "cap": {"rect": [64, 0, 24, 48], "rotated": true},
//                             "tail": {"rect": [0, 96, 80, 20]},
//                             "snowTail": {"rect": [0, 116, 80, 20]}}}],
//      "bones": {"hip": {"position": [0, 40]},
//                "head": {"parent": "hip", "position": [0, 70], "rotation": 5, "scale": [1, 1]},
//                "tailTip": {"parent": "hip", "position": [60, 0]}},
//      "slots": {"tail": {"bone": "hip", "show": "tail"},
//                "body": {"bone": "hip", "show": "body", "color": [1, 1, 1, 1]},
//                "hat": {"bone": "head", "show": "cap"}},
//      "skins": {"default": {"body": {"body": {"position": [0, 10]}},
//                            "hat": {"cap": {"rotation": -10, "size": [60, 30]}},
//                            "tail": {"tail": {"vertices": [[[0, -10], [0, 0]],
//                                                           [[0, 10], [0, 1]],
//                                                           [[80, 0], [1, 0.5], {"hip": 1, "tailTip": 3}]],
//                                              "triangles": [0, 1, 2]}}},
//                "winter": {"tail": {"tail": {"region": "snowTail", "linkedTo": ["default", "tail"]}}}},
//      "animations": {"nod": {"bones": {"head": {"rotation": [[0, 0, "InOutSine"], [0.4, -15], [0.8, 0]]}},
//                             "slots": {"hat": {"show": [[0, "cap"], [0.4, ""]]}}}}}
//
// pages       Each has a "texture", drawn with plain blending, or else a "material" whose main texture is the picture.
//             Pages that clothes are painted into should be premultiplied and use "Sprites/Premultiplied". A region's
//             "rect" is what it takes up on the page, [x, y, width, height] from the bottom-left corner. A "rotated"
//             one lies there turned a quarter anticlockwise.
// bones       Parents first. This is the setup pose, each bone relative to its parent.
// slots       From back to front. "show" names the attachment of the setup pose.
// skins       Skin, then slot, then attachment by name. "default" stands in for whatever the worn skin lacks. An
//             attachment shows the region of its own name unless "region" names another, and is one of three kinds:
//             - A rectangle. "position" (of its centre), "rotation" and "scale" place it on the slot's bone; "size" is
//               the region's unless given.
//             - A mesh of "vertices" and "triangles". A vertex is [position, uv] or [position, uv, weights]. The
//               position is on the slot's bone in the setup pose, and uv runs from (0, 0) at the bottom left of the
//               upright region to (1, 1). With weights it follows those bones, in those proportions.
//             - A mesh "linkedTo" [skin, name], an earlier mesh of the same slot: that shape with another picture.
// animations  Keys are [time, value] or [time, value, ease], in the order of time; the `Ease` leads on to the next key
//             and is "Linear" by default. A bone has "position" and "rotation", which are added to its setup pose, and
//             "scale", which multiplies it. A slot has "show" ("" for nothing) and "color". An animation lasts until
//             its last key.
//
// A scene shows it with
//
//     {"type": "AnimatedSkeleton", "data": "Assets/Game/Farm/Fox.skeleton", "skinName": "winter",
//      "animationName": "nod", "loop": true}

/// The loader of such files, which gives a `SkeletonData`.
Ref<EngineObject> LoadSkeletonFile(const AssetFile& file);

void DescribeSkeletonFile(Registry& types);
