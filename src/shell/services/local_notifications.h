#pragma once

#include "core/text/dates.h"

#include <string_view>
#include <vector>

/// This platform delivers no local notifications, so these send nothing. They answer the parameters that one which does
/// would send with `_ACTION_VOID_LOCAL_NOTIFI_ADD`.
namespace QZUtils
{
std::string AddLocalNotification(std::string_view notifiText, double waitSecond, bool clearAllNotifi,
                                 std::string_view soundFileName);

/// The reminders of the coming week: one for the next day, then at noon and in the evening of alternate days. Each
/// message is picked from the choices in its argument; see `getRandomString`.
std::vector<std::string> AddCommonLocalNotifications(const DateTime& now, std::string_view morrowMsg,
                                                     std::string_view day357Msg, std::string_view day468Msg);
} // namespace QZUtils
