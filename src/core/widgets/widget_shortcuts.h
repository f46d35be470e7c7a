#pragma once

#include "platform/tween/ease.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/widget.h"

/// Shortcuts to the widget of one object. Those that answer a flag say whether there was a widget to change.
namespace GameUtils
{
/// The size or the ratio of what has no widget.
inline constexpr Vector3 NoWidgetSize{0, 0, -1};

/// Fractions of the widget's width and height, with z = 1; `mulScale` multiplies by the local scale.
Vector3 GetWidgetPerSize2D(SceneObject& go, float x, float y, bool mulScale);
Vector3 GetWidgetSize2D(SceneObject& go, bool mulScale);
Vector3 GetWidgetHalfSize2D(SceneObject& go, bool mulScale);

/// The scaled size of the first widget over that of the second, or over `size`.
Vector3 Widget2Scale(const Ref<SceneObject>& obj1, const Ref<SceneObject>& obj2);
Vector4 Widget2Scale(const Ref<SceneObject>& obj1, Vector2 size);

/// Has the widget drawn by another panel, and with `child` the widgets below it too, down to the first object without
/// one. Null when either is missing.
Ref<Widget> ChangeUIPanel(const Ref<Widget>& widget, const Ref<Panel>& panel, bool child);

/// These always take the widgets below along.
Ref<Widget> ChangeUIPanel(const Ref<Widget>& widget, const Ref<SceneObject>& panel, bool child);
Ref<Widget> ChangeUIPanel(const Ref<SceneObject>& widget, const Ref<Panel>& panel, bool child);
Ref<Widget> ChangeUIPanel(const Ref<SceneObject>& widget, const Ref<SceneObject>& panel, bool child);

bool SetDepth(SceneObject& obj, int depth);
bool AddDepth(SceneObject& go, int depth);

/// For the texture widget, or else the sprite widget.
bool SetAlpha(const Ref<SceneObject>& obj, float alpha);
void DoAplha(const Ref<SceneObject>& go, float alpha, float time);

/// For a widget of any kind.
void DoAplha(const Ref<SceneObject>& go, float alpha, float time, Ease ease);

/// False, and no change, when the atlas lacks the sprite. `atlas` is a path among the built-in resources.
bool SetSprite(const Ref<SceneObject>& obj, const std::string& name);
bool SetSprite(const Ref<SceneObject>& obj, std::string_view atlas, const std::string& name);

/// Sizes the first widget, in its natural proportions, so that its longer side is the shorter side of the second; then
/// multiplies by `scale`.
bool ConfineWidget(const Ref<SceneObject>& go1, const Ref<SceneObject>& go2, Vector2 scale);

/// A box collider that is there already is left as it is.
Ref<BoxCollider> AddWidgetCollider(const Ref<SceneObject>& go);

/// Always replaces the object's spring, whatever `DestroyOld` says.
Ref<PanelSpring> SpringPanelBegin(SceneObject& go, Vector3 pos, float strength, bool DestroyOld = true);
} // namespace GameUtils

void DescribeWidgetShortcuts(Registry& types);
