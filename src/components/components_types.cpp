/*
 * Makes the component types known to a registry by handing it to the describing function of each
 * in turn. Nothing is kept here: the registry passed in takes all the descriptions. A new
 * component needs both its header above and a call in the function below, beside its relatives.
 */
#include "components/components_types.h"

#include "components/hints/circle_tip.h"
#include "components/hints/finger_tip.h"
#include "components/scrolling/scroll_position_control.h"
#include "components/scrolling/scroll_view_swapper.h"
#include "components/scrolling/tq_scrollview.h"
#include "components/shelf/scroll_item.h"
#include "components/shop/gold_cost_tip_pop.h"
#include "components/shop/ui_coin_box.h"
#include "components/touch/follow_moving.h"
#include "components/touch/follow_touch.h"
#include "components/touch/group_control.h"
#include "components/touch/press_switches.h"
#include "components/touch/vexi_event_delegate.h"

void DescribeComponentsTypes(Registry& types)
{
    DragObject::Describe(types);
    DescribePressSwitches(types);
    GroupControl::Describe(types);
    GroupControlAdapter::Describe(types);
    VEXIEventDelegate::Describe(types);
    FollowTouch::Describe(types);
    FollowTouchControl::Describe(types);
    FollowMoving01::Describe(types);

    // `CircleTip` is registered with `Hint` as its base, so keep the base ahead of it.
    Hint::Describe(types);
    FingerTip::Describe(types);
    CircleTip::Describe(types);

    ScrollItemTemplateData::Describe(types);
    StoreAdapter::Describe(types);
    GoldCostTipPop::Describe(types);
    UI_CoinBox::Describe(types);
    ScrollItem::Describe(types);

    ScrollPositionControl::Describe(types);
    ScrollViewSwapper::Describe(types);
    TQScrollview::Describe(types);
    TQScrollviewDragItem::Describe(types);
}
