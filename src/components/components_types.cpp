#include "components/components_types.h"

#include "components/hints/circle_tip.h"
#include "components/hints/finger_tip.h"

void DescribeComponentsTypes(Registry& types)
{
    Hint::Describe(types);
    FingerTip::Describe(types);
    CircleTip::Describe(types);
}
