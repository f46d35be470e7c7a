#pragma once

#include "platform/ui/picture_widgets.h"
#include "platform/ui/scroll_view.h"

/// Builds widgets and changes whole trees of them. An `atlas` is an atlas or the object that carries one.
namespace QZVEXITools
{
/// A new child with a sprite of natural size under it. A click calls the method of that name on `onClickTarget`.
/// Throws `ArgumentError` when there is no such atlas or sprite.
Ref<SceneObject> AddButton(SceneObject& parent, const Ref<EngineObject>& atlas, const std::string& spriteName,
                           int depth, const Ref<Component>& onClickTarget = {}, const std::string& onClickMethod = {});

/// On a new child; null when `atlas` is none.
Ref<SpriteWidget> AddSprite(SceneObject& go, const Ref<EngineObject>& atlas, const std::string& spriteName, int depth);
Ref<SpriteWidget> CloneSprite(SpriteWidget& fromSprite, SceneObject& toParent, int depth);

/// Both pass over what is deactivated. `stopAllAction` first kills each widget's tweens.
///
/// `inactive` deactivates `go` after the fade of the first widget on its chain of first children, if there is one.
void FadeOutChildren(SceneObject& go, float time, bool stopAllAction, bool inactive);
void FadeInChildren(SceneObject& go, float time, bool stopAllAction, bool active);

/// These two also reach what is deactivated.
void TintToChildren(SceneObject& go, Color color, float time);
void SetChildrenZOrder(SceneObject& go, int offset);

/// A widget whose sprite the atlas lacks keeps its own.
void ChangeChildrenUISpriteAtlas(const Ref<SceneObject>& go, const Ref<EngineObject>& atlas);

/// Jumps to the far end, and after `delay` seconds springs back to the start.
void ScrollViewAutoScroll(ScrollView& scrollView, float strength, float delay);

/// Springs from the start by a share of the content's size, at most to the far end.
void MoveScrollView(ScrollView& scrollView, float boundSizePercent, float strength);
} // namespace QZVEXITools

void DescribeWidgetTrees(Registry& types);
